/*
 * Builds the disposal query window and runs its query, leaving the list, printing and undo to the
 * base class. The constructor lays out the conditions, a two-page unit chooser, the list and the
 * command buttons, then has loadUnits() refill the unit list and the departments. query() settles
 * the units from the page shown, gathers the checked conditions and hands openDisposals() one
 * callback each for the list, the totals, the detail table and the slips. Those callbacks share
 * one copy of the conditions, so what is printed matches the list that was opened.
 */
#include "assets/buildings/forms/Frm_fwbscx.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "assets/buildings/logic/BuildingDisposal.h"
#include "core/data/Session.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/SqlGridModel.h"
#include "ui/units/UnitCheckTree.h"
#include "ui/units/UnitListPanel.h"
#include "ui/units/UnitPane.h"

namespace quorin::buildings {

namespace {

// The list's columns, in order, with their captions; amounts and areas with two decimals.
assets::ListColumns fwbscxColumns()
{
    assets::ListColumns columns{
        {QStringLiteral("classifyno"), QStringLiteral("分类号")}, {QStringLiteral("code"), QStringLiteral("房屋编号")},
        {QStringLiteral("name"), QStringLiteral("房屋名称")},     {QStringLiteral("buildyear"), QStringLiteral("建筑时间")},
        {QStringLiteral("total"), QStringLiteral("原值")},        {QStringLiteral("engrossarea"), QStringLiteral("占地面积")},
        {QStringLiteral("buildarea"), QStringLiteral("建筑面积")}, {QStringLiteral("voucher"), QStringLiteral("凭证号")},
        {QStringLiteral("fileno"), QStringLiteral("批文号")},     {QStringLiteral("abstract"), QStringLiteral("摘要")},
        {QStringLiteral("optiondate"), QStringLiteral("报损日期")}, {QStringLiteral("optioner"), QStringLiteral("录入员")},
        {QStringLiteral("state"), QStringLiteral("状况")},        {QStringLiteral("office_2"), QStringLiteral("二级单位")},
    };
    // Columns are matched by field name, so reordering the list above does not disturb the
    // decimals. A new amount or area column needs its field name added here as well.
    const QStringList amounts{QStringLiteral("total"), QStringLiteral("engrossarea"), QStringLiteral("buildarea")};
    for (assets::ListColumn &column : columns)
        if (amounts.contains(column.field))
            column.decimals = 2;
    return columns;
}

}  // namespace

TFrm_fwbscx::TFrm_fwbscx(const ui::FormContext &context, QWidget *parent)
    : assets::DisposalQueryFormBase(context, parent, QStringLiteral("Frm_fwbscx"), QStringLiteral("房屋处置查询"),
                                    {QStringLiteral("id"), UndoQuestion, UndoHouseDisposal})
{
    // The widgets must exist before the refresh is registered, because loadUnits() uses units,
    // account and rz_hzfmb without testing them for null.
    build();
    ui::RefreshWhenShownOrActivated(this, [this] { loadUnits(); });
}

void TFrm_fwbscx::build()
{
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(buildConditions());

    auto *body = new QHBoxLayout;
    auto *pane = new ui::UnitPane(db(), session(), this);
    PageControl1 = pane;
    // The order of the two pages matters: the tree becomes index 0 and the list index 1, and
    // query() takes index 0 to mean that the tree decides. A page inserted before the tree would
    // make it read the wrong chooser.
    rz_hzfmb = pane->addTreePage({.caption = QStringLiteral("单位名称"), .pageName = QStringLiteral("TabSheet1"),
                                  .treeName = QStringLiteral("rz_hzfmb")});
    units = pane->addListPage({.caption = QStringLiteral("树型结构"), .pageName = QStringLiteral("TabSheet2")});
    followDisposalUnits(units);
    // The form opens on the unit list, so a first query uses the highlighted unit unless the
    // operator turns to the tree.
    PageControl1->setCurrentIndex(1);
    body->addWidget(PageControl1);

    body->addWidget(buildList(fwbscxColumns(), this, true), 1);

    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel3"));
    auto *commands = new QVBoxLayout(panel);
    // Each entry holds a member pointer without arguments that returns bool. Methods inherited
    // from the base fit the same table, and the click connection discards the result.
    const struct {
        const char *name;
        QString caption;
        bool (TFrm_fwbscx::*action)();
    } buttons[] = {
        {"SpeedButton6", QStringLiteral("查  询"), &TFrm_fwbscx::query},
        {"SpeedButton1", QStringLiteral("预览"), &TFrm_fwbscx::previewTable},
        {"SpeedButton2", QStringLiteral("打印"), &TFrm_fwbscx::printTable},
        {"SpeedButton4", QStringLiteral("恢复原状"), &TFrm_fwbscx::undo},
        {"SpeedButton5", QStringLiteral("打印核销单"), &TFrm_fwbscx::previewSlips},
    };
    for (const auto &b : buttons) {
        QPushButton *button = ui::CommandButton(QString::fromLatin1(b.name), b.caption, panel);
        commands->addWidget(button);
        connect(button, &QPushButton::clicked, this, b.action);
    }
    QPushButton *exit = ui::CommandButton(QStringLiteral("SpeedButton3"), QStringLiteral("退出"), panel);
    commands->addWidget(exit);
    commands->addStretch(1);
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
    body->addWidget(panel);
    outer->addLayout(body, 1);

    StB_sbgl = new QLabel(this);
    StB_sbgl->setObjectName(QStringLiteral("StB_sbgl"));
    outer->addWidget(StB_sbgl);
}

QWidget *TFrm_fwbscx::buildConditions()
{
    auto *box = new QGroupBox(QStringLiteral("设定条件"), this);
    auto *grid = new QGridLayout(box);
    ch_classify = ui::NamedCheckBox("ch_classify", QStringLiteral("分类号："), box);
    classifyno = ui::NamedLineEdit("classifyno", box);
    ch_code = ui::NamedCheckBox("ch_code", QStringLiteral("资产编号："), box);
    code = ui::NamedLineEdit("code", box);
    ch_name = ui::NamedCheckBox("ch_name", QStringLiteral("资产名称："), box);
    ename = ui::NamedLineEdit("ename", box);
    ch_office = ui::NamedCheckBox("ch_office", QStringLiteral("回收部门"), box);
    // The box starts without choices; loadUnits() fills it with the department names.
    account = ui::NamedChoiceBox("account", box);
    ch_optiondate = ui::NamedCheckBox("ch_optiondate", QStringLiteral("处置日期"), box);
    optiondate = ui::NamedDateInput("optiondate", box, QStringLiteral("处置日期"));
    ch_versoin = ui::NamedCheckBox("ch_versoin", QStringLiteral("凭证号:"), box);
    voucher = ui::NamedLineEdit("voucher", box);
    ch_cztype = ui::NamedCheckBox("ch_cztype", QStringLiteral("处置方式："), box);
    // The chosen caption is itself the value that conditions() puts into the manner condition, so
    // rewording an entry changes what is searched for and not just what is shown.
    czfs = ui::NamedChoiceBox("czfs", box, {QStringLiteral("报损"), QStringLiteral("报废"), QStringLiteral("调拨"), QStringLiteral("出售")});
    // Each check box stands beside the field it switches on. conditions() repeats the same pairs,
    // so a new criterion has to be added in both places.
    const QList<QPair<QCheckBox *, QWidget *>> fields{{ch_classify, classifyno},   {ch_code, code},       {ch_name, ename},
                                                     {ch_office, account},         {ch_optiondate, optiondate},
                                                     {ch_versoin, voucher},        {ch_cztype, czfs}};
    ui::LayCriteria(grid, fields, 4);
    return box;
}

void TFrm_fwbscx::loadUnits()
{
    run([this] {
        units->openUnit(session().CurUnitCode);
        ui::FillChooser(account, DepartmentNames(db(), session()));
    });
    // The tree is loaded only while it has no top-level items. Returning to the form therefore
    // keeps the units already checked, and a tree that came out empty is tried again next time.
    if (rz_hzfmb->topLevelItemCount() == 0)
        rz_hzfmb->loadFile();
}

DisposalConditions TFrm_fwbscx::conditions() const
{
    DisposalConditions c;
    c.classifyno = ui::TextWhenChecked(ch_classify, classifyno->text());
    c.code = ui::TextWhenChecked(ch_code, code->text());
    c.name = ui::TextWhenChecked(ch_name, ename->text());
    c.account = ui::TextWhenChecked(ch_office, account->currentText());
    c.optiondate = ui::TextWhenChecked(ch_optiondate, ui::DateText(optiondate));
    c.voucher = ui::TextWhenChecked(ch_versoin, voucher->text());
    c.manner = ui::TextWhenChecked(ch_cztype, czfs->currentText());
    // This is the same chosenUnits() that query() passes to SelectDisposalUnits(), which is why
    // query() makes the selection before it collects the conditions.
    c.chosen = chosenUnits();
    return c;
}

// Returns false before any list is opened when the checked date is refused, when the list page has
// no highlighted unit, or when storing the unit selection fails.
bool TFrm_fwbscx::query()
{
    // a checked disposal date is a calendar day (the input refuses 2024-02-30 naming the field)
    if (ch_optiondate->isChecked() && !run([this] { optiondate->checkedDateText(true); }))
        return false;
    // Both choosers travel in one value and fromTree says which of them counts. The checked units
    // are filled in even when the list page decides.
    DisposalUnitSelection selection;
    selection.fromTree = PageControl1->currentIndex() == 0;
    selection.checkedUnits = rz_hzfmb->checkedUnitCodes();
    // the unit queried is the one the list highlights, never another while it highlights none
    if (!selection.fromTree) {
        selection.listUnit = figures().chosenUnitOrAsk();
        if (selection.listUnit.isEmpty())
            return false;
    }
    // The flag is set inside the callback so that two outcomes stay apart: run() returning false
    // ends the query, while a successful run that selected nothing leads to the message below.
    bool any = false;
    if (!run([&] { any = SelectDisposalUnits(db(), session(), selection, chosenUnits()); }))
        return false;
    // The message does not end the query; the list is still opened with the selection as it
    // stands.
    if (!any)
        inform(NoUnitCheckedMessage());
    // The callbacks capture this copy by value. Editing a field after the query therefore does not
    // alter the conditions used when the detail table or the slips are produced later.
    const DisposalConditions c = conditions();
    // The last argument names the units queried. With three units checked on the tree page it
    // holds those three codes; on the list page it holds just the highlighted one, for example
    // {"0101"}.
    return openDisposals([this, c](const UnitScope &scope) { return DisposalList(session(), scope, c); },
                         [this, c](const UnitScope &scope) { return DisposalTotalsText(DisposalTotalsOf(db(), session(), scope, c)); },
                         StB_sbgl,
                         {[this, c](const UnitScope &scope) { return HouseDisposalDetailTable(db(), session(), scope, c); },
                          [this, c](const UnitScope &scope) { return HouseWriteOffSlips(db(), session(), scope, c); }},
                         selection.fromTree ? selection.checkedUnits : QStringList{selection.listUnit});
}

}  // namespace quorin::buildings

#include "moc_Frm_fwbscx.cpp"
