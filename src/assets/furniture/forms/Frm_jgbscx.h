#pragma once
// TFrm_jgbscx "家具报损查询": the furniture disposals of the unit current in the unit list and the
// units below it, narrowed by the ticked criteria, with their totals on the status line; the undo
// of the chosen disposal, a new approval number for it, the statutory detail table (previewed or
// printed), the write-off sheets and the spreadsheet of the list. While the list highlights no unit,
// "查找" asks for one ("请先选择单位"). The logic is logic/FurnitureDisposalQuery.

#include "assets/common/forms/DisposalQueryFormBase.h"
#include "assets/furniture/logic/FurnitureDisposalQuery.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTreeWidget;

namespace quorin::ui {
class UnitListPanel;
}

namespace quorin::furniture {

class TFrm_jgbscx : public assets::DisposalQueryFormBase {
    Q_OBJECT
public:
    explicit TFrm_jgbscx(const ui::FormContext &context, QWidget *parent = nullptr);

    ui::UnitListPanel *units = nullptr;   // "树型结构"
    QCheckBox *ch_code = nullptr;
    QLineEdit *fitmentno = nullptr;
    QCheckBox *ch_classify = nullptr;
    QLineEdit *classifyno = nullptr;
    QTreeWidget *TreeView1 = nullptr;    // the classes, opened by a double click in classifyno
    QCheckBox *ch_name = nullptr;
    QLineEdit *ename = nullptr;
    QCheckBox *ch_price = nullptr;
    QComboBox *cmp = nullptr;
    QLineEdit *dj = nullptr;
    QCheckBox *ch_account = nullptr;
    QComboBox *account = nullptr;
    QCheckBox *ch_voucher = nullptr;
    QLineEdit *voucher = nullptr;
    QCheckBox *ch_optiondate = nullptr;
    QLineEdit *optiondate = nullptr;
    QCheckBox *ch_cztype = nullptr;
    QComboBox *czfs = nullptr;
    QCheckBox *ch_fileno = nullptr;
    QLineEdit *fileno = nullptr;
    QCheckBox *ch_office = nullptr;
    QComboBox *office = nullptr;
    QRadioButton *RadioButton1 = nullptr;   // 结果排序: 家具编号
    QRadioButton *RadioButton2 = nullptr;   // 分类号
    QLabel *StatusBar1 = nullptr;

    bool query();          // "查找"; "预览", "打印" and "恢复原状" are the base's
    bool previewSheets() { return previewWriteOffSlips(); }   // "打印核销单"
    bool changeFileno();   // "修改批文号" of the list's menu
    // The list as a spreadsheet at the path, not opened ("导出Excel" asks for the path and opens it).
    bool exportTo(const QString &path) { return exportList(path, false); }

    // The unit list on the current unit (when first shown) and the receiving departments as the
    // form offers them when it becomes active.
    void loadUnits();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_unitsOpened = false;

    void build();
    QWidget *buildCriteria();
    FurnitureDisposalConditions conditions() const;
};

}  // namespace quorin::furniture
