// The operating-use contracts and the outside investments in the barred-unit table: no list shows
// BU's contracts or investments and no change or deletion reaches them.
#include <gtest/gtest.h>

#include "BarredUnitLeases.h"
#include "leases/logic/OperatingContracts.h"
#include "leases/logic/OutsideInvestments.h"

namespace quorin::leases::test {
namespace {

using namespace Qt::StringLiterals;
using assets::test::BarredUnitCase;
using assets::test::kBarredUnit;
using assets::test::TextsOf;

// Puts the contract and investment functions through the barred-unit check, with read cases that
// return the listed texts and write cases that attempt a change or deletion on BU's own row. The
// fixture inserts one contract and one investment each for U1 and BU, and every case goes to
// CheckBarredUnitCase with the barred session and both table names. The write cases fetch their
// target straight from the table by unit, bypassing the scope, so they hold the true id and
// current values even though no list would offer them.
QVariantMap BarredRow(const db::Database &db, const QString &table)
{
    return db.row(u"select * from "_s + table + u" where dwbm=?"_s, {kBarredUnit});
}

// The members are filled by position, so a change in their order would shift these values. The
// required fields are filled and X-1 is not a seeded number, so neither an incomplete form nor a
// taken number should be what stops the change.
OperatingContract ChangedContract()
{
    return {u"1204"_s, u"改名"_s, u"X1"_s, u"X-1"_s, u"2024-01-01"_s, u"2024-01-01"_s, u"2025-01-01"_s, u"甲"_s,
            u"乙"_s, u"1"_s, u"2"_s, u"3"_s, u"文号"_s, {}, u"投资"_s, u"图书"_s};
}

const std::vector<BarredUnitCase> &operatingUseCases()
{
    static const std::vector<BarredUnitCase> cases{
        {u"合同号查询"_s,
         [](const db::Database &db, const Session &, const UnitScope &scope) {
             return TextsOf(OperatingContractRows(db, scope));
         },
         {}},
        {u"效益追踪统计"_s,
         [](const db::Database &db, const Session &, const UnitScope &scope) {
             // No kind and a date far after the seeded 2024-01-01, so neither filter can be what
             // hides BU's contract.
             return TextsOf(OperatingContractStatistics(db, scope, {}, u"2099-12-31"_s));
         },
         {}},
        {u"合同修改"_s, {},
         [](const db::Database &db, const Session &, const UnitScope &scope) {
             // Read just before the change, so the row cannot be refused as stale and the scope is
             // what is tested.
             const QVariantMap row = BarredRow(db, u"fzj"_s);
             ChangeOperatingContract(db, scope, row.value(u"id"_s).toString(), row, ChangedContract());
         }},
        {u"合同删除"_s, {},
         [](const db::Database &db, const Session &, const UnitScope &scope) {
             const QVariantMap row = BarredRow(db, u"fzj"_s);
             DeleteOperatingContract(db, scope, row.value(u"id"_s).toString(), row);
         }},
        {u"对外投资列表"_s,
         [](const db::Database &db, const Session &, const UnitScope &scope) {
             return TextsOf(InvestmentRows(db, scope));
         },
         {}},
        {u"对外投资修改"_s, {},
         [](const db::Database &db, const Session &, const UnitScope &scope) {
             const QVariantMap row = BarredRow(db, u"dwtzqk6"_s);
             ChangeInvestment(db, scope, row.value(u"id"_s).toString(), row, {{u"btzdw"_s, u"改名"_s}});
         }},
        {u"对外投资删除"_s, {},
         [](const db::Database &db, const Session &, const UnitScope &scope) {
             const QVariantMap row = BarredRow(db, u"dwtzqk6"_s);
             DeleteInvestment(db, scope, row.value(u"id"_s).toString(), row);
         }},
    };
    return cases;
}

class BarredUnitOperatingUse : public BarredUnitLeasesDb {
protected:
    void SetUp() override
    {
        BarredUnitLeasesDb::SetUp();
        // U1 gets the same kinds of rows, so the lists have something of their own to show next to
        // what must stay out.
        for (const QString &code : {u"U1"_s, kBarredUnit}) {
            const bool isBarred = code == kBarredUnit;
            const QString number = isBarred ? u"BAR-1"_s : u"HT-1"_s;
            const QString name = isBarred ? u"禁区丛书"_s : u"丛书"_s;
            // Written with plain SQL and not through the add functions, so BU's rows exist
            // whatever a scope permits. The number serves as both code and hdh.
            db().execute(u"insert into fzj (dwbm, classify, name, code, hdh, optiondate, state, yl1) "
                         "values (?, '1204', ?, ?, ?, '2024-01-01', '出租', '图书')"_s,
                         {code, name, number, number});
            db().execute(u"insert into dwtzqk6 (dwbm, btzdw, zms) values (?, ?, 100)"_s,
                         {code, isBarred ? u"禁区公司BAR"_s : u"公司"_s});
        }
    }
};

TEST_P(BarredUnitOperatingUse, NeverReachesTheBarredUnitsRows)
{
    assets::test::CheckBarredUnitCase(db(), barred, GetParam(), {u"fzj"_s, u"dwtzqk6"_s});
}

INSTANTIATE_TEST_SUITE_P(OperatingUse, BarredUnitOperatingUse, ::testing::ValuesIn(operatingUseCases()));

}  // namespace
}  // namespace quorin::leases::test
