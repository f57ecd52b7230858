// The ministry's workbook of a report set, written and read back: the four variants (paper and
// six-class columns), the cells of each sheet filled from the grids, the print of one page, and
// every unit's stored set into one folder under plain file names.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPoint>
#include <QTemporaryDir>

#include "FinanceReportsDb.h"
#include "FinanceUnitWorld.h"
#include "core/data/Refusal.h"
#include "financereports/logic/ReportSetSave.h"
#include "financereports/logic/ReportWorkbooks.h"
#include "office/XlsxReader.h"
#include "office/ZipFile.h"

namespace quorin::financereports::test {
namespace {

using namespace Qt::StringLiterals;

const QStringList kWorkbookSheets{u"1-0"_s, u"1-1"_s, u"1-2"_s, u"1-3"_s, u"1-4"_s, u"1-5"_s, u"1-6"_s,
                                  u"2-0"_s, u"2-1"_s, u"2-2"_s, u"2-3"_s, u"2-4"_s, u"2-5"_s, u"2-6"_s,
                                  u"2-7"_s, u"3-FX"_s, u"3-bd"_s, u"gz_sy"_s, u"gz_qy"_s};

// A spreadsheet cell as the ministry's workbook counts it: (row, column) from 1.
QVariant At(const office::SheetData &sheet, int row, int column)
{
    return sheet.cell(row - 1, column - 1);
}

void Put(ReportGrids &grids, const char *grid, int column, int row, const QString &text)
{
    grids[QString::fromLatin1(grid)].texts.insert(QPoint(column, row), text);
}

// A set as the window shows it for the fixture unit: a few figures in every kind of sheet.
ReportSetExport ShownSet(bool sixClass)
{
    ReportSetExport set;
    set.unitName = u"司法局"_s;
    set.reportDate = kReportDate;
    set.grids = LoadReportGrids(kReportDate, sixClass);
    const QStringList cover{u"司法局"_s, u"123456"_s, u"张三"_s, u"李四"_s, u"010-1"_s, u"北京"_s, u"100000"_s, u""_s};
    for (int i = 0; i < cover.size(); ++i)
        Put(set.grids, kCoverGrid, 1, 2 + i, cover[i]);
    Put(set.grids, "adv_2_1", 3, 19, u"1,234.50"_s);   // 司法行政, grid row 19
    Put(set.grids, "adv_2_1", 12, 10, u"9"_s);   // 共产党机关
    Put(set.grids, "adv_2_2", 4, 10, u"12"_s);
    Put(set.grids, "adv_2_3", 3, 19, u"1"_s);
    Put(set.grids, "adv_2_3", 5, 19, u"2"_s);
    Put(set.grids, "adv_2_3", 4, 19, u"10.004"_s);
    Put(set.grids, "adv_2_3", 6, 19, u"20.005"_s);
    Put(set.grids, "adv_2_3", 8, 19, u"7"_s);
    Put(set.grids, "adv_2_3", 10, 19, u"8"_s);
    Put(set.grids, "adv_2_3", 11, 19, u"5"_s);
    Put(set.grids, "adv_2_3", 18, 19, u"66"_s);
    Put(set.grids, "adv_2_6", 24, 11, u"2.68"_s);
    Put(set.grids, "adv_3_5", 5, 12, u"300"_s);
    Put(set.grids, "adv_3_7", 26, 16, u"44"_s);
    Put(set.grids, "adv_fxbg", 3, 16, u"77"_s);    // row 16 from column 11 only
    Put(set.grids, "adv_fxbg", 11, 16, u"88"_s);
    Put(set.grids, "adv_fxbg", 19, 5, u"1.5"_s);
    Put(set.grids, "adv_Bb_2", 12, 19, u"-3"_s);
    Put(set.grids, "adv_h_1", 1, 8, u"行政单位"_s);   // a summary sheet: never in the export
    set.institutionCaptions = {u"单位名称"_s, u"资产总额"_s};
    set.institutionAppendix = {{u"一中"_s, u"1200"_s}, {u"二中"_s, u""_s, u"x"_s}};
    set.enterpriseAppendix = {QStringList(30, u"e"_s)};
    RecomputeSums(set.grids);
    return set;
}

class ReportWorkbooks : public FinanceReportsDb {
protected:
    void SetUp() override
    {
        FinanceReportsDb::SetUp();
        SeedFinanceUnit(db());
    }
    QString write(const ReportSetExport &set, const WorkbookVariant &variant, const QString &printed = {})
    {
        const QString path = dir.filePath(u"set.xlsx"_s);
        WriteReportSetWorkbook(path, set, variant, printed);
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(ReportWorkbooks, EachVariantNamesItsWorkbookAndPrintsOnItsPaper)
{
    struct Case {
        WorkbookVariant variant;
        const char16_t *name;
        const char *paper;   // Excel's code: 8 A3, 9 A4
    };
    const Case cases[] = {
        {{false, false}, u"财政部表样", "paperSize=\"9\""},
        {{true, false}, u"财政部表样A3", "paperSize=\"8\""},
        {{false, true}, u"财政部表样-06", "paperSize=\"9\""},
        {{true, true}, u"财政部表样A3-06", "paperSize=\"8\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.name).toStdString());
        EXPECT_EQ(MinistryWorkbookName(c.variant), QString::fromUtf16(c.name));
        const QString path = write(ShownSet(c.variant.sixClass), c.variant);
        const office::XlsxReader book(path);
        EXPECT_EQ(book.sheetNames(), kWorkbookSheets);
        office::ZipReader zip(path);
        for (const QString &part : {book.sheetPart(0), book.sheetPart(3), book.sheetPart(18)}) {
            const QByteArray xml = zip.read(part.toUtf8()).value_or(QByteArray());
            EXPECT_TRUE(xml.contains(c.paper)) << part.toStdString();
        }
        // the fixed-asset sheet's value columns: 22 (3..24) or the six classes' 12 (3..14)
        const office::SheetData assets = book.sheet(u"1-3"_s);
        if (c.variant.sixClass) {
            EXPECT_EQ(At(assets, 20, 3), QVariant(3.0));       // land 1 + buildings 2
            EXPECT_EQ(At(assets, 20, 4), QVariant(30.01));     // 10.00 + 20.01, each rounded first
            EXPECT_EQ(At(assets, 20, 5), QVariant(0.0));       // general equipment and vehicles: none
            EXPECT_EQ(At(assets, 20, 6), QVariant(15.0));      // 7 + 8
            EXPECT_EQ(At(assets, 20, 7), QVariant(5.0));       // grid column 11
            EXPECT_EQ(At(assets, 20, 14), QVariant(66.0));     // grid column 18
            EXPECT_EQ(At(assets, 20, 15), QVariant());
            EXPECT_EQ(At(assets, 8, 3), QVariant(3.0));        // the total row: the sums of the grid's totals
            EXPECT_EQ(At(assets, 6, 3), QVariant(u"土地、房屋及构筑物"_s));
            EXPECT_EQ(At(assets, 6, 5), QVariant(u"通用设备"_s));
            EXPECT_EQ(At(assets, 7, 6), QVariant(u"金额"_s));
            EXPECT_EQ(At(assets, 6, 7), QVariant(u"专用设备"_s));   // grid column 11's heading moved along
            EXPECT_EQ(At(assets, 6, 14), QVariant(u"其他价值"_s));
        } else {
            EXPECT_EQ(At(assets, 20, 3), QVariant(1.0));
            EXPECT_EQ(At(assets, 20, 4), QVariant(10.004));    // copied as shown
            EXPECT_EQ(At(assets, 20, 5), QVariant(2.0));
            EXPECT_EQ(At(assets, 20, 11), QVariant(5.0));
            EXPECT_EQ(At(assets, 20, 18), QVariant(66.0));
            EXPECT_EQ(At(assets, 6, 3), QVariant(u"土地"_s));
            EXPECT_EQ(At(assets, 6, 11), QVariant(u"专用设备"_s));
        }
        EXPECT_EQ(At(assets, 4, 1), QVariant(u"编制单位：司法局"_s));
        EXPECT_EQ(At(assets, 4, 11), QVariant(u"报表日期：2013-12-31"_s));
        EXPECT_EQ(At(assets, 20, 1), QVariant(u"司法行政"_s));
    }
}

TEST_F(ReportWorkbooks, TheExportFillsEverySheetInItsCells)
{
    ReportSetExport set = ShownSet(false);
    Put(set.grids, "adv_2_5", 4, 20, u"1e5"_s);   // no figure as a sheet reads one
    const office::XlsxReader book(write(set, {}));

    // covers: the eight values in (8, 6) .. (15, 6) of both, the print's captions beside them
    for (const QString &name : {u"1-0"_s, u"2-0"_s}) {
        const office::SheetData cover = book.sheet(name);
        EXPECT_EQ(At(cover, 8, 6), QVariant(u"司法局"_s));
        EXPECT_EQ(At(cover, 9, 6), QVariant(u"123456"_s));
        EXPECT_EQ(At(cover, 14, 6), QVariant(u"100000"_s));
        EXPECT_EQ(At(cover, 15, 6), QVariant());
        EXPECT_EQ(At(cover, 9, 5), QVariant(u"财政预算代码："_s));
    }

    struct Cell {
        const char16_t *sheet;
        int row;
        int column;
        QVariant value;
    };
    const Cell cells[] = {
        // grid row + 2; thousands commas read as the spreadsheet reads a typed figure
        {u"1-1", 3, 1, u"编制单位：司法局"_s},
        {u"1-1", 3, 7, u"报表日期：2013-12-31"_s},
        {u"1-1", 21, 3, 1234.5},
        {u"1-1", 17, 3, 1234.5},   // the subtotal 政法机关小计 (grid row 15)
        {u"1-1", 12, 12, 9.0},
        {u"1-1", 9, 12, 9.0},   // the total
        {u"1-1", 21, 1, u"司法行政"_s},
        {u"1-1", 1, 1, u"行政单位资产情况表"_s},
        {u"1-2", 10, 4, 12.0},   // the same row
        {u"1-5", 20, 4, u"1e5"_s},   // as typed, not 100000
        {u"1-2", 3, 5, u"报表日期：2013-12-31"_s},
        {u"1-6", 12, 24, 2.68},   // grid row + 1
        {u"1-6", 4, 12, u"报表日期：2013-12-31"_s},
        {u"2-5", 14, 5, 300.0},   // grid row + 2
        {u"2-7", 18, 26, 44.0},
        {u"2-7", 3, 10, u"报表日期：2013-12-31"_s},
        {u"3-FX", 3, 1, u"填报单位：司法局"_s},
        {u"3-FX", 7, 19, 1.5},
        {u"3-FX", 18, 11, 88.0},
        {u"3-FX", 18, 3, QVariant()},   // row 16 from column 11 on only
        {u"3-FX", 17, 1, u"其他资产"_s},   // each half's caption of its row 15
        {u"3-FX", 17, 11, u"无形资产"_s},
        {u"3-bd", 3, 1, u"填报单位：司法局"_s},
        {u"3-bd", 22, 12, -3.0},   // grid row + 3
        {u"gz_sy", 6, 2, u"资产总额"_s},
        {u"gz_sy", 7, 1, u"一中"_s},
        {u"gz_sy", 7, 2, u"1200"_s},   // the appendix as text
        {u"gz_sy", 8, 3, u"x"_s},
        {u"gz_qy", 7, 27, u"e"_s},
        {u"gz_qy", 7, 28, QVariant()},   // 27 fields
        {u"2-1", 3, 1, u"编制单位：司法局"_s},
        {u"2-1", 10, 1, u"农、林、牧、渔业"_s},   // the institution sheet, never the summary sheet
    };
    for (const Cell &c : cells) {
        SCOPED_TRACE(QString::fromUtf16(c.sheet).toStdString() + " " + std::to_string(c.row) + "," +
                     std::to_string(c.column));
        EXPECT_EQ(At(book.sheet(QString::fromUtf16(c.sheet)), c.row, c.column), c.value);
    }
}

TEST_F(ReportWorkbooks, ThePrintFillsOnlyTheSheetOfThePageShowing)
{
    ReportSetExport set = ShownSet(false);
    {
        const office::XlsxReader book(write(set, {}, u"adv_2_2"_s));
        const office::SheetData staff = book.sheet(u"1-2"_s);
        EXPECT_EQ(At(staff, 3, 1), QVariant(u"编制单位：司法局"_s));
        EXPECT_EQ(At(staff, 10, 4), QVariant(12.0));
        for (const QString &other : {u"1-1"_s, u"2-5"_s, u"3-FX"_s}) {
            EXPECT_EQ(At(book.sheet(other), 3, 1), QVariant()) << other.toStdString();
            EXPECT_EQ(At(book.sheet(other), 21, 3), QVariant()) << other.toStdString();
        }
        EXPECT_EQ(At(book.sheet(u"1-0"_s), 8, 6), QVariant());
        EXPECT_EQ(At(book.sheet(u"gz_sy"_s), 7, 1), QVariant());
        EXPECT_EQ(At(book.sheet(u"1-1"_s), 21, 1), QVariant(u"司法行政"_s));   // headings stay
    }
    // a summary sheet goes into the institution sheet of its number, all its columns, nothing below
    report::GridTemplate summary;
    summary.columns = 14;
    summary.rows = 10;
    summary.texts = {{QPoint(1, 7), u"合计"_s}, {QPoint(1, 8), u"行政单位"_s}, {QPoint(3, 8), u"5"_s},
                     {QPoint(13, 9), u"6"_s}};
    set.grids.insert(u"adv_h_1"_s, summary);
    const office::SheetData sheet = office::XlsxReader(write(set, {}, u"adv_h_1"_s)).sheet(u"2-1"_s);
    EXPECT_EQ(At(sheet, 3, 1), QVariant(u"编制单位：司法局"_s));
    EXPECT_EQ(At(sheet, 10, 1), QVariant(u"行政单位"_s));
    EXPECT_EQ(At(sheet, 10, 3), QVariant(5.0));
    EXPECT_EQ(At(sheet, 11, 13), QVariant(6.0));
    EXPECT_LE(sheet.rowCount(), 11);   // the institution kinds' rows are not there
    // a page with no sheet (the enterprise sheets) fills none
    const office::XlsxReader none(write(set, {}, u"adv_4_1"_s));
    for (const QString &name : kWorkbookSheets)
        EXPECT_EQ(At(none.sheet(name), 3, 1), QVariant()) << name.toStdString();
}

TEST_F(ReportWorkbooks, EveryUnitGoesIntoTheFolderUnderAPlainName)
{
    using assets::test::InsertRow;
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    // the fixture unit's set as stored, and two units whose names a file name cannot hold as such
    ReportGrids grids = LoadReportGrids(kReportDate, false);
    Put(grids, "adv_2_1", 3, 19, u"1,234.50"_s);
    SaveReportSet(db(), scope, {u"A1"_s, kReportDate, ReportPage::Administrative, {}}, grids);
    InsertRow(db(), u"hzfmb"_s, {{"dwdm", "B1"}, {"a7", "B1"}, {"a1", "教育/局:一*"}, {"a12", "0201"}, {"xx_1", "001002"}});
    InsertRow(db(), u"hzfmb"_s, {{"dwdm", "B2"}, {"a7", "B2"}, {"a1", "教育/局:一?"}, {"a12", "0201"}, {"xx_1", "001002"}});
    db().execute(u"update hzfmb set a8='王五' where a7='A1'"_s);

    ReportSetExport appendix;
    appendix.institutionAppendix = {{u"一中"_s}};
    const QString folder = dir.filePath(u"各单位"_s);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QStringList written =
        WriteUnitWorkbooks(db(), scope, {u"A1"_s, u"B1"_s, u"B2"_s}, kReportDate, {true, false}, folder, appendix);
    const QStringList names{u"001  司法局.xlsx"_s, u"001002  教育_局_一_.xlsx"_s, u"001002  教育_局_一_ (2).xlsx"_s};
    ASSERT_EQ(written.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(written[i], QDir(folder).filePath(names[i]));
    QStringList files = QDir(folder).entryList(QDir::Files);
    files.sort();
    QStringList expected = names;
    expected.sort();
    EXPECT_EQ(files, expected);

    const office::XlsxReader own(written[0]);
    const office::SheetData assets = own.sheet(u"1-1"_s);
    EXPECT_EQ(At(assets, 3, 1), QVariant(u"编制单位：司法局"_s));
    EXPECT_EQ(At(assets, 21, 3), QVariant(1234.5));
    EXPECT_EQ(At(assets, 9, 3), QVariant(1234.5));   // the total
    EXPECT_EQ(At(own.sheet(u"1-0"_s), 8, 6), QVariant(u"司法局"_s));
    EXPECT_EQ(At(own.sheet(u"1-0"_s), 10, 6), QVariant(u"王五"_s));
    EXPECT_EQ(At(own.sheet(u"gz_sy"_s), 7, 1), QVariant(u"一中"_s));
    EXPECT_EQ(At(own.sheet(u"3-bd"_s), 7, 1), QVariant(u"项    目"_s));   // the comparison's headings
    const office::XlsxReader other(written[2]);
    EXPECT_EQ(At(other.sheet(u"2-1"_s), 3, 1), QVariant(u"编制单位：教育/局:一?"_s));
    EXPECT_EQ(At(other.sheet(u"2-1"_s), 9, 3), QVariant(0.0));   // nothing stored: the sums are zero
}

TEST_F(ReportWorkbooks, AUnitOutsideTheScopeOrUnknownIsRefusedBeforeItsFile)
{
    const QString folder = dir.path();
    EXPECT_THROW(WriteUnitWorkbooks(db(), session.unitScope(), {u"ZZ9"_s}, kReportDate, {}, folder), Refusal);
    try {
        WriteUnitWorkbooks(db(), session.unitScopeOfVisibleUnits(), {u"A1"_s, u"NONE"_s}, kReportDate, {}, folder);
        FAIL() << "an unknown unit was written";
    } catch (const Refusal &r) {
        EXPECT_EQ(r.message(), u"单位“NONE”不存在。"_s);
    }
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{u"001  司法局.xlsx"_s});
}

}  // namespace
}  // namespace quorin::financereports::test
