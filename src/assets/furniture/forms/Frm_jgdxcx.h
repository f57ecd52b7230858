#pragma once
// TFrm_jgdxcx "家具单项查询": the live furniture cards of the current unit that meet
// the checked criteria (logic/FurnitureLists.h), in the chosen order, with the total row last and
// the totals in the status bar; the list previewed through the grid printing and its columns
// chosen and kept as the layout "家具单项查询". The register opens it from "家具查询".

#include <QList>

#include "assets/common/forms/QueryFormBase.h"
#include "assets/furniture/logic/FurnitureLists.h"
#include "core/data/ScratchRuns.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace quorin::furniture {

class TFrm_jgdxcx : public assets::QueryFormBase {
    Q_OBJECT
public:
    explicit TFrm_jgdxcx(const ui::FormContext &context, QWidget *parent = nullptr);
    ~TFrm_jgdxcx() override;

    static QString layoutName() { return QStringLiteral("家具单项查询"); }

    // The criteria boxes CheckBox1 ... CheckBox10, in the order of the form: 家具编号, 单价,
    // 家具名称, 分类号, 凭证号, 购置人, 保管人, 使用状况, 登记日期, 使用部门.
    QList<QCheckBox *> criteria;
    QLineEdit *edFitmentno = nullptr;
    QLineEdit *edDj = nullptr;
    QLineEdit *edName = nullptr;
    QLineEdit *edClassifyno = nullptr;
    QLineEdit *edVoucher = nullptr;
    QComboBox *cbUsername = nullptr;
    QComboBox *cbDutyman = nullptr;
    QComboBox *cbState = nullptr;
    QLineEdit *edOptiondate = nullptr;
    QComboBox *cbOffice = nullptr;
    // "结果排序:": 家具编号 (chosen at opening), 分类号, 领管员, 登记日期.
    QRadioButton *rbNumber = nullptr;
    QRadioButton *rbClass = nullptr;
    QRadioButton *rbKeeper = nullptr;
    QRadioButton *rbDate = nullptr;
    QLabel *StatusBar1 = nullptr;
    QGroupBox *pnlFields = nullptr;   // " 打印字段"
    QListWidget *chkFields = nullptr;

    // "查找": true when the list shows the result.
    bool search();
    // "预览": the list through the grid printing ("家具设备一览表").
    bool previewList();
    // "设置" (the chooser saves and cancels itself).
    void showFieldSettings();

    SingleQueryCriteria criteriaChosen() const;

private:
    ScratchRun m_run;   // the result shown, the form's own

    void build();
    void refillLists();
};

}  // namespace quorin::furniture
