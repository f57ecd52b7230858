// The copy into the past-years database: the unit's rows replace its rows there (of the dated
// groups only those of the date range), the unit is found by its code, its cover row is replaced,
// and a failure leaves the past-years database as it was.
#include <gtest/gtest.h>

#include <memory>

#include "Refusals.h"
#include "TransferDb.h"
#include "core/db/Schema.h"
#include "transfer/logic/PastYearsCopy.h"

using namespace quorin;
using namespace quorin::transfer;
using quorin::test::RefusalOf;

namespace {

// The past-years side, shared by all tests of the suite. The first SetUp creates it and the
// suite's tear-down releases it, so old() may be called only between the two.
std::unique_ptr<quorin::test::TestDatabase> g_old;

class PastYears : public transfer::test::TransferDb {
protected:
    void SetUp() override
    {
        TransferDb::SetUp();
        if (!g_old)
            g_old = std::make_unique<quorin::test::TestDatabase>(true);
        // Emptied before each test, since the database outlives them. Each table named here has to
        // exist, or its delete fails and the test cannot start.
        for (const QString &t : transferTables() + QStringList{QStringLiteral("fmb")})
            old().execute(QStringLiteral("delete from ") + t);
        // Covers and departments in the working database are replaced by a known set: U0 at the
        // top, with U1 and U2 below it under one name. The tests rely on there being no others.
        for (const char *t : {"fmb", "department"})
            db().execute(QStringLiteral("delete from ") + QString::fromLatin1(t));
        db().execute(QStringLiteral("insert into department (name) values ('主管局')"));
        cover(db(), QStringLiteral("U0"), QString(), QStringLiteral("主管局"));
        cover(db(), QStringLiteral("U1"), QStringLiteral("U0"), QStringLiteral("第一中学"));
        cover(db(), QStringLiteral("U2"), QStringLiteral("U0"), QStringLiteral("第一中学"));   // a namesake
    }
    static void TearDownTestSuite() { g_old.reset(); }
    static const db::Database &old() { return g_old->db(); }
    static void cover(const db::Database &d, const QString &code, const QString &upper, const QString &name)
    {
        insert(d, QStringLiteral("fmb"), {{QStringLiteral("dwdm"), code}, {QStringLiteral("updwdm"), upper}, {QStringLiteral("a1"), name}});
    }
    static void card(const db::Database &d, const QString &table, const QString &unit, const QString &code, const QString &date)
    {
        // Fills only the three columns the tests look at, so it serves any table that has dwbm,
        // code and optiondate, such as house, apparatus, fitment and books.
        insert(d, table, {{QStringLiteral("dwbm"), unit}, {QStringLiteral("code"), code}, {QStringLiteral("optiondate"), date}});
    }
    static QStringList codes(const db::Database &d, const QString &table, const QString &unit)
    {
        QStringList out;
        // The table name is put into the text because SQL cannot bind one, while the unit is
        // bound. Sorting by code gives the lists a fixed order to compare.
        for (const QVariantMap &r : d.rows(QStringLiteral("select code from %1 where dwbm=? order by code").arg(table), {unit}))
            out << r.value(QStringLiteral("code")).toString();
        return out;
    }
    // An empty unit asks for all units, a code for just that one. The range is the whole of 2005,
    // so the dates on the cards decide which side of it they fall.
    PastYearsRequest request(QList<PastYearsGroup> groups, const QString &unit = {})
    {
        PastYearsRequest r;
        r.groups = groups;
        r.allUnits = unit.isEmpty();
        r.unitCode = unit;
        r.startDate = QStringLiteral("2005-01-01");
        r.endDate = QStringLiteral("2005-12-31");
        return r;
    }
    // Builds the scope anew on each call, so a change to session.BarredUnits takes effect at the
    // next copy.
    int copy(const PastYearsRequest &r) { return CopyIntoPastYears(db(), old(), session.unitScopeOfVisibleUnits(), r); }
};

TEST_F(PastYears, TheUnitsDatedRowsOfTheRangeReplaceItsRowsOfThatRange)
{
    // Of the three source rows only H-new is both U1's and dated in 2005: H-later falls in 2006
    // and H-other belongs to U2.
    card(db(), QStringLiteral("house"), QStringLiteral("U1"), QStringLiteral("H-new"), QStringLiteral("2005-03-01"));
    card(db(), QStringLiteral("house"), QStringLiteral("U1"), QStringLiteral("H-later"), QStringLiteral("2006-01-02"));
    card(db(), QStringLiteral("house"), QStringLiteral("U2"), QStringLiteral("H-other"), QStringLiteral("2005-03-01"));
    // Of the target's rows only H-stale may go, being U1's and in the range. H-2004 lies before
    // it, and H-kept is in it but belongs to the namesake.
    card(old(), QStringLiteral("house"), QStringLiteral("U1"), QStringLiteral("H-stale"), QStringLiteral("2005-06-01"));
    card(old(), QStringLiteral("house"), QStringLiteral("U1"), QStringLiteral("H-2004"), QStringLiteral("2004-06-01"));
    card(old(), QStringLiteral("house"), QStringLiteral("U2"), QStringLiteral("H-kept"), QStringLiteral("2005-06-01"));

    EXPECT_EQ(copy(request({PastYearsGroup::Buildings}, QStringLiteral("U1"))), 1);
    // the range's rows replaced, the unit's rows outside it kept, the namesake untouched
    EXPECT_EQ(codes(old(), QStringLiteral("house"), QStringLiteral("U1")), (QStringList{QStringLiteral("H-2004"), QStringLiteral("H-new")}));
    EXPECT_EQ(codes(old(), QStringLiteral("house"), QStringLiteral("U2")), QStringList{QStringLiteral("H-kept")});
}

TEST_F(PastYears, UndatedGroupsAreCopiedWholeAndRunningTwiceLeavesOneCopy)
{
    // Both dates lie outside the 2005 range of the request, yet both rows must arrive, which shows
    // that the range does not apply to this group.
    card(db(), QStringLiteral("apparatus"), QStringLiteral("U1"), QStringLiteral("A1"), QStringLiteral("1999-01-01"));
    card(db(), QStringLiteral("apparatus"), QStringLiteral("U1"), QStringLiteral("A2"), QStringLiteral("2010-01-01"));
    card(old(), QStringLiteral("apparatus"), QStringLiteral("U1"), QStringLiteral("A-old"), QStringLiteral("2005-01-01"));
    // The second run has to delete what the first one copied; otherwise A1 and A2 would each be
    // listed twice.
    for (int run = 0; run < 2; ++run)
        copy(request({PastYearsGroup::Equipment, PastYearsGroup::Other}, QStringLiteral("U1")));
    EXPECT_EQ(codes(old(), QStringLiteral("apparatus"), QStringLiteral("U1")), (QStringList{QStringLiteral("A1"), QStringLiteral("A2")}));
    // the cover row is the unit's, once
    EXPECT_EQ(old().scalar(QStringLiteral("select count(*) from fmb where dwdm='U1' and a1='第一中学'")).toInt(), 1);
    // Counted without a condition, so the cover of U2, which has the same name, would show here if
    // covers were matched by name.
    EXPECT_EQ(old().scalar(QStringLiteral("select count(*) from fmb")).toInt(), 1);
}

TEST_F(PastYears, EveryUnitWithTheUnitsTickedAndOnlyTheTickedGroups)
{
    card(db(), QStringLiteral("fitment"), QStringLiteral("U1"), QStringLiteral("F1"), QStringLiteral("2005-01-01"));
    card(db(), QStringLiteral("fitment"), QStringLiteral("U2"), QStringLiteral("F2"), QStringLiteral("2005-01-01"));
    // U3 has no cover and no rows in the working database, and this row is dated outside the
    // range. It must go all the same: with all units ticked, the group's old rows are replaced as
    // a whole.
    card(old(), QStringLiteral("fitment"), QStringLiteral("U3"), QStringLiteral("F3"), QStringLiteral("2004-01-01"));
    card(old(), QStringLiteral("books"), QStringLiteral("U1"), QStringLiteral("B-old"), QStringLiteral("2005-01-01"));
    copy(request({PastYearsGroup::Furniture}));
    EXPECT_EQ(codes(old(), QStringLiteral("fitment"), QStringLiteral("U1")), QStringList{QStringLiteral("F1")});
    EXPECT_EQ(codes(old(), QStringLiteral("fitment"), QStringLiteral("U2")), QStringList{QStringLiteral("F2")});
    EXPECT_TRUE(codes(old(), QStringLiteral("fitment"), QStringLiteral("U3")).isEmpty());
    // Books was not ticked, so its old row stays although U1 was among the units copied.
    EXPECT_EQ(codes(old(), QStringLiteral("books"), QStringLiteral("U1")), QStringList{QStringLiteral("B-old")});
    // No group ticked is not refused; the copy does nothing and returns 0.
    EXPECT_EQ(copy(request({})), 0);
}

TEST_F(PastYears, RefusalsAndFailuresLeaveThePastYearsAsTheyWere)
{
    // The row that must outlast every refusal and the failure below; it is checked at the end.
    card(old(), QStringLiteral("apparatus"), QStringLiteral("U1"), QStringLiteral("A-old"), QStringLiteral("2005-01-01"));
    PastYearsRequest noUnit = request({PastYearsGroup::Equipment});
    // request() without a unit ticks all units. Clearing that leaves neither all units nor a code,
    // the state the refusal is for.
    noUnit.allUnits = false;
    EXPECT_EQ(RefusalOf([&] { copy(noUnit); }).message(), QStringLiteral("请指定单位！"));
    PastYearsRequest badDate = request({PastYearsGroup::Equipment}, QStringLiteral("U1"));
    // Well formed, but no such day exists, so a check of the pattern alone would let it through.
    // The refusal names the field, which is what is compared.
    badDate.endDate = QStringLiteral("2005-02-30");
    EXPECT_EQ(RefusalOf([&] { copy(badDate); }).field(), QStringLiteral("enddate"));
    session.BarredUnits = {QStringLiteral("U1")};
    EXPECT_EQ(RefusalOf([&] { copy(request({PastYearsGroup::Equipment}, QStringLiteral("U1"))); }).message(), UnitScope::outOfScopeText());
    // Lifted again so that the next copy gets past the scope check and fails at the dropped table.
    session.BarredUnits.clear();

    // the past-years database lacks a table of the second group: the first group's delete is undone
    old().execute(QStringLiteral("drop table fitlose"));
    // A database error is expected here, not a refusal. Equipment has to be done before Furniture
    // for the undoing to be tested, as fitlose is met only in the second group.
    EXPECT_THROW(copy(request({PastYearsGroup::Equipment, PastYearsGroup::Furniture}, QStringLiteral("U1"))), db::DbError);
    EXPECT_EQ(codes(old(), QStringLiteral("apparatus"), QStringLiteral("U1")), QStringList{QStringLiteral("A-old")});
    // Puts the dropped table back, because later tests share this database and their SetUp empties
    // its tables.
    db::SchemaRegistry::instance().ensureSchema(old());
}

TEST_F(PastYears, TheUnitsOfferedAreThoseBelowTheOwnUnit)
{
    const QList<PastYearsUnit> units = PastYearsUnits(db(), session.unitScopeOfVisibleUnits());
    // SetUp wrote three covers. U0 is the own unit and is not offered, which leaves U1 and U2.
    // Asserted, as the lines below index into the list.
    ASSERT_EQ(units.size(), 2);
    EXPECT_EQ(units.at(0).code, QStringLiteral("U1"));
    // The namesakes are both offered under the same name, so only the code tells them apart.
    EXPECT_EQ(units.at(1).name, QStringLiteral("第一中学"));
}

// The busy line before each table copied is in the words its register gives the copy.
TEST_F(PastYears, EachTableIsAnnouncedInItsRegistersWords)
{
    QStringList shown;
    // Three groups give seven lines: three for Equipment, two for Furniture and two for Books. The
    // test adds no rows to these tables, so the lines do not depend on there being something to
    // copy.
    PastYearsRequest r = request({PastYearsGroup::Equipment, PastYearsGroup::Furniture, PastYearsGroup::Books},
                                 QStringLiteral("U1"));
    // The list is captured by reference and declared before the request, so it outlives the
    // function stored there.
    r.progress = [&shown](const QString &line) { shown << line; };
    copy(r);
    // The comparison covers order and exact text, including the space at the start of each line,
    // so reordering the tables within a group breaks it too.
    EXPECT_EQ(shown, (QStringList{QStringLiteral(" 正在导入仪器设备数据,请稍候..."), QStringLiteral(" 正在导入仪器设备附件数据表,请稍候..."),
                                  QStringLiteral(" 正在导入仪器设备报损数据表,请稍候..."), QStringLiteral(" 正在导入家具设备表,请稍候..."),
                                  QStringLiteral(" 正在导入家具设备报损表,请稍候..."), QStringLiteral(" 正在导入图书资料表,请稍候..."),
                                  QStringLiteral(" 正在导入图书资料表报损表,请稍候...")}));
}

}  // namespace
