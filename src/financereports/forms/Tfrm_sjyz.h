#pragma once
// Tfrm_sjyz "数据验证": the data validation of the units ticked in the operator's unit tree (the
// level spin leaves out the levels above it) and the repair of every unit's card data behind the
// verification code (logic/DataValidation.h). The grid "advname" lists the ten checks; a click on
// "查看" lists the cards a check found in the box "错误详细". The units of the checks are the
// run the form keeps: the preparation's, then the repair's (every unit).

#include "core/data/ScratchRuns.h"
#include "ui/forms/Form.h"

class QGroupBox;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace quorin::ui {
class DataGrid;
class SqlGridModel;
class UnitCheckTree;
}  // namespace quorin::ui

namespace quorin::financereports {

class Tfrm_sjyz : public ui::Form {
    Q_OBJECT
public:
    explicit Tfrm_sjyz(const ui::FormContext &context, QWidget *parent = nullptr);
    ~Tfrm_sjyz() override;

    static QString commandName() { return QStringLiteral("N572"); }

    ui::UnitCheckTree *Rz_hzfmb = nullptr;
    QSpinBox *Spin_tree = nullptr;      // "节点数："
    QTableWidget *advname = nullptr;    // the checks: number, 检测内容, 检测状态, 查看结果, 修复方式
    QGroupBox *GroupBox_details = nullptr;   // "错误详细"
    ui::DataGrid *DBGridEh1 = nullptr;
    QPushButton *BitBtn1 = nullptr;     // "开    始"
    QPushButton *BitBtn2 = nullptr;     // "数据准备"
    QPushButton *BitBtn3 = nullptr;     // "退  出"
    QPushButton *BitBtn4 = nullptr;     // "数据修复"
    QPushButton *BitBtn5 = nullptr;     // "X"

    void prepareUnits();
    void runChecks();
    void showDetails(int row);
    void repairData();
    void toggleDetails();

    const ScratchRun &units() const { return m_units; }

private:
    ScratchRun m_units;
    ui::SqlGridModel *m_details = nullptr;

    void build();
};

}  // namespace quorin::financereports
