// The printed report set and the workbook of the workbench and of the operating-asset window:
// which pages a run takes (the current page or every page of the top tab in front, groups, the
// statistics groups, the years' folders), the cover sheet with its cut values, every page of both
// sets laid out under its title and "编制单位：", a detail list's and the balance sheet's printed
// texts, and the workbook read back (the two fixed sheets' cells, one sheet per list with its
// stacked headings, nothing written for no page).
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "AnnualViewsWorld.h"
#include "SealedBalanceSheet.h"
#include "annualworkbench/logic/PrintedSets.h"
#include "core/data/Refusal.h"
#include "core/data/RowSeals.h"
#include "office/XlsxReader.h"

using namespace quorin;
using namespace quorin::annualworkbench;
using namespace Qt::StringLiterals;

namespace {

// The year reaches only the workbench's path function. For operating assets it is ignored, which
// is why their 2016 case still expects the plain fr3 folder.
QStringList Paths(const QList<SetLine> &lines, const QString &year, bool operating)
{
    QStringList out;
    for (const SetLine &l : lines)
        out << (operating ? OperatingAssetLayoutPath(l) : WorkbenchLayoutPath(l, year));
    return out;
}

// The names keep the order of the lines, so comparing with an expected list checks the order and
// any repeated name as well as the selection.
QStringList Names(const QList<SetLine> &lines)
{
    QStringList out;
    for (const SetLine &l : lines)
        out << l.name;
    return out;
}

TEST(PrintedSetChoice, ARunTakesTheCurrentPageOrEveryPageOfTheTopTabInFront)
{
    // One run: the window, the report year, the tabs in front and the wanted layout paths in their
    // order. The text in what is only used to name the case when it fails.
    struct Case {
        const char *what;
        bool operating;
        QString year;
        QString top;
        // The page in front at each level of nesting, beginning with the top tab itself. A page of
        // a nested group needs the group's own tab here too, as tab_sydw stands beside adv_3_2.
        QStringList active;
        bool all;
        QStringList expected;   // layout paths
    };
    // The prefix ends in a backslash because the expected paths are made by plain concatenation
    // with the layout's file name.
    const QString fr3 = u"lsexcel\\fr3\\"_s;
    // The thirteen layouts of the first tab, kept without a folder so that the 2014 and the 2016
    // case share them: the year changes the folder, not the choice of pages.
    const QStringList firstPageAll = {
        u"0封面信息表.fr3"_s,
        u"1资产负债表.fr3"_s,
        u"2.0资产情况表.fr3"_s,
        u"2.1固定资产明细表(土地).fr3"_s,
        u"2.2固定资产明细表(房屋建筑物).fr3"_s,
        u"2.3固定资产明细表(车辆).fr3"_s,
        u"2.4固定资产明细表(专用设备).fr3"_s,
        u"2.5固定资产处置情况报备明细表.fr3"_s,
        u"2.6无形资产明细表.fr3"_s,
        u"2.7软件资产使用情况表.fr3"_s,
        u"2.8出租出借情况明细表.fr3"_s,
        u"2.9对外投资情况明细表.fr3"_s,
        u"4.1资产分析报告.fr3"_s,
    };
    const auto in = [](const QString &folder, const QStringList &names) {
        QStringList out;
        for (const QString &n : names)
            out << folder + n;
        return out;
    };
    // The year acts on two parts of a path separately. The statistics layouts lie in fr3\13报表 for
    // 2013, in fr3\13报表2014 for 2014 and in fr32016\13报表2014 for 2016, while the other layouts of
    // 2014 still come from plain fr3. An empty expected list means that the tab has nothing to
    // print, which is a valid result and no error.
    const QList<Case> cases = {
        {"the balance sheet alone, no cover", false, u"2014"_s, u"T_page1"_s, {u"T_page1"_s, u"T_2"_s}, false,
         {fr3 + u"1资产负债表.fr3"_s}},
        {"every page of the first tab, none of another", false, u"2014"_s, u"T_page1"_s, {u"T_page1"_s, u"T_2"_s}, true,
         in(fr3, firstPageAll)},
        {"2016 reads its year's folder", false, u"2016"_s, u"T_page1"_s, {u"T_page1"_s, u"tab_DBG_zccz"_s}, true,
         in(u"lsexcel\\fr32016\\"_s, firstPageAll)},
        {"a detail list in front", false, u"2013"_s, u"T_page1"_s, {u"T_page1"_s, u"tab_DBG_tdsb"_s}, false,
         {fr3 + u"2.1固定资产明细表(土地).fr3"_s}},
        {"the cover tab, current page", false, u"2013"_s, u"T_1"_s, {u"T_1"_s}, false, {fr3 + u"0封面信息表.fr3"_s}},
        {"the cover tab, every page", false, u"2016"_s, u"T_1"_s, {u"T_1"_s}, true,
         {u"lsexcel\\fr32016\\0封面信息表.fr3"_s}},
        {"institution statistics, every page: none of the administrative set", false, u"2013"_s, u"T_page3"_s,
         {u"T_page3"_s, u"tab_sydw"_s, u"adv_3_2"_s}, true,
         in(u"lsexcel\\fr3\\13报表\\"_s, {u"0-0.fr3"_s, u"2-1.fr3"_s, u"2-2.fr3"_s, u"2-3.fr3"_s, u"2-4.fr3"_s,
                                         u"2-5.fr3"_s, u"2-6.fr3"_s, u"2-7.fr3"_s})},
        {"administrative statistics, current page of 2014", false, u"2014"_s, u"T_page3"_s,
         {u"T_page3"_s, u"tab_xzdw"_s, u"adv_2_3"_s}, false, {u"lsexcel\\fr3\\13报表2014\\1-3.fr3"_s}},
        {"the finance cover in front: the statistics groups stay out", false, u"2016"_s, u"T_page3"_s,
         {u"T_page3"_s, u"adv_czfmb"_s}, true, {u"lsexcel\\fr32016\\13报表2014\\0-0.fr3"_s}},
        {"a decoupling way in front", false, u"2014"_s, u"T_page5"_s, {u"T_page5"_s, u"page_4_4"_s}, false,
         {fr3 + u"2.11经营性资产脱钩分类明细表2.fr3"_s}},
        {"every decoupling page", false, u"2014"_s, u"T_page5"_s, {u"T_page5"_s, u"page_4_2"_s}, true,
         in(fr3, {u"2.10封面信息表.fr3"_s, u"2.10经营性资产脱钩情况明细表.fr3"_s, u"2.11经营性资产脱钩分类明细表1.fr3"_s,
                  u"2.11经营性资产脱钩分类明细表2.fr3"_s, u"2.11经营性资产脱钩分类明细表3.fr3"_s,
                  u"2.11经营性资产脱钩分类明细表4.fr3"_s, u"2.11经营性资产脱钩情况汇总表.fr3"_s})},
        {"the market-transaction cover", false, u"2013"_s, u"T_page2"_s, {u"T_page2"_s, u"TPAGE2_1"_s}, false,
         {fr3 + u"3.0封面信息表.fr3"_s}},
        {"a page without a line", false, u"2013"_s, u"T_ZCBB"_s, {u"T_ZCBB"_s}, true, {}},
        {"operating assets: every review page, 2016 without a year folder", true, u"2016"_s, u"T_page2"_s,
         {u"T_page2"_s, u"tab_DBG_zccz_tgfa1"_s}, true,
         in(fr3, {u"0.1脱钩方案审核表.fr3"_s, u"2.8.6脱钩方案审核表1.fr3"_s, u"2.8.6脱钩方案审核表2.fr3"_s,
                  u"2.8.6脱钩方案审核表3.fr3"_s})},
        {"operating assets: the review tab in front", true, u"2013"_s, u"T_page2"_s, {u"T_page2"_s, u"tab_DBG_zccz_tgfa2"_s}, false,
         {fr3 + u"2.8.6脱钩方案审核表2.fr3"_s}},
        {"operating assets: the ancillary equipment's own layout", true, u"2014"_s, u"T_page1"_s,
         {u"T_page1"_s, u"Rzpage_zccznew"_s, u"tab_DBG_zccz_fssb"_s}, false, {fr3 + u"2.8.5闲置设备明细表.fr3"_s}},
        {"operating assets: a group behind another tab stays out", true, u"2014"_s, u"T_page1"_s,
         {u"T_page1"_s, u"T_2"_s, u"tab_DBG_tdsb"_s}, false, {fr3 + u"1资产负债表.fr3"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetChoice choice;
        choice.top = c.top;
        // The active pages become a set, so the selection can rest only on which pages are in
        // front and not on the order in which a case lists them.
        choice.active = QSet<QString>(c.active.begin(), c.active.end());
        choice.allPages = c.all;
        const QList<SetLine> &table = c.operating ? OperatingAssetPrintLines() : WorkbenchPrintLines();
        // EXPECT lets the loop go on after a mismatch, so one run reports every failing case under
        // its trace text.
        EXPECT_EQ(Paths(SelectSetLines(table, choice), c.year, c.operating), c.expected);
    }
}

TEST(PrintedSetChoice, AnExportTakesTheSheetsOfTheTopTabInFrontOnly)
{
    // There is no year here, since the cases compare sheet names and not layout paths.
    struct Case {
        const char *what;
        bool operating;
        QString top;
        QStringList active;
        bool all;
        QStringList expected;   // sheet names
    };
    // The export tables are separate from the print tables and need not cover the same tabs:
    // T_page5 and T_page3 print pages above but give no sheet here, even with every page asked
    // for.
    const QList<Case> cases = {
        {"the land list alone", false, u"T_page1"_s, {u"T_page1"_s, u"tab_DBG_tdsb"_s}, false, {u"土地情况表"_s}},
        {"every sheet of the first tab", false, u"T_page1"_s, {u"T_page1"_s, u"T_2"_s}, true,
         {u"资产负债表"_s, u"固定资产情况表"_s, u"土地情况表"_s, u"房屋情况表"_s, u"通用设备情况表"_s, u"交通情况表"_s,
          u"专用情况表"_s, u"文物陈列品情况表"_s, u"图书档案情况表"_s, u"家具用具情况表"_s, u"报备情况表"_s,
          u"无形资产情况表"_s, u"软件情况表"_s, u"出租出借情况表"_s, u"对外投资情况表"_s}},
        {"the decoupling tab has no sheet", false, u"T_page5"_s, {u"T_page5"_s, u"page_4_2"_s}, true, {}},
        {"the statistics tab has no sheet", false, u"T_page3"_s, {u"T_page3"_s, u"tab_xzdw"_s}, true, {}},
        {"operating assets: the review tab in front", true, u"T_page2"_s, {u"T_page2"_s, u"tab_DBG_zccz_tgfa3"_s}, false,
         {u"脱钩审核表(划转移交)"_s}},
        {"operating assets: every review sheet, 转让变现 for 转让变卖", true, u"T_page2"_s, {u"T_page2"_s, u"tab_DBG_zccz_tgfa1"_s},
         true, {u"脱钩审核表(转变用途)"_s, u"脱钩审核表(转让变现)"_s, u"脱钩审核表(划转移交)"_s}},
        {"operating assets: a lease class in front", true, u"T_page1"_s,
         {u"T_page1"_s, u"Rzpage_zccznew"_s, u"tab_DBG_zccz_new5"_s}, false, {u"出租出借情况表(公有住房)"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SetChoice choice;
        choice.top = c.top;
        choice.active = QSet<QString>(c.active.begin(), c.active.end());
        choice.allPages = c.all;
        EXPECT_EQ(Names(SelectSetLines(c.operating ? OperatingAssetExportLines() : WorkbenchExportLines(), choice)),
                  c.expected);
    }
}

TEST(PrintedCoverSheet, PrintsEveryCaptionWithItsCellAndCutsTheCodedValues)
{
    // The keys are grid positions, with x 1 or 3 for the value and y for the line. The set mixes
    // values to be printed unchanged, values to be cut and values that must not appear at all.
    QHash<QPoint, QString> cells;
    cells.insert({1, 0}, u"第一中学"_s);
    cells.insert({1, 1}, u"  张三 "_s);
    // A coded value is printed without its code and without the spaces around the rest. The two
    // samples differ in code length and padding: "01      行政单位" has to give 行政单位, and "  2   垂直管理
    // " has to give 垂直管理.
    cells.insert({1, 4}, u"01      行政单位"_s);
    cells.insert({1, 5}, u"  2   垂直管理  "_s);
    cells.insert({3, 4}, u"123"_s);           // four characters or fewer: printed empty
    cells.insert({3, 2}, u"R1"_s);
    cells.insert({3, 18}, u"YS-001"_s);
    cells.insert({3, 3}, u"不打印的上级代码"_s);
    cells.insert({1, 14}, u"不打印的空行"_s);
    const report::LaidOutDocument cover = CoverSheetDocument(cells);
    // ASSERT stops the test here if the count is wrong, because everything below reads the texts
    // of page 0.
    ASSERT_EQ(cover.pageCount(), 1);
    EXPECT_EQ(cover.orientation, QPageLayout::Portrait);
    const QStringList texts = cover.texts(0);
    EXPECT_EQ(texts.first(), u"单位基本情况表"_s);
    const auto after = [&texts](const QString &caption) {
        const qsizetype at = texts.indexOf(caption);
        return at < 0 || at + 1 >= texts.size() ? u"<none>"_s : texts.at(at + 1);
    };
    EXPECT_EQ(after(u"单位名称："_s), u"第一中学"_s);
    EXPECT_EQ(after(u"负  责  人"_s), u"  张三 "_s);   // copied unchanged
    EXPECT_EQ(after(u"单位类型"_s), u"行政单位"_s);
    EXPECT_EQ(after(u"单位垂管状况"_s), u"垂直管理"_s);
    EXPECT_EQ(after(u"组织机构代码"_s), u"R1"_s);
    EXPECT_EQ(after(u"财政预算代码"_s), u"YS-001"_s);
    EXPECT_FALSE(texts.contains(u"123"_s));
    EXPECT_FALSE(texts.contains(u"不打印的上级代码"_s));
    EXPECT_FALSE(texts.contains(u"不打印的空行"_s));
    // None of the values printed above belongs to these captions. They have to appear all the
    // same, so an empty cell does not take its caption off the sheet.
    for (const QString &caption : {u"同级财政单位层次代码"_s, u"映射类型"_s, u"报送日期"_s, u"电子邮箱"_s})
        EXPECT_TRUE(texts.contains(caption)) << caption.toStdString();
}

// Fixture for the tests that read the database. It adds a known cover for the own unit to the base
// world and supplies the three arguments shared by PrintReportSet and WriteSetWorkbook: the unit
// scope, a selection of lines and a request for one unit.
class PrintedSets : public annualworkbench::test::AnnualViewsWorld {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, since the statements below work on the database it
        // prepares.
        AnnualViewsWorld::SetUp();
        // Clearing fmb leaves the OWN row as its only one, so the cover test can tell the own
        // unit's texts from those of the requested unit.
        db().execute(u"delete from fmb"_s);
        db().execute(u"insert into fmb (a1, a7, dwdm, xx_1, a12) values (?, ?, ?, ?, ?)"_s,
                     {u"省财政厅"_s, u"OWN"_s, u"OWN"_s, u"000"_s, u"01      行政单位"_s});
    }
    // Builds a request for one unit in 2015. The printed unit name is a1 of the unit's row for
    // that year, so "R1" is headed 第一中学 and "S1" 教育厅.
    SetRequest request(const QString &code) const
    {
        SetRequest r;
        r.year = u"2015"_s;
        // The year in the query is fixed and does not follow r.year. A test that changes r.year
        // afterwards keeps the unit's 2015 row and name.
        r.unit = db().row(u"select * from hzfmb_nb where dwdm=? and nd='2015'"_s, {code});
        r.unitName = r.unit.value(u"a1"_s).toString();
        return r;
    }
    // Returns the matches in the order of the table, whatever the order of the names. A name used
    // under several tabs gives several lines, and an unknown name gives none without an error;
    // hence the mid(0, 1) and the size checks in the tests.
    static QList<SetLine> lines(const QList<SetLine> &table, const QStringList &names)
    {
        QList<SetLine> out;
        for (const SetLine &l : table)
            if (names.contains(l.name))
                out << l;
        return out;
    }
    UnitScope scope() const { return session.unitScopeOfVisibleUnits(); }
};

TEST_F(PrintedSets, EveryPageOfBothSetsIsLaidOutUnderItsTitleAndTheUnitLine)
{
    // The table functions return references to lists that outlive the call, so their addresses can
    // be taken and both windows go through the same checks.
    for (const QList<SetLine> *table : {&WorkbenchPrintLines(), &OperatingAssetPrintLines()}) {
        QList<SetLine> all;
        // The cover tab's own line is left out. The same cover layout also stands under T_page1,
        // so the workbench set still includes it.
        for (const SetLine &l : *table)
            if (l.top != u"T_1"_s)
                all << l;
        const report::LaidOutDocument set = PrintReportSet(db(), scope(), all, request(u"S1"_s));
        EXPECT_EQ(set.orientation, QPageLayout::Landscape);
        // A long list may run over several pages, so the number of lines is only a lower bound for
        // the pages, and likewise for the unit lines counted below.
        EXPECT_GE(set.pageCount(), all.size());
        const QStringList texts = set.allTexts();
        for (const SetLine &l : all)
            EXPECT_TRUE(texts.contains(l.title)) << l.name.toStdString();
        EXPECT_GE(texts.count(u"编制单位：教育厅"_s), all.size());
    }
}

// A unit's set is that unit's on every page: its cover page is the cover of the unit it is headed
// with, not the own unit's.
TEST_F(PrintedSets, TheCoverPageIsTheCoverOfTheUnitTheSetIsFor)
{
    // The cover layout is listed under both T_1 and T_page1, so the first match is cut out to get
    // a document of one page.
    const QList<SetLine> cover = lines(WorkbenchPrintLines(), {u"0封面信息表.fr3"_s}).mid(0, 1);
    ASSERT_EQ(cover.size(), 1);
    const report::LaidOutDocument page = PrintReportSet(db(), scope(), cover, request(u"R1"_s));
    ASSERT_EQ(page.pageCount(), 1);
    const QStringList texts = page.texts(0);
    for (const QString &t : {u"编制单位：第一中学"_s, u"第一中学"_s, u"R1"_s})
        EXPECT_TRUE(texts.contains(t)) << t.toStdString();
    // These are the texts that SetUp put into fmb. Either of them on the page would mean that the
    // cover was read from the own unit's row and not from the requested unit.
    for (const QString &t : {u"省财政厅"_s, u"OWN"_s})
        EXPECT_FALSE(texts.contains(t)) << t.toStdString();
}

TEST_F(PrintedSets, ALandPageListsTheSubtreesRowsUnderTheGridsHeadings)
{
    const report::LaidOutDocument page =
        PrintReportSet(db(), scope(), lines(WorkbenchPrintLines(), {u"2.1固定资产明细表(土地).fr3"_s}).mid(0, 1),
                       request(u"R1"_s));
    ASSERT_EQ(page.pageCount(), 1);
    // texts holds whole entries, so each text below has to be printed as an entry of its own; "L1"
    // inside a longer text would not count.
    const QStringList texts = page.texts(0);
    EXPECT_EQ(texts.first(), u"固定资产明细表(土地)"_s);
    for (const QString &t : {u"编制单位：第一中学"_s, u"2015年度"_s, u"主管单位"_s, u"土地编码"_s, u"面积"_s, u"总面积"_s,
                             u"使用情况"_s, u"L1"_s, u"地块L2"_s, u"L3"_s, u"小计"_s, u"157"_s})
        EXPECT_TRUE(texts.contains(t)) << t.toStdString();
    // another subtree's land and the scan column stay out
    for (const QString &t : {u"L4"_s, u"L5"_s, u"扫描件"_s})
        EXPECT_FALSE(texts.contains(t)) << t.toStdString();
}

TEST_F(PrintedSets, TheBalanceSheetPagePrintsTheYearsLayoutWithTheUnitsSealedFigures)
{
    annualworkbench::test::StoreSealedBalanceSheet(db(), u"R1"_s, u"2015"_s);
    const report::LaidOutDocument page =
        PrintReportSet(db(), scope(), lines(WorkbenchPrintLines(), {u"1资产负债表.fr3"_s}), request(u"R1"_s));
    // The joined text is searched for substrings, which suits the captions and figures. The check
    // for the lone letter P further down uses the list of entries, because a single letter could
    // occur inside another text.
    const QString text = page.toPlainText();
    for (const QString &t : {u"资产负债表"_s, u"编制单位：第一中学"_s, u"项    目"_s, u"年初数"_s, u"第1组第1行"_s,
                             u"1001"_s, u"1001.25"_s, u"3040.25"_s})
        EXPECT_TRUE(text.contains(t)) << t.toStdString();
    // the column letters of the layout are no heading
    EXPECT_FALSE(page.texts(0).contains(u"P"_s));
}

TEST_F(PrintedSets, TheWorkbookHoldsTheFixedSheetsCellsAndASheetPerList)
{
    // to line 48, the totals of the fourth group
    annualworkbench::test::StoreSealedBalanceSheet(db(), u"R1"_s, u"2015"_s, {}, 0, 48);
    // The directory is deleted when dir goes out of scope, so it has to live until the workbook
    // has been read back.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"报表.xlsx"_s);
    const QList<SetLine> taken = lines(WorkbenchExportLines(), {u"资产负债表"_s, u"固定资产情况表"_s, u"土地情况表"_s});
    // The return value is the number of sheets written. Here it equals the number of lines taken,
    // because both fixed sheets are among them.
    ASSERT_EQ(WriteSetWorkbook(db(), scope(), taken, request(u"R1"_s), path), 3);
    office::XlsxReader book(path);
    EXPECT_EQ(book.sheetNames(), (QStringList{u"资产负债表"_s, u"固定资产情况表"_s, u"土地情况表"_s}));
    const office::SheetData balance = book.sheet(0);
    EXPECT_EQ(balance.cell(1, 0).toString(), u"编制单位：第一中学"_s);   // row 2, column 1
    // line 1 (grid row 3) in sheet row 5; the groups' amounts in columns C, D, G, H, K, L and, after
    // 2010, O and P
    EXPECT_EQ(balance.cell(4, 2).toDouble(), 1001);
    EXPECT_EQ(balance.cell(4, 3).toDouble(), 1001.25);
    EXPECT_EQ(balance.cell(4, 6).toDouble(), 2001);
    EXPECT_EQ(balance.cell(4, 11).toDouble(), 3001.25);
    EXPECT_EQ(balance.cell(49, 14).toDouble(), 4046);   // line 46 in sheet row 50
    EXPECT_EQ(balance.cell(49, 15).toDouble(), 4046.25);
    EXPECT_EQ(balance.cell(2, 0).toString(), u"项    目"_s);   // the layout's headings from sheet row 3
    const office::SheetData assets = book.sheet(1);
    EXPECT_EQ(assets.cell(2, 0).toString(), u"编制单位：第一中学"_s);    // row 3, column 1
    const office::SheetData land = book.sheet(2);
    // 面积 spans its three columns over 总面积, 使用面积, 分摊面积; a single caption reaches down
    const int area = int(land.rows.at(0).indexOf(u"面积"_s));
    ASSERT_GE(area, 0);
    EXPECT_EQ(land.cell(1, area).toString(), u"总面积"_s);
    EXPECT_EQ(land.cell(1, area + 2).toString(), u"分摊面积"_s);
    const int code = int(land.rows.at(0).indexOf(u"土地编码"_s));
    ASSERT_GE(code, 0);
    QStringList codes;
    // Rows 0 and 1 are the stacked headings, so the data starts at row 2.
    for (int r = 2; r < land.rowCount(); ++r)
        codes << land.cell(r, code).toString();
    EXPECT_EQ(codes, (QStringList{u"*"_s, u"L1"_s, u"L2"_s, u"*"_s, u"L3"_s}));   // each unit's subtotal first
    // Row 2 is the first unit's subtotal, marked "*", so row 3 is L1 with a total area of 100.
    EXPECT_EQ(land.cell(3, area).toDouble(), 100);
}

TEST_F(PrintedSets, AfterTwoThousandTenTheFixedAssetSheetTakesTheFirstTwoGroupsOnly)
{
    QVariantMap assets{{u"comid"_s, u"R1"_s}, {u"sb_year"_s, u"2011"_s}, {u"dwname"_s, u"第一中学"_s},
                       {u"name_1"_s, u"固定资产"_s}, {u"arow_1"_s, 1}, {u"total_1"_s, 11.5},
                       {u"name_2"_s, u"土地面积"_s}, {u"arow_2"_s, 1}, {u"total_2"_s, 22},
                       {u"name_3"_s, u"车辆"_s}, {u"arow_3"_s, 1}, {u"total_3"_s, 33}};
    // The seal is computed over the finished row and added last. Changing or adding a column after
    // this line would leave a seal that no longer matches the row.
    assets.insert(u"xa_sh"_s, RowSeal(SealedTable::FixedAssets, assets, u"第一中学"_s, SealMarkers::fromSettings()));
    assets::test::InsertRow(db(), u"n_gdzcb"_s, assets);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"固定资产.xlsx"_s);
    SetRequest r = request(u"R1"_s);
    // Only the report year changes, to match sb_year of the row above; the unit's data still comes
    // from 2015.
    r.year = u"2011"_s;
    // One line is taken but two sheets are written, since the balance sheet is always in the
    // workbook. The fixed-asset sheet is therefore at index 1.
    ASSERT_EQ(WriteSetWorkbook(db(), scope(), lines(WorkbenchExportLines(), {u"固定资产情况表"_s}), r, path), 2);
    const office::SheetData sheet = office::XlsxReader(path).sheet(1);
    // line 1 (grid row 3) in sheet row 6: columns C and F, not I
    EXPECT_EQ(sheet.cell(5, 2).toDouble(), 11.5);
    EXPECT_EQ(sheet.cell(5, 5).toDouble(), 22);
    EXPECT_TRUE(sheet.cell(5, 8).toString().isEmpty());
    EXPECT_EQ(sheet.cell(5, 0).toString(), u"固定资产"_s);
}

TEST_F(PrintedSets, ASheetNotTakenKeepsItsLayoutWithoutTheUnitAndItsFigures)
{
    // The unit does have balance-sheet figures, so the empty cells checked below come from the
    // sheet not being taken and not from missing data.
    annualworkbench::test::StoreSealedBalanceSheet(db(), u"R1"_s, u"2015"_s);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"审核.xlsx"_s);
    const QList<SetLine> taken = lines(OperatingAssetExportLines(), {u"脱钩审核表(划转移交)"_s});
    ASSERT_EQ(taken.size(), 1);
    // One line taken gives three sheets: the two fixed ones, which come first, and then the review
    // list.
    ASSERT_EQ(WriteSetWorkbook(db(), scope(), taken, request(u"R1"_s), path), 3);
    office::XlsxReader book(path);
    EXPECT_EQ(book.sheetNames(), (QStringList{u"资产负债表"_s, u"固定资产情况表"_s, u"脱钩审核表(划转移交)"_s}));
    const office::SheetData balance = book.sheet(0);
    EXPECT_TRUE(balance.cell(1, 0).toString().isEmpty());
    EXPECT_EQ(balance.cell(2, 0).toString(), u"项    目"_s);
    // A blank cell may be read back as an invalid value or as an empty text, and both count as
    // empty here.
    EXPECT_FALSE(balance.cell(4, 2).isValid() && !balance.cell(4, 2).toString().isEmpty());
}

TEST_F(PrintedSets, AnExportOfNoPageIsRefusedAndWritesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"空.xlsx"_s);
    // A try block is used instead of EXPECT_THROW because the message of the refusal is checked
    // too. FAIL ends the test if the call returns normally.
    try {
        WriteSetWorkbook(db(), scope(), {}, request(u"R1"_s), path);
        FAIL() << "not refused";
    } catch (const Refusal &r) {
        EXPECT_EQ(r.message(), NothingToExportText());
    }
    // The refusal has to come before the file is created, so that no empty workbook is left
    // behind.
    EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
