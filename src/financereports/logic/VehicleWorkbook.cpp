// The output of the vehicle inventory: the workbook "公务用车调查表" written as .xlsx, and the print of
// a page. The workbook's four sheets are laid out here; each table's cells go where the report's
// workbook has them: sheet 1 a cell of table 1 one row lower in its own column, sheet 2 the line
// of row r in row r from table column 3 on (its column 1), sheets 3 and 4 one row lower in their own
// columns (sheet 3 from column 2 on).

#include <optional>

#include "core/util/Text.h"
#include "financereports/logic/VehicleInventory.h"
#include "office/XlsxWriter.h"
#include "report/Sheet.h"

using namespace Qt::StringLiterals;

namespace quorin::financereports {

namespace {

using office::CellStyle;
using office::XlsxWriter;

// Where a table goes in its sheet: sheet row = grid row + rowShift, sheet column = grid column -
// columnShift, over the grid columns first..last.
struct VehicleSheet {
    const char16_t *name;
    int firstColumn;
    int lastColumn;
    int rowShift;
    int columnShift;
};
const VehicleSheet kVehicleSheets[4] = {
    {u"表1单位情况表", 1, 4, 1, 0},
    {u"表2单位车辆明细表", 3, 21, 0, 2},
    {u"表3 单位汇总表", 2, 28, 1, 0},
    {u"表4 部门汇总表", 1, 28, 1, 0},
};

// The figure cells of a sheet's table: table 1's staff numbers, table 2's number columns (by their
// editors), the counts and amounts of tables 3 and 4. Every other cell is text as it stands, so a
// vehicle number "001" or a model "307" keeps its form.
bool VehicleFigureCell(int sheet, int column, int row)
{
    switch (sheet) {
    case 0:
        return column == 3 && row >= 11;
    case 1: {
        const AppendixEditor editor = VehicleLineEditor(column, row).editor;
        return editor == AppendixEditor::Whole || editor == AppendixEditor::Decimal;
    }
    default:
        return column >= 3 && column <= 27;
    }
}

void WriteVehicleCell(XlsxWriter &book, int ws, int row, int column, const QString &text, bool figureCell,
                      office::CellStyles style = CellStyle::Border)
{
    if (text.isEmpty())
        book.writeBlank(ws, row - 1, column - 1, style);
    else if (const std::optional<double> figure = figureCell ? FigureIn(text) : std::nullopt)
        book.writeNumber(ws, row - 1, column - 1, *figure, style);
    else
        book.writeString(ws, row - 1, column - 1, text, style);
}

const report::GridTemplate &TableOfSheet(const VehicleReport &report, int sheet)
{
    switch (sheet) {
    case 0:
        return report.cover;
    case 1:
        return report.lines;
    case 2:
        return report.summary;
    default:
        return report.department;
    }
}

// The caption rows and value lines of a table: table 1's rows 4..12, the others' rows 6 on.
int FirstPrintedRow(int sheet)
{
    return sheet == 0 ? 4 : 6;
}

}  // namespace

QString VehicleSheetHeading(const VehicleReport &report)
{
    return report.cover.text(1, 2) + QString(20, QChar(0x3000)) + QString(30, QChar(0x3000)) + u"填报日期："_s +
           report.cover.text(4, 2);
}

QString VehicleWorkbookName(const QString &reportDate, const VehicleReport &report)
{
    return reportDate + u" 事业单位公务用车清查报表〖"_s + report.summary.text(2, 2) + u"〗"_s;
}

void WriteVehicleWorkbook(const QString &path, const VehicleReport &report)
{
    XlsxWriter book(path);
    const QString heading = VehicleSheetHeading(report);
    for (int s = 0; s < 4; ++s) {
        const VehicleSheet &sheet = kVehicleSheets[s];
        const report::GridTemplate &grid = TableOfSheet(report, s);
        const int ws = book.addSheet(QString::fromUtf16(sheet.name));
        book.setPage(ws, XlsxWriter::Paper::A3, true);
        const int lastColumn = sheet.lastColumn - sheet.columnShift;
        book.mergeRange(ws, 0, 0, 0, lastColumn - 1, grid.text(0, 0), CellStyle::Bold | CellStyle::Center);
        for (int c = sheet.firstColumn; c <= sheet.lastColumn; ++c)
            book.setColumnWidth(ws, c - sheet.columnShift - 1, s == 0 && c != 2 ? 30 : 14);
        if (s == 0) {
            book.writeString(ws, 2, 0, grid.text(1, 2));
            book.writeString(ws, 2, 3, u"填报日期："_s + grid.text(4, 2));
        } else {
            book.writeString(ws, 2, 0, heading);
        }
        for (int r = FirstPrintedRow(s); r < grid.rows; ++r) {
            const bool caption = r < qMax(grid.fixedRows, s == 0 ? 5 : 0);
            for (int c = sheet.firstColumn; c <= sheet.lastColumn; ++c) {
                const QString text = grid.text(c, r);
                const int row = r + sheet.rowShift;
                const int column = c - sheet.columnShift;
                if (caption)
                    book.writeString(ws, row - 1, column - 1, text, CellStyle::Border | CellStyle::Center | CellStyle::Bold);
                else
                    WriteVehicleCell(book, ws, row, column, text, VehicleFigureCell(s, c, r));
            }
        }
    }
    book.save();
}

report::LaidOutDocument VehicleReportDocument(const VehicleReport &report, int page)
{
    const int s = qBound(0, page, 3);
    const VehicleSheet &sheet = kVehicleSheets[s];
    const report::GridTemplate &grid = TableOfSheet(report, s);
    report::TableDesign design;
    design.title = grid.text(0, 0);
    design.unitLeft = s == 0 ? grid.text(1, 2) : VehicleSheetHeading(report).simplified();
    design.unitRight = s == 0 ? u"填报日期："_s + grid.text(4, 2) : QString();
    design.paper.size = QPageSize::A3;
    design.paper.orientation = QPageLayout::Landscape;
    design.fontSize = 8;
    report::SheetGrid printed;
    const int captionRow = s == 0 ? 4 : 6;
    const int firstLine = s == 0 ? 5 : kFirstVehicleLine;
    const int firstColumn = s == 1 ? 2 : 1;
    for (int c = firstColumn; c <= sheet.lastColumn; ++c)
        printed.captions << grid.text(c, captionRow);
    for (int r = firstLine; r < grid.rows; ++r) {
        QStringList cells;
        for (int c = firstColumn; c <= sheet.lastColumn; ++c)
            cells << grid.text(c, r);
        printed.rows << cells;
    }
    return report::SheetGridDocument(design, printed);
}

}  // namespace quorin::financereports
