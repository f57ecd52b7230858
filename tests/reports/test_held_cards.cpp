// The cards a unit holds, read by every report, ledger, list, chart and export that counts them:
// of equipment, vehicles and buildings one card in each state (0 in use, 8 idle, 2 lost and 3 found
// at a stocktaking, 4 not yet accepted, 1 disposed of before the day asked), and each report gives
// the same held set, the card in use and the idle one. Each card's value is a power of two of its
// own, so a sum names the cards it took.

#include <gtest/gtest.h>

#include <functional>

#include "ReportCards.h"
#include "ReportsDb.h"
#include "analyses/logic/AllAssetsQueries.h"
#include "analyses/logic/AllAssetsViews.h"
#include "analyses/logic/CategoryQueries.h"
#include "analyses/logic/StateSummary.h"
#include "assets/common/logic/UnitSelection.h"
#include "core/data/AssetKinds.h"
#include "core/data/Session.h"
#include "core/util/Text.h"
#include "financereports/logic/VehicleInventory.h"
#include "inventory/logic/DataNorms.h"
#include "ledgers/assetledger/logic/AssetLedger.h"
#include "ledgers/books/logic/SixClassLedger.h"
#include "quickreports/logic/IncreaseAccount.h"
#include "quickreports/logic/UnitCountTables.h"
#include "statistics/logic/BasicSituation.h"
#include "statistics/logic/DistributionCharts.h"
#include "statistics/logic/ElevenClassTables.h"
#include "statistics/logic/HoldingRules.h"
#include "statistics/logic/ResultTables.h"
#include "statistics/logic/UnitDistribution.h"
#include "workflow/logic/Declarations.h"

namespace quorin::reports::test {

namespace {

using namespace Qt::StringLiterals;

// The states, the held first.
const QStringList kStates{u"0"_s, u"8"_s, u"2"_s, u"3"_s, u"4"_s, u"1"_s};
// The cards' number prefixes: equipment of class 03, vehicles, buildings.
const QStringList kPrefixes{u"E"_s, u"V"_s, u"H"_s};

// Every card by number, in the order of the powers of two their values are.
QStringList allCards()
{
    QStringList cards;
    // Prefixes run in the outer loop, so equipment takes places 0 to 5, vehicles 6 to 11 and
    // buildings 12 to 17. valueOf and cardsOfSum both count places in this list, so a new state or
    // prefix moves the values on both sides together.
    for (const QString &prefix : kPrefixes)
        for (const QString &state : kStates)
            cards << prefix + state;
    return cards;
}

// A card's value is 100 times two to the power of its place: E0 gives 100, E8 200, V0 6400 and H1,
// the last, 13107200. The card must be in allCards(), since an unknown one has place -1 and a
// shift by a negative count is undefined.
double valueOf(const QString &card)
{
    return 100.0 * double(qint64(1) << allCards().indexOf(card));
}

// The cards whose values make up the sum.
QStringList cardsOfSum(double sum)
{
    // Rounding to whole hundreds takes off the small errors of summed doubles. 300 gives 3, which
    // is bits 0 and 1, so E0 and E8. A card summed twice turns into another one: 100 + 100 reads
    // as E8, so double counting shows as a wrong set. Zero gives an empty list.
    const qint64 bits = qRound64(sum / 100.0);
    QStringList cards;
    const QStringList all = allCards();
    for (int i = 0; i < all.size(); ++i)
        if (bits & (qint64(1) << i))
            cards << all.at(i);
    return cards;
}

// The held cards of the kinds of the prefixes: the one in use and the idle one.
QStringList heldOf(const QStringList &prefixes)
{
    QStringList held;
    // In use comes before idle, the order cardsOfSum gives too, so for one prefix the two lists
    // compare equal without sorting.
    for (const QString &prefix : prefixes)
        held << prefix + u"0"_s << prefix + u"8"_s;
    return held;
}

// Takes the list by value, so the caller's order is kept. Duplicates stay in, and a report that
// lists a card twice therefore fails the comparison.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// The day asked. The equipment and vehicles are dated 2024-01-10 and the disposal rows 2024-06-30,
// so both lie before it.
const QString kDay = u"2024-12-31"_s;

// One unit, U1, with eighteen cards, six of each prefix. The scratch runs and ledgers the reports
// fill are members rather than locals, so TearDown can drop them whatever the test body did.
class HeldCards : public ReportsDb {
protected:
    void SetUp() override
    {
        ReportsDb::SetUp();
        // Rows left here by the base fixture would bring in other units or building records, and a
        // foreign amount in a sum would be decoded as cards that were never counted.
        for (const char *table : {"fmb", "hzfmb", "base", "housestates"})
            db().execute(u"delete from "_s + QString::fromLatin1(table));
        db().execute(u"insert into fmb (dwdm,a7,updwdm,a1,xx_1) values ('U1','U1','','第一中学','1')"_s);
        // The same unit as in fmb, with the same code, name and level, so that reports find U1
        // whichever of the two tables they read.
        db().execute(u"insert into hzfmb (dwdm,a7,updwdm,a1,xx_1,shenh,hzbz) values ('U1','U1','','第一中学','1','1','填报')"_s);
        db().execute(u"insert into base (base, base1) values (50, 50)"_s);
        for (const QString &state : kStates) {
            const auto card = [&](const QString &prefix) { return prefix + state; };
            // equipment of class 03 (six-class 02) and vehicles, each with its disposal row before the day
            assets::test::InsertReportCard(
                db(), {.kind = u"equipment"_s, .code = card(u"E"_s), .count = 1, .value = valueOf(card(u"E"_s)),
                       .date = u"2024-01-10"_s, .state = state,
                       .extra = {{u"name"_s, u"设备"_s}, {u"class11"_s, u"03"_s}, {u"class6"_s, u"02"_s},
                                 {u"classifyno"_s, u"30101010"_s}, {u"office"_s, u"00001.办公室"_s}, {u"dwname"_s, u"第一中学"_s}}});
            // Vehicles are cards of the equipment kind as well, told from the E cards by class11
            // 05 and class6 03. That is why a case on equipment without a class filter expects
            // both E and V.
            assets::test::InsertReportCard(
                db(), {.kind = u"equipment"_s, .code = card(u"V"_s), .count = 1, .value = valueOf(card(u"V"_s)),
                       .date = u"2024-01-10"_s, .state = state,
                       .extra = {{u"name"_s, u"轿车"_s}, {u"class11"_s, u"05"_s}, {u"class6"_s, u"03"_s},
                                 {u"classifyno"_s, u"53101000"_s}, {u"assetno"_s, u"公务用车"_s}, {u"zd3"_s, u"财政在编"_s},
                                 {u"office"_s, u"00001.办公室"_s}, {u"dwname"_s, u"第一中学"_s}}});
            // buildings, their area the value's figure, each with a dangerous record before the year
            assets::test::InsertReportCard(
                db(), {.kind = u"buildings"_s, .code = card(u"H"_s), .count = valueOf(card(u"H"_s)),
                       .value = valueOf(card(u"H"_s)), .date = u"2023-01-10"_s, .state = state,
                       .extra = {{u"name"_s, u"楼"_s}, {u"classifyno"_s, u"02010101"_s}, {u"uses"_s, u"办公"_s},
                                 {u"outlaysource"_s, u"财政拨款"_s}, {u"office"_s, u"00001.办公室"_s},
                                 {u"dwname"_s, u"第一中学"_s}}});
            // The record repeats the building's value as its area, so a sum of areas can be
            // decoded by cardsOfSum like a sum of money. Its own state is 1 for H1 and 0 for the
            // other five, whatever state the card has.
            assets::test::InsertRow(db(), u"housestates"_s,
                                    {{u"housecode"_s, card(u"H"_s)}, {u"dwbm"_s, u"U1"_s}, {u"buildarea"_s, valueOf(card(u"H"_s))},
                                     {u"states"_s, u"危房"_s}, {u"state"_s, state == u"1"_s ? u"1"_s : u"0"_s},
                                     {u"optiondate"_s, u"2023-05-05"_s}});
        }
        // Of the equipment and vehicles just E1 and V1, the cards in state 1, get a disposal row.
        // It carries the card's full value and its classes, so a report that works back from
        // disposals takes off exactly what the card put in.
        for (const QString &prefix : {u"E"_s, u"V"_s})
            assets::test::InsertRow(db(), u"fixlose"_s,
                                    {{u"fixtureno"_s, prefix + u"1"_s}, {u"dwbm"_s, u"U1"_s}, {u"num"_s, 1},
                                     {u"price"_s, valueOf(prefix + u"1"_s)}, {u"optiondate"_s, u"2024-06-30"_s},
                                     {u"class11"_s, prefix == u"E"_s ? u"03"_s : u"05"_s},
                                     {u"class6"_s, prefix == u"E"_s ? u"02"_s : u"03"_s}});
        // The disposal of H1, with area and total both equal to the card's value.
        assets::test::InsertRow(db(), u"houselose"_s,
                                {{u"code"_s, u"H1"_s}, {u"dwbm"_s, u"U1"_s}, {u"buildarea"_s, valueOf(u"H1"_s)},
                                 {u"total"_s, valueOf(u"H1"_s)}, {u"optiondate"_s, u"2024-06-30"_s}});
        // Writes the choice of U1 into chosen, the run that the category, all-assets, eleven-class
        // and state summary queries take as their units.
        assets::UnitSelection selection;
        selection.listUnit = u"U1"_s;
        assets::SelectUnits(db(), session, selection, chosen);
    }
    void TearDown() override
    {
        // The runs and ledgers are given up through db(), so this has to happen before the base
        // class takes its part down.
        DropScratchRun(db(), run);
        DropScratchRun(db(), chosen);
        ledgers::EndAssetLedgers(db(), assetLedgers);
        ReportsDb::TearDown();
    }

    UnitScope scope() const { return session.unitScopeOfVisibleUnits(); }

    // The values of a column of a list's rows.
    QStringList listed(const ListQuery &list, const QString &column) const
    {
        // One entry for each row, in the list's order, with duplicates and empty values kept. A
        // caller whose list has rows without a card number must take them out itself.
        QStringList values;
        for (const QVariantMap &r : list.rows(db()))
            values << SqlText(r.value(column));
        return values;
    }

    // The six-class ledger of a year for class 02: its rows as of a day in the next year.
    QList<ledgers::LedgerRow> sixClassLedger(int year) const
    {
        ledgers::SixClassLedgerRequest request;
        // The item is picked by position, the second of the list, so this depends on the order of
        // SixClassItems().
        request.classItem = ledgers::SixClassItems().at(1);
        request.startDate = u"%1-01-01"_s.arg(year);
        // The day is 15 January of the following year, so the whole year asked for is already
        // past: 2024 is read as of 2025-01-15.
        return ledgers::SixClassLedgerRows(db(), scope(), request, QDate(year + 1, 1, 15));
    }

    ScratchRun chosen;
    // The output run shared by the statistics, charts, summary and increase account. Each case
    // fills it anew and reads it before the next case starts.
    ScratchRun run;
    // Filled by each ledgerTotal call and released in TearDown.
    ledgers::AssetLedgers assetLedgers;
};

// What a report holds: the cards it lists, or those whose values its figure sums.
struct HeldCase {
    // Names the case in the trace of a failed comparison.
    const char *report;
    QStringList prefixes;   // the kinds it covers
    // Called in the loop at the end of the test, not while the table is built. The lambdas capture
    // the test's locals by reference, so a case must not outlive the test body.
    std::function<QStringList()> held;
};

// Each case brings its report to a list of card numbers, either read from its rows or decoded from
// its sum, and the loop compares that with the 0 and 8 cards of the prefixes it covers. For E the
// sum must be 300, for E and V together 19500, for H 1228800.
TEST_F(HeldCards, EveryReportGivesTheSameHeldSet)
{
    using namespace statistics;
    const auto equipmentOfClass = [](const QString &code) { return SourceOf{u"equipment"_s, ClassFilter{u"class11"_s, {code}}}; };
    // Reads whatever chart is in run, so the case has to run its chart first. All bars are added
    // up, which makes the result independent of how the chart groups the cards.
    const auto bars = [&]() {
        double sum = 0;
        for (const DistributionBar &b : ChartBars(db(), session, run.id))
            sum += b.total;
        return cardsOfSum(sum);
    };
    // Builds all the ledgers on every call and then picks the total of one kind, so the three
    // ledger cases do not depend on each other or on their order.
    const auto ledgerTotal = [&](ledgers::AssetLedgerKind kind) {
        ledgers::AssetLedgerRequest request;
        request.nodeText = request.unitName = u"第一中学"_s;
        request.cutoff = QDate::fromString(kDay, Qt::ISODate);
        ledgers::BuildAssetLedgers(db(), session, scope(), request, assetLedgers);
        return cardsOfSum(assetLedgers.totals[static_cast<int>(kind)].amount);
    };
    const auto elevenClassTab = [&](const QString &caption) {
        for (const analyses::ElevenClassTab &tab : analyses::ElevenClassTabs())
            if (tab.caption.trimmed() == caption) {
                const analyses::ElevenClassTab shown = tab;
                // The column that holds the card number differs by the tab's table: none set means
                // the Chinese heading, apparatus means fixtureno, and other tables use code.
                const QString number = shown.table.isEmpty()            ? u"资产编号"_s
                                       : shown.table == u"apparatus"_s ? u"fixtureno"_s
                                                                       : u"code"_s;
                return listed(analyses::ElevenClassList(chosen, scope(), shown), number);
            }
        // A caption that matches no tab comes back as a list that can equal no held set, and the
        // failure message then names the caption.
        return QStringList{u"no tab "_s + caption};
    };
    const auto declarable = [&](const QString &category) {
        QStringList codes;
        for (const workflow::DeclarableAsset &a : workflow::DeclarableAssets(db(), scope(), u"U1"_s, category))
            codes << a.code;
        return codes;
    };

    const QList<HeldCase> cases{
        {"the holding rule's sum at a day", {u"E"_s}, [&]() {
             return cardsOfSum(Rules(db(), session, scope(), UnitChoice::every()).heldAt(equipmentOfClass(u"03"_s), kDay).amount);
         }},
        {"the holding rule's cards at a day", {u"E"_s, u"V"_s, u"H"_s}, [&]() {
             QStringList codes;
             // Two kinds are enough for three prefixes, because E and V lie in the same table.
             for (const QString &key : {u"equipment"_s, u"buildings"_s}) {
                 const AssetKind &k = KindOf(key);
                 const SqlCondition held = OnHandCondition(k, u"a"_s, kDay);
                 // The condition's text is appended straight after 1=1, so it has to bring its own
                 // connective, and it names the columns by the alias a given to OnHandCondition.
                 for (const QVariantMap &r : db().rows(u"select a.%1 as code from %2 a where 1=1"_s.arg(k.codeColumn, k.table)
                                                             + held.text, held.params))
                     codes << SqlText(r.value(u"code"_s));
             }
             return codes;
         }},
        {"eleven-class statistic, class 03", {u"E"_s}, [&]() {
             RunElevenClassTable(db(), session, scope(), UnitChoice::every(), kDay, run);
             // Other classes are passed over; the vehicles stand under 05. Without a row for class
             // 03 the case returns an empty list, which fails.
             for (const QVariantMap &row : HoldingsList(run).rows(db()))
                 if (SqlText(row.value(u"classify"_s)) == u"03"_s)
                     return cardsOfSum(row.value(u"total"_s).toDouble());
             return QStringList{};
         }},
        {"unit distribution, equipment", {u"E"_s, u"V"_s}, [&]() {
             RunUnitDistribution(db(), session, scope(), HoldingsDistribution(), run);
             for (const QVariantMap &row : DistributionList(run).rows(db()))
                 if (SqlText(row.value(u"dwbm"_s)) == u"U1"_s)
                     return cardsOfSum(row.value(u"yqje"_s).toDouble());
             return QStringList{};
         }},
        {"distribution chart, equipment by unit", {u"E"_s, u"V"_s}, [&]() {
             RunUnitChart(db(), session, scope(), ChartAssets::Equipment, ChartMeasure::Value, {}, run);
             return bars();
         }},
        {"distribution chart, equipment by funding", {u"E"_s, u"V"_s}, [&]() {
             RunFundingChart(db(), session, scope(), ChartAssets::Equipment, run);
             return bars();
         }},
        {"distribution chart, buildings by use", {u"H"_s}, [&]() {
             RunUseChart(db(), session, scope(), ChartMeasure::Value, run);
             return bars();
         }},
        {"dangerous-building areas at the year's start", {u"H"_s}, [&]() {
             return cardsOfSum(DangerousBuildingAreas(db(), scope().condition(u"dwbm"_s), u"2024-01-01"_s, kDay).lastYearEnd);
         }},
        {"asset ledger, special equipment", {u"E"_s}, [&]() { return ledgerTotal(ledgers::AssetLedgerKind::Special); }},
        {"asset ledger, vehicles", {u"V"_s}, [&]() { return ledgerTotal(ledgers::AssetLedgerKind::Vehicles); }},
        {"asset ledger, buildings", {u"H"_s}, [&]() { return ledgerTotal(ledgers::AssetLedgerKind::Buildings); }},
        {"six-class ledger, the year's close", {u"E"_s}, [&]() {
             double close = 0;
             // The loop does not stop at the first match, so the last cumulative row wins, which
             // is the one that closes the year. The name is compared with its leading and inner
             // blanks.
             for (const ledgers::LedgerRow &row : sixClassLedger(2024))
                 if (row.name.toString() == u"    累  计："_s)
                     close = row.yeTotal.toDouble();
             return cardsOfSum(close);
         }},
        {"category query, equipment", {u"E"_s, u"V"_s}, [&]() {
             return listed(analyses::CategoryDetail(chosen, scope(), analyses::CategoryTab::Equipment, {}), u"fixtureno"_s);
         }},
        {"category query, buildings", {u"H"_s}, [&]() {
             return listed(analyses::CategoryDetail(chosen, scope(), analyses::CategoryTab::Buildings, {}), u"code"_s);
         }},
        {"all-assets query", {u"E"_s, u"V"_s, u"H"_s}, [&]() {
             return listed(analyses::ChosenUnitsAssets(chosen, scope(), {}).detail, u"资产编号"_s);
         }},
        {"eleven-class detail list, class 03", {u"E"_s}, [&]() { return elevenClassTab(u"通用设备"_s); }},
        {"eleven-class detail list, vehicles", {u"V"_s}, [&]() { return elevenClassTab(u"交通运输设备"_s); }},
        {"eleven-class detail list, buildings", {u"H"_s}, [&]() { return elevenClassTab(u"房屋及构筑物"_s); }},
        {"summary by state, the in-use and idle rows", {u"E"_s, u"V"_s, u"H"_s}, [&]() {
             analyses::RunStateSummary(db(), session, chosen, scope(), run);
             double held = 0;
             // Equipment and building totals of the rows numbered 0 and 8 go into one sum. No
             // value occurs in both kinds, so the six cards can still be told apart.
             for (const QVariantMap &r : analyses::StateSummaryList(run).rows(db()))
                 if (r.value(u"xh"_s).toInt() == 0 || r.value(u"xh"_s).toInt() == 8)
                     held += r.value(u"sb_total"_s).toDouble() + r.value(u"fw_total"_s).toDouble();
             return cardsOfSum(held);
         }},
        {"increase detail account", {u"E"_s, u"V"_s, u"H"_s}, [&]() {
             quickreports::IncreaseAccountRequest request;
             request.units = {u"U1"_s};
             request.byDate = false;
             quickreports::RunIncreaseAccount(db(), session, scope(), request, run);
             QStringList codes = listed(quickreports::IncreaseAccountList(run), u"code"_s);
             // Takes out the rows that carry no card number. An empty QString equals a null one,
             // so both go.
             codes.removeAll(QString());
             return codes;
         }},
        {"vehicles by use", {u"V"_s}, [&]() {
             const quickreports::CountTable table = quickreports::VehicleUseTable(db(), scope());
             // Column 1 of the row captioned with the use that the fixture wrote into the
             // vehicles' assetno. The caption must be among the rows, or the index is -1.
             return cardsOfSum(table.cells.at(table.rowCaptions.indexOf(u"公务用车"_s)).at(1).toDouble());
         }},
        {"official-vehicle inventory", {u"V"_s}, [&]() {
             financereports::VehicleUnit unit;
             unit.code = u"U1"_s;
             unit.name = u"第一中学"_s;
             const report::GridTemplate lines = financereports::RebuildVehicleLines(db(), scope(), unit, kDay);
             QStringList codes;
             // Reads every line to the end of the grid, so a blank line would add an empty number
             // and fail the case just as a missing vehicle would.
             for (int row = financereports::kFirstVehicleLine; row < lines.rows; ++row)
                 codes << lines.text(2, row);
             return codes;
         }},
        {"data norms, vehicles and buildings", {u"V"_s, u"H"_s}, [&]() {
             const inventory::DataNormRows norms = inventory::LoadDataNorms(db(), scope(), u"U1"_s);
             QStringList codes;
             for (const QStringList &row : norms.vehicles + norms.buildings)
                 codes << row.at(1);
             return codes;
         }},
        {"disposal declaration's cards", {u"E"_s, u"V"_s, u"H"_s}, [&]() {
             // One category for each prefix. The lists are joined, so a card offered under two
             // categories appears twice and fails.
             return declarable(u"通用设备"_s) + declarable(u"交通运输设备"_s) + declarable(u"房屋及构筑物"_s);
         }},
    };
    for (const HeldCase &c : cases) {
        SCOPED_TRACE(c.report);
        // EXPECT lets the loop go on after a mismatch, so one run shows all the reports that
        // differ.
        EXPECT_EQ(sorted(c.held()), sorted(heldOf(c.prefixes)));
    }
}

// The six-class ledger follows the held cards through the year: the close of 2024 is the opening
// of 2025, the idle card in both.
TEST_F(HeldCards, TheSixClassLedgersYearClosesAtTheNextYearsOpening)
{
    const QList<ledgers::LedgerRow> year = sixClassLedger(2024);
    ledgers::LedgerRow close;
    // As in the case above, the last cumulative row is kept. If none matches, close stays a
    // default row and the check of its number against 2 fails.
    for (const ledgers::LedgerRow &row : year)
        if (row.name.toString() == u"    累  计："_s)
            close = row;
    const ledgers::LedgerRow opening = sixClassLedger(2025).first();
    EXPECT_EQ(opening.name.toString(), u"   上年结转"_s);
    // Two cards of count 1, E0 and E8. The fixed figure keeps the comparison with the opening from
    // passing on two empty rows.
    EXPECT_EQ(close.yeNum.toString(), u"2"_s);
    EXPECT_EQ(close.yeNum.toString(), opening.yeNum.toString());
    EXPECT_EQ(close.yeTotal.toDouble(), opening.yeTotal.toDouble());
    // The sum must be 300. No sorting is needed, since both lists put the card in use first.
    EXPECT_EQ(cardsOfSum(close.yeTotal.toDouble()), heldOf({u"E"_s}));
}

}  // namespace

}  // namespace quorin::reports::test
