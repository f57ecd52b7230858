// The university-run industry report kept per unit and report date: a store replaces the 640 rows
// of its unit and date and leaves every other report, a fetch gives back what was stored, and the
// refusals (no unit, a cell that is no number, a unit the operator may not see) leave the stored
// report as it was.
#include <gtest/gtest.h>

#include "AnnualReportsDb.h"
#include "BarredUnit.h"
#include "annualreports/logic/IndustryReport.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/module/Module.h"

namespace quorin::annualreports::test {

namespace {

using namespace Qt::StringLiterals;

// Every test starts with gxcybb empty, which the absolute row counts depend on. The helpers work
// on U2 within the session's visible units; the year is given as two digits, "08", while the table
// holds the full date, 2008年12月31日.
class IndustryReportStore : public AnnualReportsDb {
protected:
    void SetUp() override
    {
        AnnualReportsDb::SetUp();
        seedUnitLibrary();   // the own unit U1 第一中学, U2 第二中学 below it
        db().execute(u"delete from gxcybb"_s);
    }

    IndustryReport fetch(const QString &unit, const QString &year)
    {
        return FetchIndustryReport(db(), session.unitScopeOfVisibleUnits(), unit, year);
    }
    // The report of U2 fetched, the cells changed (sheet index, cell, text) and stored.
    QList<IndustryStoredRow> store(const QString &year, const QList<std::tuple<int, QString, QString>> &changes)
    {
        // Fetching first means that each save starts from the report as it stands and carries the
        // rows it was loaded with; only the listed cells differ. The sheet index counts from 0, so
        // 4 is ADV5.
        const IndustryReport loaded = fetch(u"U2"_s, year);
        IndustryReportSave save{{u"U2"_s, u"第二中学"_s, u"U1"_s}, year, loaded.cells, loaded.loaded};
        for (const auto &[sheet, cell, text] : changes)
            save.cells[sheet].insert(cell, text);
        return SaveIndustryReport(db(), session.unitScopeOfVisibleUnits(), save);
    }
    int stored(const QString &date) { return count(u"gxcybb"_s, u"dwbm='U2' and optiondate=?"_s, {date}); }
};

// Gives the refusal's message, or a null string if the call went through, so comparing with a
// refusal text also fails when nothing was refused. Any other exception passes on to googletest.
QString RefusalOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const Refusal &r) {
        return r.message();
    }
    return {};
}

}  // namespace

TEST_F(IndustryReportStore, AStoreReplacesTheReportOfItsUnitAndDateAndAFetchGivesItBack)
{
    const IndustryReport empty = fetch(u"U2"_s, u"08"_s);
    // With nothing stored there are no loaded rows, yet the sheets come complete with starting
    // figures.
    EXPECT_TRUE(empty.loaded.isEmpty());
    ASSERT_EQ(empty.cells.size(), 8);
    EXPECT_EQ(empty.cells.at(0).value(u"r3c2"_s), u"0.00"_s);
    // Eighty rows of two columns; eight sheets of eighty rows make the 640 stored rows.
    EXPECT_EQ(empty.cells.at(7).size(), 160);

    // row 47 of ADV5 is not shown, and is kept all the same
    store(u"08"_s, {{0, u"r3c2"_s, u"100"_s}, {7, u"r36c1"_s, u"-2.5"_s}, {4, u"r47c2"_s, u"7"_s}});
    EXPECT_EQ(stored(u"2008年12月31日"_s), 640);
    // A second store for the same date must leave 640 rows, not 1280.
    const QList<IndustryStoredRow> again = store(u"08"_s, {{0, u"r3c2"_s, u"150"_s}});
    EXPECT_EQ(again.size(), 640);
    EXPECT_EQ(stored(u"2008年12月31日"_s), 640);
    store(u"09"_s, {{0, u"r3c2"_s, u"900"_s}});
    EXPECT_EQ(stored(u"2009年12月31日"_s), 640);

    const IndustryReport kept = fetch(u"U2"_s, u"08"_s);
    // What a store returns equals what the next fetch reports as loaded.
    EXPECT_EQ(kept.loaded, again);
    EXPECT_EQ(kept.cells.at(0).value(u"r3c2"_s), u"150"_s);   // the other year's store left it
    EXPECT_EQ(kept.cells.at(7).value(u"r36c1"_s), u"-2.5"_s);
    EXPECT_EQ(kept.cells.at(4).value(u"r47c2"_s), u"7"_s);
    EXPECT_EQ(kept.cells.at(0).value(u"r80c1"_s), u"0"_s);

    // Cell r3c2 of sheet 0 is found in the table as classify adv1, row 3, col2. The sheet's title,
    // the row's label and the unit's name and parent are written along with the figures.
    const QVariantMap row = db().row(u"select * from gxcybb where dwbm='U2' and optiondate=? and classify='adv1' and row=3"_s,
                                     {u"2008年12月31日"_s});
    EXPECT_EQ(row.value(u"tablename"_s).toString(), u"资产情况"_s);
    EXPECT_EQ(row.value(u"name"_s).toString(), u"其中:现金"_s);
    EXPECT_EQ(row.value(u"col2"_s).toDouble(), 150);
    EXPECT_EQ(row.value(u"col3"_s).toDouble(), 0);
    EXPECT_EQ(row.value(u"dwname"_s).toString(), u"第二中学"_s);
    EXPECT_EQ(row.value(u"updwdm"_s).toString(), u"U1"_s);
    // One such row for each of the two dates: rows without a label are stored too.
    EXPECT_EQ(count(u"gxcybb"_s, u"classify='adv6' and row=80 and name=''"_s), 2);
}

TEST_F(IndustryReportStore, ARefusedStoreLeavesTheStoredReportAsItWas)
{
    store(u"08"_s, {{0, u"r3c2"_s, u"100"_s}});
    struct Case {
        const char *name;
        IndustryUnit unit;
        int sheet;
        QString cell;
        QString text;
        // Only the start of the message, which is compared with startsWith.
        QString refusal;
    };
    const IndustryUnit u2{u"U2"_s, u"第二中学"_s, u"U1"_s};
    const Case cases[] = {
        {"no unit chosen", {}, 0, u"r3c2"_s, u"1"_s, u"请先选择单位"_s},
        {"typed text", u2, 1, u"r7c1"_s, u"1.2.3"_s, u"利润及分配情况表第7行“减：（一）主营业务成本”的上年金额不是有效的数值：1.2.3"_s},
        {"a heading emptied", u2, 0, u"r18c2"_s, u""_s, u"资产情况表第18行“长期投资:”的期末数为空，请先计算或填入数值。数据未保存。"_s},
        {"a row without label", u2, 4, u"r40c2"_s, u"-"_s, u"从业人员情况表第40行的本年数不是有效的数值：-"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Fetched anew for each case, so that the save is based on the report as stored and the
        // refusal comes from the case's own change.
        const IndustryReport loaded = fetch(u"U2"_s, u"08"_s);
        IndustryReportSave save{c.unit, u"08"_s, loaded.cells, loaded.loaded};
        // A valid change goes along with the bad one. Were anything written before the whole
        // report is checked, 555 could turn up below instead of 100. The case without a unit
        // overwrites this cell with 1.
        save.cells[0].insert(u"r3c2"_s, u"555"_s);
        save.cells[c.sheet].insert(c.cell, c.text);
        // The call after the stream operator runs only if the expectation fails, to show the
        // message actually given.
        EXPECT_TRUE(RefusalOf([&] { SaveIndustryReport(db(), session.unitScopeOfVisibleUnits(), save); }).startsWith(c.refusal))
            << qPrintable(RefusalOf([&] { SaveIndustryReport(db(), session.unitScopeOfVisibleUnits(), save); }));
        EXPECT_EQ(stored(u"2008年12月31日"_s), 640);
        EXPECT_EQ(fetch(u"U2"_s, u"08"_s).cells.at(0).value(u"r3c2"_s), u"100"_s);
    }
    EXPECT_EQ(RefusalOf([&] { fetch({}, u"08"_s); }), u"请先选择单位"_s);
}

TEST_F(IndustryReportStore, AUnitTheOperatorMayNotSeeIsNeitherListedNorFetchedNorStored)
{
    const Session barred = assets::test::SeedBarredUnitWorld(db(), session);
    const UnitScope scope = barred.unitScopeOfVisibleUnits();
    EXPECT_EQ(IndustryUnitLines(db(), scope, {u"U1"_s, u"第一中学"_s, {}}),
              (QStringList{u"U1.第一中学"_s, u"U2.第二中学"_s}));
    const QString bu = assets::test::kBarredUnit;
    EXPECT_EQ(RefusalOf([&] { FetchIndustryReport(db(), scope, bu, u"08"_s); }), UnitScope::outOfScopeText());
    // The barred unit cannot be fetched, so the cells come from U2 through the fixture's own
    // session. They are complete, which leaves the unit as the reason for the refusal.
    const IndustryReport blank = fetch(u"U2"_s, u"08"_s);
    EXPECT_EQ(RefusalOf([&] { SaveIndustryReport(db(), scope, {{bu, u"禁区"_s, u"U1"_s}, u"08"_s, blank.cells, {}}); }),
              UnitScope::outOfScopeText());
    // Counted over the whole table, so a row written under any unit would show.
    EXPECT_EQ(count(u"gxcybb"_s, u"1=1"_s), 0);
    assets::test::ClearBarredUnitWorld(db());
}

// The demo database's report: whole, and its subtotals as a click in the sheets leaves them.
TEST_F(IndustryReportStore, TheDemoReportIsWholeWithItsSubtotals)
{
    DemoUnits demo;
    demo.units = {{u"U1"_s, u"第一中学"_s, {}, {}}, {u"U2"_s, u"第二中学"_s, {}, u"1U2"_s}};
    AddIndustryReportDemoRows(db(), demo);
    EXPECT_EQ(stored(u"2008年12月31日"_s), 640);
    const IndustryReport report = fetch(u"U2"_s, u"08"_s);
    for (int i = 0; i < report.cells.size(); ++i) {
        // The sums are worked out again from the fetched cells and compared key by key; a subtotal
        // that does not fit its parts fails here. Sheet definitions and cells share the index i.
        const report::SheetCells totals = report::RunSumsInOrder(IndustrySheets().at(i), report.cells.at(i));
        for (auto it = totals.cbegin(); it != totals.cend(); ++it)
            EXPECT_EQ(report.cells.at(i).value(it.key()), it.value()) << i << qPrintable(it.key());
    }
    EXPECT_EQ(report.cells.at(0).value(u"r39c2"_s), u"726000"_s);   // 200000 + 76000 + 450000
    EXPECT_EQ(report.cells.at(0).value(u"r79c2"_s), u"726000"_s);
}

}  // namespace quorin::annualreports::test
