/*
 * Keeps the report's sheets as pages of one stack, fills them, and previews or exports them. A
 * page's index is its sheet number, so the constructor and setTrackingPage() have to keep the two
 * equal. showLoaded() brings data in and showSheet() picks what is visible, refilling one shared
 * summary grid from m_summaries. The contacts live in an ordinary table and are read back cell by
 * cell.
 */
#include "workbench/forms/QuickReportSheetPages.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/forms/Form.h"
#include "ui/grid/GridExport.h"
#include "ui/sheet/SheetBoxes.h"
#include "ui/sheet/SheetGridView.h"

namespace quorin::workbench {

using namespace Qt::StringLiterals;

namespace {

// One row for each caption; showLoaded() puts value i beside caption i, so both orders have to
// agree.
SheetGrid BlankCover()
{
    SheetGrid cover{{u"项    目"_s, u"内    容"_s}, {}};
    for (const QString &caption : CoverCaptions())
        cover.rows << QStringList{caption, QString()};
    return cover;
}

}  // namespace

QuickReportSheetPages::QuickReportSheetPages(ui::Form &form, QuickReportWindowWidgets &w, QWidget *parent)
    : QStackedWidget(parent), m_form(form), m_w(w)
{
    // The order of additions from here on sets the page numbers: cover, basic situation, the grids
    // listed below, contacts, tracking pages.
    ui::SheetGridView *cover = addGrid(SheetCover, "advfmb");
    cover->setColumnWidth(u"c0"_s, 300);
    cover->setColumnWidth(u"c1"_s, 420);
    ui::SheetBoxes::Options shown;
    shown.readOnly = true;
    shown.boxChars = 16;
    shown.numberEveryLine = false;
    m_basic = new ui::SheetBoxes(ReceivedBasicSituationSheet(), shown, this);
    addWidget(m_basic);
    const QList<std::tuple<ui::DataGrid **, int, const char *>> grids = {
        {&w.ADV11ZJ, SheetElevenClass, "ADV11ZJ"}, {&w.adv6zj, SheetSixClass, "adv6zj"},
        {&w.advaddmx, SheetAdditions, "advaddmx"}, {&w.advmxlose, SheetDisposals, "advmxlose"},
        {&w.advbdk, SheetAdjustments, "advbdk"},   {&w.adbearth, SheetLand, "adbearth"},
        {&w.advhouse, SheetBuildings, "advhouse"}, {&w.advjt, SheetVehicles, "advjt"},
        {&w.advapparatus, SheetEquipment, "advapparatus"}};
    for (const auto &[member, sheet, name] : grids)
        *member = addGrid(sheet, name);
    w.advfmb = cover;
    w.ScrollBox1 = m_basic;
    w.advuser = new QTableWidget(0, 6, this);
    w.advuser->setObjectName(u"advuser"_s);
    w.advuser->setHorizontalHeaderLabels(ClearedSheet(SheetContacts).captions);
    w.advuser->horizontalHeader()->setStretchLastSection(true);
    addWidget(w.advuser);
    // the tracking sheets' placeholders, until their parts lay in their pages
    const QList<std::pair<const char *, const char *>> tracking = {
        {"adv_qcfmb", "Panel13"}, {"adv_hzfmbqc", "Panel14"}, {"DB_HZ116", "Panel15"}};
    for (int i = 0; i < tracking.size(); ++i) {
        auto *page = new QFrame(this);
        page->setObjectName(QString::fromLatin1(tracking.at(i).second));
        auto *grid = new QTableWidget(page);
        grid->setObjectName(QString::fromLatin1(tracking.at(i).first));
        (new QVBoxLayout(page))->addWidget(grid);
        addWidget(page);
        // Each placeholder holds the number of its sheet until setTrackingPage() replaces it.
        m_tracking.insert(SheetUnreportedUnits + i, page);
    }
    // Comes last and is shown by pointer, so it needs no sheet number.
    m_summary = new ui::SheetGridView("DBBMC", this);
    m_summary->showSheet(SheetGrid{ChildSummaryCaptions(), {}});
    addWidget(m_summary);
    w.DBBMC = m_summary;
}

// Appends to the stack, so sheets must be added in the order of their numbers.
ui::SheetGridView *QuickReportSheetPages::addGrid(int sheet, const char *name)
{
    auto *grid = new ui::SheetGridView(name, this);
    m_grids.insert(sheet, grid);
    addWidget(grid);
    grid->showSheet(sheet == SheetCover ? BlankCover() : ClearedSheet(sheet));
    return grid;
}

// The cover and the basic situation are left alone. The loop uses each lookup unchecked, so every
// number in its range needs a grid from the constructor.
void QuickReportSheetPages::clear()
{
    for (int sheet = SheetElevenClass; sheet < SheetContacts; ++sheet)
        m_grids.value(sheet)->showSheet(ClearedSheet(sheet));
    showContacts(ClearedSheet(SheetContacts));
    m_summaries.clear();
}

// Without a found cover the old one stays, and a sheet missing from the loaded grids keeps its
// rows unless clear() ran before. The summaries and the basic situation are replaced whole.
void QuickReportSheetPages::showLoaded(const LoadedSheets &loaded)
{
    if (loaded.coverFound) {
        SheetGrid cover = BlankCover();
        for (int i = 0; i < cover.rows.size(); ++i)
            cover.rows[i][1] = loaded.cover.value(i);
        m_grids.value(SheetCover)->showSheet(cover);
    }
    for (auto it = loaded.grids.begin(); it != loaded.grids.end(); ++it) {
        if (it.key() == SheetContacts)
            showContacts(it.value());
        else if (ui::SheetGridView *grid = m_grids.value(it.key()))
            grid->showSheet(it.value());
    }
    m_summaries = loaded.childSummaries;
    m_basic->setCells(ReceivedBasicSituationCells(loaded.basicSituation));
}

// summaryView matters for ledger sheets only; one without a loaded summary shows the captions over
// no rows. A number that has no page leaves the current page in view.
void QuickReportSheetPages::showSheet(int sheet, bool summaryView)
{
    if (IsLedgerSheet(sheet) && summaryView) {
        m_summary->showSheet(m_summaries.value(sheet, SheetGrid{ChildSummaryCaptions(), {}}));
        setCurrentWidget(m_summary);
        return;
    }
    if (sheet >= SheetUnreportedUnits && m_tracking.value(sheet))
        setCurrentWidget(m_tracking.value(sheet));
    else if (sheet >= 0 && sheet < SheetUnreportedUnits)
        setCurrentIndex(sheet);
}

void QuickReportSheetPages::showContacts(const SheetGrid &grid)
{
    // Going through 0 drops the old cells. Three contacts take four rows, and the blank fourth
    // gets no new items, so it could otherwise keep an earlier contact's text.
    m_w.advuser->setRowCount(0);
    m_w.advuser->setRowCount(int(grid.rows.size()) + 1);
    for (int r = 0; r < grid.rows.size(); ++r)
        for (int c = 0; c < 6; ++c)
            m_w.advuser->setItem(r, c, new QTableWidgetItem(grid.rows.at(r).value(c)));
    m_form.typedDataSaved();
}

// Blank rows are returned too, as six empty texts; a cell never filled has no item.
QList<QStringList> QuickReportSheetPages::contactRows() const
{
    QList<QStringList> rows;
    for (int r = 0; r < m_w.advuser->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < 6; ++c)
            cells << (m_w.advuser->item(r, c) ? m_w.advuser->item(r, c)->text() : QString());
        rows << cells;
    }
    return rows;
}

QList<QStringList> QuickReportSheetPages::sheetRows(int sheet) const
{
    if (sheet == SheetContacts)
        return contactRows();
    // A negative number means the summary grid as last filled. Sheets without an entry in m_grids,
    // such as the basic situation, give no rows.
    if (sheet < 0)
        return m_summary->shown().rows;
    const ui::SheetGridView *grid = m_grids.value(sheet);
    return grid ? grid->shown().rows : QList<QStringList>{};
}

// Only the argument is lowered, so the stored names have to be in lower case already. An unknown
// column gives an empty text.
QString QuickReportSheetPages::basicSituationBox(const QString &column) const
{
    for (const report::SheetCell &cell : ReceivedBasicSituationSheet().cells)
        if (cell.stored.value(0) == column.toLower())
            return m_basic->box(cell.name)->text();
    return {};
}

void QuickReportSheetPages::addContactRow()
{
    m_w.advuser->setRowCount(m_w.advuser->rowCount() + 1);
}

// Removes the last row with whatever it holds, wherever the cursor stands. Two rows count as 3 and
// become one; a single row counts as 2 and stays.
void QuickReportSheetPages::removeContactRow()
{
    // the grid counts its heading as a row: at least one data row stays
    if (m_w.advuser->rowCount() + 1 >= 3)
        m_w.advuser->setRowCount(m_w.advuser->rowCount() - 1);
}

// name is a sheet's caption or, failing that, its number as text. The result is the sheet number,
// or -1 with nothing changed when the name is unknown, the sheet is not a tracking sheet or there
// is no page.
int QuickReportSheetPages::setTrackingPage(const QString &name, QWidget *page, const TrackingActions &actions)
{
    int sheet = SheetCaptions().indexOf(name);
    if (sheet < 0) {
        bool ok = false;
        sheet = name.toInt(&ok);
        if (!ok)
            return -1;
    }
    if (sheet < SheetUnreportedUnits || sheet > SheetDepartments || !page)
        return -1;
    // The old page leaves before the new one takes its index, so the pages behind keep their
    // numbers. removeWidget() does not delete it, hence deleteLater().
    if (QWidget *old = m_tracking.value(sheet)) {
        removeWidget(old);
        old->deleteLater();
    }
    insertWidget(sheet, page);
    m_tracking.insert(sheet, page);
    m_trackingActions.insert(sheet, actions);
    return sheet;
}

// Sheets up to the contacts are laid out from what is shown. Beyond them a page's own preview
// action comes first, and only the unreported units have a layout here to fall back on.
void QuickReportSheetPages::previewSheet(int sheet, const WorkbenchState &state, const QString &listUnitName)
{
    const QString unit = state.currentUnit;
    if (sheet >= SheetCover && sheet <= SheetContacts) {
        // The cover rows go along whichever of these sheets is previewed; the cover and the basic
        // situation add no grid.
        ShownSheet shown{sheet, unit, state.periodYear, state.periodQuarter, m_grids.value(SheetCover)->shown().rows, {}};
        if (sheet == SheetContacts) {
            shown.grid = ClearedSheet(SheetContacts);
            shown.grid.rows = contactRows();
        } else if (sheet != SheetCover && sheet != SheetBasicSituation) {
            shown.grid = m_grids.value(sheet)->shown();
        }
        report::LaidOutDocument document;
        if (m_form.run([&] { document = ShownSheetDocument(m_form.db(), m_form.unitScopeOfVisibleUnits(), shown); }))
            m_form.preview(document, true);
    } else if (const auto actions = m_trackingActions.value(sheet); actions.preview) {
        actions.preview();
    } else if (sheet == SheetUnreportedUnits) {
        // the inventory units its page lists, under the title of the unit list's current row
        ui::DataGrid *grid = trackingGrid(sheet);
        ui::GridModel *model = grid ? grid->gridModel() : nullptr;
        if (!model || !model->isOpen())
            return;
        // Must come before the rows are counted, so that the document holds the whole list.
        model->fetchAll();
        QList<QStringList> rows;
        for (int r = 0; r < model->rowCount(); ++r) {
            QStringList cells;
            for (const char *field : {"a1", "dwdm", "a2", "a3", "a6"})
                cells << model->rawValue(r, QString::fromLatin1(field)).toString();
            rows << cells;
        }
        const QString title = UnreportedUnitsTitle(listUnitName, state.periodQuarter);
        report::LaidOutDocument document;
        if (m_form.run([&] { document = UnreportedUnitsDocument(m_form.db(), unit, title, rows); }))
            m_form.preview(document, true);
    }
}

// The page may be the grid itself or contain it under its name. A placeholder holds a plain
// QTableWidget, so it gives null, as do sheets other than these two.
ui::DataGrid *QuickReportSheetPages::trackingGrid(int sheet) const
{
    const QString name = sheet == SheetUnreportedUnits ? u"adv_qcfmb"_s : u"DB_HZ116"_s;
    QWidget *page = sheet == SheetUnreportedUnits || sheet == SheetDepartments ? m_tracking.value(sheet) : nullptr;
    auto *grid = page ? qobject_cast<ui::DataGrid *>(page) : nullptr;
    if (page && (!grid || grid->objectName() != name))
        grid = page->findChild<ui::DataGrid *>(name);
    return grid;
}

// A page's own export action comes first. Without one, a missing grid gives false and no message,
// while a failed write shows its error text if there is any.
bool QuickReportSheetPages::exportSheet(int sheet, const QString &path)
{
    if (const auto actions = m_trackingActions.value(sheet); actions.exportTo)
        return actions.exportTo(path);
    // the inventory-unit sheet with its heading row, or the provincial departments under their
    // two heading rows with the rows from the third, as their pages show them in the program's grid
    ui::DataGrid *grid = trackingGrid(sheet);
    if (!grid)
        return false;
    QString error;
    ui::ExcelExportOptions options;
    options.openAfterSave = false;
    options.everyValueAsText = sheet == SheetUnreportedUnits;
    // trackingGrid() lets only two sheets through, so the second call is for the departments.
    const bool written = sheet == SheetUnreportedUnits
                             ? ui::ExportGridToExcel(grid, path, options, &error)
                             : ui::ExportGridToExcelEx(grid, SheetCaptions().at(sheet), 1, path, options, &error);
    if (!written && !error.isEmpty())
        m_form.showError(error);
    return written;
}

}  // namespace quorin::workbench

#include "moc_QuickReportSheetPages.cpp"
