// The ledgers in the barred-unit table: U1's and BU's equipment, buildings and books, and every
// book run with each extent of the scope. The account books show figures, not names: their rows
// are listed with the texts of BU's figures when they hold them.

#include <gtest/gtest.h>

#include "BarredUnit.h"
#include "LedgersDb.h"
#include "core/util/Text.h"
#include "ledgers/assetledger/logic/AssetLedger.h"
#include "ledgers/assetledger/logic/AssetLedgerPrints.h"
#include "ledgers/books/logic/OpeningSheet.h"
#include "ledgers/exports/logic/ClassExports.h"
#include "ledgers/books/logic/FourClassLedger.h"
#include "ledgers/books/logic/GeneralLedger.h"
#include "ledgers/books/logic/SixClassLedger.h"
#include "ledgers/books/logic/SixClassMovement.h"
#include "ledgers/depreciation/logic/Accrual.h"
#include "ledgers/depreciation/logic/DepreciationTable.h"
#include "ledgers/depreciation/logic/DetailAccount.h"
#include "ledgers/depreciation/logic/ValueAnalyses.h"

namespace quorin::ledgers::test {

using assets::test::BarredUnitCase;
using assets::test::kBarredUnit;
using assets::test::ListedTexts;
using assets::test::TextsOf;
using db::Database;

namespace {

using namespace Qt::StringLiterals;

// BU's cards are worth this much, so a figure holding it names them.
constexpr double kBarredValue = 7777;

// The rows are listed through the run, so their texts are taken before the run is ended. Ending it
// here lets a caller hold the run as a plain local and return at once, and it fits any book whose
// rows DetailLedgerRows can list.
ListedTexts listedRun(const Database &db, const ScratchRun &run)
{
    ListedTexts texts = TextsOf(db, DetailLedgerRows(run));
    EndScratchRun(db, run);
    return texts;
}

// Only the class is set in the request; date, department and price filters keep their defaults, so
// nothing but the scope stands between BU's cards and the listed texts.
ListedTexts detailLedger(const Database &db, const Session &session, const UnitScope &scope, const QString &item)
{
    ScratchRun run;
    DetailLedgerRequest request;
    request.classItem = item;
    RunElevenClassLedger(db, session, scope, request, run);
    return listedRun(db, run);
}

// The analysis's lines; a figure holding BU's value names BU.
ListedTexts periodAnalysis(const Database &db, const Session &session, const UnitScope &scope, PeriodAnalysis analysis)
{
    // June 2024 is the period of the fqzj rows that SetUp seeds for both units, so the analysis
    // has accrued rows of BU to leave out.
    const ScratchRun run = ComputePeriodAnalysis(db, session, scope, analysis, u"2024-06-01至2024-06-30"_s);
    ListedTexts texts = TextsOf(db, RunRowsList(run, PeriodAnalysisColumns(analysis)));
    // The rows are read a second time because the test needs the numbers themselves, which a list
    // of texts would not let it compare.
    for (const QVariantMap &row : RunRowsList(run, PeriodAnalysisColumns(analysis)).rows(db)) {
        // The same four columns are tried for every analysis: a column that an analysis does not
        // list gives an invalid QVariant, which converts to 0 and marks nothing. The comparison is
        // "at least", so a sum is caught as well: U1's 100 and BU's 7777 make 7877. The marker
        // added is the beginning of BU's card names, 禁区资产.
        for (const char *figure : {"source", "field1", "field2", "field3"}) {
            if (row.value(QString::fromLatin1(figure)).toDouble() >= kBarredValue)
                texts << u"禁区"_s;
        }
    }
    EndScratchRun(db, run);
    return texts;
}

// Each entry holds a name, a reader that returns the texts a book shows under a scope, and
// optionally a writer that changes data under it. The opening sheet has both, the accrual only a
// writer, so its reader is left empty. A reader that starts a run must also end it. The list is
// built on the first call and kept, since callers get a reference to it.
const std::vector<BarredUnitCase> &cases()
{
    static const std::vector<BarredUnitCase> list{
        {"资产十一类账设备", [](const Database &db, const Session &session, const UnitScope &s) {
             return detailLedger(db, session, s, u"03、专用设备"_s);
         }},
        {"资产十一类账房屋", [](const Database &db, const Session &session, const UnitScope &s) {
             return detailLedger(db, session, s, u"02、房屋及建筑物"_s);
         }},
        {"资产十一类账图书", [](const Database &db, const Session &session, const UnitScope &s) {
             return detailLedger(db, session, s, u"10、图书文物及陈列品"_s);
         }},
        {"预算单位四类账", [](const Database &db, const Session &session, const UnitScope &s) {
             // Class 03 of this ledger goes through equipment and then the other registers, so a
             // single run reaches both the apparatus and the books rows of BU.
             ScratchRun run;
             DetailLedgerRequest request;
             request.classItem = u"03、通用设备类"_s;
             RunFourClassLedger(db, session, s, request, run);
             return listedRun(db, run);
         }},
        {"资产六类明细帐", [](const Database &db, const Session &session, const UnitScope &s) {
             ScratchRun run;
             // The two dates stand on either side of 2024-02-01, the day on which the cards of
             // both units are registered.
             RunSixClassLedger(db, session, s, {u"03、一般设备"_s, u"2024-01-01"_s, LedgerSort::DateAndNumber},
                               QDate(2024, 12, 31), run);
             return listedRun(db, run);
         }},
        {"固定资产总帐", [](const Database &db, const Session &session, const UnitScope &s) {
             ScratchRun run;
             // With a current date in 2025 the year 2024 is past, so the ledger has all twelve
             // months and not only those up to the current one.
             RunGeneralLedger(db, session, s, u"2024"_s, QDate(2025, 1, 1), run);
             ListedTexts texts = TextsOf(db, GeneralLedgerRows(run));
             // a balance holding BU's value names BU (U1's cards are worth 300 in all)
             for (const QVariantMap &row : GeneralLedgerRows(run).rows(db)) {
                 // The month total lines have a null balance, which converts to 0 and is passed
                 // over. U1's equipment, building and book of 100 each stay well below 1000, while
                 // one card of BU alone goes beyond it.
                 if (row.value(u"ye_total"_s).toDouble() > 1000)
                     texts << u"禁区"_s;
             }
             EndScratchRun(db, run);
             return texts;
         }},
        {"资产台账", [](const Database &db, const Session &session, const UnitScope &s) {
             AssetLedgers ledgers;
             AssetLedgerRequest request;
             request.nodeText = u"第一中学"_s;
             request.unitName = request.nodeText;
             request.cutoff = QDate(2024, 12, 31);
             BuildAssetLedgers(db, session, s, request, ledgers);
             ListedTexts texts;
             // The index is both the place in ledgers.runs and the value of AssetLedgerKind, so
             // the enumerators must count from 0 in the order of the runs.
             for (int i = 0; i < kAssetLedgerCount; ++i)
                 texts << TextsOf(db, AssetLedgerRows(ledgers.runs[i], static_cast<AssetLedgerKind>(i)));
             EndAssetLedgers(db, ledgers);
             return texts;
         }},
        {"资产台账打印", [](const Database &db, const Session &session, const UnitScope &s) {
             AssetLedgers ledgers;
             AssetLedgerRequest request;
             request.nodeText = u"第一中学"_s;
             request.unitName = request.nodeText;
             request.cutoff = QDate(2024, 12, 31);
             BuildAssetLedgers(db, session, s, request, ledgers);
             ListedTexts texts;
             // The documents are made from the runs built above, so the ledgers are ended only
             // after the last document has given its texts.
             for (int i = 0; i < kAssetLedgerCount; ++i)
                 texts << TextsOf(AssetLedgerDocument(db, ledgers, static_cast<AssetLedgerKind>(i), {}));
             EndAssetLedgers(db, ledgers);
             return texts;
         }},
        {"资产分类导出", [](const Database &db, const Session &, const UnitScope &s) {
             ListedTexts texts;
             // The export returns its rows directly, so there is no run to end. The totals are
             // listed too, as they are texts of the sheet beside its rows.
             for (ClassExportKind kind : {ClassExportKind::Equipment, ClassExportKind::Buildings}) {
                 const ClassExportSheet sheet = ClassExportRows(db, s, kind, {});
                 for (const QStringList &row : sheet.rows)
                     texts << row;
                 texts << sheet.totals;
             }
             return texts;
         }},
        {"账簿启用表", [](const Database &db, const Session &, const UnitScope &s) {
             return TextsOf(OpeningSheetDocument(db, s));
         },
         [](const Database &db, const Session &, const UnitScope &s) {
             // The sheet is loaded under the same scope and saved with one field changed, so the
             // other fields go back as they were read.
             OpeningSheet sheet = LoadOpeningSheet(db, s).sheet;
             sheet.insert(u"zbmc"_s, u"总帐"_s);
             SaveOpeningSheet(db, s, sheet);
         }},
        {"六类增减", [](const Database &db, const Session &, const UnitScope &s) {
             ListedTexts texts;
             // The period is the whole of 2024, so February's registrations count as additions.
             // These figures carry no card name: a class that adds 7777 or more is listed by the
             // marker, any other by its figure.
             for (const SixClassFigures &f : ComputeSixClassMovement(db, s, u"2024-01-01"_s, u"2024-12-31"_s).classes)
                 texts << f.name << (f.addTotal >= kBarredValue ? u"禁区"_s : NumberText(f.addTotal));
             return texts;
         }},
        {"计提折旧", {}, [](const Database &db, const Session &, const UnitScope &s) {
             // July follows the June accrual already seeded in fqzj, and the zjbase rows of both
             // units have the same state, so the scope alone sets BU's cards apart.
             AccruePeriod(db, s, QDate(2024, 7, 1), QDate(2024, 7, 30));
         }},
        {"资产折旧表", [](const Database &db, const Session &session, const UnitScope &s) {
             // The period has the same first and last day as the seeded fqzj rows, 2024-06-01 and
             // 2024-06-30.
             const ScratchRun run = ComputeDepreciationReport(db, session, s, DepreciationReport::Table,
                                                              u"2024-06-01至2024-06-30"_s, DepreciationGrouping::Class);
             ListedTexts texts = TextsOf(db, RunRowsList(run, DepreciationReportColumns(DepreciationReport::Table)));
             EndScratchRun(db, run);
             return texts;
         }},
        {"资产变动情况表", [](const Database &db, const Session &session, const UnitScope &s) {
             const ScratchRun run = ComputeChangeTable(db, session, s, u"2024-06-01至2024-06-30"_s);
             ListedTexts texts = TextsOf(db, RunRowsList(run, ChangeTableColumns()));
             EndScratchRun(db, run);
             return texts;
         }},
        {"资产累计折旧明细表", [](const Database &db, const Session &session, const UnitScope &s) {
             const ScratchRun run = ComputeDetailAccount(db, session, s, {AccountKind::Equipment, u"2024-12-31"_s});
             ListedTexts texts = TextsOf(db, RunRowsList(run, DetailAccountColumns()));
             EndScratchRun(db, run);
             return texts;
         }},
        {"财产价值结构分析表", [](const Database &db, const Session &session, const UnitScope &s) {
             return periodAnalysis(db, session, s, PeriodAnalysis::ValueStructure);
         }},
        {"资产分析表", [](const Database &db, const Session &session, const UnitScope &s) {
             return periodAnalysis(db, session, s, PeriodAnalysis::Composition);
         }},
        {"逾齡在用资产统计表", [](const Database &db, const Session &session, const UnitScope &s) {
             return periodAnalysis(db, session, s, PeriodAnalysis::OverAgeByClass);
         }},
        {"逾齡在用或闲置分析表", [](const Database &db, const Session &session, const UnitScope &s) {
             return periodAnalysis(db, session, s, PeriodAnalysis::OverAgeAndIdle);
         }},
        {"逾齡在用资产分类统计", [](const Database &db, const Session &session, const UnitScope &s) {
             return periodAnalysis(db, session, s, PeriodAnalysis::OverAgeByDepartment);
         }},
    };
    return list;
}

}  // namespace

// Runs every entry of cases() on one world in which U1 and BU hold matching rows. The rows are
// seeded anew for each entry, so what one writer changes does not reach the next case.
class BarredUnitOfLedgers : public LedgersDb, public ::testing::WithParamInterface<BarredUnitCase> {
protected:
    void SetUp() override
    {
        LedgersDb::SetUp();
        const Database &d = db();
        // The seeding returns the session the cases run with, and it replaces the fixture's own
        // before the test body passes it on.
        session = assets::test::SeedBarredUnitWorld(d, session);
        // Both units get the same kinds, states and dates; only number, name, value and unit
        // differ. A book that lists U1's row would therefore list BU's as well if it did not keep
        // to the scope.
        for (const QString &unit : {u"U1"_s, kBarredUnit}) {
            const bool barred = unit == kBarredUnit;
            const QString number = barred ? u"BAR01"_s : u"A01"_s;
            const QString name = barred ? u"禁区资产"_s : u"样品"_s;
            const double value = barred ? kBarredValue : 100;
            // dwbm is given in each row, as add would otherwise put BU's cards under U1.
            add(u"apparatus"_s, {{"fixtureno", number}, {"name", name}, {"class11", "03"}, {"class6", "03"}, {"classifyno", "3001"},
                                 {"sign", "0"}, {"num", 1}, {"price", value}, {"optiondate", "2024-02-01"}, {"dwbm", unit},
                                 {"accountdate", "2024-02-01"}, {"office", "00001、办公室"}});
            add(u"house"_s, {{"code", number}, {"name", name}, {"state", "0"}, {"buildarea", 10}, {"total", value},
                             {"optiondate", "2024-02-01"}, {"dwbm", unit}});
            // The equipment and the building of a unit share one number, so the depreciation rows
            // of either kind find their card under it.
            for (const char *kind : {"设备", "房屋"}) {
                add(u"zjbase"_s, {{"classify", QString::fromUtf8(kind)}, {"drinum", number}, {"driname", name}, {"qydate", "2024-02-01"},
                                  {"source", value}, {"monthzje", 1}, {"ljzj", 4}, {"monthzj", 4}, {"zjns", 5},
                                  {"zjstate", "在提"}, {"dwbm", unit}});
                // jz is the value less ljzj: 96 for U1 and 7773 for BU.
                add(u"fqzj"_s, {{"classify", QString::fromUtf8(kind)}, {"drinum", number}, {"driname", name}, {"source", value},
                                {"ljzj", 4}, {"bqzj", 1}, {"jz", value - 4}, {"startdate", "2024-06-01"},
                                {"enddate", "2024-06-30"}, {"dwbm", unit}});
            }
            add(u"books"_s, {{"code", number}, {"name", name}, {"state", "0"}, {"price", value}, {"kc_num", 1},
                             {"kc_total", value}, {"num", 1}, {"total", value}, {"optiondate", "2024-02-01"}, {"dwbm", unit}});
        }
        // BU's disposal of a number U1 also has
        add(u"fixlose"_s, {{"fixtureno", "A01"}, {"name", "禁区处置"}, {"num", 1}, {"price", kBarredValue}, {"class6", "03"},
                           {"optiondate", "2024-03-01"}, {"dwbm", kBarredUnit}});
    }
    // The barred-unit world is cleared first, while the base fixture's database is still in use.
    void TearDown() override
    {
        assets::test::ClearBarredUnitWorld(db());
        LedgersDb::TearDown();
    }
};

// The tables named here are the six in which SetUp gives BU rows; a register added to the seeding
// belongs in this list too.
TEST_P(BarredUnitOfLedgers, NoBookShowsTheBarredUnitsCards)
{
    assets::test::CheckBarredUnitCase(db(), session, GetParam(), {u"apparatus"_s, u"house"_s, u"books"_s, u"fixlose"_s, u"zjbase"_s, u"fqzj"_s});
}

// No name generator is given, so the tests are numbered by their place in the list: an entry put
// in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Ledgers, BarredUnitOfLedgers, ::testing::ValuesIn(cases()));

}  // namespace quorin::ledgers::test
