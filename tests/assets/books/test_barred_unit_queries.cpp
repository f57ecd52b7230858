// The book queries, the property account and the acceptance cards in the barred-unit table: U1's
// and BU's cards side by side, and no path lists or prints BU's, even when the operator's unit
// choice names BU.

#include <gtest/gtest.h>

#include "BarredUnit.h"
#include "BooksDb.h"
#include "assets/books/logic/BookAcceptance.h"
#include "assets/books/logic/BookAccount.h"
#include "assets/books/logic/BookQueries.h"
#include "core/data/Units.h"

namespace quorin::books::test {

using namespace Qt::StringLiterals;
using assets::test::BarredUnitCase;
using assets::test::kBarredUnit;
using assets::test::TextsOf;
using db::Database;

namespace {

// The operator's choice names both units, as a stale lsh row could.
ScratchRun chooseBoth(const Database &db, const Session &session)
{
    ScratchRun chosen;
    SaveCheckedUnits(db, session, {u"U1"_s, kBarredUnit}, chosen);
    return chosen;
}

// Every live card, by a condition both units' cards meet.
assets::QueryConditions everyBook(const Database &db)
{
    assets::QueryConditions conditions(BookConditionRules());
    for (const assets::QueryField &f : assets::QueryFieldsOf(db, kBookFieldsTable))
        if (f.fieldName == QLatin1String("num"))
            conditions.add(f, u">"_s, u"0"_s, assets::Relation::And);
    return conditions;
}

const std::vector<BarredUnitCase> &bookQueryCases()
{
    static const std::vector<BarredUnitCase> cases{
        {"图书资料综合查询", [](const Database &db, const Session &session, const UnitScope &s) {
             IntegratedCriteria criteria;
             criteria.chosen = chooseBoth(db, session);
             return TextsOf(db, IntegratedList(session, s, criteria));
         }},
        {"图书资料综合查询(点选禁区单位)", [](const Database &db, const Session &, const UnitScope &s) {
             return TextsOf(db, UnitBooksList(s, kBarredUnit));
         }, {}, false},
        {"图书资料组合查询", [](const Database &db, const Session &, const UnitScope &s) {
             return TextsOf(db, CombinedBooks(s, everyBook(db)));
         }},
        {"图书资料财产账", [](const Database &db, const Session &session, const UnitScope &s) {
             ScratchRun run;
             RunBookAccount(db, session, s, {}, run);
             return TextsOf(db, RunRowsList(run, AccountFields()));
         }},
        {"图书验收清单和卡片", [](const Database &db, const Session &, const UnitScope &s) {
             return TextsOf(db, BookAcceptanceCards(s, {true, {}, {}, u"0"_s, u"ZZZ"_s}));
         }},
    };
    return cases;
}

}  // namespace

class BarredUnitOfBookQueries : public BooksDb, public ::testing::WithParamInterface<BarredUnitCase> {
protected:
    void SetUp() override
    {
        BooksDb::SetUp();
        session = assets::test::SeedBarredUnitWorld(db(), session);
        storeBook(u"A0001"_s, u"U1"_s, {{"name", u"甲书"_s}});
        storeBook(u"BAR0001"_s, kBarredUnit, {{"name", u"禁区书"_s}, {"dwname", u"禁区"_s}});
    }
    void TearDown() override { assets::test::ClearBarredUnitWorld(db()); }
};

TEST_P(BarredUnitOfBookQueries, NoPathListsOrPrintsTheBarredUnitsCards)
{
    assets::test::CheckBarredUnitCase(db(), session, GetParam(), {u"books"_s});
}

INSTANTIATE_TEST_SUITE_P(BookQueries, BarredUnitOfBookQueries, ::testing::ValuesIn(bookQueryCases()));

}  // namespace quorin::books::test
