#include "annualreports/logic/BureauWorkbooks.h"

#include <cmath>

#include "annualreports/logic/BureauReports.h"
#include "office/XlsxHeadings.h"
#include "office/XlsxWriter.h"
#include "report/Sheet.h"
#include "report/TableReport.h"

namespace quorin::annualreports {

namespace {

using namespace Qt::StringLiterals;

// A workbook's own design: its title, where the sheet's rows go and which columns hold numbers.
// Worksheet rows count from 1 as the spreadsheet shows them; worksheet column c + 1 holds sheet
// column c.
struct WorkbookDesign {
    QString title;
    int rowOffset = 5;      // worksheet row = sheet row + offset
    QList<double> widths;   // column widths in characters
    QList<int> numbers;     // the amount, count and area columns: a text that is a number is written as one
};

// The design with what the sheet's grid gives as the window opens it: its headings ("|" stacks a
// heading over its neighbours), the row its data starts at and, for a sheet without a total row,
// the rows the workbook writes all of.
struct WorkbookLayout {
    WorkbookDesign design;
    QStringList captions;
    int firstSheetRow = 1;   // under the heading rows and the fixed rows of the sheet's texts
    int wholeRows = 0;       // > 0: exactly these many data rows (the amount sheets); else up to the last text
};

const WorkbookLayout &LayoutOf(BureauWorkbook workbook)
{
    static const QList<WorkbookLayout> layouts = [] {
        const QList<WorkbookDesign> designs{
            {u"资产负债表"_s, 5, {24, 5, 12, 12, 24, 5, 12, 12, 24, 5, 12, 12}, {2, 3, 6, 7, 10, 11}},
            {u"国有资产基本情况表"_s, 5, {26, 5, 14, 26, 5, 14, 26, 5, 14}, {2, 5, 8}},
            {u"报备明细表"_s, 3, {12, 20, 12, 10, 10, 12, 10, 14, 14, 12}, {4, 5}},
            {u"土地明细表"_s, 4, {16, 20, 10, 12, 12, 12, 12, 8, 12, 14, 12}, {4, 5, 6, 8}},
            {u"房屋建筑物明细表"_s, 4, {16, 20, 8, 6, 12, 8, 12, 10, 14, 12}, {4, 6}},
            {u"交通工具明细表"_s, 4, {14, 16, 12, 10, 12, 10, 14, 12}, {6}},
        };
        QList<WorkbookLayout> l(designs.size());
        const BureauSheets empty = EmptyBureauSheets();
        for (int s = 0; s < kBureauSheetCount; ++s) {
            const BureauSheet sheet = static_cast<BureauSheet>(s);
            const std::optional<BureauWorkbook> workbook = WorkbookOf(sheet);
            if (!workbook)
                continue;
            const report::SheetGrid &grid = empty[sheet];
            WorkbookLayout &layout = l[int(*workbook)];
            layout.design = designs.at(int(*workbook));
            layout.captions = grid.captions;
            const int headingRows = int(BureauSheetTexts(grid).size() - grid.rows.size());
            layout.firstSheetRow = headingRows + grid.fixedRows;
            if (grid.fixedRows == 0)
                layout.wholeRows = int(grid.rows.size());
        }
        return l;
    }();
    return layouts.at(int(workbook));
}

QString Cell(const SheetTexts &cells, int row, int column)
{
    if (row < 0 || row >= cells.size() || column < 0 || column >= cells.at(row).size())
        return {};
    return cells.at(row).at(column);
}

// The sheet rows a workbook writes: the two amount sheets all their rows; a detail sheet its
// rows from the first data row to the last one holding any text (its empty rows at the end are
// the grid's room for typing, not data).
QList<int> DataRows(const WorkbookLayout &layout, const SheetTexts &cells)
{
    QList<int> rows;
    if (layout.wholeRows > 0) {
        for (int i = 0; i < layout.wholeRows; ++i)
            rows << layout.firstSheetRow + i;
        return rows;
    }
    int last = layout.firstSheetRow - 1;
    for (int r = layout.firstSheetRow; r < cells.size(); ++r)
        for (int c = 0; c < layout.captions.size(); ++c)
            if (!Cell(cells, r, c).trimmed().isEmpty())
                last = r;
    for (int r = layout.firstSheetRow; r <= last; ++r)
        rows << r;
    return rows;
}

QList<report::TableColumn> Columns(const WorkbookLayout &layout)
{
    QList<report::TableColumn> columns;
    for (int c = 0; c < layout.captions.size(); ++c)
        columns << report::tableColumn(layout.captions.at(c), u"c%1"_s.arg(c), layout.design.widths.value(c, 12) * 1.8);
    return columns;
}

QString UnitLine(const QString &unitName)
{
    return u"编制单位:"_s + unitName;
}

}  // namespace

void WriteBureauWorkbook(const QString &path, BureauWorkbook sheet, const QString &unitName, const SheetTexts &cells)
{
    const WorkbookLayout &layout = LayoutOf(sheet);
    const int columnCount = int(layout.captions.size());
    const int firstDataRow = layout.firstSheetRow + layout.design.rowOffset;   // 1-based worksheet row
    int depth = 0;
    report::tableHeaderCells(Columns(layout), &depth);
    const int headingRow = firstDataRow - depth;   // 1-based: the headings stand right above the data

    office::XlsxWriter book(path);
    const int ws = book.addSheet(layout.design.title);
    for (int c = 0; c < columnCount; ++c)
        book.setColumnWidth(ws, c, layout.design.widths.value(c, 12));
    book.mergeRange(ws, 0, 0, 0, columnCount - 1, layout.design.title, office::CellStyle::Bold | office::CellStyle::Center);
    book.writeString(ws, 2, 0, UnitLine(unitName));   // A3

    // the grid pads some headings with spaces; the workbook's stand without them
    QStringList captions;
    for (const QString &caption : layout.captions) {
        QStringList parts = caption.split(u'|');
        for (QString &part : parts)
            part = part.trimmed();
        captions << parts.join(u'|');
    }
    office::WriteStackedHeadings(book, ws, headingRow - 1, captions);

    // Every data row written is bordered, to its last one; with no data row, the first row of the
    // table stays framed and empty under the headings.
    const QList<int> rows = DataRows(layout, cells);
    const int lastRow = rows.isEmpty() ? layout.firstSheetRow : rows.last();
    for (int r = layout.firstSheetRow; r <= lastRow; ++r)
        for (int c = 0; c < columnCount; ++c) {
            const QString text = Cell(cells, r, c);
            bool number = false;
            const double value = layout.design.numbers.contains(c) ? text.trimmed().toDouble(&number) : 0;
            if (text.isEmpty())
                book.writeBlank(ws, r + layout.design.rowOffset - 1, c, office::CellStyle::Border);
            else if (number && std::isfinite(value))
                book.writeNumber(ws, r + layout.design.rowOffset - 1, c, value, office::CellStyle::Border);
            else
                book.writeString(ws, r + layout.design.rowOffset - 1, c, text, office::CellStyle::Border);
        }
    book.save();
}

report::LaidOutDocument BureauWorkbookDocument(BureauWorkbook sheet, const QString &unitName, const SheetTexts &cells)
{
    const WorkbookLayout &layout = LayoutOf(sheet);
    report::TableDesign design;
    design.title = layout.design.title;
    design.unitLeft = UnitLine(unitName);
    design.columns = Columns(layout);
    if (layout.captions.size() > 9)
        design.paper.orientation = QPageLayout::Landscape;
    report::SheetGrid grid;
    grid.captions = layout.captions;
    for (QString &caption : grid.captions)
        caption = caption.trimmed();
    const QList<int> rows = DataRows(layout, cells);
    for (int r : rows) {
        QStringList texts;
        for (int c = 0; c < layout.captions.size(); ++c)
            texts << Cell(cells, r, c);
        grid.rows << texts;
    }
    return report::SheetGridDocument(design, grid);
}

}  // namespace quorin::annualreports
