// Sums of chosen columns per value of a column and per unit, through the connection's temporary
// table: a unit listed in two years counts its rows once, another year's rows and units outside
// the chosen subtree stay out, at most five columns are summed, and names outside the schema are
// refused before they reach SQL.
#include <gtest/gtest.h>

#include "AnnualWorkbenchDb.h"
#include "annualworkbench/logic/GroupedSums.h"
#include "core/data/Refusal.h"
#include "core/db/Schema.h"

using namespace quorin;
using namespace quorin::annualworkbench;
using namespace Qt::StringLiterals;

namespace {

// The fixture builds a small table of its own and a unit list of three units, and request
// describes a sum over them that the tests then vary. SumPerGroup joins the two and returns field
// names, titles and rows in matching column order, four describing columns first and the sums
// after them. The expected sums are small enough to add up from the seeded rows. Besides the sums,
// the tests check the five-column limit, the refusals and the extra conditions on rows or units.
const QString kGroupedSumsTable = u"grouped_sums_rows"_s;

class GroupedSumsTest : public quorin::annualworkbench::test::AnnualWorkbenchDb {
protected:
    void SetUp() override
    {
        AnnualWorkbenchDb::SetUp();
        auto &schema = db::SchemaRegistry::instance();
        // The registry is a shared instance that outlives one test, so the table is registered the
        // first time and found from then on.
        if (!schema.find(kGroupedSumsTable))
            schema.table(kGroupedSumsTable, u"id:id, comid:v50, xx_1:v50, sbnd:v10, qsxz:v50, a:f, b:f, c:f, d:f, e:f, f:f, g:i"_s,
                         u"test"_s);
        // Dropped and created again for each test, from the registered definition, so the columns
        // in the database agree with the schema that names are checked against.
        db().execRaw(u"drop table if exists "_s + kGroupedSumsTable);
        db().execRaw(schema.createStatement(*schema.find(kGroupedSumsTable), db().dialect()));
        db().execute(u"delete from hzfmb_nb"_s);
        // U1 is listed for 2015 and 2014. A plain join on the unit code would count its rows twice
        // and turn 12.75 into 25.5.
        const QList<QVariantList> units = {{u"U1"_s, u"第一中学"_s, u"001"_s, u"2015"_s},
                                           {u"U1"_s, u"第一中学"_s, u"001"_s, u"2014"_s},
                                           {u"U2"_s, u"第二中学"_s, u"001001"_s, u"2015"_s},
                                           {u"U3"_s, u"第三中学"_s, u"002"_s, u"2015"_s}};
        for (const QVariantList &u : units)
            db().execute(u"insert into hzfmb_nb (dwdm, a1, xx_1, nd, tblx) values (?, ?, ?, ?, '填报单位')"_s, u);
        // Values are unit, level code, year, group, a, b and g. For U1 in 2015 the first group
        // gives 10.5 + 2.25 = 12.75 in a and 7 + 3 = 10 in g; the 99.0 of 2014 would stand out at
        // once if it were added.
        const QList<QVariantList> rows = {
            {u"U1"_s, u"001"_s, u"2015"_s, u"国有"_s, 10.5, 1.0, 7},  {u"U1"_s, u"001"_s, u"2015"_s, u"国有"_s, 2.25, 1.0, 3},
            {u"U1"_s, u"001"_s, u"2015"_s, u"集体"_s, 4.0, 2.0, 1},   {u"U1"_s, u"001"_s, u"2014"_s, u"国有"_s, 99.0, 9.0, 9},
            {u"U2"_s, u"001001"_s, u"2015"_s, u"国有"_s, 8.0, 0.5, 2}, {u"U3"_s, u"002"_s, u"2015"_s, u"国有"_s, 1.0, 1.0, 1},
        };
        for (const QVariantList &r : rows)
            db().execute(u"insert into "_s + kGroupedSumsTable + u" (comid, xx_1, sbnd, qsxz, a, b, g) values (?, ?, ?, ?, ?, ?, ?)"_s, r);
    }
    // A valid request for 2015 that tests change in one place at a time, so a refusal can be
    // traced to that change.
    GroupedSumsRequest request(const QString &level) const
    {
        GroupedSumsRequest r;
        r.table = kGroupedSumsTable;
        r.groupField = u"qsxz"_s;
        r.groupTitle = u"权属性质"_s;
        // One decimal and one integer column, each with the title it is shown under.
        r.columns = {{u"a"_s, u"面积"_s}, {u"g"_s, u"宗数"_s}};
        r.yearField = u"sbnd"_s;
        r.year = u"2015"_s;
        r.levelCode = level;
        return r;
    }
};

TEST_F(GroupedSumsTest, SumsEachUnitsRowsOfTheYearPerGroupWithinTheChosenSubtree)
{
    struct Case {
        QString level;
        QList<QVariantList> expected;   // dwdm, dwmc, gzm, grp, sum of a, sum of g
    };
    // Level codes select by prefix: "001" takes in 001 and 001001 but not 002, while "000" stands
    // for all units. A code that no unit has gives an empty result, not a refusal. Rows are
    // compared by position, so their order by unit and group is checked too.
    const QList<Case> cases = {
        {u"000"_s,
         {{u"U1"_s, u"第一中学"_s, u"001"_s, u"国有"_s, 12.75, 10},
          {u"U1"_s, u"第一中学"_s, u"001"_s, u"集体"_s, 4.0, 1},
          {u"U2"_s, u"第二中学"_s, u"001001"_s, u"国有"_s, 8.0, 2},
          {u"U3"_s, u"第三中学"_s, u"002"_s, u"国有"_s, 1.0, 1}}},
        {u"001"_s,
         {{u"U1"_s, u"第一中学"_s, u"001"_s, u"国有"_s, 12.75, 10},
          {u"U1"_s, u"第一中学"_s, u"001"_s, u"集体"_s, 4.0, 1},
          {u"U2"_s, u"第二中学"_s, u"001001"_s, u"国有"_s, 8.0, 2}}},
        {u"001001"_s, {{u"U2"_s, u"第二中学"_s, u"001001"_s, u"国有"_s, 8.0, 2}}},
        {u"009"_s, {}},
    };
    for (const Case &c : cases) {
        const GroupedSums sums = SumPerGroup(db(), session.unitScopeOfVisibleUnits(), request(c.level));
        // Sums are named s1, s2 by position, whatever column they come from.
        EXPECT_EQ(sums.fields, (QStringList{u"dwdm"_s, u"dwmc"_s, u"gzm"_s, u"grp"_s, u"s1"_s, u"s2"_s}));
        EXPECT_EQ(sums.titles, (QStringList{u"单位代码"_s, u"单位名称"_s, u"国资码"_s, u"权属性质"_s, u"面积"_s, u"宗数"_s}));
        // Fatal, because the loop below indexes the expected rows by the same number.
        ASSERT_EQ(sums.rows.size(), c.expected.size()) << c.level.toStdString();
        for (int r = 0; r < sums.rows.size(); ++r)
            for (int col = 0; col < 6; ++col) {
                const QVariant got = sums.rows[r][col];
                const QVariant want = c.expected[r][col];
                // Columns 4 and 5 are the sums and are compared as numbers; the rest as text.
                if (col >= 4)
                    EXPECT_DOUBLE_EQ(got.toDouble(), want.toDouble()) << c.level.toStdString() << " " << r;
                else
                    EXPECT_EQ(got.toString(), want.toString()) << c.level.toStdString() << " " << r;
            }
    }
}

TEST_F(GroupedSumsTest, TakesTheFirstFiveColumnsAndRefusesWhatItCannotSum)
{
    // Narrowed to level 001001, where U2 alone has a row, so one result row is expected.
    GroupedSumsRequest seven = request(u"001001"_s);
    seven.columns.clear();
    for (const char *f : {"a", "b", "c", "d", "e", "f", "g"})
        seven.columns << SummedColumn{QString::fromLatin1(f), QString::fromLatin1(f).toUpper()};
    const GroupedSums sums = SumPerGroup(db(), session.unitScopeOfVisibleUnits(), seven);
    // Skips the four describing titles; F and G are dropped without a refusal.
    EXPECT_EQ(sums.titles.mid(4), (QStringList{u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s}));
    ASSERT_EQ(sums.rows.size(), 1);
    // Index 5 is the second sum, column b, which is 0.5 for U2.
    EXPECT_DOUBLE_EQ(sums.rows[0][5].toDouble(), 0.5);

    // A request with no table or no columns ends in a Refusal, unlike the unknown names further
    // down, which raise a DbError.
    GroupedSumsRequest noTable = request(u"000"_s);
    noTable.table.clear();
    EXPECT_THROW(SumPerGroup(db(), session.unitScopeOfVisibleUnits(), noTable), Refusal);
    GroupedSumsRequest noColumn = request(u"000"_s);
    noColumn.columns.clear();
    EXPECT_THROW(SumPerGroup(db(), session.unitScopeOfVisibleUnits(), noColumn), Refusal);
    // One name carries a statement of its own, the other is merely unknown; both are turned away
    // in the same manner.
    for (const QString &bad : {u"qsxz; drop table hzfmb_nb"_s, u"nosuch"_s}) {
        GroupedSumsRequest named = request(u"000"_s);
        named.groupField = bad;
        EXPECT_THROW(SumPerGroup(db(), session.unitScopeOfVisibleUnits(), named), db::DbError);
        // Starts again from a valid request, so that the summed column is the one bad name this
        // time.
        named = request(u"000"_s);
        named.columns = {{bad, u"x"_s}};
        EXPECT_THROW(SumPerGroup(db(), session.unitScopeOfVisibleUnits(), named), db::DbError);
    }
    // a second run on the same connection replaces the first one's temporary table
    EXPECT_EQ(SumPerGroup(db(), session.unitScopeOfVisibleUnits(), request(u"000"_s)).rows.size(), 4);
    EXPECT_EQ(SumPerGroup(db(), session.unitScopeOfVisibleUnits(), request(u"000"_s)).rows.size(), 4);
}

// A list of one kind of the table (the leases among the table's rows, units of one kind) sums the
// rows it shows, not the whole table's.
TEST_F(GroupedSumsTest, SumsOnlyTheRowsAndUnitsOfTheListsOwnConditions)
{
    // Marks U2 as the unit of the kind chosen by the second half of the test.
    db().execute(u"update hzfmb_nb set xx_9=? where dwdm=?"_s, {u"2"_s, u"U2"_s});
    GroupedSumsRequest ofKind = request(u"000"_s);
    // The fragment begins with " and" because it is added to an existing condition. The alias b
    // stands for the summed table, and r, used further down, for the unit list. Values are bound,
    // not written into the text.
    ofKind.rowCondition = SqlCondition{u" and b.qsxz=?"_s, {u"集体"_s}};
    GroupedSums sums = SumPerGroup(db(), session.unitScopeOfVisibleUnits(), ofKind);
    // Of the five rows of 2015 one is in this group: U1's, with 4.0 in a.
    ASSERT_EQ(sums.rows.size(), 1);
    EXPECT_EQ(sums.rows[0][3].toString(), u"集体"_s);
    EXPECT_DOUBLE_EQ(sums.rows[0][4].toDouble(), 4.0);

    GroupedSumsRequest ofUnits = request(u"000"_s);
    ofUnits.unitCondition = SqlCondition{u" and r.xx_9=?"_s, {u"2"_s}};
    sums = SumPerGroup(db(), session.unitScopeOfVisibleUnits(), ofUnits);
    // The row condition is unset here, so U2 appears with its full 8.0.
    ASSERT_EQ(sums.rows.size(), 1);
    EXPECT_EQ(sums.rows[0][0].toString(), u"U2"_s);
    EXPECT_DOUBLE_EQ(sums.rows[0][4].toDouble(), 8.0);
}

}  // namespace
