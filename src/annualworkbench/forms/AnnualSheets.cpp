/*
 * Builds the sheet and list tabs of the annual report's windows and puts data into them. A sheet
 * tab is created empty; its layout is loaded by the page, and the fill functions then write only
 * what differs from that layout. A list tab gets its model at creation, its columns and tools
 * afterwards, and its rows when OpenList runs a query. Messages, the year, the shown unit and the
 * result panel are reached through the WorkbenchHost, which the handlers installed here keep by
 * reference, so it has to outlive the widgets.
 */
#include "annualworkbench/forms/AnnualSheets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include "annualworkbench/forms/ScanPictures.h"
#include "annualworkbench/forms/WorkbenchHost.h"
#include "annualworkbench/logic/AnnualViews.h"
#include "annualworkbench/logic/GroupedSums.h"
#include "core/data/DataModule.h"
#include "core/data/Session.h"
#include "core/db/Failures.h"
#include "ui/forms/FormContext.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridTools.h"
#include "ui/grid/SqlGridModel.h"
#include "ui/sheet/CellEntry.h"
#include "ui/sheet/TemplateGrid.h"

namespace quorin::annualworkbench {

using namespace Qt::StringLiterals;

namespace {

// The unit's rows written into a sheet where they differ from its layout (which keeps its texts
// for clearValues).
void PutFilled(ui::TemplateGrid *sheet, const report::GridTemplate &filled)
{
    // The sheet must hold its bare layout when this runs. A position whose new text equals the
    // layout's is skipped, and one missing from the filled template is not visited, so a figure
    // left from another unit would stay there.
    const report::GridTemplate &layout = sheet->layout();
    for (auto it = filled.texts.begin(); it != filled.texts.end(); ++it)
        if (it.value() != layout.text(it.key().x(), it.key().y()))
            sheet->setCell(it.key().x(), it.key().y(), it.value());
}

}  // namespace

SheetStatusBar::SheetStatusBar(const QString &name, QWidget *parent) : QWidget(parent)
{
    setObjectName(name);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(2, 0, 2, 0);
    // One width for each of the eight panels; the loop below indexes this list, so both have to
    // change together.
    const QList<int> widths = {80, 260, 30, 50, 30, 50, 80, 80};
    for (int i = 0; i < 8; ++i) {
        auto *panel = new QLabel(this);
        panel->setObjectName(name + u"_%1"_s.arg(i));
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setStyleSheet(u"color: red"_s);
        panel->setMinimumWidth(widths[i]);
        const Qt::Alignment side = i == 0 ? Qt::AlignRight : (i == 1 || i == 7 ? Qt::AlignLeft : Qt::AlignHCenter);
        panel->setAlignment(side | Qt::AlignVCenter);
        // Only the panel with the unit's name stretches, so it takes the spare width and the
        // others keep close to their minimum.
        row->addWidget(panel, i == 1 ? 1 : 0);
        m_panels << panel;
    }
    m_panels[0]->setText(u"单位名称："_s);
    m_panels[2]->setText(u"行"_s);
    m_panels[4]->setText(u"列"_s);
}

void SheetStatusBar::setUnit(const QString &name)
{
    m_panels[1]->setText(name);
}

void SheetStatusBar::setCell(int row, int column)
{
    // A negative index means that no cell is current, and the panel goes blank. Other numbers are
    // shown as the grid counts them, from 0.
    m_panels[3]->setText(row < 0 ? QString() : QString::number(row));
    m_panels[5]->setText(column < 0 ? QString() : QString::number(column));
}

// The new status bar is handed back through `status`, which must not be null; the grid is the
// return value. Both belong to the tab's widget tree, so the caller keeps plain pointers and
// deletes neither.
ui::TemplateGrid *AddSheetTab(QTabWidget *tabs, const QString &tabName, const QString &tabCaption, const QString &title,
                              const char *grid, const QString &statusName, SheetStatusBar **status,
                              WorkbenchHost &host)
{
    auto *tab = new QWidget(tabs);
    tab->setObjectName(tabName);
    auto *layout = new QVBoxLayout(tab);
    auto *heading = new QHBoxLayout;
    auto *caption = new QLabel(title, tab);
    QFont font = caption->font();
    font.setPointSize(14);
    font.setBold(true);
    caption->setFont(font);
    heading->addStretch();
    heading->addWidget(caption);
    heading->addStretch();
    heading->addWidget(new QLabel(u"单位：元"_s, tab));
    layout->addLayout(heading);
    auto *sheet = new ui::TemplateGrid(grid, tab);
    sheet->setShowGrid(true);
    // the figures are the units' reports as received and sealed: typing is refused with the reason
    // (a double-click stays the query list's pick)
    ui::OpenCellsToTyping(
        sheet,
        [sheet](int row, int column) {
            // The handler gets row before column, but isLabelCell takes the column first. Label
            // cells and the fixed rows and columns are refused as not editable, every other cell
            // as part of the sealed report. The layout is asked at the time of typing, so the
            // answer follows whichever template is loaded by then.
            return sheet->isLabelCell(column, row) || row < sheet->layout().fixedRows || column < sheet->layout().fixedColumns
                       ? u"项目和行次不能修改。"_s
                       : u"年度报表的数据以单位上报的为准（已加密校验），不能在此修改。"_s;
        },
        [&host](const QString &message) { host.context().prompts.inform(host.window(), message); },
        ui::DoubleClickTypes::No);
    layout->addWidget(sheet, 1);
    *status = new SheetStatusBar(statusName, tab);
    layout->addWidget(*status);
    tabs->addTab(tab, tabCaption);
    SheetStatusBar *bar = *status;
    // The bar is the connection's context object, so the connection ends with the bar. The handler
    // takes the new row and column and ignores the previous cell that the signal also carries.
    QObject::connect(sheet, &QTableWidget::currentCellChanged, bar, [bar](int row, int column) { bar->setCell(row, column); });
    // (the window hands a double-click on a cell to the query list, as for every report grid)
    return sheet;
}

void AlignSheet(ui::TemplateGrid *sheet)
{
    const report::GridTemplate &layout = sheet->layout();
    // Column 0 is left out and keeps the alignment it has. The first three rows are centred
    // whatever their colour; below them a cell is right-aligned only if it has no background of
    // its own or the value colour, so cells of another colour are left alone.
    for (int r = 0; r < sheet->rowCount(); ++r)
        for (int c = 1; c < sheet->columnCount(); ++c) {
            QTableWidgetItem *item = sheet->item(r, c);
            // QTableWidget returns null for a position that has no item, and such a cell has
            // nothing to align.
            if (!item)
                continue;
            const QColor background = layout.background(c, r);
            if (r <= 2)
                item->setTextAlignment(Qt::AlignCenter);
            else if (!background.isValid() || background == report::kValueCellColour)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
}

void FillBalanceSheet(ui::TemplateGrid *sheet, const QList<QVariantMap> &rows)
{
    // The filled template is computed from the sheet's own layout, so the year's layout has to be
    // loaded before the rows are filled in.
    PutFilled(sheet, FilledBalanceSheet(sheet->layout(), rows));
}

void FillFixedAssets(ui::TemplateGrid *sheet, const QList<QVariantMap> &rows)
{
    PutFilled(sheet, FilledFixedAssetTable(sheet->layout(), rows));
}

void ShowUnitListColumns(ui::DataGrid *grid, ui::SqlGridModel *model)
{
    model->setCaptions({{u"tblx"_s, u"单位类型"_s}, {u"xx_1"_s, u"序号"_s}, {u"a1"_s, u"单位名称"_s},
                        {u"cnum"_s, u"下属单位数"_s}, {u"a2"_s, u"单位负责人"_s}, {u"a8"_s, u"资产部门负责人"_s},
                        {u"a3"_s, u"经办人"_s}, {u"a6"_s, u"联系电话"_s}, {u"zz_1"_s, u"手机"_s}, {u"a4"_s, u"地址"_s}});
    grid->setColumnVisible(u"dwdm"_s, false);
    // summary units in the summary colour; the unit list has no title menu
    ui::GridTools::attach(grid, false)->model()->setMarker(u"tblx"_s, u"汇总单位"_s);
}

// The grid is a direct child of the tab, and AnnualTablesPage relies on this to find the tab again
// through parentWidget(). The model is a child of the grid and goes with it.
ui::DataGrid *AddListTab(QTabWidget *tabs, const QString &caption, const QString &name, ui::SqlGridModel **model)
{
    auto *tab = new QWidget(tabs);
    tab->setObjectName(u"tab_"_s + name);
    auto *layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *grid = new ui::DataGrid(tab);
    grid->setObjectName(name);
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    *model = new ui::SqlGridModel(grid);
    grid->setModel(*model);
    layout->addWidget(grid);
    tabs->addTab(tab, caption);
    return grid;
}

void ShowSubtreeListColumns(ui::DataGrid *grid, ui::SqlGridModel *model, const QHash<QString, QString> &leadingCaptions,
                            const QStringList &leading, const QList<ListColumn> &columns)
{
    QHash<QString, QString> captions = leadingCaptions;
    // List captions are inserted after the leading ones, so a field named in both gets the list's
    // caption. Columns without a caption are passed over and keep any leading caption.
    for (const ListColumn &c : columns)
        if (!c.caption.isEmpty())
            captions.insert(c.field, c.caption);
    model->setCaptions(captions);
    for (const QString &f : {u"psmj"_s, u"upname"_s, u"levels"_s, u"xx_1"_s})
        grid->setColumnVisible(f, leading.contains(f));
    // Runs after the leading columns are shown or hidden, so a column the list marks as hidden
    // stays hidden even if `leading` names it.
    for (const ListColumn &c : columns)
        if (c.hidden)
            grid->setColumnVisible(c.field, false);
    grid->setColumnVisible(u"my_guid"_s, false);
    if (leading.contains(u"psmj"_s))
        ShowScanPictures(grid);
}

void OpenList(WorkbenchHost &host, ui::SqlGridModel *model, const ListQuery &query)
{
    try {
        model->setQuery(host.context().data->main(), query.sql, query.params);
    } catch (const db::DbError &e) {
        // Closing comes before the message, so no rows of an earlier query stand in the grid while
        // the error is on screen.
        model->close();
        host.context().prompts.error(host.window(), e.message());
    }
}

void AttachSubtreeListTools(WorkbenchHost &host, ui::DataGrid *grid, const QString &table, const QString &yearColumn,
                            const SqlCondition &rowCondition, const SqlCondition &unitCondition)
{
    ui::GridTools *tools = ui::GridTools::attach(grid);
    tools->model()->setMarker(u"my_guid"_s, u"XXXXXXX"_s);
    // a sort keeps each unit's rows together, its subtotal first
    tools->model()->setSortPrefix({u"xx_1"_s, u"psmj"_s});
    // The handler runs long after this function has returned, so the table, year column and
    // conditions are captured by value. The year and the level code are read from the host at each
    // run instead, so the sums follow the unit and year chosen then, not those at the time of
    // attaching.
    tools->enableSubtotal([&host, table, yearColumn, rowCondition, unitCondition](const QString &field, const QString &title,
                                                     const QList<std::pair<QString, QString>> &columns) {
        GroupedSumsRequest request;
        request.table = table;
        request.groupField = field;
        request.groupTitle = title;
        for (const auto &[f, t] : columns)
            request.columns << SummedColumn{f, t};
        request.yearField = yearColumn;
        request.year = host.year();
        request.levelCode = host.shownUnit().levelCode();
        request.rowCondition = rowCondition;
        request.unitCondition = unitCondition;
        GroupedSums sums;
        // On a false result nothing is handed on, so half-built sums never reach the result panel.
        if (!RunInWorkbench(host, [&] {
                sums = SumPerGroup(host.context().data->main(), host.context().session->unitScopeOfVisibleUnits(), request);
            }))
            return;
        // the sums in the footers from the fourth column on
        if (QueryList *list = host.queryList())
            list->showResult(sums.titles, sums.rows, 3);
    });
}

}  // namespace quorin::annualworkbench
