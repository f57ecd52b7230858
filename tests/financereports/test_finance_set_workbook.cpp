// A report-set page written into its sheet of the workbook "清查报表": its rows and value columns
// where the page puts them (shifted on the enterprise and quarterly sheets), its captions beside
// them, the unit whose table it is on the unit line, the day on the quarterly sheets, and no sheet
// for the cover and the data page.
#include <QTemporaryDir>

#include "FinanceReportsDb.h"
#include "FinanceUnitWorld.h"
#include "financereports/logic/FinanceSetWorkbook.h"
#include "office/XlsxReader.h"

namespace quorin::financereports {
namespace {

using namespace Qt::StringLiterals;

class FinanceSetWorkbookTest : public test::FinanceReportsDb {
protected:
    void SetUp() override
    {
        FinanceReportsDb::SetUp();
        test::SeedFinanceUnit(db());
    }
};

TEST_F(FinanceSetWorkbookTest, EachPageGoesIntoItsSheetWhereItsRowsLand)
{
    report::GridTemplate grid;
    grid.texts = {{QPoint(1, 5), u"流动资产"_s}, {QPoint(2, 5), u"1"_s},        {QPoint(3, 5), u"1,234.50"_s},
                  {QPoint(4, 5), u"200"_s},     {QPoint(7, 5), u"0.00"_s},     {QPoint(3, 3), u"年初数"_s},
                  {QPoint(3, 24), u"999"_s},    {QPoint(2, 6), u"12"_s},       {QPoint(6, 12), u"80"_s},
                  {QPoint(18, 12), u"18"_s},    {QPoint(10, 20), u"10"_s}};
    struct Case {
        int page;
        const char *sheet;
        int labelRow;
        QList<QPair<QPoint, QVariant>> cells;   // (row, column) from 1 -> value read back
    };
    const Case cases[] = {
        {2, "4-2", 2, {{{5, 3}, 1234.5}, {{5, 4}, 200.0}, {{5, 7}, 0.0}, {{5, 1}, u"流动资产"_s},
                       {{3, 3}, u"年初数"_s}, {{24, 3}, QVariant()}}},
        // the income table's columns 3 and 5 are captions
        {5, "3-2", 2, {{{7, 2}, 1.0}, {{8, 2}, 12.0}, {{7, 4}, 200.0}, {{7, 3}, u"1,234.50"_s}, {{14, 6}, 80.0}}},
        // rows above row 6 are headings, kept as their texts
        {8, "jb1", 3, {{{8, 3}, u"1,234.50"_s}, {{9, 2}, u"12"_s}, {{15, 6}, 80.0}, {{15, 18}, 18.0},
                       {{23, 10}, QVariant()}}},
        // figures from row 8; column 10 is not written
        {1, "4-1", 2, {{{5, 3}, u"1,234.50"_s}, {{20, 10}, QVariant()}}},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sheet);
        const QString path = dir.filePath(QString::fromLatin1(c.sheet) + u".xlsx"_s);
        WriteFinanceSetWorkbook(db(), session.unitScopeOfVisibleUnits(), path, c.page, grid, u"A1"_s,
                                QDate(2014, 3, 5));
        const auto sheet = office::XlsxReader(path).sheet(QString::fromLatin1(c.sheet));
        EXPECT_EQ(sheet.cell(c.labelRow - 1, 0), QVariant(u"编制单位:司法局"_s));
        for (const auto &[cell, value] : c.cells)
            EXPECT_EQ(sheet.cell(cell.x() - 1, cell.y() - 1), value) << cell.x() << "," << cell.y();
    }
    EXPECT_EQ(office::XlsxReader(dir.filePath(u"jb1.xlsx"_s)).sheet(u"jb1"_s).cell(2, 6), QVariant(u"2014年03月05日"_s));
    for (int page : {0, 10})
        EXPECT_TRUE(FinanceSetPageSheet(page, grid, u"司法局"_s, QDate(2014, 3, 5)).sheet.isEmpty()) << page;
}

}  // namespace
}  // namespace quorin::financereports
