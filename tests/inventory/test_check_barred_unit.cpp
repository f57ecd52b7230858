// The inventory check's lists, tables and writes in the barred-unit table: U1's and BU's loss and
// gain cards, check-table rows and profiles, each path run with every extent of the scope.

#include <gtest/gtest.h>

#include "BarredUnit.h"
#include "CheckTablesDb.h"
#include "core/data/Session.h"
#include "inventory/logic/BaseTableEntry.h"
#include "inventory/logic/CheckTable.h"
#include "inventory/logic/GainLoss.h"
#include "inventory/logic/UnitProfiles.h"

namespace quorin::inventory::test {

using assets::test::BarredUnitCase;
using assets::test::kBarredUnit;
using assets::test::ListedTexts;
using assets::test::TextsOf;
using db::Database;

namespace {

using namespace Qt::StringLiterals;

// Both units are named in the choice itself, so when the barred unit's rows stay out of a list it
// is the scope that keeps them out.
const QStringList kCheckBothUnits{u"U1"_s, kBarredUnit};

const std::vector<BarredUnitCase> &checkCases()
{
    // Each entry holds a name, a reading path that returns its texts, and in third place a writing
    // path. The cases that only write leave the second place as {}. The list is a function-local
    // static, built on the first call and handed out by reference.
    static const std::vector<BarredUnitCase> list{
        {"盘亏清单", [](const Database &db, const Session &, const UnitScope &s) {
             return TextsOf(db, GainLossList(s, GainLossCategory::Equipment, Stocktaking::Loss, kCheckBothUnits));
         }},
        {"盘亏清单打印", [](const Database &db, const Session &, const UnitScope &s) {
             return TextsOf(GainLossListDocument(db, s, GainLossCategory::Equipment, Stocktaking::Loss, kCheckBothUnits));
         }},
        {"盘盈盘亏明细表", [](const Database &db, const Session &session, const UnitScope &s) {
             // The texts are taken before EndScratchRun, because the list is read from the run. An
             // early return between the two would leave the run open.
             const ScratchRun run = RunGainLossTable(db, session, s, kCheckBothUnits, {});
             ListedTexts texts = TextsOf(db, GainLossTableList(run));
             EndScratchRun(db, run);
             return texts;
         }},
        {"资产清查统计表打印", [](const Database &db, const Session &, const UnitScope &s) {
             // The prints of both units are joined, so one case covers the unit that may be seen
             // and the one that may not.
             return TextsOf(InventoryCheckDocument(db, s, kBarredUnit, u"2024-06-30"_s)) +
                    TextsOf(InventoryCheckDocument(db, s, u"U1"_s, u"2024-06-30"_s));
         }},
        {"资产清查统计", {}, [](const Database &db, const Session &session, const UnitScope &s) {
             // The computation is asked for the barred unit by name. A run that got through would
             // replace that unit's seeded zcqc row.
             RunInventoryCheck(db, session, s, kBarredUnit, u"2024-06-30"_s);
         }},
        {"单位概况", [](const Database &db, const Session &, const UnitScope &s) {
             return TextsOf(db, ProfileList(s));
         }},
        {"单位设备一览", [](const Database &db, const Session &, const UnitScope &s) {
             return TextsOf(db, AssetSheetList(s, AssetSheets().first(), kBarredUnit)) +
                    TextsOf(db, AssetSheetList(s, AssetSheets().first(), u"U1"_s));
         }},
        {"删除单位概况", {}, [](const Database &db, const Session &, const UnitScope &s) {
             // The delete is aimed at the barred unit's own dwgkb row from SetUp.
             DeleteProfile(db, s, kBarredUnit);
         }},
        {"基础表保存", {}, [](const Database &db, const Session &session, const UnitScope &s) {
             const BaseRow row{u"251234"_s, u"1"_s, u"禁区资产"_s, u"X"_s, u"2024-01-01"_s, u"1"_s, u"1"_s};
             SaveBaseTableCards(db, session, s, BaseTableKind::Equipment, {row}, u"00001、办公室"_s);
         }},
    };
    return list;
}

}  // namespace

class BarredUnitOfInventoryCheck : public CheckTablesDb, public ::testing::WithParamInterface<BarredUnitCase> {
protected:
    void SetUp() override
    {
        // The base comes first because db() and session are used right after it. The session is
        // then replaced by the seeded world's, which is the one the test passes on.
        CheckTablesDb::SetUp();
        session = assets::test::SeedBarredUnitWorld(db(), session);
        // Emptied before the loop, so dwgkb holds just one row of each unit.
        db().execute(u"delete from dwgkb"_s);
        db().execute(u"delete from classname"_s);
        for (const QString &unit : kCheckBothUnits) {
            const bool barred = unit == kBarredUnit;
            // Number and name differ between the units, so a text found in a list tells whose row
            // it came from: BAR01 is barred, A01 is not.
            const QString number = barred ? u"BAR01"_s : u"A01"_s;
            const QString name = barred ? u"禁区资产"_s : u"样品"_s;
            // Sign 2 makes each card a loss, and its date lies before the 2024-06-30 the check
            // cases ask for.
            add(u"apparatus"_s, {{"fixtureno", number}, {"name", name}, {"class11", "03"}, {"sign", "2"}, {"num", 1},
                                 {"price", 100}, {"optiondate", "2024-02-01"}, {"dwbm", unit}});
            add(u"zcqc"_s, {{"name", name}, {"code", "03"}, {"dwbm", unit}, {"xh", 1}});
            add(u"dwgkb"_s, {{"dwmc", name}, {"mrdw", "0"}, {"dwbm", unit}});
        }
    }
    void TearDown() override
    {
        // The reverse of SetUp: the seeded world is cleared while the base's database is still
        // there.
        assets::test::ClearBarredUnitWorld(db());
        CheckTablesDb::TearDown();
    }
};

TEST_P(BarredUnitOfInventoryCheck, NoPathReachesTheBarredUnitsRows)
{
    // The three tables are those in which SetUp gave each unit a row.
    assets::test::CheckBarredUnitCase(db(), session, GetParam(), {u"apparatus"_s, u"zcqc"_s, u"dwgkb"_s});
}

INSTANTIATE_TEST_SUITE_P(InventoryCheck, BarredUnitOfInventoryCheck, ::testing::ValuesIn(checkCases()));

}  // namespace quorin::inventory::test
