#include "annualreports/logic/BureauWorkbooks.h"

#include <cmath>

#include "office/XlsxWriter.h"
#include "report/Sheet.h"
#include "report/TableReport.h"

namespace quorin::annualreports {

namespace {

using namespace Qt::StringLiterals;

// A workbook's layout: its title, the headings of its table ("|" stacks a heading over its
// neighbours), where the sheet's rows go and which of them are bordered. Worksheet rows count from
// 1 as the spreadsheet shows them; worksheet column c + 1 holds sheet column c.
struct WorkbookLayout {
    QString title;
    QString sheetName;
    QStringList captions;
    int firstSheetRow = 1;   // the sheet's first data row
    int rowOffset = 5;       // worksheet row = sheet row + offset
    int fixedRows = 0;       // > 0: exactly these many data rows (the two amount sheets); else up to the last text
    QList<double> widths;    // column widths in characters
    QList<int> numbers;      // the amount, count and area columns: a text that is a number is written as one
};

const WorkbookLayout &LayoutOf(BureauWorkbook sheet)
{
    static const QList<WorkbookLayout> layouts = [] {
        QList<WorkbookLayout> l;
        QStringList balance;
        for (const QString &format : {u"行政单位"_s, u"事业单位"_s, u"企业管理事业单位"_s})
            balance << format << u"行次"_s << u"年初数"_s << u"年末数"_s;
        l << WorkbookLayout{u"资产负债表"_s, u"资产负债表"_s, balance, 1, 5, 30,
                            {24, 5, 12, 12, 24, 5, 12, 12, 24, 5, 12, 12},
                            {2, 3, 6, 7, 10, 11}};
        QStringList fixed;
        for (int i = 0; i < 3; ++i)
            fixed << u"项目"_s << u"行次"_s << u"金额"_s;
        l << WorkbookLayout{u"国有资产基本情况表"_s, u"国有资产基本情况表"_s, fixed, 1, 5, 30, {26, 5, 14, 26, 5, 14, 26, 5, 14}, {2, 5, 8}};
        l << WorkbookLayout{u"报备明细表"_s,
                            u"报备明细表"_s,
                            {u"资产类别"_s, u"型号及名称"_s, u"购买日期"_s, u"已使用年限"_s, u"数量(台/件)"_s, u"账面价值(元)"_s,
                             u"处置方式"_s, u"批准机关"_s, u"批准文号"_s, u"备注"_s},
                            2,
                            3,
                            0,
                            {12, 20, 12, 10, 10, 12, 10, 14, 14, 12},
                            {4, 5}};
        l << WorkbookLayout{u"土地明细表"_s,
                            u"土地明细表"_s,
                            {u"土地名称"_s, u"地    址"_s, u"产权情况|是否办理产权"_s, u"产权情况|土地证号"_s,
                             u"土地面积|总面积(平方米)"_s, u"土地面积|其中|使用面积(平方米)"_s,
                             u"土地面积|其中|共有分摊面积(平方米)"_s, u"是否入账"_s, u"账面原值(万元)"_s,
                             u"土地取得方式(划拨/出让)"_s, u"备注  "_s},
                            4,
                            4,
                            0,
                            {16, 20, 10, 12, 12, 12, 12, 8, 12, 14, 12},
                            {4, 5, 6, 8}};
        l << WorkbookLayout{u"房屋建筑物明细表"_s,
                            u"房屋建筑物明细表"_s,
                            {u"房屋建筑名称"_s, u"做落地址"_s, u"结构"_s, u"层次"_s, u"建筑面积（平方米）"_s, u"是否入账"_s,
                             u"账面原值（万元）"_s, u"      产权情况|是否办理产权"_s, u"      产权情况|房产证号"_s, u"备注"_s},
                            3,
                            4,
                            0,
                            {16, 20, 8, 6, 12, 8, 12, 10, 14, 12},
                            {4, 6}};
        l << WorkbookLayout{u"交通工具明细表"_s,
                            u"交通工具明细表"_s,
                            {u"名称"_s, u"具体型号"_s, u"牌照号码"_s, u"排气量（升）"_s, u"购买日期"_s, u"已使用年限"_s,
                             u"账面原值（万元）"_s, u"备注"_s},
                            2,
                            4,
                            0,
                            {14, 16, 12, 10, 12, 10, 14, 12},
                            {6}};
        return l;
    }();
    return layouts.at(int(sheet));
}

QString Cell(const SheetTexts &cells, int row, int column)
{
    if (row < 0 || row >= cells.size() || column < 0 || column >= cells.at(row).size())
        return {};
    return cells.at(row).at(column);
}

// The sheet rows a workbook writes: the two amount sheets their thirty rows; a detail sheet its
// rows from the first data row to the last one holding any text (its empty rows at the end are
// the grid's room for typing, not data).
QList<int> DataRows(const WorkbookLayout &layout, const SheetTexts &cells)
{
    QList<int> rows;
    if (layout.fixedRows > 0) {
        for (int i = 0; i < layout.fixedRows; ++i)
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
        columns << report::tableColumn(layout.captions.at(c), u"c%1"_s.arg(c), layout.widths.value(c, 12) * 1.8);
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
    const int firstDataRow = layout.firstSheetRow + layout.rowOffset;   // 1-based worksheet row
    int depth = 0;
    const QList<report::HeaderCell> heading = report::tableHeaderCells(Columns(layout), &depth);
    const int headingRow = firstDataRow - depth;   // 1-based: the headings stand right above the data

    office::XlsxWriter book(path);
    const int ws = book.addSheet(layout.sheetName);
    for (int c = 0; c < columnCount; ++c)
        book.setColumnWidth(ws, c, layout.widths.value(c, 12));
    book.mergeRange(ws, 0, 0, 0, columnCount - 1, layout.title, office::CellStyle::Bold | office::CellStyle::Center);
    book.writeString(ws, 2, 0, UnitLine(unitName));   // A3

    const office::CellStyles framed = office::CellStyle::Border | office::CellStyle::Center;
    for (const report::HeaderCell &h : heading) {
        const int row = headingRow - 1 + h.row;
        if (h.rowSpan > 1 || h.columnSpan > 1)
            book.mergeRange(ws, row, h.column, row + h.rowSpan - 1, h.column + h.columnSpan - 1, h.text.trimmed(), framed);
        else
            book.writeString(ws, row, h.column, h.text.trimmed(), framed);
    }

    // Every data row written is bordered, to its last one; with no data row, the first row of the
    // table stays framed and empty under the headings.
    const QList<int> rows = DataRows(layout, cells);
    const int lastRow = rows.isEmpty() ? layout.firstSheetRow : rows.last();
    for (int r = layout.firstSheetRow; r <= lastRow; ++r)
        for (int c = 0; c < columnCount; ++c) {
            const QString text = Cell(cells, r, c);
            bool number = false;
            const double value = layout.numbers.contains(c) ? text.trimmed().toDouble(&number) : 0;
            if (text.isEmpty())
                book.writeBlank(ws, r + layout.rowOffset - 1, c, office::CellStyle::Border);
            else if (number && std::isfinite(value))
                book.writeNumber(ws, r + layout.rowOffset - 1, c, value, office::CellStyle::Border);
            else
                book.writeString(ws, r + layout.rowOffset - 1, c, text, office::CellStyle::Border);
        }
    book.save();
}

report::LaidOutDocument BureauWorkbookDocument(BureauWorkbook sheet, const QString &unitName, const SheetTexts &cells)
{
    const WorkbookLayout &layout = LayoutOf(sheet);
    report::TableDesign design;
    design.title = layout.title;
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
