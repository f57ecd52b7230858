// The registration's summary and repair on a two-level world (RegistrationWorld.h): the summary
// unit's row of the year holds its children's sums and its seal; a child of the year without a
// registration, a declared total more than 1 off its balance sheet and a figure that is no number
// each stop the run with nothing written; the repair refills the totals from the sheets.
#include <gtest/gtest.h>

#include "RegistrationSummaryWorld.h"
#include "RightsDb.h"
#include "core/data/Refusal.h"
#include "core/data/RowSeals.h"
#include "rights/logic/RegistrationSummary.h"
#include "rights/logic/RightsTables.h"

namespace quorin::rights::test {

using namespace Qt::StringLiterals;

class RegistrationSummaryTest : public RightsDb {
protected:
    void SetUp() override
    {
        RightsDb::SetUp();
        SeedRegistrationWorld(db());
    }
    static QVariantMap summaryRow() { return db().row(u"select * from n_tassetreg where comid='S' and sbnd='2015'"_s); }
    // The refusal's text of a summary of S (or another unit) for 2015; empty when it ran.
    QString refusalOfSummary(const QVariantMap &unit = RegistrationSummaryUnit()) const
    {
        try {
            SumRegistrationOfChildren(db(), session, unit, u"2015"_s);
        } catch (const Refusal &refusal) {
            return refusal.message();
        }
        return {};
    }
    static void setFigure(const QString &unit, const QString &column, const QVariant &value)
    {
        db().execute(u"update n_tassetreg set %1=? where comid=? and sbnd='2015'"_s.arg(column), {value, unit});
    }
    // The state the refused runs must leave: S's old row, the old parent codes.
    static void expectNothingWritten()
    {
        EXPECT_DOUBLE_EQ(summaryRow().value(u"zctotal0"_s).toDouble(), 1.0);
        EXPECT_EQ(db().scalar(u"select count(*) from n_zcfzb where updwdm='OLD'"_s).toInt(), 4);
    }
};

TEST_F(RegistrationSummaryTest, TheSummaryUnitsRowHoldsItsChildrensSumsOfTheYear)
{
    EXPECT_EQ(SumRegistrationOfChildren(db(), session, RegistrationSummaryUnit(), u"2015"_s), u" 单位汇总完成"_s);

    const QVariantMap row = summaryRow();
    EXPECT_NEAR(row.value(u"zctotal0"_s).toDouble(), 150.4, 1e-9);   // C1's 100 and C2's 50.4; not C1's 2014 row
    EXPECT_DOUBLE_EQ(row.value(u"fztotal0"_s).toDouble(), 40.0);
    EXPECT_DOUBLE_EQ(row.value(u"zctotal1"_s).toDouble(), 90.0);      // C2 verified nothing: it counts 0
    EXPECT_DOUBLE_EQ(row.value(u"gytotal0"_s).toDouble(), 0.0);
    for (const QString &column : RegistrationFigureColumns(2))
        EXPECT_TRUE(db::isNullValue(row.value(column))) << column.toStdString();
    EXPECT_EQ(row.value(u"comname"_s).toString(), u"教育局"_s);
    EXPECT_EQ(row.value(u"updwdm"_s).toString(), u"TOP"_s);
    EXPECT_EQ(row.value(u"bank"_s).toString(), u"工商银行"_s);
    EXPECT_EQ(row.value(u"accounts"_s).toString(), u"6222"_s);
    EXPECT_EQ(row.value(u"zgdate1"_s).toString(), u"无"_s);
    EXPECT_EQ(row.value(u"gzdate1"_s).toString(), u"无"_s);
    EXPECT_TRUE(RowSealHolds(SealedTable::Registration, row, {}, SealMarkers::fromSettings()));
    EXPECT_EQ(count(u"n_tassetreg"_s, u"comid='S'"_s), 1);

    // the children of the year are the run's own, gone with it; the annual rows took the library's
    // parent codes
    EXPECT_EQ(count(u"lsh"_s, u"djh=?"_s, {session.CurUserID}), 0);
    EXPECT_EQ(count(u"n_zcfzb"_s, u"comid='C1' and updwdm='S'"_s), 2);
    EXPECT_EQ(count(u"n_tassetreg"_s, u"comid='O' and updwdm='TOP'"_s), 1);
}

TEST_F(RegistrationSummaryTest, AChildOfTheYearWithoutARegistrationIsListed)
{
    db().execute(u"delete from n_tassetreg where comid='C2' and sbnd='2015'"_s);
    // C9, a child in another year only, is not asked for
    EXPECT_EQ(refusalOfSummary(), u"以下单位产权登记未做，请重新汇总后再上报：\rC2||第二小学"_s);
    expectNothingWritten();
}

// A declared total is compared with the sheet's amount in 10,000 yuan rounded to whole: a
// difference of 1 passes, more is listed. O, beside S, is off by 998 and blocks nothing.
TEST_F(RegistrationSummaryTest, DeclaredTotalsMoreThanOneOffTheBalanceSheetAreListed)
{
    struct Case {
        QString unit, column;
        double value;
        QString listed;   // empty: the summary runs
    } cases[] = {
        {u"C2"_s, u"zctotal0"_s, 51.0, {}},
        {u"C2"_s, u"zctotal0"_s, 48.9, u"\rC2||第二小学"_s},
        {u"C1"_s, u"fztotal0"_s, 41.5, u"\rC1||第一小学"_s},
        {u"C1"_s, u"zctotal0"_s, 12.5, u"\rC1||第一小学"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.unit.toStdString() + " " + c.column.toStdString() + " " + std::to_string(c.value));
        setFigure(c.unit, c.column, c.value);
        const QString refusal = refusalOfSummary();
        if (c.listed.isEmpty()) {
            EXPECT_EQ(refusal, QString());
            EXPECT_NEAR(summaryRow().value(u"zctotal0"_s).toDouble(), 151.0, 1e-9);
            db().execute(u"update n_tassetreg set zctotal0=1 where comid='S' and sbnd='2015'"_s);
            db().execute(u"update n_zcfzb set updwdm='OLD'"_s);
        } else {
            EXPECT_EQ(refusal, u"以下单位产权登记总额与负债表不一致，请重新汇总后再上报："_s + c.listed);
            expectNothingWritten();
        }
        setFigure(c.unit, c.column, c.unit == u"C1"_s ? (c.column == u"zctotal0"_s ? 100.0 : 40.0) : 50.4);
    }
}

// A declared total left empty against a balance-sheet amount does not agree with it: C1's empty
// liabilities against its line 47 stop the summary. C2, with no line 47, is not asked for them.
TEST_F(RegistrationSummaryTest, AnEmptyDeclaredTotalAgainstTheBalanceSheetIsListed)
{
    setFigure(u"C1"_s, u"fztotal0"_s, QVariant(QMetaType(QMetaType::Double)));
    EXPECT_EQ(refusalOfSummary(), u"以下单位产权登记总额与负债表不一致，请重新汇总后再上报：\rC1||第一小学"_s);
    expectNothingWritten();
}

// Only a summary unit is totalled: its kind in the unit list of the year, or in the cover for the
// own unit that the year does not list yet.
TEST_F(RegistrationSummaryTest, OnlyASummaryUnitIsTotalled)
{
    const QString refused = u"该单位是填报单位，不能汇总下级单位的数据！"_s;
    QVariantMap reporting = RegistrationSummaryUnit();
    reporting.insert(u"dwdm"_s, u"C1"_s);
    reporting.insert(u"a7"_s, u"C1"_s);
    EXPECT_EQ(refusalOfSummary(reporting), refused);
    EXPECT_EQ(count(u"n_tassetreg"_s, u"comid='C1' and sbnd='2015'"_s), 1);

    // S not listed in 2015: a summary unit only where it is the own unit, by its cover
    db().execute(u"delete from hzfmb_nb where dwdm='S'"_s);
    db().execute(u"delete from fmb"_s);
    EXPECT_EQ(refusalOfSummary(), refused);
    expectNothingWritten();
    assets::test::InsertRow(db(), u"fmb"_s, RegistrationSummaryUnit());
    EXPECT_EQ(refusalOfSummary(), QString());
    EXPECT_NEAR(summaryRow().value(u"zctotal0"_s).toDouble(), 150.4, 1e-9);
}

TEST_F(RegistrationSummaryTest, AFigureThatIsNoNumberIsRefusedNamingTheUnit)
{
    if (db().engine() != db::Engine::SQLite)
        GTEST_SKIP() << "a float column of PostgreSQL holds numbers only";
    setFigure(u"C2"_s, u"yqnum1"_s, u"十二"_s);
    const QString refusal = refusalOfSummary();
    EXPECT_TRUE(refusal.contains(u"第二小学"_s) && refusal.contains(u"C2"_s) && refusal.contains(u"十二"_s))
        << refusal.toStdString();
    expectNothingWritten();
}

// The repair takes lines 46 and 47 and the fixed-asset table's line 5 of the year, in 10,000 yuan
// rounded to whole (halves away from zero); afterwards the check lets the summary run.
TEST_F(RegistrationSummaryTest, TheRepairRefillsTheDeclaredTotalsFromTheSheetsOfTheYear)
{
    setFigure(u"C1"_s, u"zctotal0"_s, 3.0);
    setFigure(u"C1"_s, u"fztotal0"_s, QVariant(QMetaType(QMetaType::Double)));
    db().execute(u"update n_zcfzb set ends_4=505000 where comid='C2' and arow_1=46"_s);
    setFigure(u"C2"_s, u"zctotal0"_s, 80.0);
    ASSERT_FALSE(refusalOfSummary().isEmpty());

    EXPECT_EQ(RepairRegistrationTotals(db(), session, u"2015"_s), u"数据修复完成！"_s);
    const auto figure = [](const QString &unit, const QString &year, const QString &column) {
        return db().scalar(u"select %1 from n_tassetreg where comid=? and sbnd=?"_s.arg(column), {unit, year}).toDouble();
    };
    EXPECT_DOUBLE_EQ(figure(u"C1"_s, u"2015"_s, u"zctotal0"_s), 100.0);
    EXPECT_DOUBLE_EQ(figure(u"C1"_s, u"2015"_s, u"fztotal0"_s), 40.0);
    EXPECT_DOUBLE_EQ(figure(u"C1"_s, u"2015"_s, u"gytotal0"_s), 60.0);
    EXPECT_DOUBLE_EQ(figure(u"C1"_s, u"2015"_s, u"gdtotal0"_s), 12.0);   // 12.3456
    EXPECT_DOUBLE_EQ(figure(u"C2"_s, u"2015"_s, u"zctotal0"_s), 51.0);   // 50.5
    EXPECT_DOUBLE_EQ(figure(u"C1"_s, u"2014"_s, u"zctotal0"_s), 7.0);    // another year stays
    EXPECT_EQ(refusalOfSummary(), QString());
}

// The state-owned total is assets less liabilities on every row of the year, an empty one counting
// 0; it stays empty only where both are.
TEST_F(RegistrationSummaryTest, TheRepairCountsAnEmptyTotalAsZero)
{
    db().execute(u"update n_tassetreg set zctotal0=null where comid='S'"_s);
    RepairRegistrationTotals(db(), session, u"2015"_s);
    const auto stateOwned = [](const QString &unit) {
        return db().scalar(u"select gytotal0 from n_tassetreg where comid=? and sbnd='2015'"_s, {unit});
    };
    EXPECT_DOUBLE_EQ(stateOwned(u"C1"_s).toDouble(), 60.0);
    EXPECT_DOUBLE_EQ(stateOwned(u"C2"_s).toDouble(), 50.0);   // 50.5 rounded, no liabilities
    EXPECT_TRUE(db::isNullValue(stateOwned(u"S"_s)));
}

}  // namespace quorin::rights::test
