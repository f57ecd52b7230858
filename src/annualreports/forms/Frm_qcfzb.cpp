/*
 * Shows the two inventory sheets, the fixed-asset totals and their bar chart for the unit
 * highlighted in the list. rebuildSheets() creates the cell items with headings and colours;
 * clearAmounts() and fillSheetsOf() afterwards only change the text of those items, so the layout
 * has to come first. A chosen unit leads through figures to showUnit(), which fills the sheets,
 * then the totals grid and last the chart. The chart runs no query of its own but takes its bars
 * from the totals grid's model.
 */
#include "annualreports/forms/Frm_qcfzb.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "annualreports/logic/InventoryBalanceSheets.h"
#include "core/util/Text.h"
#include "core/data/Session.h"
#include "ui/common/ChartView.h"
#include "ui/common/Frm_tjfm.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/SqlGridModel.h"
#include "ui/units/UnitFigures.h"
#include "ui/units/UnitListPanel.h"
#include "ui/units/UnitPane.h"

namespace quorin::annualreports {

using namespace Qt::StringLiterals;

namespace {

const QString kHideUnits = u"隐藏单位树"_s;
const QString kShowUnits = u"显示单位树"_s;
constexpr int kBarsPerChartPage = 5;

// White stands for None and for any value outside the enum. As the switch has no default label, a
// compiler can warn when a new shade is not handled.
QColor shadeColour(CellShade shade)
{
    switch (shade) {
    case CellShade::Silver:
        return QColor(192, 192, 192);
    case CellShade::Green:
        return QColor(23, 238, 88);
    case CellShade::None:
        break;
    }
    return Qt::white;
}

// The sheet's grid laid out anew: every cell empty, then the headings, spans and colours.
void layOutSheet(QTableWidget *grid, const InventorySheetLayout &layout)
{
    // clearContents() removes the items but leaves the spans, so these are cleared separately; old
    // spans would otherwise stay under the new ones.
    grid->clearSpans();
    grid->clearContents();
    grid->setRowCount(layout.rows);
    grid->setColumnCount(layout.columns);
    // A column without a listed width gets 80 pixels: with three widths given, columns 0 to 2 use
    // them and column 3 is the first at 80.
    for (int c = 0; c < layout.columns; ++c)
        grid->setColumnWidth(c, layout.columnWidths.value(c, 80));
    for (int r = 0; r < layout.rows; ++r) {
        grid->setRowHeight(r, r == 0 ? layout.firstRowHeight : layout.rowHeight);
        for (int c = 0; c < layout.columns; ++c) {
            // Each cell gets an item, even one that stays blank, because item() returns null for a
            // cell without one and the headings and figures are written through it. The grid owns
            // the items and deletes them.
            auto *item = new QTableWidgetItem;
            item->setBackground(shadeColour(layout.shade(r, c)));
            if (layout.centredRows.contains(r))
                item->setTextAlignment(Qt::AlignCenter);
            grid->setItem(r, c, item);
        }
    }
    // A span shows only its top-left cell, so the text of a spanned heading belongs at the span's
    // own row and column. The texts are written without a null test: their positions must lie
    // inside the layout's rows and columns.
    for (const CellSpan &span : layout.spans)
        grid->setSpan(span.row, span.column, span.rows, span.columns);
    for (const InventorySheetText &text : layout.texts)
        grid->item(text.row, text.column)->setText(text.text);
}

}  // namespace

Tfrm_qcfzb::Tfrm_qcfzb(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"frm_qcfzb"_s);
    setWindowTitle(u"资产清查负债汇总表"_s);
    auto *outer = new QVBoxLayout(this);

    auto *bar = new QHBoxLayout;
    ToolButton6 = ui::CommandButton(u"ToolButton6"_s, kHideUnits, this);
    ToolButton1 = ui::CommandButton(u"ToolButton1"_s, u"重建表"_s, this);
    ToolButton2 = ui::CommandButton(u"ToolButton2"_s, u"统  计"_s, this);
    ToolButton5 = ui::CommandButton(u"ToolButton5"_s, u"清  屏"_s, this);
    ToolButton4 = ui::CommandButton(u"ToolButton4"_s, u"    退  出      "_s, this);
    for (QPushButton *b : {ToolButton6, ToolButton1, ToolButton2, ToolButton5, ToolButton4})
        bar->addWidget(b);
    bar->addStretch(1);
    outer->addLayout(bar);
    connect(ToolButton6, &QPushButton::clicked, this, [this] { toggleUnitPane(); });
    connect(ToolButton1, &QPushButton::clicked, this, [this] { rebuildSheets(); });
    connect(ToolButton2, &QPushButton::clicked, this, [this] { fillSheets(); });
    connect(ToolButton5, &QPushButton::clicked, this, [this] { clearAmounts(); });
    connect(ToolButton4, &QPushButton::clicked, this, &QDialog::close);

    auto *body = new QSplitter(this);
    outer->addWidget(body, 1);
    PageControl2 = new ui::UnitPane(db(), session(), body, u"PageControl2"_s);
    units = PageControl2->addListPage({.caption = u"树形结构"_s,
                                       .serialField = u"shenh"_s,
                                       .search = true,
                                       .searchLabel = u"单位查询"_s,
                                       .searchLabelName = u"Label1"_s,
                                       .searchCaption = u"查  询"_s});
    // The search box and its button come with the list page, so they are picked up only after
    // addListPage().
    Edit2 = PageControl2->searchEdit;
    Button7 = PageControl2->button(u"Button7"_s);
    units->upButton()->setObjectName(u"BitBtn6"_s);
    units->downButton()->setObjectName(u"BitBtn7"_s);
    connect(PageControl2, &ui::UnitPane::searchAsked, this, [this] { locateUnits(); });

    PageControl1 = new QTabWidget(body);
    PageControl1->setObjectName(u"PageControl1"_s);
    // buildSheetPage() sets the grid member through its reference parameter. PageControl1 must
    // exist by then, as it is the grids' parent.
    PageControl1->addTab(buildSheetPage(InventorySheet::Administrative, adv_xzfzb),
                         InventorySheetLayoutOf(InventorySheet::Administrative).page);
    PageControl1->addTab(buildSheetPage(InventorySheet::Institution, ADV_SYFZB),
                         InventorySheetLayoutOf(InventorySheet::Institution).page);

    DBGridEh1 = new ui::UnitTotalsGrid(PageControl1);
    PageControl1->addTab(DBGridEh1, u"固定资产对比"_s);
    PageControl1->addTab(buildChartPage(), u"图形分析"_s);
    PageControl1->setCurrentWidget(DBGridEh1);

    body->addWidget(PageControl1);
    body->setStretchFactor(1, 1);
    body->setSizes({240, 1000});
    resize(825, 629);
    setWindowState(windowState() | Qt::WindowMaximized);

    // The items must be there before a unit is opened, since the callbacks below write into them.
    rebuildSheets();
    // the sheets and totals shown are those of the unit highlighted, from the opening on; a click
    // reads them again, and a list that highlights none shows none
    figures = new ui::UnitFigures(*this);
    // When no unit is highlighted, chartTotals() runs after showNone(), so that the chart is drawn
    // from the emptied totals and not from those of the last unit.
    figures->follow(units, {.clear =
                                [this] {
                                    clearAmounts();
                                    DBGridEh1->showNone();
                                    chartTotals();
                                },
                            .show = [this](const QString &) { return showUnit(); }});
    run([this] { units->openUnit(session().CurUnitCode); });
}

// Makes the grid without rows or columns; rebuildSheets() gives it its size and items.
QWidget *Tfrm_qcfzb::buildSheetPage(InventorySheet sheet, QTableWidget *&grid)
{
    grid = new QTableWidget(PageControl1);
    grid->setObjectName(InventorySheetLayoutOf(sheet).gridName);
    grid->horizontalHeader()->setVisible(false);
    grid->verticalHeader()->setVisible(false);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setStyleSheet(u"QTableWidget { gridline-color: black; }"_s);
    return grid;
}

// The chart is made first because the four paging buttons are created for it; the buttons go into
// the row below and are kept in members.
QWidget *Tfrm_qcfzb::buildChartPage()
{
    auto *page = new QWidget(PageControl1);
    page->setObjectName(u"TabSheet4"_s);
    auto *layout = new QVBoxLayout(page);
    DBChart1 = new ui::ChartView(page);
    DBChart1->setObjectName(u"DBChart1"_s);
    layout->addWidget(DBChart1, 1);
    auto *buttons = new QHBoxLayout;
    const ui::ChartPageButtons pages = ui::AddChartPageButtons(DBChart1, buttons, page);
    btnFirst = pages.first, btnPrior = pages.prior, btnNext = pages.next, btnLast = pages.last;
    buttons->addStretch(1);
    layout->addLayout(buttons);
    return page;
}

// Each value other than Administrative gives the institution grid, so a further sheet would need
// its own case here.
QTableWidget *Tfrm_qcfzb::sheetGrid(InventorySheet sheet) const
{
    return sheet == InventorySheet::Administrative ? adv_xzfzb : ADV_SYFZB;
}

// New items replace all the old ones, so the amounts shown go too; they come back with 统计 or a
// click on the unit.
void Tfrm_qcfzb::rebuildSheets()
{
    for (const InventorySheetLayout &layout : InventorySheetLayouts())
        layOutSheet(sheetGrid(layout.sheet), layout);
}

// Empties only the text of the cells that IsClearedAmountCell() names; colours, alignment and
// headings stay. A cell without an item is passed over. The totals grid and the chart are not
// touched.
void Tfrm_qcfzb::clearAmounts()
{
    for (QTableWidget *grid : {adv_xzfzb, ADV_SYFZB})
        for (int r = 0; r < grid->rowCount(); ++r)
            for (int c = 0; c < grid->columnCount(); ++c)
                if (IsClearedAmountCell(r, c) && grid->item(r, c))
                    grid->item(r, c)->setText(QString());
}

// Takes the unit code from the list itself. Without one it returns false and leaves the sheets as
// they are.
bool Tfrm_qcfzb::fillSheets()
{
    const QString unit = units->units().value(u"dwdm"_s).toString().trimmed();
    if (unit.isEmpty())
        return false;
    return fillSheetsOf(unit);
}

bool Tfrm_qcfzb::fillSheetsOf(const QString &unitCode)
{
    // Cleared before the read, so a failed read leaves empty amounts and not the figures of the
    // unit shown before. It also empties cells for which the new unit has no figure.
    clearAmounts();
    QList<InventorySheetCell> cells;
    if (!run([&] { cells = InventorySheetCells(db(), unitScopeOfVisibleUnits(), unitCode); }))
        return false;
    for (const InventorySheetCell &cell : cells) {
        QTableWidget *grid = sheetGrid(cell.sheet);
        // a cell beyond the grid's rows or columns is not shown
        if (QTableWidgetItem *item = grid->item(cell.row, cell.column))
            item->setText(cell.text);
        // Runs for each cell, so the page in front at the end is that of the last cell's sheet. If
        // the unit has no cells, the page the user had open stays.
        PageControl1->setCurrentWidget(grid);
    }
    return true;
}

// Fills the sheets, the totals and the chart in this order. When the sheets cannot be filled, the
// totals and the chart are not read.
bool Tfrm_qcfzb::showUnit()
{
    const QString code = units->currentUnitCode().trimmed();
    if (code.isEmpty())
        return false;
    // The notice is a local object, so its lifetime ends with the method on each way out.
    ui::TjfmNotice notice(u"正在生成十一类统计表"_s, this);
    if (!fillSheets())
        return false;
    // The chart is drawn even after a failed read, so that it follows whatever the totals grid
    // holds then. The result returned is that of the totals.
    const bool shown = run([&] { DBGridEh1->showUnit(db(), unitScopeOfVisibleUnits(), code); });
    chartTotals();
    return shown;
}

// Rebuilds the whole chart from the totals grid. Without rows no series is added, and the chart
// still gets the new data, which takes the old bars off.
void Tfrm_qcfzb::chartTotals()
{
    ui::ChartData data;
    data.title = u"固定资产总额分析图"_s;
    data.legend = false;
    data.barsOwnColours = true;
    data.barsPerPage = kBarsPerChartPage;
    ui::ChartSeries totals{u"固定资产总额"_s, {}};
    ui::SqlGridModel *rows = DBGridEh1->totals();
    if (rows->isOpen()) {
        // The loop runs to rowCount(), so the remaining rows are fetched first; units not yet
        // fetched would otherwise have no bar.
        rows->fetchAll();
        for (int row = 0; row < rows->rowCount(); ++row) {
            // Category, value and bar label are appended together for each row: the three lists
            // must keep the same length and order, or a label lands on another unit's bar.
            const double total = rows->rawValue(row, u"alltotal"_s).toDouble();
            data.categories << rows->rawValue(row, u"a1"_s).toString().trimmed();
            totals.values << total;
            data.barLabels << DecimalText(total, 2);
        }
    }
    if (!totals.values.isEmpty())
        data.series = {totals};
    DBChart1->setData(data);
}

bool Tfrm_qcfzb::locateUnits()
{
    return ui::LocateUnitsByNames(*this, *units, Edit2->text());
}

void Tfrm_qcfzb::toggleUnitPane()
{
    // isHidden() tells whether the pane itself was hidden; isVisible() would also be false while
    // the window is not on the screen. The button's caption names what the next click does.
    const bool hide = !PageControl2->isHidden();
    PageControl2->setVisible(!hide);
    ToolButton6->setText(hide ? kShowUnits : kHideUnits);
}

}  // namespace quorin::annualreports

#include "moc_Frm_qcfzb.cpp"
