#pragma once
// Tfrm_zcgz_spcx "资产报废审批查询": every declared asset (dfixlose) of the unit clicked in the unit
// pane and the units below it, listed by "统  计" with the sums of book and net value. "打 印" does
// nothing; "   退  出   " closes the form.

#include "ui/forms/Form.h"

class QToolBar;
class QToolButton;

namespace quorin::ui {
class DataGrid;
class SqlGridModel;
}  // namespace quorin::ui

namespace quorin::workflow {

class DeclarationUnitPane;

class Tfrm_zcgz_spcx : public ui::Form {
    Q_OBJECT
public:
    static QString commandName() { return QStringLiteral("报废审批查询"); }

    explicit Tfrm_zcgz_spcx(const ui::FormContext &context, QWidget *parent = nullptr);

    QToolBar *ToolBar1 = nullptr;
    QToolButton *tbStat = nullptr;    // "统  计"
    QToolButton *tbPrint = nullptr;   // "打 印"
    QToolButton *tbExit = nullptr;    // "   退  出   "
    DeclarationUnitPane *PageControl1 = nullptr;
    ui::DataGrid *DBGridEh1 = nullptr;

    // "统  计": the declared rows of the picked units. False when it failed (shown).
    bool statistics();

private:
    ui::SqlGridModel *m_model = nullptr;
};

}  // namespace quorin::workflow
