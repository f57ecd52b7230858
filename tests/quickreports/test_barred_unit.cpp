// The quick reports' statistics and viewers in the barred-unit table: the management information
// statistics count no card of BU and its viewer shows no table of BU; the class-table viewers list
// and sum no row of BU; the change table places none.

#include <gtest/gtest.h>

#include "BarredUnit.h"
#include "QuickReportsDb.h"
#include "core/data/Session.h"
#include "quickreports/logic/ClassTableViewers.h"
#include "quickreports/logic/ManagementStatistics.h"

namespace quorin::quickreports::test {

using assets::test::BarredUnitCase;
using assets::test::kBarredUnit;
using assets::test::ListedTexts;
using assets::test::TextsOf;
using db::Database;

namespace {

using namespace Qt::StringLiterals;

// BU's figures hold this much (in 万元 where the table counts in 万元), so a cell holding it names BU.
constexpr double kBarredValue = 7777;

// A cell of 7777 or more becomes 禁区, the word BU's seeded names carry, so a leaked figure shows up
// as text. The comparison is >= because a sum hides the bare figure: U1's 100 with BU's 7777 gives
// 7877, which is still marked. A cell that is no number reads as 0 and passes unchanged.
ListedTexts Figures(const QStringList &cells)
{
    ListedTexts texts;
    for (const QString &cell : cells)
        texts << (cell.toDouble() >= kBarredValue ? u"禁区"_s : cell);
    return texts;
}

// The list is built once, on the first call, and needs no database: each lambda is handed its
// database, session and scope when its test runs.
const std::vector<BarredUnitCase> &cases()
{
    static const std::vector<BarredUnitCase> list{
        {u"国有资产管理信息统计表"_s,
         [](const Database &db, const Session &session, const UnitScope &scope) {
             // ComputeManagementCells fills the list it is handed, so that list starts from the
             // cleared cells.
             QStringList cells = ClearedManagementCells();
             ComputeManagementCells(db, session, scope, u"2020-01-01"_s, u"2020-12-31"_s, cells);
             return Figures(cells);
         }},
        {u"国有资产管理信息统计表查看"_s,
         [](const Database &db, const Session &, const UnitScope &scope) {
             // BU is asked for by name; if no saved table comes back, the case yields an empty
             // list of texts.
             const std::optional<QStringList> cells = SavedManagementCells(db, scope, kBarredUnit, u"2020-12-31"_s);
             return cells ? Figures(*cells) : ListedTexts{};
         },
         {}, false},
        {u"十一类统计表查看"_s,
         [](const Database &db, const Session &, const UnitScope &scope) {
             const ClassTableViewer &v = ClassTableViewerOf(u"hz11tj"_s);
             // Both ways to BU are tried: ticked beside U1 in the sums, then alone as the unit
             // whose rows are shown.
             ListedTexts texts = TextsOf(db, ClassTableSums(v, scope, {u"U1"_s, kBarredUnit}, u"2020-12-31"_s));
             texts << TextsOf(db, ClassTableUnitRows(v, scope, kBarredUnit, u"2020-12-31"_s));
             return texts;
         }},
        {u"十一类变动情况表查看"_s,
         [](const Database &db, const Session &, const UnitScope &scope) {
             ListedTexts texts;
             // The grid is flattened cell by cell, so BU's startnum of 7777 would come out as 禁区.
             for (const QStringList &row : ChangeTableGrid(db, scope, kBarredUnit))
                 texts << Figures(row);
             return texts;
         },
         {}, false},
    };
    return list;
}

}  // namespace


class BarredUnitOfQuickReports : public QuickReportsDb, public ::testing::WithParamInterface<BarredUnitCase> {
protected:
    void SetUp() override
    {
        QuickReportsDb::SetUp();
        seedDisposalWorld(db());
        // The session handed back replaces the one set up before, and the test body runs with it.
        session = assets::test::SeedBarredUnitWorld(db(), session);
        // Emptied so that these tables hold just the one row each of U1 and BU inserted below.
        for (const char *table : {"gz11tj", "gzbdb", "gyzcgl"})
            db().execute(u"delete from "_s + QString::fromLatin1(table));
        for (const QString &unit : {u"U1"_s, kBarredUnit}) {
            const bool barred = unit == kBarredUnit;
            const double value = barred ? kBarredValue : 100;
            // The card's price is in 元: BU's 7777 is stored as 77770000, which a table counting in
            // 万元 would show as 7777 again, just enough for Figures to mark it. U1's 1000000 stays
            // at 100.
            assets::test::InsertRow(db(), u"apparatus"_s,
                                    {{"fixtureno", barred ? "BAR01" : "A01"}, {"dwbm", unit}, {"class6", "03"},
                                     {"name", barred ? "禁区设备" : "设备"}, {"num", 1},
                                     {"price", value * 10000}, {"optiondate", "2019-01-01"}, {"sign", "0"}});
            assets::test::InsertRow(db(), u"gz11tj"_s, {{"dwbm", unit}, {"nd", "2020-12-31"}, {"classify", "01"},
                                                        {"name", barred ? "禁区类" : "土地"}, {"total", value}});
            assets::test::InsertRow(db(), u"gzbdb"_s, {{"dwbm", unit}, {"code", "01"}, {"name", barred ? "禁区" : "土地"},
                                                       {"startnum", value}, {"xh", 1}});
            assets::test::InsertRow(db(), u"gyzcgl"_s, {{"dwbm", unit}, {"nd", "2020-12-31"}, {"e1", value}});
        }
    }
    void TearDown() override { assets::test::ClearBarredUnitWorld(db()); }
};

TEST_P(BarredUnitOfQuickReports, NoStatisticOrViewerShowsTheBarredUnit)
{
    assets::test::CheckBarredUnitCase(db(), session, GetParam(), {u"apparatus"_s, u"gz11tj"_s, u"gzbdb"_s, u"gyzcgl"_s});
}

// Each entry of cases() becomes a test of its own with a fresh SetUp, so a new viewer needs only a
// new entry there.
INSTANTIATE_TEST_SUITE_P(QuickReports, BarredUnitOfQuickReports, ::testing::ValuesIn(cases()));

}  // namespace quorin::quickreports::test
