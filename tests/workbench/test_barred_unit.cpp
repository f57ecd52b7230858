// The tracking sheets in the barred-unit table: no list shows BU's inventory rows and no write
// changes them, BU being an inventory unit below D1 beside U1.
#include <gtest/gtest.h>

#include "BarredUnit.h"
#include "TrackingDb.h"
#include "workbench/logic/DepartmentList.h"
#include "workbench/logic/DepartmentStatus.h"
#include "workbench/logic/InventoryUnits.h"

namespace quorin::workbench::test {
namespace {

using namespace Qt::StringLiterals;
using assets::test::BarredUnitCase;
using assets::test::kBarredUnit;
using assets::test::ListedTexts;

// Runs each list and each write of the tracking sheets against a database where one unit, BU, is
// barred. The Texts functions flatten the different list results into plain texts, so that one
// check can look through them all. The case table pairs a name with either a reading or a writing
// lambda and leaves the other empty. The fixture seeds U1 and BU alike, and the single
// parameterised test hands each case to the shared check with the barred session and the tables
// concerned.
ListedTexts Texts(const std::optional<InventoryUnitList> &list)
{
    ListedTexts texts;
    if (list)
        for (const InventoryUnitRow &r : list->rows)
            texts << r.code << r.name << r.notes;
    return texts;
}

// Status rows contribute code and name only. As in the overload above, an absent result gives no
// texts, the same as an empty list.
ListedTexts Texts(const std::optional<QList<StatusUnitRow>> &rows)
{
    ListedTexts texts;
    if (rows)
        for (const StatusUnitRow &r : *rows)
            texts << r.code << r.name;
    return texts;
}

// The table is built on the first call and kept for the run. A new sheet that lists or writes
// inventory units needs an entry here to be covered.
const std::vector<BarredUnitCase> &trackingCases()
{
    static const std::vector<BarredUnitCase> cases{
        {"清查对比未报单位",
         [](const db::Database &db, const Session &s, const UnitScope &scope) {
             // D1 is the parent of both units in hzfmbqc, so going down from it meets BU's row as
             // well as U1's.
             return Texts(UnitsNotReportedBelow(db, s, scope, u"D1"_s, u"2008"_s, u"第一季度"_s));
         },
         {}},
        {"下  级",
         [](const db::Database &db, const Session &s, const UnitScope &scope) {
             return Texts(InventoryDown(db, s, scope, u"D1"_s, u"2008"_s, u"第一季度"_s));
         },
         {}},
        {"查  询",
         [](const db::Database &db, const Session &s, const UnitScope &scope) {
             // 中学 occurs in both 第一中学 and 禁区中学, so the name alone does not keep BU out.
             return Texts(InventoryByName(db, s, scope, u"中学"_s, u"2008"_s, u"第一季度"_s));
         },
         {}},
        {"全部清查单位(下级)",
         [](const db::Database &db, const Session &, const UnitScope &scope) {
             return Texts(StatusDown(db, scope, u"D1"_s, u"2008"_s, u"第一季度"_s, {}));
         },
         {}},
        {"全部清查单位(查询)",
         [](const db::Database &db, const Session &, const UnitScope &scope) {
             return Texts(StatusByName(db, scope, u"中学"_s, u"2008"_s, u"第一季度"_s));
         },
         {}},
        {"单位明细信息表",
         [](const db::Database &db, const Session &, const UnitScope &scope) {
             ListedTexts texts;
             const std::optional<QList<DepartmentUnit>> units = DepartmentUnitsBehind(db, scope, u"D1"_s, u"ywb1"_s);
             for (const DepartmentUnit &u : units.value_or(QList<DepartmentUnit>()))
                 texts << u.name;
             return texts;
         },
         {}},
        {"未报单位情况编辑", {},
         [](const db::Database &db, const Session &, const UnitScope &scope) { SaveSharedNote(db, scope, kBarredUnit, u"x"_s); }},
        {"用户标志", {},
         [](const db::Database &db, const Session &, const UnitScope &scope) {
             SetInventoryUserFlag(db, scope, kBarredUnit, u"否"_s);
         }},
        {"保  存", {},
         [](const db::Database &db, const Session &s, const UnitScope &scope) {
             // BU's row is saved in the same call as one for U1, so a barred row is tried among
             // permitted ones. The last two texts of each row equal the name and note that SetUp
             // stores.
             SaveInventoryList(db, s, scope,
                               {{kBarredUnit, u"改名"_s, u"注"_s, u"禁区中学"_s, u"禁区中学备注"_s},
                                {u"U1"_s, u"第一中学"_s, u"注"_s, u"第一中学"_s, u"第一中学备注"_s}});
         }},
        {"修改快报单位树形", {},
         [](const db::Database &db, const Session &, const UnitScope &scope) {
             // BU's kb_hzfmb and kb_gz11zj rows name U1 as their parent, so recoding U1 could
             // reach them through updwdm. The second call tries BU's own code.
             ChangeUnitCode(db, scope, {CodeChangeKind::QuickReportTree, u"U1"_s, u"U7"_s, {}, {}});
             ChangeUnitCode(db, scope, {CodeChangeKind::QuickReportTree, kBarredUnit, u"U8"_s, {}, {}});
         }},
        {"修改清查封面信息", {},
         [](const db::Database &db, const Session &, const UnitScope &scope) {
             // BU is tried from both sides: first as the new code for U1, then as the unit being
             // recoded.
             ChangeUnitCode(db, scope, {CodeChangeKind::InventoryCover, u"U1"_s, kBarredUnit, u"第一中学"_s, u"D1"_s});
             ChangeUnitCode(db, scope, {CodeChangeKind::InventoryCover, kBarredUnit, u"U9"_s, u"甲"_s, u"D1"_s});
         }},
        {"删  除", {},
         [](const db::Database &db, const Session &, const UnitScope &scope) {
             DeleteInventoryUnit(db, scope, kBarredUnit, u"禁区中学"_s);
         }},
        {"整   理", {},
         [](const db::Database &db, const Session &, const UnitScope &scope) { TidyQuickReportFlags(db, scope, u"2008"_s); }},
    };
    return cases;
}

class BarredUnitTracking : public TrackingDb, public ::testing::WithParamInterface<BarredUnitCase> {
protected:
    void SetUp() override
    {
        // The base must come first to provide db(), and the current unit is set before the session
        // is handed to the seeding, which returns the session the test uses.
        TrackingDb::SetUp();
        session.CurUnitCode = u"U1"_s;
        barred = assets::test::SeedBarredUnitWorld(db(), session);
        // Both units get the same rows apart from code and name, so BU differs from its neighbour
        // in these tables by nothing else.
        for (const QString &code : {u"U1"_s, kBarredUnit}) {
            const QString name = code == kBarredUnit ? u"禁区中学"_s : u"第一中学"_s;
            db().execute(u"insert into hzfmbqc (dwdm, a1, updwdm, c, wbtype, usetype, ls1) values (?,?,'D1','9','00000','是','0')"_s,
                         {code, name});
            db().execute(u"insert into hzfmbqc_note (dwdm, userid, memo) values (?,'00001',?)"_s, {code, name + u"备注"_s});
            db().execute(u"insert into kb_hzfmb (a7, dwdm, updwdm, a1) values (?,?,'U1',?)"_s, {code, code, name});
            // These report rows are for 2007 while the list cases ask for 2008, so they do not
            // make either unit a reporting one in the quarter asked about.
            db().execute(u"insert into kb_gz11zj (dwbm, dwname, updwdm, nd, jd) values (?,?,'U1','2007','第一季度')"_s,
                         {code, name});
        }
    }
    void TearDown() override
    {
        // The barred-unit rows are cleared while the base still has its database up.
        assets::test::ClearBarredUnitWorld(db());
        TrackingDb::TearDown();
    }
    Session barred;
};

TEST_P(BarredUnitTracking, NeverReachesTheBarredUnitsRows)
{
    // The four tables named are the ones SetUp fills for BU; a write case that touches another
    // table needs it seeded there and added here.
    assets::test::CheckBarredUnitCase(db(), barred, GetParam(),
                                      {u"hzfmbqc"_s, u"hzfmbqc_note"_s, u"kb_hzfmb"_s, u"kb_gz11zj"_s});
}

INSTANTIATE_TEST_SUITE_P(Tracking, BarredUnitTracking, ::testing::ValuesIn(trackingCases()));

}  // namespace
}  // namespace quorin::workbench::test
