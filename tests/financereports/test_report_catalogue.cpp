// The report set's table: the kind index of a unit (the report set's and the 2012 set's readings),
// where each sheet keeps its total, subtotals and kind rows, the templates by report date, the
// analysis report's layout and the sums of a sheet.
#include <gtest/gtest.h>

#include <QPoint>

#include "ShippedTemplates.h"
#include "core/data/Refusal.h"
#include "financereports/logic/ReportCatalogue.h"

namespace quorin::financereports {
namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

TEST(ReportCatalogue, KindIndexOfAUnit)
{
    const struct {
        bool administrative;
        KindReading reading;
        const char *a10, *xx3, *hy;
        int index;
    } cases[] = {
        // the kind decides
        {true, KindReading::KindCode, "0101", "", "110.司法行政", 11},
        {true, KindReading::KindCode, "", "", "111.监狱", 12},
        {true, KindReading::KindCode, "", "", "107.公安", 8},
        {true, KindReading::KindCode, "", "", "101.共产党机关", 1},
        {false, KindReading::KindCode, "", "", "205.教育", 5},
        {false, KindReading::KindCode, "0201", "", "208.事业其他", 8},
        // no kind: the finance classification, then the xx_3 code
        {true, KindReading::KindCode, "0105", "", "", 10},
        {true, KindReading::KindCode, "0103  ", "", "", 2},
        {true, KindReading::KindCode, "0199", "1175", "", 6},
        {true, KindReading::KindCode, "", "117500", "", 14},   // the code is compared whole
        {true, KindReading::KindCode, "", "1166", "", 9},
        {true, KindReading::KindCode, "", "", "", 14},
        {false, KindReading::KindCode, "0205", "", "", 1},
        {false, KindReading::KindCode, "0203", "", "", 7},
        {false, KindReading::KindCode, "", "", "", 8},
        // a kind of the other type keeps the codes' index
        {true, KindReading::KindCode, "0105", "", "205.教育", 10},
        {false, KindReading::KindCode, "0202", "", "101.共产党机关", 3},
        {false, KindReading::KindCode, "", "", "301.企业", 8},
        // the 2012 set: administrative as the report set, institution by the kind's third digit
        {true, KindReading::ThirdDigit, "", "", "110.司法行政", 11},
        {true, KindReading::ThirdDigit, "0105", "", "", 10},
        {false, KindReading::ThirdDigit, "0202", "", "101.共产党机关", 1},
        {false, KindReading::ThirdDigit, "", "", "205.教育", 5},
        {false, KindReading::ThirdDigit, "0205", "", "", 1},
    };
    for (const auto &c : cases) {
        const KindSource unit{u8(c.a10), u8(c.xx3), u8(c.hy), u8("某单位"), u8("X1")};
        const int index = c.administrative ? AdministrativeKindIndex(unit, c.reading) : InstitutionKindIndex(unit, c.reading);
        EXPECT_EQ(index, c.index) << c.a10 << " / " << c.xx3 << " / " << c.hy;
    }
}

TEST(ReportCatalogue, AKindTextThatIsNoKindCodeIsRefusedNamingTheUnit)
{
    for (const char *hy : {"司法行政", "999.其他", "1.党", "abc"}) {
        const KindSource unit{u8("0105"), {}, u8(hy), u8("司法局"), u8("A1")};
        for (const bool administrative : {true, false}) {
            try {
                administrative ? AdministrativeKindIndex(unit) : InstitutionKindIndex(unit);
                ADD_FAILURE() << hy << " was read";
            } catch (const Refusal &r) {
                EXPECT_EQ(r.message(), u8("单位“司法局（A1）”的单位性质“%1”不是单位性质代码，请先设置单位性质。").arg(u8(hy)));
            }
        }
    }
}

TEST(ReportCatalogue, KindTextsOfTheBox)
{
    const QStringList texts = UnitKindTexts();
    ASSERT_EQ(texts.size(), 13 + 8 + 1);
    EXPECT_EQ(texts.first(), u8("101.共产党机关"));
    EXPECT_EQ(texts.at(13), u8("201.农、林、牧、渔业"));
    EXPECT_EQ(texts.last(), u8("301.企业"));
    for (const QString &text : texts) {   // every kind reads back as its own index
        const KindSource unit{{}, {}, text, {}, {}};
        const int code = text.left(3).toInt();
        if (code / 100 == 1) {
            EXPECT_EQ(AdministrativeKindIndex(unit), code - 100 + (code >= 107 ? 1 : 0)) << text.toStdString();
        } else if (code / 100 == 2) {
            EXPECT_EQ(InstitutionKindIndex(unit), code - 200) << text.toStdString();
        }
    }
}

TEST(ReportCatalogue, RowsOfEachSheet)
{
    const struct {
        const char *code;
        const char *grid;
        int firstKind, lastKind;   // rows of kind 1 and of the last kind
        QList<int> sumRows;        // subtotals, then the total
        int stored;
    } cases[] = {
        {"Z1-1", "adv_2_1", 9, 22, {8, 15, 7}, 16},  {"Z1-2", "adv_2_2", 10, 23, {9, 16, 8}, 16},
        {"Z1-3", "adv_2_3", 9, 22, {8, 15, 7}, 16},  {"Z1-4", "adv_2_4", 11, 24, {10, 17, 9}, 16},
        {"Z1-5", "adv_2_5", 11, 24, {10, 17, 9}, 16}, {"Z1-6", "adv_2_6", 11, 24, {10, 17, 9}, 16},
        {"Z2-1", "adv_3_1", 8, 15, {7}, 9},          {"Z2-2", "adv_3_2", 9, 16, {8}, 9},
        {"Z2-3", "adv_3_3", 9, 16, {8}, 9},          {"Z2-4", "adv_3_4", 8, 15, {7}, 9},
        {"Z2-5", "adv_3_5", 8, 15, {7}, 9},          {"Z2-6", "adv_3_6", 9, 16, {8}, 9},
        {"Z2-7", "adv_3_7", 9, 16, {8}, 9},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        const ReportSheet *sheet = SheetOfCode(QString::fromLatin1(c.code));
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(QString::fromLatin1(sheet->grid), QString::fromLatin1(c.grid));
        EXPECT_EQ(SheetOfGrid(QString::fromLatin1(c.grid)), sheet);
        const bool administrative = sheet->type == UnitType::Administrative;
        EXPECT_EQ(KindRow(*sheet, 1), c.firstKind);
        EXPECT_EQ(KindRow(*sheet, administrative ? 14 : 8), c.lastKind);
        EXPECT_EQ(KindRow(*sheet, administrative ? 15 : 9), std::nullopt);   // below the last row: dropped
        if (administrative) {
            EXPECT_EQ(KindRow(*sheet, 11), c.firstKind + 10);                // 司法行政 below the second subtotal
        }
        QList<int> sums;
        for (const SumRow &s : SumRows(*sheet))
            sums << s.row;
        EXPECT_EQ(sums, c.sumRows);
        EXPECT_EQ(sheet->lastRow - sheet->totalRow + 1, c.stored);
    }
    // the administrative sheets store 96 rows
    int stored = 0;
    for (const ReportSheet &s : kReportSheets)
        if (s.type == UnitType::Administrative)
            stored += s.lastRow - s.totalRow + 1;
    EXPECT_EQ(stored, 96);
    // the enterprise row lies under the total row
    EXPECT_EQ(KindRow(*SheetOfGrid(u8("adv_4_1")), 5), 8);
    EXPECT_EQ(KindRow(*SheetOfGrid(u8("adv_4_6")), 1), 9);
}

TEST(ReportCatalogue, TemplatesByReportDate)
{
    const struct {
        const char *grid;
        const char *date;
        bool sixClass;
        const char *path;
    } cases[] = {
        {"adv_2_1", "2013-12-31", false, "lsexcel\\grd\\1-1.grd"},
        {"adv_2_1", "2014-12-31", false, "lsexcel\\2014财政\\20141-1.grd"},
        {"adv_3_7", "2014-12-31", true, "lsexcel\\2014财政\\20142-7.grd"},
        {"adv_4_3", "2014-12-31", false, "lsexcel\\grd\\2-3.grd"},
        {"adv_2_3", "2013-12-31", true, "lsexcel\\grd\\1-3_6.grd"},
        {"adv_3_3", "2013-12-31", true, "lsexcel\\grd\\2-3_6.grd"},
        {"adv_4_3", "2013-12-31", true, "lsexcel\\grd\\2-3_6.grd"},
        {"adv_2_3", "2015-12-31", true, "lsexcel\\grd\\1-3.grd"},
        {"adv_2_4", "2014-06-30", false, "lsexcel\\grd\\1-4.grd"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SheetTemplatePath(*SheetOfGrid(u8(c.grid)), u8(c.date), c.sixClass), u8(c.path)) << c.grid << " " << c.date;
}

// Every template of every date holds its sheet's rows: the kind names as row labels from the kind
// table, the subtotal and total rows labelled, and the columns the generation fills.
TEST(ReportCatalogue, TemplatesLayTheSheetsOut)
{
    const struct {
        const char *grid;
        int columns;   // the last column the generation writes, plus one
    } widths[] = {{"adv_2_1", 13}, {"adv_2_2", 11}, {"adv_2_3", 19}, {"adv_2_4", 11}, {"adv_2_5", 11}, {"adv_2_6", 25},
                  {"adv_3_1", 14}, {"adv_3_2", 11}, {"adv_3_3", 19}, {"adv_3_4", 13}, {"adv_3_5", 13}, {"adv_3_6", 25},
                  {"adv_3_7", 21}};
    for (const char *date : {"2013-12-31", "2014-12-31"}) {
        const ReportGrids grids = LoadReportGrids(u8(date), false);
        for (const auto &w : widths) {
            SCOPED_TRACE(std::string(date) + " " + w.grid);
            const ReportSheet &sheet = *SheetOfGrid(u8(w.grid));
            const report::GridTemplate &grid = grids[u8(w.grid)];
            EXPECT_EQ(grid.rows, sheet.lastRow + 1);
            EXPECT_GE(grid.columns, w.columns);
            EXPECT_TRUE(grid.text(1, sheet.totalRow).contains(u8("合")));
            if (sheet.type == UnitType::Administrative) {
                EXPECT_TRUE(grid.text(1, sheet.totalRow + 1).contains(u8("小计")));
                EXPECT_TRUE(grid.text(1, sheet.totalRow + 8).contains(u8("小计")));
                for (const UnitKind &k : kAdministrativeKinds)
                    EXPECT_EQ(grid.text(1, *KindRow(sheet, k.index)), QString::fromUtf16(k.name));
            } else {
                for (const UnitKind &k : kInstitutionKinds)
                    EXPECT_EQ(grid.text(1, *KindRow(sheet, k.index)), QString::fromUtf16(k.name));
            }
            EXPECT_TRUE(grid.isLabelCell(1, sheet.lastRow));
            EXPECT_FALSE(grid.isLabelCell(3, sheet.lastRow));
        }
    }
}

// Every template the program ships loads, the finance report set window's own among them.
TEST(ReportCatalogue, EveryShippedTemplateLoads)
{
    const QStringList shipped = quorin::test::LoadEveryShippedTemplate();
    for (const char *path : {"lsexcel/grd/2014_BB_1.grd", "lsexcel/grd/2011_BB_2.grd", "lsexcel/grd/资产分析总表.grd",
                             "lsexcel/grd/2014czfb1.grd", "lsexcel/2014财政/20142-7.grd", "lsexcel/grd/1-1.grd"})
        EXPECT_TRUE(shipped.contains(u8(path))) << path;
}

// The analysis report: each half's rows captioned (the halves differ in rows 15 and 16; the
// administrative half has no row 16), each column of a half headed as its counterpart nine columns
// on; the figures in value cells, the captions, the unfigured column 11 and row 17 (never stored)
// in label cells, which no loader writes into.
TEST(ReportCatalogue, TheAnalysisTemplateCaptionsBothHalves)
{
    for (const char *date : {"2013-12-31", "2014-12-31"}) {
        SCOPED_TRACE(date);
        const report::GridTemplate grid = LoadReportGrids(u8(date), false).value(QString::fromLatin1(kAnalysisGrid));
        EXPECT_EQ(grid.name, u8("lsexcel/grd/2014_BB_1.grd"));
        EXPECT_EQ(grid.columns, 20);
        EXPECT_EQ(grid.rows, 18);
        EXPECT_EQ(grid.fixedRows, 5);
        for (int r = 5; r <= 16; ++r) {
            EXPECT_EQ(grid.text(1, r).isEmpty(), r == 16) << r;
            EXPECT_FALSE(grid.text(11, r).isEmpty()) << r;
            EXPECT_FALSE(grid.text(2, r).isEmpty()) << r;   // the unit of the row's figures
            for (int c = 0; c < grid.columns; ++c)
                EXPECT_EQ(grid.isLabelCell(c, r), c <= 2 || c == 11) << c << "," << r;
        }
        for (int c = 0; c < grid.columns; ++c)
            EXPECT_TRUE(grid.isLabelCell(c, 17)) << c;
        EXPECT_EQ(grid.text(1, 15), u8("其他资产"));
        EXPECT_EQ(grid.text(11, 15), u8("无形资产"));
        EXPECT_EQ(grid.text(11, 16), u8("其他资产"));
        for (int c = 3; c <= 10; ++c) {
            EXPECT_FALSE(grid.text(c, 4).isEmpty()) << c;
            EXPECT_EQ(grid.text(c + 9, 3), grid.text(c, 3)) << c;
            EXPECT_EQ(grid.text(c + 9, 4), grid.text(c, 4)) << c;
        }
    }
}

TEST(ReportCatalogue, SumsRecomputeSubtotalsAndTotals)
{
    ReportGrids grids = LoadReportGrids(u8("2013-12-31"), false);
    report::GridTemplate &a = grids[u8("adv_2_1")];
    a.texts.insert(QPoint(3, 9), u8("1,000.50"));
    a.texts.insert(QPoint(3, 14), u8("10"));
    a.texts.insert(QPoint(3, 19), u8("200"));
    a.texts.insert(QPoint(3, 22), u8("—"));
    a.texts.insert(QPoint(3, 8), u8("999999"));   // a hand-edited subtotal is overwritten
    report::GridTemplate &s = grids[u8("adv_3_2")];
    s.texts.insert(QPoint(4, 9), u8("3"));
    s.texts.insert(QPoint(4, 16), u8("4"));
    RecomputeSums(grids);
    EXPECT_EQ(a.text(3, 8), u8("1010.50"));
    EXPECT_EQ(a.text(3, 15), u8("200.00"));
    EXPECT_EQ(a.text(3, 7), u8("1210.50"));
    EXPECT_EQ(a.text(12, 7), u8("0.00"));
    EXPECT_EQ(s.text(4, 8), u8("7.00"));
    // the enterprise grids are summed too
    EXPECT_EQ(grids[u8("adv_4_1")].text(3, 7), u8("0.00"));
}

}  // namespace
}  // namespace quorin::financereports
