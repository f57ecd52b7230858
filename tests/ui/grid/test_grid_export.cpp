// Spreadsheet export of a grid, read back with the office reader.
#include <gtest/gtest.h>

#include <QFile>

#include "TestDb.h"
#include "UiTestSupport.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridExport.h"
#include "ui/grid/SqlGridModel.h"
#include "office/XlsxReader.h"

using namespace quorin;
using ui::DataGrid;
using ui::SqlGridModel;

namespace {

const ui::ExcelExportOptions kNoOpen{false, {}};

// Members are destroyed in reverse order, so the grid goes before the model it shows and the model
// before the database it queries. Keep that order when adding members.
class GridExport : public ::testing::Test {
protected:
    test::TestDatabase t;
    SqlGridModel model;
    DataGrid grid;
    QString path;

    void SetUp() override
    {
        test::makeCardList(t.db(), 300);
        path = t.dir() + QStringLiteral("/导出.xlsx");
        // Captions are keyed by field name. Two of them share the part before the bar, 原值; the
        // plain export writes them whole, while the form with merged headings splits them over two
        // rows.
        model.setCaptions({{QStringLiteral("zcbh"), QStringLiteral("资产编号")},
                           {QStringLiteral("mc"), QStringLiteral("资产名称")},
                           {QStringLiteral("num"), QStringLiteral("原值|数量")},
                           {QStringLiteral("price"), QStringLiteral("原值|金额")},
                           {QStringLiteral("rq"), QStringLiteral("购置日期")},
                           {QStringLiteral("memo"), QStringLiteral("备注")}});
        model.setHint(QStringLiteral("num"), QStringLiteral("NUM"));
        // num is a text column whose hint asks for numbers
        model.setQuery(t.db(), QStringLiteral("select zcbh, mc, cast(id as varchar(10)) as num, price, rq, memo "
                                              "from gridcards order by id"));
        grid.setModel(&model);
    }
    // The file is opened anew on each call, so the checks see what reached the disk and not the
    // state of the grid.
    office::SheetData read() const { return office::XlsxReader(path).sheet(0); }
};

}  // namespace

TEST_F(GridExport, WritesCaptionsThenEveryRecordWithNumbersAsNumbers)
{
    grid.setColumnVisible(QStringLiteral("memo"), false);   // hidden columns are exported too
    QString error;
    ASSERT_TRUE(ui::ExportGridToExcel(&grid, path, kNoOpen, &error)) << error.toStdString();
    const office::SheetData sheet = read();
    // One heading row and 300 records make 301 rows, so record n stands in sheet row n.
    ASSERT_EQ(sheet.rowCount(), 301);   // every record, not only the page read so far
    EXPECT_EQ(sheet.rows.at(0), QVariantList({QStringLiteral("资产编号"), QStringLiteral("资产名称"), QStringLiteral("原值|数量"),
                                              QStringLiteral("原值|金额"), QStringLiteral("购置日期"), QStringLiteral("备注")}));
    EXPECT_EQ(sheet.cell(1, 0), QVariant(QStringLiteral("ZC1")));
    EXPECT_EQ(sheet.cell(1, 1), QVariant(QStringLiteral("资产1")));
    EXPECT_EQ(sheet.cell(1, 2), QVariant(1.0));     // text, but the hint says "num"
    EXPECT_EQ(sheet.cell(1, 3), QVariant(1.5));     // a number column
    EXPECT_EQ(sheet.cell(1, 4), QVariant(QStringLiteral("2024-03-15")));
    EXPECT_EQ(sheet.cell(1, 5), QVariant(QStringLiteral("备注")));
    EXPECT_FALSE(sheet.cell(2, 5).isValid());        // null stays empty
    // The price is one and a half times the record number: 1.5 for the first and 450 for the
    // 300th. The last row thus proves that the values stay with their records to the end.
    EXPECT_EQ(sheet.cell(300, 3), QVariant(450.0));
}

// Two states without data are tried in turn: a result that is open but has no rows, then a closed
// one. The export is refused from the grid, from the model directly and in the form with merged
// headings.
TEST_F(GridExport, NothingIsWrittenForAnEmptyOrClosedResult)
{
    // No id is negative, so this query replaces the 300 records with an open result of zero rows.
    model.setQuery(t.db(), QStringLiteral("select * from gridcards where id < 0"));
    QString error;
    EXPECT_FALSE(ui::ExportGridToExcel(&grid, path, kNoOpen, &error));
    EXPECT_FALSE(error.isEmpty());
    model.close();
    EXPECT_FALSE(ui::ExportGridToExcel(&model, path, kNoOpen));
    EXPECT_FALSE(ui::ExportGridToExcelEx(&grid, QStringLiteral("清单"), 1, path, kNoOpen));
    // All three calls share one path, so a single check at the end shows that none of them left a
    // file behind, not even one with headings only.
    EXPECT_FALSE(QFile::exists(path));
}

// The folder 没有 is not there, so the file cannot be created. The grid itself has records, which
// makes the path the only reason for the failure.
TEST_F(GridExport, AFileThatCannotBeWrittenIsReported)
{
    QString error;
    EXPECT_FALSE(ui::ExportGridToExcel(&grid, t.dir() + QStringLiteral("/没有/导出.xlsx"), kNoOpen, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(GridExport, TheMultiRowFormMergesTheHeadings)
{
    QString error;
    ASSERT_TRUE(ui::ExportGridToExcelEx(&grid, QStringLiteral("资产清单"), 1, path, kNoOpen, &error)) << error.toStdString();
    office::XlsxReader reader(path);
    // The title passed to the export comes back as the name of the only sheet.
    EXPECT_EQ(reader.sheetNames(), QStringList{QStringLiteral("资产清单")});
    const office::SheetData sheet = reader.sheet(0);
    // Row 0 holds the part of each caption before the bar, and row 1 the part after it. A caption
    // without a bar stands in row 0 and spans both.
    EXPECT_EQ(sheet.rows.at(0).mid(0, 3), QVariantList({QStringLiteral("资产编号"), QStringLiteral("资产名称"), QStringLiteral("原值")}));
    EXPECT_EQ(sheet.cell(1, 2), QVariant(QStringLiteral("数量")));
    EXPECT_EQ(sheet.cell(1, 3), QVariant(QStringLiteral("金额")));
    EXPECT_TRUE(sheet.merged.contains(office::CellRange{0, 2, 0, 3}));   // 原值 over 数量 and 金额
    EXPECT_TRUE(sheet.merged.contains(office::CellRange{0, 0, 1, 0}));   // 资产编号 down both heading rows
    // With two heading rows the first record moves down to sheet row 2, and the total is 2 + 300 =
    // 302.
    EXPECT_EQ(sheet.cell(2, 0), QVariant(QStringLiteral("ZC1")));
    EXPECT_EQ(sheet.cell(2, 3), QVariant(1.5));
    EXPECT_EQ(sheet.rowCount(), 302);
}
