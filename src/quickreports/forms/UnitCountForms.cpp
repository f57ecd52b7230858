/*
 * Shows a table whose shape and figures both come from one counter function, given to the base
 * class by each derived form. The constructor calls the counter once for the captions and sizes
 * the grid by them; the command calls it again and writes only the cell texts. The derived classes
 * add no behaviour and differ only in captions, names, counter and the exit button.
 */
#include "quickreports/forms/UnitCountForms.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/forms/Widgets.h"

namespace quorin::quickreports {

using namespace Qt::StringLiterals;

CountTableForm::CountTableForm(const ui::FormContext &context, QWidget *parent, const QString &objectName,
                               const QString &caption, const QString &groupCaption, Counter counter,
                               const QString &buttonName, const QString &buttonCaption, bool exitButton)
    : ui::Form(context, parent), m_counter(std::move(counter))
{
    setObjectName(objectName);
    setWindowTitle(caption);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(ui::HeadingLabel(caption, this));
    if (!groupCaption.isEmpty())
        outer->addWidget(new QLabel(groupCaption, this));
    Grid1 = new QTableWidget(this);
    Grid1->setObjectName(u"Grid1"_s);
    Grid1->horizontalHeader()->setStretchLastSection(true);
    setMainList(Grid1);
    outer->addWidget(Grid1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton *compute = ui::CommandButton(buttonName, buttonCaption, this);
    buttons->addWidget(compute);
    connect(compute, &QPushButton::clicked, this, &CountTableForm::computeTable);
    if (exitButton) {
        QPushButton *exit = ui::CommandButton(u"Button4"_s, u"退 出"_s, this);
        buttons->addWidget(exit);
        connect(exit, &QPushButton::clicked, this, &QDialog::close);
    }
    outer->addLayout(buttons);
    resize(900, 640);
    // the table's rows and columns before the first count
    CountTable empty;
    // The figures of this first call are dropped, so the cells stay blank until the command is
    // used. If the call fails, the grid is left without rows and columns.
    if (run([&] { empty = m_counter(db(), unitScopeOfVisibleUnits()); })) {
        Grid1->setRowCount(int(empty.rowCaptions.size()));
        Grid1->setColumnCount(int(empty.columnCaptions.size()));
        Grid1->setVerticalHeaderLabels(empty.rowCaptions);
        Grid1->setHorizontalHeaderLabels(empty.columnCaptions);
        // QTableWidget::item() returns null for a cell that was never given an item, and
        // computeTable() calls setText() on it without a test, so every cell needs one here.
        for (int r = 0; r < Grid1->rowCount(); ++r)
            for (int c = 0; c < Grid1->columnCount(); ++c)
                Grid1->setItem(r, c, new QTableWidgetItem);
        // every kind of unit as wide as its caption ("参照公务员制度管理的" is never cut); the list
        // scrolls sideways rather than squeezing them
        for (int c = 0; c < Grid1->columnCount(); ++c)
            Grid1->setColumnWidth(c, std::max(Grid1->columnWidth(c), Grid1->horizontalHeader()->sectionSizeHint(c)));
    }
}

bool CountTableForm::computeTable()
{
    CountTable table;
    // A failed count returns before the grid is touched, so earlier figures and typed text remain.
    if (!run([&] { table = m_counter(db(), unitScopeOfVisibleUnits()); }))
        return false;
    // The grid's own size drives the loops, and value() supplies an empty text where the table is
    // shorter. With 5 rows in the grid and 3 in the result, the last two are blanked; rows beyond
    // the grid would be ignored.
    for (int r = 0; r < Grid1->rowCount(); ++r)
        for (int c = 0; c < Grid1->columnCount(); ++c)
            Grid1->item(r, c)->setText(table.cells.value(r).value(c));
    return true;
}

Tfrm_hshzb::Tfrm_hshzb(const ui::FormContext &context, QWidget *parent)
    : CountTableForm(context, parent, u"frm_hshzb"_s, u"行政事业单位基本户数清理汇总表"_s, u"行政事业单位机构分类情况"_s,
                     UnitCountClearingTable, u"BitBtn1"_s, u"统    计"_s, false)
{
}

// The empty group caption makes the base class leave out the label under the heading.
Tfrm_hshzbks::Tfrm_hshzbks(const ui::FormContext &context, QWidget *parent)
    : CountTableForm(context, parent, u"frm_hshzbks"_s, u"行政事业单位基本户数汇总表（快速查看）"_s, {},
                     UnitCountQuickView, u"BitBtn1"_s, u"统   计"_s, false)
{
}

// The only one of the three that passes true for the exit button.
Tfrm_dwclqkb::Tfrm_dwclqkb(const ui::FormContext &context, QWidget *parent)
    : CountTableForm(context, parent, u"frm_dwclqkb"_s, u"单位车辆情况表"_s, u"车辆用途"_s, VehicleUseTable,
                     u"Button1"_s, u"统   计"_s, true)
{
}

}  // namespace quorin::quickreports

#include "moc_UnitCountForms.cpp"
