// The workbooks of the bureau annual report's sheets, read back from the .xlsx written: the unit
// line, each sheet's texts in their cells, and the borders over every data row written.
#include <gtest/gtest.h>

#include <QSet>
#include <QTemporaryDir>

#include "annualreports/logic/BureauWorkbooks.h"
#include "office/XlsxReader.h"

namespace quorin::annualreports::test {
namespace {

using namespace Qt::StringLiterals;

struct WorkbookCase {
    BureauWorkbook sheet;
    QString title;
    int firstSheetRow;   // the sheet's first data row
    int columns;
    int firstRow;        // the worksheet's first data row, counted from 1
    int rows;            // data rows in the sheet
    bool fixed;          // the two amount sheets: thirty rows whatever they hold
};

// A sheet grid as the window has it: its fixed rows, the data rows, and the empty row for typing.
SheetTexts Sheet(const WorkbookCase &c)
{
    SheetTexts cells;
    for (int r = 0; r < c.firstSheetRow; ++r)
        cells << QStringList(c.columns, r == 0 ? u"标题"_s : u"合计"_s);
    for (int i = 0; i < c.rows; ++i) {
        QStringList row;
        for (int col = 0; col < c.columns; ++col)
            row << u"甲%1-%2"_s.arg(i + 1).arg(col + 1);
        cells << row;
    }
    cells << QStringList(c.columns, QString());
    return cells;
}

TEST(BureauWorkbooks, EveryDataRowIsWrittenAndBordered)
{
    const QList<WorkbookCase> cases{
        {BureauWorkbook::BalanceSheet, u"资产负债表"_s, 1, 12, 6, 30, true},
        {BureauWorkbook::FixedAssets, u"国有资产基本情况表"_s, 1, 9, 6, 12, true},
        {BureauWorkbook::Disposals, u"报备明细表"_s, 2, 10, 5, 3, false},
        {BureauWorkbook::Land, u"土地明细表"_s, 4, 11, 8, 3, false},
        {BureauWorkbook::Land, u"土地明细表"_s, 4, 11, 8, 1, false},
        {BureauWorkbook::Buildings, u"房屋建筑物明细表"_s, 3, 10, 7, 4, false},
        {BureauWorkbook::Vehicles, u"交通工具明细表"_s, 2, 8, 6, 2, false},
        // after a sum the detail sheets hold no data row: one framed empty row under the headings
        {BureauWorkbook::Vehicles, u"交通工具明细表"_s, 2, 8, 6, 0, false},
    };
    QTemporaryDir dir;
    for (const WorkbookCase &c : cases) {
        SCOPED_TRACE((c.title + u" with %1 rows"_s.arg(c.rows)).toStdString());
        const QString path = dir.filePath(c.title + u"%1.xlsx"_s.arg(c.rows));
        const SheetTexts cells = Sheet(c);
        WriteBureauWorkbook(path, c.sheet, u"第一中学"_s, cells);
        const office::SheetData sheet = office::XlsxReader(path).sheet(0);

        EXPECT_EQ(sheet.cell(0, 0).toString(), c.title);
        EXPECT_EQ(sheet.cell(2, 0).toString(), u"编制单位:第一中学"_s);
        for (int i = 0; i < c.rows; ++i)
            for (int col = 0; col < c.columns; ++col)
                EXPECT_EQ(sheet.cell(c.firstRow - 1 + i, col).toString(), u"甲%1-%2"_s.arg(i + 1).arg(col + 1)) << i << "," << col;
        // the sheet's fixed rows (its total row) are not written into the data rows
        EXPECT_NE(sheet.cell(c.firstRow - 1, 0).toString(), u"合计"_s);

        // bordered: the heading row above the data, and every data row to the last one, no more
        const int framedRows = c.fixed ? 30 : qMax(c.rows, 1);
        QSet<QPair<int, int>> expected;
        for (int r = c.firstRow - 1; r < c.firstRow - 1 + framedRows; ++r)
            for (int col = 0; col < c.columns; ++col)
                expected.insert({r, col});
        QSet<QPair<int, int>> dataBorders;
        bool headingFramed = true;
        for (int col = 0; col < c.columns; ++col)
            headingFramed = headingFramed && sheet.bordered.contains(QPair<int, int>{c.firstRow - 2, col});
        for (const QPair<int, int> &cell : sheet.bordered)
            if (cell.first >= c.firstRow - 1)
                dataBorders.insert(cell);
        EXPECT_TRUE(headingFramed);
        EXPECT_EQ(dataBorders, expected);

        // the preview lays the same rows out under the title and the unit line
        const QStringList texts = BureauWorkbookDocument(c.sheet, u"第一中学"_s, cells).allTexts();
        EXPECT_TRUE(texts.contains(c.title));
        EXPECT_TRUE(texts.contains(u"编制单位:第一中学"_s));
        EXPECT_EQ(texts.contains(u"甲1-1"_s), c.rows > 0);
        EXPECT_FALSE(texts.contains(u"合计"_s));
    }
}

TEST(BureauWorkbooks, TheLandHeadingsStackOverTheirColumns)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"土地.xlsx"_s);
    WriteBureauWorkbook(path, BureauWorkbook::Land, u"第一中学"_s, {});
    const office::SheetData sheet = office::XlsxReader(path).sheet(0);
    // rows 5 to 7: "产权情况" over columns C and D, "土地面积" over E to G with "其中" over F and G
    EXPECT_EQ(sheet.cell(4, 0).toString(), u"土地名称"_s);
    EXPECT_EQ(sheet.cell(4, 2).toString(), u"产权情况"_s);
    EXPECT_EQ(sheet.cell(5, 2).toString(), u"是否办理产权"_s);
    EXPECT_EQ(sheet.cell(4, 4).toString(), u"土地面积"_s);
    EXPECT_EQ(sheet.cell(5, 5).toString(), u"其中"_s);
    EXPECT_EQ(sheet.cell(6, 6).toString(), u"共有分摊面积(平方米)"_s);
    EXPECT_TRUE(sheet.merged.contains(office::CellRange{4, 0, 6, 0}));
    EXPECT_TRUE(sheet.merged.contains(office::CellRange{4, 4, 4, 6}));
    EXPECT_TRUE(sheet.merged.contains(office::CellRange{5, 5, 5, 6}));
}

}  // namespace
}  // namespace quorin::annualreports::test
