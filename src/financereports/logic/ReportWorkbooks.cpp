/*
 * Turns a report set into a spreadsheet with a fixed list of sheets, either filled throughout for
 * export or with the figures of one grid for printing. LoadReportSetExport gathers a unit's stored
 * rows, cover values and analysis cells into grids; WriteReportSetWorkbook walks the fill tables
 * and writes a sheet for each entry; WriteUnitWorkbooks repeats both for a list of units. The
 * tables say which block of a grid goes where, counting sheet rows and columns from 1, and the
 * writing helpers subtract 1 for the writer. Labels and figures are written separately, with the
 * same row shift, so that they line up.
 */
#include "financereports/logic/ReportWorkbooks.h"

#include <QDir>
#include <QSet>
#include <algorithm>
#include <optional>

#include "core/data/Refusal.h"
#include "core/util/FileNames.h"
#include "core/util/Text.h"
#include "financereports/logic/AnalysisReports.h"
#include "financereports/logic/CoverPrint.h"
#include "financereports/logic/ReportSetSave.h"
#include "financereports/logic/UnitRows.h"
#include "report/Sheet.h"
#include "office/XlsxHeadings.h"
#include "office/XlsxWriter.h"

namespace quorin::financereports {

namespace {

using namespace Qt::StringLiterals;
using office::CellStyle;
using office::XlsxWriter;

// A cell of the ministry's workbook, (row, column) counted from 1 as the spreadsheet shows them.
struct WorkbookCell {
    int row = 0;   // 0: none
    int column = 0;
};

// Where a grid goes in its sheet: the unit line and the date line, the grid's block that is copied
// and the row it lands in (sheet row = grid row + shift, sheet column = grid column).
struct SheetFill {
    const char *sheet;
    // The key of the grid in ReportSetExport::grids. When no such grid is there, the sheet is
    // still added, without headings or figures.
    const char *grid;
    WorkbookCell unitLine;
    WorkbookCell dateLine;
    // The block's bounds are inclusive. Grid columns count from 0 but are used unchanged as sheet
    // columns counted from 1, so grid column 3 lands in column C and grid column 0 has no place.
    int firstColumn;
    int lastColumn;
    int firstRow;
    int lastRow;
    // For "1-1" the shift is 2, so grid rows 6 to 23 land in sheet rows 8 to 25. The headings move
    // by the same shift.
    int rowShift;
    // Takes effect only together with the variant's sixClass; otherwise the sheet is copied like
    // the others.
    bool sixClassColumns = false;   // "1-3" and "2-3" of the six-class workbook
    // 0 means no such row, which works because the blocks in the tables start at row 5 or lower
    // down the sheet.
    int partialRow = 0;             // a row copied from partialColumn on only
    int partialColumn = 0;
    const char16_t *title = nullptr;   // the sheet's title when its grid has none in cell (0, 0)
    const char16_t *unitPrefix = u"编制单位：";
};

// The entries' order is the order of the sheets in the workbook. The second cover "2-0" is added
// just before the entry "2-1", so that entry has to stay the first of its group.
const SheetFill kSheetFills[] = {
    {"1-1", "adv_2_1", {3, 1}, {3, 7}, 3, 13, 6, 23, 2},
    {"1-2", "adv_2_2", {3, 1}, {3, 5}, 3, 10, 8, 23, 0},
    {"1-3", "adv_2_3", {4, 1}, {4, 11}, 3, 24, 7, 22, 1, true},
    {"1-4", "adv_2_4", {4, 1}, {4, 5}, 3, 10, 9, 24, 0},
    {"1-5", "adv_2_5", {4, 1}, {4, 5}, 3, 10, 9, 24, 0},
    {"1-6", "adv_2_6", {4, 1}, {4, 12}, 3, 24, 9, 24, 1},
    {"2-1", "adv_3_1", {3, 1}, {3, 5}, 3, 13, 7, 23, 2},
    {"2-2", "adv_3_2", {3, 1}, {3, 4}, 3, 10, 8, 16, 0},
    {"2-3", "adv_3_3", {3, 1}, {3, 11}, 3, 24, 8, 16, 0, true},
    {"2-4", "adv_3_4", {3, 1}, {3, 5}, 3, 12, 7, 23, 2},
    {"2-5", "adv_3_5", {3, 1}, {3, 5}, 3, 12, 7, 23, 2},
    {"2-6", "adv_3_6", {3, 1}, {3, 11}, 3, 26, 8, 16, 2},
    {"2-7", "adv_3_7", {3, 1}, {3, 10}, 3, 26, 8, 16, 2},
};

// The empty date line has row 0, so no date is written on these two sheets. In "3-FX" grid row 16
// is copied from column 11 on, while the rows above it start at column 3.
const SheetFill kAnalysisFills[] = {
    {"3-FX", "adv_fxbg", {3, 1}, {}, 3, 19, 5, 16, 2, false, 16, 11, u"资产统计分析报告", u"填报单位："},
    {"3-bd", "adv_Bb_2", {3, 1}, {}, 3, 12, 5, 19, 3, false, 0, 0, u"财务决算对比分析报告", u"填报单位："},
};

// The summary sheets go into the institution sheet of the same number, all their columns from 1.
struct SummaryFill {
    // The grid name is also what the caller passes as printedGrid to have this summary printed.
    const char *grid;
    const char *sheet;
    int lastColumn;
    int firstRow;
    int lastRow;
    int rowShift;
};
// Each entry covers three grid rows, the subtotals below the total row: adv_h_1 puts its rows 7 to
// 9 into rows 9 to 11 of sheet "2-1".
const SummaryFill kSummaryFills[] = {
    {"adv_h_1", "2-1", 13, 7, 9, 2},  {"adv_h_2", "2-2", 10, 8, 10, 0}, {"adv_h_3", "2-3", 24, 8, 10, 0},
    {"adv_h_4", "2-4", 12, 7, 9, 2},  {"adv_h_5", "2-5", 12, 7, 9, 2},  {"adv_h_6", "2-6", 26, 8, 10, 2},
    {"adv_h_7", "2-7", 26, 8, 10, 2},
};

// The six-class sheet's value columns 3..6 are sums of our fixed-asset sheet's cells, named by
// their headings there: land with buildings, general equipment with vehicles (our sheet counts
// the vehicles apart from the general equipment); each part counted in two decimals as written, the
// total rounded to two. Its columns 7..14 are our grid's columns 11..18 as they stand.
const report::Sheet &SixClassSums()
{
    // Built at the first call and kept for the rest of the run, so references to the sheet and its
    // sums stay valid.
    static const report::Sheet sheet = [] {
        report::Sheet s = report::StoredFigureSheet(u"固定资产情况表"_s, 2, 2);
        const std::pair<QString, QStringList> groups[] = {{u"土地、房屋及构筑物"_s, {u"土地"_s, u"房屋"_s}},
                                                          {u"通用设备含车辆"_s, {u"通用设备"_s, u"车辆"_s}}};
        // The order of these loops fixes the workbook's columns: quantity and amount of land and
        // buildings go to 3 and 4, quantity and amount of general equipment to 5 and 6.
        // WriteFigures places the sums by their index alone.
        for (const auto &[total, parts] : groups)
            for (const QString &suffix : {u"数量"_s, u"金额"_s})
                s.sums << report::CrossSum{total + suffix, {parts.at(0) + suffix, parts.at(1) + suffix}};
        return s;
    }();
    return sheet;
}

// The workbook's columns of the sums, in their order, and of the columns copied.
constexpr int kSixClassFirstSum = 3;
constexpr int kSixClassFirstCopied = 7;
constexpr int kSixClassLastColumn = 14;
constexpr int kSixClassShift = 4;   // grid columns 11..18 stand 4 columns further left

constexpr int kCoverFirstRow = 8;   // the values in (8, 6) .. (15, 6)
constexpr int kCoverColumn = 6;

// The sheet row of the first record, counted from 1; the headings are stacked above it.
constexpr int kAppendixFirstRow = 7;
constexpr int kInstitutionAppendixFields = 34;
constexpr int kEnterpriseAppendixFields = 27;

XlsxWriter::Paper PaperOf(const WorkbookVariant &variant)
{
    return variant.a3 ? XlsxWriter::Paper::A3 : XlsxWriter::Paper::A4;
}

// A copied cell goes in as the grid shows it; a text that reads as a figure (FigureIn) goes in as
// that number, as the spreadsheet program takes a typed figure.
void WriteCopied(XlsxWriter &book, int ws, int row, int column, const QString &text)
{
    if (const std::optional<double> figure = FigureIn(text))
        book.writeNumber(ws, row - 1, column - 1, *figure);
    else
        book.writeString(ws, row - 1, column - 1, text);
}

// Decides which pass writes a cell: WriteLabels takes the cells for which this holds and the plain
// copy in WriteFigures leaves them out, so a caption is not written again as a figure.
bool IsLabel(const report::GridTemplate &grid, int column, int row)
{
    return row < grid.fixedRows || column < grid.fixedColumns || grid.isLabelCell(column, row);
}

// The sheet's title over its table's width in row 1.
void WriteTitle(XlsxWriter &book, int ws, const QString &title, int lastColumn)
{
    if (title.isEmpty())
        return;
    const office::CellStyles style = CellStyle::Bold | CellStyle::Center;
    // A title over one column goes into a plain cell, since there is nothing to merge.
    if (lastColumn > 1)
        book.mergeRange(ws, 0, 0, 0, lastColumn - 1, title, style);
    else
        book.writeString(ws, 0, 0, title, style);
}

// The grid column a label of a six-class sheet moves to; 0 where the sheet has no such column.
int SixClassLabelColumn(int column)
{
    if (column < 3)
        return column;
    // Column 11 moves to 7 and column 18 to 14. Columns 3 to 10 give 0, because the sums take
    // their place and WriteSixClassHeadings writes the headings for those.
    if (column >= 11 && column <= 18)
        return column - kSixClassShift;
    return 0;
}

// The headings of the six-class sheet's summed columns.
void WriteSixClassHeadings(XlsxWriter &book, int ws, const report::GridTemplate &grid, int rowShift, int floor)
{
    // Starts at the last fixed row and moves up to the first row from 2 on that has text in a
    // value column, which is where the heading block begins.
    int top = grid.fixedRows - 1;
    for (auto it = grid.texts.begin(); it != grid.texts.end(); ++it)
        if (it.key().x() >= 3 && it.key().y() >= 2 && !it.value().isEmpty())
            top = std::min(top, it.key().y());
    const int bottom = grid.fixedRows - 1;
    // Nothing is written when the block would begin on or above the unit and date lines, or when
    // the grid has no fixed rows.
    if (top + rowShift <= floor || bottom < 0)
        return;
    const office::CellStyles style = CellStyle::Center | CellStyle::Border;
    const QString groups[] = {u"土地、房屋及构筑物"_s, u"通用设备"_s};
    for (int g = 0; g < 2; ++g) {
        // The groups start at columns 3 and 5 and are two columns wide. The writer counts from 0,
        // so column - 1 is the left column of the pair and column the right one.
        const int column = 3 + 2 * g;   // 1-based
        // The last heading row is kept for the quantity and amount captions. With top 4, bottom 6
        // and shift 1, the group name covers sheet rows 5 and 6 and the captions stand in row 7.
        // With a single heading row the group name takes it and the captions are left out.
        const int groupLast = bottom > top ? bottom - 1 : bottom;
        book.mergeRange(ws, top + rowShift - 1, column - 1, groupLast + rowShift - 1, column, groups[g], style);
        if (bottom > top) {
            book.writeString(ws, bottom + rowShift - 1, column - 1, u"数量"_s, style);
            book.writeString(ws, bottom + rowShift - 1, column, u"金额"_s, style);
        }
    }
}

// The grid's headings and row captions (its fixed rows below the title lines, its fixed columns
// and its label cells) where the figures' block puts them, below the unit line.
void WriteLabels(XlsxWriter &book, int ws, const report::GridTemplate &grid, int rowShift, int floor, int lastColumn,
                 bool sixClass)
{
    const office::CellStyles heading = CellStyle::Center | CellStyle::Border;
    // Gives a grid cell's place in the sheet, or nothing for the two title lines, column 0, rows
    // that would reach the unit or date line, and columns the sheet does not have.
    const auto place = [&](int column, int row) -> std::optional<QPoint> {
        if (row < 2 || column < 1 || row + rowShift <= floor)
            return std::nullopt;
        const int to = sixClass ? SixClassLabelColumn(column) : column;
        if (to < 1 || to > lastColumn)
            return std::nullopt;
        return QPoint(to, row + rowShift);
    };
    QSet<QPoint> merged;
    for (const QRect &span : grid.spans) {
        const std::optional<QPoint> from = place(span.left(), span.top());
        const std::optional<QPoint> to = place(span.right(), span.bottom());
        // A span is merged only if it keeps its width. On a six-class sheet a span over columns 2
        // to 11 would end up over 2 to 7, six columns instead of ten, so it is not merged and its
        // text can still go into a single cell below.
        if (!from || !to || to->x() - from->x() != span.width() - 1)
            continue;
        book.mergeRange(ws, from->y() - 1, from->x() - 1, to->y() - 1, to->x() - 1,
                        grid.text(span.left(), span.top()), heading);
        // Remembered by its upper left cell, which holds the span's text, so that the loop over
        // the texts does not write it a second time.
        merged.insert(span.topLeft());
    }
    for (auto it = grid.texts.begin(); it != grid.texts.end(); ++it) {
        const int column = it.key().x();
        const int row = it.key().y();
        if (it.value().isEmpty() || merged.contains(it.key()) || !IsLabel(grid, column, row))
            continue;
        if (const std::optional<QPoint> at = place(column, row))
            book.writeString(ws, at->y() - 1, at->x() - 1, it.value(), row < grid.fixedRows ? heading : CellStyle::Plain);
    }
    for (int c = 1; c <= lastColumn; ++c) {
        // On a six-class sheet columns 3 to 6 have no single source column and take the default
        // width, while column 7 takes the width of grid column 11.
        const int source = sixClass && c >= 3 ? (c <= 6 ? 0 : c + kSixClassShift) : c;
        const int pixels = source > 0 ? grid.widths.value(source, 0) : 0;
        // Pixels become character widths at 7 to one, held between 4 and 40: 140 pixels give 20
        // and 10 pixels give 4. A column without a width gets 14.
        book.setColumnWidth(ws, c - 1, pixels > 0 ? std::clamp(pixels / 7.0, 4.0, 40.0) : 14.0);
    }
}

// The figures of the grid's block: copied as shown, or for a six-class sheet its 12 columns.
void WriteFigures(XlsxWriter &book, int ws, const report::GridTemplate &grid, const SheetFill &fill, bool sixClass)
{
    for (int r = fill.firstRow; r <= fill.lastRow; ++r) {
        const int row = r + fill.rowShift;
        if (sixClass) {
            // The sums below are written for every row that gets there, zeros included, so heading
            // rows must be left out or numbers would land on the headings.
            if (r < grid.fixedRows)
                continue;
            // our fixed-asset sheet's columns by heading, as its unit row names them
            report::SheetCells parts;
            // Collects this row's texts under the names of the unit row's cells, because the sums
            // name their parts by heading. Cells with a negative grid column are not on the grid
            // and are skipped.
            for (const report::SheetCell &c : UnitRowSheet(QString::fromLatin1(fill.grid)).cells)
                if (c.gridColumn >= 0)
                    parts.insert(c.name, grid.text(c.gridColumn, r));
            const QList<report::CrossSum> &sums = SixClassSums().sums;
            // Sum i goes to column 3 + i, which fills columns 3 to 6.
            for (int i = 0; i < sums.size(); ++i)
                book.writeNumber(ws, row - 1, kSixClassFirstSum + i - 1,
                                 FigureOrZero(report::CrossSumText(SixClassSums(), sums.at(i), parts)));
            for (int c = kSixClassFirstCopied; c <= kSixClassLastColumn; ++c) {
                const QString text = grid.text(c + kSixClassShift, r);
                if (!text.isEmpty())
                    WriteCopied(book, ws, row, c, text);
            }
            continue;
        }
        // The partial row starts further right than the rest of the block; both end at the same
        // last column.
        const int first = r == fill.partialRow ? fill.partialColumn : fill.firstColumn;
        for (int c = first; c <= fill.lastColumn; ++c) {
            const QString text = grid.text(c, r);
            if (!text.isEmpty() && !IsLabel(grid, c, r))
                WriteCopied(book, ws, row, c, text);
        }
    }
}

// One sheet of a grid: title, headings, and when filled the unit line, the date line and figures.
void WriteGridSheet(XlsxWriter &book, const SheetFill &fill, const report::GridTemplate *grid, bool filled,
                    bool sixClass, const ReportSetExport &set, const WorkbookVariant &variant)
{
    const int ws = book.addSheet(QString::fromLatin1(fill.sheet));
    book.setPage(ws, PaperOf(variant), true);
    const int lastColumn = sixClass ? kSixClassLastColumn : fill.lastColumn;
    QString title = grid ? grid->text(0, 0).trimmed() : QString();
    // The fill's own title stands in when the grid is missing or its title cell is blank. Without
    // either, row 1 stays empty.
    if (title.isEmpty() && fill.title)
        title = QString::fromUtf16(fill.title);
    WriteTitle(book, ws, title, lastColumn);
    // The lower of the two lines; labels may only start below it. A date line of row 0 leaves the
    // unit line to decide.
    const int floor = std::max(fill.unitLine.row, fill.dateLine.row);
    if (grid) {
        WriteLabels(book, ws, *grid, fill.rowShift, floor, lastColumn, sixClass);
        if (sixClass)
            WriteSixClassHeadings(book, ws, *grid, fill.rowShift, floor);
    }
    // A sheet that is not filled keeps its title, headings and column widths, so the workbook has
    // the same sheets whichever grid is printed.
    if (!filled)
        return;
    book.writeString(ws, fill.unitLine.row - 1, fill.unitLine.column - 1, QString::fromUtf16(fill.unitPrefix) + set.unitName);
    if (fill.dateLine.row > 0)
        book.writeString(ws, fill.dateLine.row - 1, fill.dateLine.column - 1, u"报表日期："_s + set.reportDate);
    if (grid)
        WriteFigures(book, ws, *grid, fill, sixClass);
}

void WriteCoverSheet(XlsxWriter &book, const QString &name, const ReportSetExport &set, bool filled,
                     const WorkbookVariant &variant)
{
    const int ws = book.addSheet(name);
    book.setPage(ws, PaperOf(variant), variant.a3);
    book.mergeRange(ws, 2, 1, 2, 7, u"行政事业单位资产管理信息系统统计报表"_s, CellStyle::Bold | CellStyle::Center);
    // The writer counts columns from 0, so these are sheet columns 5 for the captions and 6 for
    // the values.
    book.setColumnWidth(ws, kCoverColumn - 2, 22);
    book.setColumnWidth(ws, kCoverColumn - 1, 40);
    const auto cover = set.grids.constFind(QString::fromLatin1(kCoverGrid));
    // the captions as the cover print has them, beside the values it prints
    const QStringList captions = CoverPrintLabels();
    // The list stays empty when the cover is not to be filled or its grid is absent. Reading past
    // its end with value() gives an empty text, so the captions are then written alone.
    const QStringList values = filled && cover != set.grids.constEnd()
                                   ? ReportCoverValues(report::GridSheetCells(ReportCoverSheet(), *cover))
                                   : QStringList();
    for (int i = 0; i < captions.size(); ++i) {
        const int row = kCoverFirstRow + i;
        book.writeString(ws, row - 1, kCoverColumn - 2, captions.at(i));
        if (!values.value(i).isEmpty())
            book.writeString(ws, row - 1, kCoverColumn - 1, values.value(i));
    }
}

void WriteAppendixSheet(XlsxWriter &book, const QString &name, const QString &title, const QStringList &captions,
                        const QList<QStringList> &records, int fields, bool filled, const WorkbookVariant &variant)
{
    const int ws = book.addSheet(name);
    book.setPage(ws, PaperOf(variant), true);
    WriteTitle(book, ws, title, fields);
    if (!captions.isEmpty())
        office::WriteStackedHeadings(book, ws, kAppendixFirstRow - 2, captions.mid(0, fields));
    if (!filled)
        return;
    // Records start in sheet row 7. A record longer than the sheet is cut at its last column and a
    // shorter one leaves the rest blank. The values go in as text, unlike those of WriteCopied,
    // which turns figures into numbers.
    for (int r = 0; r < records.size(); ++r)
        for (int c = 0; c < std::min<int>(fields, int(records.at(r).size())); ++c)
            if (!records.at(r).at(c).isEmpty())
                book.writeString(ws, kAppendixFirstRow - 1 + r, c, records.at(r).at(c));
}

// The pointer leads into set.grids, so it holds only as long as the set lives and its grids are
// not changed. It is null for a name the set does not have.
const report::GridTemplate *GridOf(const ReportSetExport &set, const char *name)
{
    const auto it = set.grids.constFind(QString::fromLatin1(name));
    return it == set.grids.constEnd() ? nullptr : &*it;
}

}  // namespace

QString MinistryWorkbookName(const WorkbookVariant &variant)
{
    // The A3 six-class variant gives 财政部表样A3-06, and the plain one 财政部表样.
    return u"财政部表样"_s + (variant.a3 ? u"A3"_s : QString()) + (variant.sixClass ? u"-06"_s : QString());
}

void WriteReportSetWorkbook(const QString &path, const ReportSetExport &set, const WorkbookVariant &variant,
                            const QString &printedGrid)
{
    // An empty name means export, with every sheet filled. Otherwise only the sheet of the named
    // grid gets figures, and the covers and appendix sheets keep just their captions.
    const bool exporting = printedGrid.isEmpty();
    const SummaryFill *summary = nullptr;
    for (const SummaryFill &s : kSummaryFills)
        if (printedGrid == QLatin1String(s.grid))
            summary = &s;

    XlsxWriter book(path);
    const auto covers = [&](const QString &name) { WriteCoverSheet(book, name, set, exporting, variant); };
    covers(u"1-0"_s);
    for (const SheetFill &fill : kSheetFills) {
        if (QLatin1String(fill.sheet) == QLatin1String("2-1"))
            covers(u"2-0"_s);
        const bool sixClass = fill.sixClassColumns && variant.sixClass;
        // When a summary grid is printed, it replaces the institution grid in the sheet of its
        // number. The copied fill keeps that sheet's name, unit line and date line, but takes the
        // grid and block of the summary, and the six-class layout is switched off for it.
        if (summary && QLatin1String(summary->sheet) == QLatin1String(fill.sheet)) {
            SheetFill from = fill;
            from.grid = summary->grid;
            from.firstColumn = 1;
            from.lastColumn = summary->lastColumn;
            from.firstRow = summary->firstRow;
            from.lastRow = summary->lastRow;
            from.rowShift = summary->rowShift;
            WriteGridSheet(book, from, GridOf(set, summary->grid), true, false, set, variant);
            continue;
        }
        const bool filled = exporting || printedGrid == QLatin1String(fill.grid);
        WriteGridSheet(book, fill, GridOf(set, fill.grid), filled, sixClass, set, variant);
    }
    for (const SheetFill &fill : kAnalysisFills)
        WriteGridSheet(book, fill, GridOf(set, fill.grid), exporting || printedGrid == QLatin1String(fill.grid), false,
                       set, variant);
    WriteAppendixSheet(book, u"gz_sy"_s, u"事业单位国资情况表"_s, set.institutionCaptions, set.institutionAppendix,
                       kInstitutionAppendixFields, exporting, variant);
    WriteAppendixSheet(book, u"gz_qy"_s, u"企业化管理事业单位国资情况表"_s, set.enterpriseCaptions,
                       set.enterpriseAppendix, kEnterpriseAppendixFields, exporting, variant);
    book.save();
}

ReportSetExport LoadReportSetExport(const db::Database &db, const UnitScope &scope, const QString &unit,
                                    const QString &reportDate, const WorkbookVariant &variant)
{
    const QString code = unit.trimmed();
    // The query on hzfmb below has no scope condition of its own, so this call has to come before
    // it.
    scope.require(code);
    const QStringList columns = QStringList{u"xx_1"_s} + ReportCoverFields();
    const QVariantMap record = db.row(u"select %1 from hzfmb where a7=?"_s.arg(columns.join(u", "_s)), {code});
    if (record.isEmpty())
        throw Refusal(u"单位“%1”不存在。"_s.arg(code));
    ReportSetExport set;
    set.unitName = record.value(u"a1"_s).toString().trimmed();
    set.levelCode = record.value(u"xx_1"_s).toString().trimmed();
    set.reportDate = reportDate.trimmed();
    set.grids = LoadReportGrids(set.reportDate, variant.sixClass);
    // Stored rows go in before the sums are recomputed, so the totals are worked out from the
    // placed figures. The templates must be loaded first, because placing skips rows whose grid is
    // not there.
    PlaceStoredReportSet(LoadStoredReportSet(db, scope, code, set.reportDate), set.grids);
    RecomputeSums(set.grids);
    report::SheetCells cover;
    for (const QString &field : ReportCoverFields())
        cover.insert(field, record.value(field).toString().trimmed());
    report::GridTemplate coverGrid = report::LoadGridTemplate(CoverTemplatePath());
    report::PutGridCells(ReportCoverSheet(), cover, coverGrid);
    set.grids.insert(QString::fromLatin1(kCoverGrid), coverGrid);
    // the comparison's headings as the window loads them
    set.grids.insert(kComparisonGrid, report::LoadGridTemplate(ComparisonTemplatePath()));
    const AnalysisReportCells analysis = LoadAnalysisReports(db, scope, code, set.reportDate);
    for (const QString &grid : {QString::fromLatin1(kAnalysisGrid), kComparisonGrid}) {
        report::GridTemplate &into = set.grids[grid];
        // A named copy, because value() returns a temporary and the iterators need a container
        // that outlives the loop.
        const QHash<QPoint, QString> cells = analysis.grids.value(grid).texts;
        // Only the positions the analysis delivers are replaced; other texts of the template stay
        // as loaded.
        for (auto it = cells.begin(); it != cells.end(); ++it)
            into.texts.insert(it.key(), it.value());
    }
    return set;
}

QString UnitWorkbookFileName(const QString &levelCode, const QString &unitName)
{
    // The code and the name are parted by two spaces. WriteUnitWorkbooks cuts off the last five
    // characters to number a repeated name, so the ending has to keep the length of ".xlsx".
    return FileNameFromData(levelCode.trimmed() + u"  "_s + unitName.trimmed()) + u".xlsx"_s;
}

QStringList WriteUnitWorkbooks(const db::Database &db, const UnitScope &scope, const QStringList &units,
                               const QString &reportDate, const WorkbookVariant &variant, const QString &folder,
                               const ReportSetExport &appendix)
{
    const QDir dir(folder);
    QStringList written;
    QSet<QString> taken;
    for (const QString &unit : units) {
        // A unit that is refused ends the whole run with an exception; workbooks finished for
        // earlier units stay in the folder and the list of paths is not returned.
        ReportSetExport set = LoadReportSetExport(db, scope, unit, reportDate, variant);
        // The four appendix lists are the same in each workbook, and nothing else is read from the
        // appendix argument.
        set.institutionAppendix = appendix.institutionAppendix;
        set.enterpriseAppendix = appendix.enterpriseAppendix;
        set.institutionCaptions = appendix.institutionCaptions;
        set.enterpriseCaptions = appendix.enterpriseCaptions;
        const QString plain = UnitWorkbookFileName(set.levelCode, set.unitName);
        QString name = plain;
        // Two units may share a code and name: the second file gets " (2)" before the ending, the
        // third " (3)". Names are compared in lower case because Windows treats names differing
        // only in case as one file. Only names given out in this call count, not files already in
        // the folder.
        for (int n = 2; taken.contains(name.toLower()); ++n)
            name = plain.chopped(5) + u" (%1).xlsx"_s.arg(n);
        taken.insert(name.toLower());
        const QString path = dir.filePath(name);
        WriteReportSetWorkbook(path, set, variant);
        written << path;
    }
    return written;
}

}  // namespace quorin::financereports
