/*
 * Puts a unit list beside a grid of class-code faults and runs the check or the repair for the
 * unit current in that list. Both actions ask the list for its unit at the click and go through
 * run(), which turns a failure into false. The grid holds the result of the last successful check:
 * a repair doesn't touch it, so listFaults has to run again to show the new state.
 */
#include "summary/forms/Frm_sjxf.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/data/Session.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::summary {

using namespace Qt::StringLiterals;

Tfrm_sjxf::Tfrm_sjxf(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"frm_sjxf"_s);
    setWindowTitle(u"汇总版数据库修复"_s);
    auto *outer = new QHBoxLayout(this);
    units = new ui::UnitListPanel(db(), session(), this);
    units->setObjectName(u"TabSheet1"_s);
    outer->addWidget(units);

    auto *right = new QVBoxLayout;
    AdvStringGrid1 = new QTableWidget(0, 7, this);
    AdvStringGrid1->setObjectName(u"AdvStringGrid1"_s);
    AdvStringGrid1->setHorizontalHeaderLabels(
        {u"数据现状"_s, u"资产分类"_s, u"资产编号"_s, u"资产名称"_s, u"对应11类"_s, u"对应6类"_s, u"出错原因"_s});
    AdvStringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    AdvStringGrid1->verticalHeader()->hide();
    AdvStringGrid1->horizontalHeader()->setStretchLastSection(true);
    right->addWidget(AdvStringGrid1, 1);
    setMainList(AdvStringGrid1);
    auto *buttons = new QHBoxLayout;
    Button5 = ui::CommandButton(u"Button5"_s, u"查  询"_s, this);
    Button1 = ui::CommandButton(u"Button1"_s, u"整  理"_s, this);
    Button2 = ui::CommandButton(u"Button2"_s, u"统  计"_s, this);
    auto *close = ui::CommandButton(u"BitBtn2"_s, u"退  出"_s, this);
    buttons->addWidget(Button5);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addStretch(1);
    buttons->addWidget(close);
    right->addLayout(buttons);
    outer->addLayout(right, 1);
    connect(Button5, &QPushButton::clicked, this, [this] { listFaults(); });
    connect(Button1, &QPushButton::clicked, this, [this] { repairUnit(); });
    connect(Button2, &QPushButton::clicked, this, [this] { repairUnit(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    bindField(u"DBGrid3"_s, units->grid());
    resize(900, 560);

    // Starts at the session's current unit, once the widgets and connections exist.
    run([&] { units->openUnit(session().CurUnitCode); });
}

bool Tfrm_sjxf::listFaults()
{
    // Filled before the grid is touched, so a failed check leaves the earlier rows on show.
    QList<ClassCodeFault> faults;
    const QString unit = units->currentUnitCode();
    if (!run([&] { faults = CheckClassCodes(db(), unitScopeOfVisibleUnits(), unit); }))
        return false;
    // one empty row stays after the last result
    AdvStringGrid1->setRowCount(0);
    // Three faults give four rows, no fault gives one blank row. The drop to 0 rows just before
    // matters: after five faults, a result of two would otherwise still show an old fault in its
    // closing row.
    AdvStringGrid1->setRowCount(int(faults.size()) + 1);
    for (int r = 0; r < faults.size(); ++r) {
        const ClassCodeFault &f = faults.at(r);
        // The order has to match the header labels set in the constructor, since cells are placed
        // by position.
        const QStringList cells{f.state, f.classifyno, f.fixtureno, f.name, f.class11, f.class6, f.reason};
        for (int c = 0; c < cells.size(); ++c)
            AdvStringGrid1->setItem(r, c, new QTableWidgetItem(cells.at(c)));
    }
    return true;
}

// Works on the unit current at the click, whether or not its faults were listed before.
bool Tfrm_sjxf::repairUnit()
{
    const QString unit = units->currentUnitCode();
    return run([&] { RepairClassCodes(db(), unitScopeOfVisibleUnits(), unit); });
}

}  // namespace quorin::summary

#include "moc_Frm_sjxf.cpp"
