// The workbench's sheets from the received tables: a reporting unit's quarter, a summary unit's
// per-child lines, the walk of a click, the unit list, the deletion of a quarter, the contact
// list and the printed sheets.

#include "ReceivedReports.h"
#include "core/data/Refusal.h"
#include "core/settings/Settings.h"
#include "workbench/logic/QuickReportSheets.h"
#include "workbench/logic/QuickReportUnits.h"

namespace quorin::workbench::test {

namespace {

using namespace Qt::StringLiterals;

// The same unit serves as the unit asked for and as the one the list stands on, and the period is
// the fixture's quarter. The shown units are passed separately because the ledgers follow them and
// not the unit itself. With summaryChecked set, lines per child are loaded as well.
SheetRequest RequestFor(const QString &unit, const QString &kind, const QStringList &shown, bool summary = false)
{
    SheetRequest r;
    r.unit = unit;
    r.listUnit = unit;
    r.yearText = kYearText;
    r.quarter = kQuarter;
    r.dataKind = kind;
    r.shownUnits = shown;
    r.summaryChecked = summary;
    return r;
}

// The codes keep the order of the list, so comparing them checks the sorting along with the
// content.
QStringList Codes(const UnitList &list)
{
    QStringList codes;
    for (const UnitRow &r : list.rows)
        codes << r.a7;
    return codes;
}

// The class adds nothing to ReceivedReports. It gives these tests a suite name of their own over
// the same received rows.
class QuickReportSheets : public ReceivedReports {};

TEST_F(QuickReportSheets, AReportingUnitsQuarterFillsEverySheet)
{
    const LoadedSheets s = LoadQuickReportSheets(db, visible(), RequestFor(u"A1"_s, u"填报数据"_s, {u"A1"_s}));
    // The rest reads the loaded sheets, so the test ends here if the cover was not found.
    ASSERT_TRUE(s.coverFound);
    // The texts are compared by position. Position 9 holds the period with the status in brackets,
    // and the tests below read it there with value(9). The last four are coded fields already
    // turned into words.
    EXPECT_EQ(s.cover, (QStringList{u"一中"_s, u"A1"_s, u"A"_s, u"张三"_s, u"李四"_s, u"123"_s, u"东街1号"_s, u"城区"_s,
                                    u"100000"_s, u"2008年第一季度  (该单位数据已采集)"_s, u"事业单位会计制度"_s,
                                    u"财政补助事业单位"_s, u"一级单位"_s, u"县级"_s}));

    // the class rows in class order, land and buildings in square metres, the end value with cents
    const SheetGrid &eleven = s.grids.value(SheetElevenClass);
    // Eleven classes and the total. The deletion test counts only ten rows of A1 for this quarter
    // over all tables together, so classes without a received row are filled in as lines of zeros,
    // like 通用设备 below.
    ASSERT_EQ(eleven.rows.size(), 12);
    // Quantity and amount stand in pairs for start, addition, reduction and end. The amounts
    // agree: 100.5 + 0 - 20 = 80.50. Only the last has its two decimals forced, the start value
    // stays 100.5.
    EXPECT_EQ(eleven.rows[0], (QStringList{QString(), u"土地(平方米)"_s, u"10"_s, u"100.5"_s, u"0"_s, u"0"_s, u"0"_s,
                                           u"20"_s, u"10"_s, u"80.50"_s}));
    EXPECT_EQ(eleven.rows[1].value(1), u"房屋及构筑物(平方米)"_s);
    EXPECT_EQ(eleven.rows[2], (QStringList{QString(), u"通用设备"_s} + QStringList(8, u"0"_s)));
    EXPECT_EQ(eleven.rows[11].value(1), u"  合计"_s);
    EXPECT_EQ(s.grids.value(SheetSixClass).rows[0].value(1), u"房屋及建筑物(平方米)"_s);
    // The six-class sheet writes the end value without forced cents: 280 here, against 80.50 in
    // the same column of the eleven-class sheet.
    EXPECT_EQ(s.grids.value(SheetSixClass).rows[0].value(9), u"280"_s);

    // additions: the marked amount divided by 1000 and 20, subtotal rows and other quarters left out
    const SheetGrid &additions = s.grids.value(SheetAdditions);
    // The total line stands first and two detail rows follow. Its amount is the sum of the amounts
    // as shown, 30.50 + 20.00 = 50.5, and not of those stored.
    ASSERT_EQ(additions.rows.size(), 3);
    EXPECT_EQ(additions.rows[0].mid(0, 6),
              (QStringList{u"   合 计："_s, u"*"_s, u"*"_s, u"*"_s, u"3.00"_s, u"50.5"_s}));
    EXPECT_EQ(additions.rows[1].value(5), u"30.50"_s);   // 01家具 before 02通用设备
    // Stored as 400000, and 400000 / 1000 / 20 = 20.00. The stored figure can be seen in the
    // per-child line of the next test, where 400030.5 is 400000 + 30.5 without any division.
    EXPECT_EQ(additions.rows[2].value(5), u"20.00"_s);

    // equipment: one piece per row, its price as unit price and as amount
    const SheetGrid &equipment = s.grids.value(SheetEquipment);
    // Again the total line and two pieces. The total counts 2 pieces and adds their prices to
    // 300.00, of which the first piece has 100.
    ASSERT_EQ(equipment.rows.size(), 3);
    EXPECT_EQ(equipment.rows[0].value(6), u"2"_s);
    EXPECT_EQ(equipment.rows[0].mid(8, 3), (QStringList{u"300.00"_s, u"300.00"_s, u"0.00"_s}));
    EXPECT_EQ(equipment.rows[1].mid(6, 3), (QStringList{u"1"_s, u"100"_s, u"100"_s}));

    // the disposals of no shown unit: the total line alone, of zero sums
    ASSERT_EQ(s.grids.value(SheetDisposals).rows.size(), 1);
    EXPECT_EQ(s.grids.value(SheetDisposals).rows[0].mid(6, 2), (QStringList{u"0.00"_s, u"0.00"_s}));
    EXPECT_EQ(s.grids.value(SheetContacts).rows.size(), 1);
    EXPECT_EQ(s.grids.value(SheetContacts).rows[0].value(0), u"联系A1"_s);
    EXPECT_EQ(s.basicSituation.value(u"bd2"_s), u"1000"_s);
    EXPECT_TRUE(s.childSummaries.isEmpty());
}

TEST_F(QuickReportSheets, ASummaryUnitShowsOneLinePerChildAndItsStatus)
{
    // The summary unit is itself among the shown units, yet it gets no line of its own in the
    // child summaries: these list A1 and A2.
    const QStringList shown = {u"A"_s, u"A1"_s, u"A2"_s};
    const LoadedSheets s = LoadQuickReportSheets(db, visible(), RequestFor(u"A"_s, u"汇总数据"_s, shown, true));
    // A has units below it but no summary for the quarter, hence 未汇总. A unit that is only marked
    // as a summary unit gets another status, see B at the end.
    EXPECT_EQ(s.cover.value(9), u"2008年第一季度  (该单位数据未汇总)"_s);
    // the child's subtotal rows left out, the summary's total row of A2 counted
    EXPECT_EQ(s.childSummaries.value(SheetAdditions).rows,
              (QList<QStringList>{{u"A1"_s, u"A1"_s, u"新增"_s, u"3"_s, u"400030.5"_s},
                                  {u"A2"_s, u"A2"_s, u"新增"_s, u"9"_s, u"9999"_s}}));
    // A child without rows of the kind gets no line, so A1 is missing here and A2 is missing from
    // the equipment below.
    EXPECT_EQ(s.childSummaries.value(SheetDisposals).rows,
              (QList<QStringList>{{u"A2"_s, u"二中"_s, u"减少"_s, u"1"_s, u"50"_s}}));
    EXPECT_EQ(s.childSummaries.value(SheetEquipment).rows,
              (QList<QStringList>{{u"A1"_s, u"一中"_s, u"新增"_s, u"2"_s, u"300"_s}}));
    // the contact list still lists every shown unit
    EXPECT_EQ(s.grids.value(SheetContacts).rows.size(), 2);

    // in the detail view the ledgers list the rows of every shown unit, total rows left out
    const LoadedSheets detail = LoadQuickReportSheets(db, visible(), RequestFor(u"A"_s, u"汇总数据"_s, shown));
    EXPECT_TRUE(detail.childSummaries.isEmpty());
    // The total line and the two rows of A1. The row of A2 with 9 and 9999, which the per-child
    // view counted, is a total row and adds no line here.
    EXPECT_EQ(detail.grids.value(SheetAdditions).rows.size(), 3);
    // The one disposal belongs to A2. It appears now because A2 is among the shown units, whereas
    // the first test asked for A1 alone and got zeros.
    EXPECT_EQ(detail.grids.value(SheetDisposals).rows[0].mid(6, 2), (QStringList{u"1.00"_s, u"50.00"_s}));

    // a summary unit with nothing below it has not reported
    db.execute(u"update kb_hzfmb set yl2='汇总数据' where a7='B'"_s);
    // The kind of data stored for B says 汇总数据, but no unit hangs below it, and this decides the
    // status: 未上报 and not 未汇总.
    EXPECT_EQ(LoadQuickReportSheets(db, visible(), RequestFor(u"B"_s, u"汇总数据"_s, {u"B"_s})).cover.value(9),
              u"2008年第一季度  (该单位数据未上报)"_s);
}

TEST_F(QuickReportSheets, ABarredUnitShowsNothingAndCannotBeWritten)
{
    insert(u"userright"_s, {{"office", "F"}, {"userright", "A1"}, {"code", "00001"}});
    // The bar works through the session, so the row inserted above has to be read into it before
    // the first sheet is loaded.
    session.loadBarredUnits(db);
    const LoadedSheets s = LoadQuickReportSheets(db, visible(), RequestFor(u"A"_s, u"汇总数据"_s, {u"A"_s, u"A1"_s}));
    EXPECT_EQ(s.grids.value(SheetAdditions).rows.size(), 1);   // the total line: A1's rows are barred
    EXPECT_EQ(s.grids.value(SheetContacts).rows.size(), 0);
    // Reading a barred unit does not throw: the cover counts as not found. The three writing calls
    // below do throw a Refusal.
    EXPECT_FALSE(LoadQuickReportSheets(db, visible(), RequestFor(u"A1"_s, u"填报数据"_s, {u"A1"_s})).coverFound);
    EXPECT_EQ(Codes(ChildUnitList(db, visible(), u"A"_s)), QStringList{u"A2"_s});
    EXPECT_THROW(DeleteReceivedQuarter(db, visible(), u"A1"_s, kYear, kQuarter), Refusal);
    EXPECT_THROW(SaveContacts(db, visible(), {u"A1"_s, u"一中"_s, u"A"_s, kYear, kQuarter, {}}), Refusal);
    EXPECT_THROW(SetUnitPosition(db, visible(), u"A1"_s, u"9"_s), Refusal);
    // The contact row of A1 is still there, so the deletion was refused before it removed
    // anything.
    EXPECT_EQ(count(u"select count(*) from kb_tgzgluser where comid='A1'"_s), 1);
    // The walk passes over the barred unit and still goes on to its sibling A2.
    EXPECT_EQ(WalkReceivedUnits(db, visible(), u"A"_s, kYear, kQuarter).units, (QStringList{u"A"_s, u"A2"_s}));
}

TEST_F(QuickReportSheets, AClickReachesTenLevelsAndCountsTheUnits)
{
    // The clicked unit comes first, and each unit is followed by those below it before its next
    // sibling, so A1 and A2 stand before B. The clicked unit is in the list but in none of the
    // counts: one summary unit (A) and three reporting ones (A1, A2, B) make four of the five.
    ReachedUnits r = WalkReceivedUnits(db, visible(), u"U0"_s, kYear, kQuarter);
    EXPECT_EQ(r.units, (QStringList{u"U0"_s, u"A"_s, u"A1"_s, u"A2"_s, u"B"_s}));
    EXPECT_EQ(r.direct, 2);
    EXPECT_EQ(r.summaryUnits, 1);
    EXPECT_EQ(r.reportingUnits, 3);

    // twelve summary levels below W0: ten are reached, the tenth counted as reporting
    QString parent = u"W0"_s;
    for (int level = 1; level <= 12; ++level) {
        const QString code = u"W%1"_s.arg(level, 2, 10, QLatin1Char('0'));
        // Each new unit hangs below the one before it, which makes a single chain. The numbers are
        // padded to two digits, W01 to W12.
        insert(u"kb_gdzcqkb"_s, {{"dwbm", code}, {"updwdm", parent}, {"yl2", "汇总数据"}, {"nd", "2008"}, {"jd", "第一季度"}});
        parent = code;
    }
    r = WalkReceivedUnits(db, visible(), u"W0"_s, kYear, kQuarter);
    // W0 itself and ten levels below it. W11 and W12 exist but lie beyond the depth of the walk.
    EXPECT_EQ(r.units.size(), 11);
    EXPECT_EQ(r.units.last(), u"W10"_s);
    EXPECT_EQ(r.direct, 1);
    // In a deep chain the two counts do not add up to the units reached: ten units lie below W0,
    // but one is counted as a summary unit and one as reporting.
    EXPECT_EQ(r.summaryUnits, 1);
    EXPECT_EQ(r.reportingUnits, 1);
    // another quarter reaches nothing
    EXPECT_EQ(WalkReceivedUnits(db, visible(), u"W0"_s, kYear, u"第二季度"_s).units, QStringList{u"W0"_s});

    // The kinds are worked out again from who has units below. W12 was inserted as 汇总数据 but is the
    // end of the chain and loses the mark, so A and eleven of the chain remain.
    RecomputeDataKinds(db);
    EXPECT_EQ(count(u"select count(*) from kb_gdzcqkb where yl2='汇总数据'"_s), 12);   // A and W01..W11
}

TEST_F(QuickReportSheets, TheUnitListGoesDownUpAndFindsByName)
{
    UnitList list = ChildUnitList(db, visible(), u"U0"_s);
    // B stands before A although its code sorts after it, so the list is not ordered by code.
    // Giving A the position 0 further down turns the two round.
    EXPECT_EQ(Codes(list), (QStringList{u"B"_s, u"A"_s}));
    EXPECT_FALSE(list.rows[0].hasChildren);
    EXPECT_TRUE(list.rows[1].hasChildren);   // drawn in red

    EXPECT_EQ(Codes(UnitsNamed(db, visible(), u"中"_s)), (QStringList{u"A1"_s, u"A2"_s}));
    // The "%" is looked for as a character. Taken as a pattern it would bring every unit.
    EXPECT_TRUE(UnitsNamed(db, visible(), u"%"_s).rows.isEmpty());

    // up from a child of A: A's siblings, standing on A; up from A: the logged-in unit's own row
    const UnitRow a1 = ChildUnitList(db, visible(), u"A"_s).rows.first();
    list = UnitListUp(db, visible(), u"U0"_s, a1);
    EXPECT_EQ(Codes(list), (QStringList{u"B"_s, u"A"_s}));
    // The position counts from zero: row 1 is A, the unit the list was left from.
    EXPECT_EQ(list.current, 1);
    EXPECT_EQ(Codes(UnitListUp(db, visible(), u"U0"_s, list.rows[1])), QStringList{u"U0"_s});
    // up from a unit whose superior is not received: the own unit
    UnitRow stray;
    stray.a7 = u"X"_s;
    stray.updwdm = u"Y"_s;
    EXPECT_EQ(Codes(UnitListUp(db, visible(), u"U0"_s, stray)), QStringList{u"U0"_s});

    SetUnitPosition(db, visible(), u"A"_s, u"0"_s);
    EXPECT_EQ(Codes(ChildUnitList(db, visible(), u"U0"_s)), (QStringList{u"A"_s, u"B"_s}));

    EXPECT_EQ(CurrentQuarter(db).yearText, u"2008年"_s);
    EXPECT_FALSE(QuarterClosed(db, u"2008年"_s, kQuarter));
    // This table holds the year as 2008年, with its suffix, while the received tables store the
    // bare 2008. The row turns the same question asked just before from open to closed.
    insert(u"nownd"_s, {{"state", "已结帐"}, {"nd", "2008年"}, {"jd", "第一季度"}});
    EXPECT_TRUE(QuarterClosed(db, u"2008年"_s, kQuarter));
}

TEST_F(QuickReportSheets, DeletingAQuarterKeepsTheCoverWhileAnotherQuarterRemains)
{
    const DeletedQuarter first = DeleteReceivedQuarter(db, visible(), u"A1"_s, kYear, kQuarter);
    // Ten rows in all. The cover is not part of the number, it is reported separately in
    // coverDeleted.
    EXPECT_EQ(first.rows, 2 + 1 + 1 + 3 + 2 + 1);   // classes, basic situation, additions, equipment, contact
    // A1 still has a row in kb_bmc for the second quarter, and as long as any quarter remains the
    // unit's cover is needed.
    EXPECT_FALSE(first.coverDeleted);
    EXPECT_EQ(count(u"select count(*) from kb_bmc where dwbm='A1'"_s), 1);   // the second quarter's
    EXPECT_EQ(count(u"select count(*) from kb_hzfmb where a7='A1'"_s), 1);
    EXPECT_EQ(count(u"select count(*) from kb_tgzgluser"_s), 2);            // the other units' rows stay

    // With this one row gone no quarter of A1 is left, so the cover goes too and the other three
    // covers stay.
    const DeletedQuarter second = DeleteReceivedQuarter(db, visible(), u"A1"_s, kYear, u"第二季度"_s);
    EXPECT_EQ(second.rows, 1);
    EXPECT_TRUE(second.coverDeleted);
    EXPECT_EQ(count(u"select count(*) from kb_hzfmb"_s), 3);
    // An empty unit code is refused and not treated as a deletion that happens to find nothing.
    EXPECT_THROW(DeleteReceivedQuarter(db, visible(), QString(), kYear, kQuarter), Refusal);
}

TEST_F(QuickReportSheets, SavingContactsReplacesTheUnitsRowsOfTheQuarterOnly)
{
    // A row of the same unit in another quarter. It must survive the saving, which replaces the
    // rows of 2008 第一季度.
    insert(u"kb_tgzgluser"_s, {{"comid", "A1"}, {"comname", "上季度"}, {"nd", "2007"}, {"jd", "第四季度"}});
    ContactsRequest request{u"A1"_s, u"一中"_s, u"A"_s, kYear, kQuarter, {}};
    // Four kinds of line: a full one, one with a person but neither code nor department, one cut
    // off after the department, and an empty one. The second is reported and left out, the third
    // is saved with its missing cells empty, the fourth is passed over without a message. Two rows
    // are left to store.
    request.rows = {{u"一中"_s, u"001"_s, u"财务科"_s, u"王五"_s, u"赵六"_s, u"555"_s},
                    {u"一中"_s, QString(), QString(), u"x"_s, QString(), QString()},
                    {u"一中"_s, u"002"_s, u"资产科"_s},
                    {QString(), QString(), QString(), QString(), QString(), QString()}};
    request.loaded = UnitContacts(db, visible(), u"A1"_s, kYear, kQuarter);   // as the form loaded them
    // The message counts lines from 1 as the clerk sees them. A bad line does not stop the lines
    // after it, as the saved 002 shows.
    EXPECT_EQ(SaveContacts(db, visible(), request), QStringList{u"第 2 行数据有问题！下面数据将继续保存！"_s});
    const auto rows = db.rows(u"select comname, comcode, depart, bzdw, updwdm from kb_tgzgluser where comid='A1' and nd='2008'"
                              " order by comcode"_s);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].value(u"depart"_s).toString(), u"财务科"_s);
    EXPECT_EQ(rows[1].value(u"bzdw"_s).toString(), u"一中"_s);
    // The superior is in none of the typed lines: it comes from the request and is written to each
    // saved row.
    EXPECT_EQ(rows[1].value(u"updwdm"_s).toString(), u"A"_s);
    EXPECT_EQ(count(u"select count(*) from kb_tgzgluser where comid<>'A1'"_s), 2);
    EXPECT_EQ(count(u"select count(*) from kb_tgzgluser where nd='2007'"_s), 1);

    // a value longer than its column is refused and nothing is replaced
    request.rows = {{u"一中"_s, QString(60, u'9'), u"财务科"_s}};
    EXPECT_THROW(SaveContacts(db, visible(), request), Refusal);
    // The two rows saved before are still there, so the refusal leaves no half-done replacement
    // behind.
    EXPECT_EQ(count(u"select count(*) from kb_tgzgluser where comid='A1' and nd='2008'"_s), 2);
}

TEST_F(QuickReportSheets, PrintedSheetsCarryTheirTitlesAndTheReportsPeriod)
{
    // The printed line uses this text only up to the blanks before the bracket: the period is
    // printed, the status is not.
    const QString status = u"2008年第一季度  (该单位数据已上报)"_s;
    const QString line = SheetPrintUnitLine(SheetElevenClass, u"一中"_s, status);
    EXPECT_TRUE(line.endsWith(u"报表日期：2008年第一季度"_s)) << qPrintable(line);
    // The gap is made of blanks, and their number depends on the sheet: 135 here, 136 on the
    // six-class sheet, a single one on the additions sheet below.
    EXPECT_EQ(line, u"填报单位：一中"_s + QString(135, u' ') + u"报表日期：2008年第一季度"_s);
    EXPECT_EQ(SheetPrintUnitLine(SheetSixClass, u"一中"_s, status).count(u' '), 136);

    const LoadedSheets s = LoadQuickReportSheets(db, visible(), RequestFor(u"A1"_s, u"填报数据"_s, {u"A1"_s}));
    const QStringList texts =
        SheetDocument(db, u"A1"_s, SheetAdditions, s.grids.value(SheetAdditions), u"一中"_s, status).allTexts();
    EXPECT_TRUE(texts.contains(u"国有资产增加明细帐"_s));
    EXPECT_TRUE(texts.contains(u"填报单位：一中 报表日期：2008年第一季度"_s)) << qPrintable(texts.join(u'/'));
    EXPECT_TRUE(texts.contains(u"20.00"_s));
    EXPECT_TRUE(texts.contains(u"电脑"_s));

    // the grid print settings lay the sheet out
    EXPECT_TRUE(SheetDocument(db, u"A1"_s, SheetAdditions, s.grids.value(SheetAdditions), u"一中"_s, status)
                    .pageSizeMm.width() > 280);
    // The sheet was wider than 280 mm before this setting. Upright it must come out narrower than
    // 220 mm, which shows that the document reads the settings each time it is built.
    ASSERT_TRUE(WriteIniStr({}, u"PRINTSETTINGS"_s, u"方向"_s, u"竖打"_s));
    ASSERT_TRUE(WriteIniStr({}, u"PRINTSETTINGS"_s, u"左边距"_s, u"25"_s));
    // A font size that is not a number does not stop the printing. Reading it gives 9, the same
    // size that is written back at the end.
    ASSERT_TRUE(WriteIniStr({}, u"PRINTSETTINGS"_s, u"字号"_s, u"abc"_s));
    const SheetPrintSettings settings = ReadSheetPrintSettings();
    EXPECT_FALSE(settings.landscape);
    EXPECT_EQ(settings.left, 25);
    EXPECT_EQ(settings.fontSize, 9);
    EXPECT_TRUE(SheetDocument(db, u"A1"_s, SheetAdditions, s.grids.value(SheetAdditions), u"一中"_s, status)
                    .pageSizeMm.width() < 220);
    // the suite's program folder is shared: the settings go back
    WriteIniStr({}, u"PRINTSETTINGS"_s, u"方向"_s, u"横打"_s);
    WriteIniStr({}, u"PRINTSETTINGS"_s, u"左边距"_s, u"10"_s);
    WriteIniStr({}, u"PRINTSETTINGS"_s, u"字号"_s, u"9"_s);

    const QStringList cover = CoverDocument(db, u"A1"_s, s.cover).allTexts();
    EXPECT_TRUE(cover.contains(u"单位信息基本情况表"_s));
    EXPECT_TRUE(cover.contains(u"财务隶属关系"_s));
    EXPECT_TRUE(cover.contains(u"一级单位"_s));
    // The basic situation is read from the database by unit and quarter, with the visible units as
    // its limit, while the other documents are built from sheets already loaded.
    const QStringList basic = BasicSituationDocument(db, visible(), u"A1"_s, kYear, kQuarter).allTexts();
    EXPECT_TRUE(basic.contains(u"固 定 资 产 基 本 情 况 表"_s));
    EXPECT_TRUE(basic.contains(u"（一）期初固定资产原值"_s));
    EXPECT_TRUE(basic.contains(u"1000"_s));
}

TEST(QuickReportSheetLayouts, CodedCoverFieldsAndSheetListItems)
{
    // The codes are matched as texts and not as numbers: 08 is a known nature of a unit, 8 is not.
    // An unknown or empty code gives an empty text and no error.
    const struct {
        QString (*text)(const QString &);
        const char *code;
        const char16_t *shown;
    } cases[] = {
        {AccountingSystemText, "1", u"行政单位会计制度"},  {AccountingSystemText, "4", u"其他"},
        {AccountingSystemText, "5", u""},                  {UnitNatureText, "08", u"参照公务员制度管理的事业单位和社会团体"},
        {UnitNatureText, "12", u"企业化管理事业单位"},     {UnitNatureText, "8", u""},
        {SubordinationText, "3", u"三级单位(含三级以下)"}, {AdministrativeLevelText, "2", u"地（市）级"},
        {AdministrativeLevelText, "7", u"县级直属镇"},     {AdministrativeLevelText, "", u""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.text(QString::fromLatin1(c.code)), QString::fromUtf16(c.shown)) << c.code;
    // The item is recognised with its leading blanks and its number, as it stands in the list. Any
    // other text gives -1, which a caller must test before using the result as a sheet.
    EXPECT_EQ(SheetOfListItem(u"  05、国有资产新增情况明细帐"_s), SheetAdditions);
    EXPECT_EQ(SheetOfListItem(u"  15、省直116个主管厅局报送情况"_s), SheetDepartments);
    EXPECT_EQ(SheetOfListItem(u"无"_s), -1);
}

}  // namespace

}  // namespace quorin::workbench::test
