// The checks before the annual report goes up: the validation's fault lists over a small annual
// unit list, and the checks in front of the upload console, each against a world that passes
// them all and one thing changed; the own unit's row of the report year replaced, its other
// years kept.
#include <gtest/gtest.h>

#include <functional>

#include "FinanceReportsDb.h"
#include "core/data/Refusal.h"
#include "financereports/logic/AnnualChecks.h"

using namespace quorin;
using namespace quorin::financereports;
using namespace Qt::StringLiterals;

namespace {

class AnnualChecks : public financereports::test::FinanceReportsDb {
protected:
    void SetUp() override
    {
        FinanceReportsDb::SetUp();
        for (const char *t : {"fmb", "hzfmb_nb", "n_zcfzb", "n_gdzcb", "n_tassetreg"})
            db().execute(u"delete from "_s + QString::fromLatin1(t));
        // the own unit: the supervising department S
        insert(db(), u"fmb"_s, {{u"dwdm"_s, u"S"_s}, {u"a7"_s, u"S"_s}, {u"a1"_s, u"主管局"_s}, {u"tblx"_s, u"汇总单位"_s},
                                {u"xx_1"_s, u"001"_s}});
    }
    UnitScope visible() const { return session.unitScopeOfVisibleUnits(); }

    void unit(const QString &code, const QString &name, const QString &parent, const QVariant &year,
              const QString &kind = u"填报单位"_s)
    {
        insert(db(), u"hzfmb_nb"_s, {{u"dwdm"_s, code}, {u"a7"_s, code}, {u"a1"_s, name}, {u"updwdm"_s, parent},
                                     {u"nd"_s, year}, {u"tblx"_s, kind}, {u"xx_1"_s, u"001"_s + code}});
    }
    void sheetLine(const QString &unit, const QString &year, int line, double end, const QString &parent = {},
                   const QString &name = {})
    {
        insert(db(), u"n_zcfzb"_s, {{u"comid"_s, unit}, {u"dwname"_s, name}, {u"updwdm"_s, parent}, {u"sb_year"_s, year},
                                    {u"arow_1"_s, line}, {u"ends_4"_s, end}});
    }
    void fixedAssetLine(const QString &unit, const QString &year, int line, double total, const QString &parent = {})
    {
        insert(db(), u"n_gdzcb"_s, {{u"comid"_s, unit}, {u"updwdm"_s, parent}, {u"sb_year"_s, year},
                                    {u"arow_1"_s, line}, {u"total_1"_s, total}});
    }
    void registration(const QString &unit, const QString &year, double assets, double liabilities = 0,
                      const QString &parent = {})
    {
        insert(db(), u"n_tassetreg"_s, {{u"comid"_s, unit}, {u"comname"_s, unit + u"名"_s}, {u"updwdm"_s, parent},
                                        {u"sbnd"_s, year}, {u"zctotal0"_s, assets}, {u"fztotal0"_s, liabilities}});
    }
    int ownRows(const QString &year) { return count(u"hzfmb_nb"_s, u"a7='S' and nd=?"_s, {year}); }
};

struct ExpectedGroup {
    QString heading;
    QStringList units;     // code|name|remark
};

QList<ExpectedGroup> Shown(const QList<AnnualFaultGroup> &groups)
{
    QList<ExpectedGroup> shown;
    for (const AnnualFaultGroup &g : groups) {
        ExpectedGroup e{g.heading, {}};
        for (const AnnualFaultUnit &u : g.units)
            e.units << u.code + u"|"_s + u.name + u"|"_s + u.remark;
        shown << e;
    }
    return shown;
}

void ExpectGroups(const QList<AnnualFaultGroup> &groups, const QList<ExpectedGroup> &expected)
{
    const QList<ExpectedGroup> shown = Shown(groups);
    ASSERT_EQ(shown.size(), expected.size());
    for (qsizetype i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].heading, expected[i].heading) << i;
        EXPECT_EQ(shown[i].units, expected[i].units) << shown[i].heading.toStdString();
        EXPECT_FALSE(groups[i].statement.isEmpty());
    }
}

const QString kParentHeading = u"以下单位的上级单位代码有误！找不到对应的上级单位，请重新汇总后再上报："_s;
const QString kSheetHeading = u"以下单位的负债表信息不存在该单位！找不到对应的单位信息，请重新汇总后再上报："_s;
const QString kUnregisteredHeading = u"以下单位产权登记未做，请重新汇总后再上报："_s;
const QString kTotalsHeading = u"以下单位产权登记总额与负债表不一致，请重新汇总后再上报："_s;

// The validation of 2014 over units whose faults are each worked by hand: the registered totals
// against the balance sheet's 1,234,567.00 yuan (123 after dividing and rounding) and 500,000.
TEST_F(AnnualChecks, ValidationListsEachKindOfFaultOfTheReportYear)
{
    unit(u"S"_s, u"旧名"_s, {}, u"2014"_s, u"汇总单位"_s);   // the own unit's stale row of the year
    unit(u"S"_s, u"主管局"_s, {}, u"2013"_s, u"汇总单位"_s);  // and of the year before
    unit(u"C1"_s, u"一中"_s, u"S"_s, u"2014"_s);               // registered 123 / 48 against 123 / 50
    unit(u"C2"_s, u"二中"_s, u"S"_s, u"2014"_s);               // registered for 2013 only
    unit(u"C3"_s, u"三中"_s, u"X9"_s, u"2014"_s);              // its parent is a unit of 2013 only; unregistered
    unit(u"X9"_s, u"旧局"_s, {}, u"2013"_s, u"汇总单位"_s);
    unit(u"C4"_s, u"四中"_s, u"S"_s, QVariant());              // no year yet: counted in 2014, registered 121
    unit(u"C5"_s, u"五中"_s, u"S"_s, u"2014"_s);               // registered 122
    for (const QString &c : {u"C1"_s, u"C4"_s, u"C5"_s})
        sheetLine(c, u"2014"_s, 46, 1234567.00, u"S"_s, c);
    sheetLine(u"C1"_s, u"2014"_s, 47, 500000, u"S"_s, u"C1"_s);
    sheetLine(u"Z9"_s, u"2014"_s, 1, 10, {}, u"外单位"_s);    // a sheet of no unit of the year, two lines
    sheetLine(u"Z9"_s, u"2014"_s, 2, 10, {}, u"外单位"_s);
    sheetLine(u"Z8"_s, u"2013"_s, 1, 10, {}, u"去年单位"_s);  // another year's: not listed
    registration(u"C1"_s, u"2014"_s, 123, 48);
    registration(u"C2"_s, u"2013"_s, 1, 1);
    registration(u"C4"_s, u"2014"_s, 121);
    registration(u"C5"_s, u"2014"_s, 122);
    registration(u"C5"_s, u"2013"_s, 900);   // another year's registration is not compared
    unit(u"C6"_s, u"六中"_s, u"S"_s, u"2014"_s);               // registered 5 and 7 against lines without an amount
    registration(u"C6"_s, u"2014"_s, 5, 7);
    db().execute(u"insert into n_zcfzb (comid, dwname, updwdm, sb_year, arow_1) values ('C6', 'C6', 'S', '2014', 46),"
                 " ('C6', 'C6', 'S', '2014', 47)"_s);
    unit(u"C7"_s, u"七中"_s, u"S"_s, u"2014"_s);               // registered without totals against 123
    sheetLine(u"C7"_s, u"2014"_s, 46, 1234567.00, u"S"_s, u"C7"_s);
    db().execute(u"insert into n_tassetreg (comid, comname, updwdm, sbnd) values ('C7', 'C7名', 'S', '2014')"_s);

    const QList<AnnualFaultGroup> groups = ValidateAnnualData(db(), visible(), u"2014-12-31"_s);
    ExpectGroups(groups, {{kParentHeading, {u"C3|三中|"_s}},
                          {kSheetHeading, {u"Z9|外单位|"_s}},
                          {kUnregisteredHeading, {u"C2|二中|"_s, u"C3|三中|"_s}},
                          {kTotalsHeading,
                           {u"C4|C4名|产权资产总额数:121负债表数：123"_s, u"C1|C1名|产权负债总额数:48负债表数：50"_s}}});

    // the own unit: one row of 2014 from its cover, the row of 2013 kept; the undated row dated
    EXPECT_EQ(ownRows(u"2014"_s), 1);
    EXPECT_EQ(count(u"hzfmb_nb"_s, u"a7='S' and nd='2014' and a1='主管局'"_s), 1);
    EXPECT_EQ(ownRows(u"2013"_s), 1);
    EXPECT_EQ(count(u"hzfmb_nb"_s, u"dwdm='C4' and nd='2014'"_s), 1);
    // run again: the same list, still one row of the own unit
    ExpectGroups(ValidateAnnualData(db(), visible(), u"2014-12-31"_s), Shown(groups));
    EXPECT_EQ(ownRows(u"2014"_s), 1);
}

TEST_F(AnnualChecks, ValidationOf2015LeavesTheRegistrationOutAndACleanYearListsNothing)
{
    unit(u"C1"_s, u"一中"_s, u"S"_s, u"2015"_s);   // no registration at all
    sheetLine(u"C1"_s, u"2015"_s, 46, 1234567, u"S"_s, u"一中"_s);
    EXPECT_TRUE(ValidateAnnualData(db(), visible(), u"2015-12-31"_s).isEmpty());

    // a year whose units are all registered alike gives no fault either
    unit(u"C1"_s, u"一中"_s, u"S"_s, u"2016"_s);
    sheetLine(u"C1"_s, u"2016"_s, 46, 1234567, u"S"_s, u"一中"_s);
    registration(u"C1"_s, u"2016"_s, 123);
    EXPECT_TRUE(ValidateAnnualData(db(), visible(), u"2016-12-31"_s).isEmpty());
    // that year's registration missing is a fault
    db().execute(u"delete from n_tassetreg"_s);
    ExpectGroups(ValidateAnnualData(db(), visible(), u"2016-12-31"_s), {{kUnregisteredHeading, {u"C1|一中|"_s}}});
}

// A registered total never filled in: the validation passes it by, a caller that asks for it gets
// it listed with an empty figure. A line without its amount is compared by neither.
TEST_F(AnnualChecks, AnEmptyRegisteredTotalIsListedOnlyWhereTheCallerAsks)
{
    unit(u"C7"_s, u"七中"_s, u"S"_s, u"2014"_s);
    sheetLine(u"C7"_s, u"2014"_s, 46, 1234567.00, u"S"_s, u"C7"_s);
    db().execute(u"insert into n_zcfzb (comid, dwname, updwdm, sb_year, arow_1) values ('C7', 'C7', 'S', '2014', 47)"_s);
    db().execute(u"insert into n_tassetreg (comid, comname, updwdm, sbnd) values ('C7', 'C7名', 'S', '2014')"_s);
    QString statement;
    EXPECT_TRUE(RegistrationTotalFaults(db(), visible(), u"2014"_s, statement).isEmpty());
    const QList<AnnualFaultUnit> listed =
        RegistrationTotalFaults(db(), visible(), u"2014"_s, statement, u"S"_s, EmptyTotal::Listed);
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed.first().code + u"|"_s + listed.first().remark, u"C7|产权资产总额数:负债表数：123"_s);
}

TEST_F(AnnualChecks, AUnitTheOperatorIsBarredFromIsNeitherListedNorDated)
{
    unit(u"C1"_s, u"一中"_s, u"X9"_s, u"2014"_s);
    unit(u"B1"_s, u"禁区"_s, u"X9"_s, u"2014"_s);
    unit(u"B2"_s, u"禁区二"_s, u"S"_s, QVariant());
    registration(u"C1"_s, u"2014"_s, 0);
    db().execute(u"delete from userright"_s);
    for (const QString &barred : {u"B1"_s, u"B2"_s})
        insert(db(), u"userright"_s, {{u"office"_s, u"F"_s}, {u"code"_s, session.CurUserID}, {u"userright"_s, barred}});
    session.loadBarredUnits(db());
    ExpectGroups(ValidateAnnualData(db(), visible(), u"2014-12-31"_s), {{kParentHeading, {u"C1|一中|"_s}}});
    EXPECT_EQ(count(u"hzfmb_nb"_s, u"dwdm='B2' and nd is null"_s), 1);
    db().execute(u"delete from userright"_s);
}

// A summary of the year that passes every check: the own unit S with 16 lines of its fixed-asset
// table, its children C1 and C2 summing to it in the balance sheet's line 50, the fixed-asset
// table's line 5 and the registered total assets.
class UploadChecks : public AnnualChecks {
protected:
    void seedSummary(const QString &year)
    {
        for (int line = 1; line <= 16; ++line)
            fixedAssetLine(u"S"_s, year, line, line == 5 ? 300 : 0);
        fixedAssetLine(u"C1"_s, year, 5, 100, u"S"_s);
        fixedAssetLine(u"C2"_s, year, 5, 200, u"S"_s);
        sheetLine(u"S"_s, year, 50, 300);
        sheetLine(u"C1"_s, year, 50, 100, u"S"_s);
        sheetLine(u"C2"_s, year, 50, 200, u"S"_s);
        registration(u"S"_s, year, 3.5);
        registration(u"C1"_s, year, 1.5, 0, u"S"_s);
        registration(u"C2"_s, year, 2, 0, u"S"_s);
    }
    QString refusal(AnnualUpload upload, const QString &year)
    {
        try {
            CheckAnnualUpload(db(), visible(), upload, year);
        } catch (const Refusal &r) {
            return r.message();
        }
        return {};
    }
};

TEST_F(UploadChecks, EachCheckStopsTheUploadWithItsMessage)
{
    const QString notSummed = u"请先对年报数据进行汇总后在上报！"_s;
    const QString incomplete = u"年报数据汇总不完整，请重新汇总！"_s;
    const QString notRegistered = u"请先对产权核实数据进行汇总后在上报！"_s;
    const QString registrationIncomplete = u"产权数据汇总不完整，请重新汇总！"_s;
    struct Case {
        const char *name;
        QString year;
        std::function<void(const db::Database &)> change;
        AnnualUpload upload;
        QString message;   // empty: the upload goes on
    };
    const QList<Case> cases = {
        {"a complete summary", u"2014"_s, {}, AnnualUpload::Full, {}},
        {"15 fixed-asset lines", u"2014"_s,
         [](const db::Database &db) { db.execute(u"delete from n_gdzcb where comid='S' and arow_1=16"_s); },
         AnnualUpload::Full, notSummed},
        {"15 lines, operating assets", u"2014"_s,
         [](const db::Database &db) { db.execute(u"delete from n_gdzcb where comid='S' and arow_1=16"_s); },
         AnnualUpload::OperatingAssets, notSummed},
        {"16 lines of another unit", u"2014"_s,
         [](const db::Database &db) { db.execute(u"update n_gdzcb set comid='S2' where comid='S'"_s); },
         AnnualUpload::Full, notSummed},
        {"line 50 off by 1", u"2014"_s,
         [](const db::Database &db) { db.execute(u"update n_zcfzb set ends_4=301 where comid='S'"_s); },
         AnnualUpload::Full, {}},
        {"line 50 off by 1.01", u"2014"_s,
         [](const db::Database &db) { db.execute(u"update n_zcfzb set ends_4=301.01 where comid='S'"_s); },
         AnnualUpload::Full, incomplete},
        {"children short by 1.01", u"2014"_s,
         [](const db::Database &db) { db.execute(u"update n_zcfzb set ends_4=198.99 where comid='C2'"_s); },
         AnnualUpload::Full, incomplete},
        {"line 50 off, operating assets", u"2014"_s,
         [](const db::Database &db) { db.execute(u"update n_zcfzb set ends_4=999 where comid='S'"_s); },
         AnnualUpload::OperatingAssets, {}},
        {"another year's sums do not count", u"2014"_s,
         [](const db::Database &db) {
             db.execute(u"insert into n_zcfzb (comid, updwdm, sb_year, arow_1, ends_4) values ('S', '', '2012', 50, 999),"
                        " ('C1', 'S', '2012', 50, 1)"_s);
             db.execute(u"insert into n_tassetreg (comid, updwdm, sbnd, zctotal0) values ('S', '', '2012', 999),"
                        " ('C1', 'S', '2012', 1)"_s);
         },
         AnnualUpload::Full, {}},
        {"line 5 off by 1.01", u"2014"_s,
         [](const db::Database &db) { db.execute(u"update n_gdzcb set total_1=298.99 where comid='S' and arow_1=5"_s); },
         AnnualUpload::Full, incomplete},
        {"own registration of another year only", u"2014"_s,
         [](const db::Database &db) { db.execute(u"update n_tassetreg set sbnd='2013' where comid='S'"_s); },
         AnnualUpload::Full, notRegistered},
        {"registered total off by 1", u"2014"_s,
         [](const db::Database &db) { db.execute(u"update n_tassetreg set zctotal0=4.5 where comid='S'"_s); },
         AnnualUpload::Full, {}},
        {"registered total off by 1.01", u"2014"_s,
         [](const db::Database &db) { db.execute(u"update n_tassetreg set zctotal0=4.51 where comid='S'"_s); },
         AnnualUpload::Full, registrationIncomplete},
        {"2015 without any registration", u"2015"_s,
         [](const db::Database &db) { db.execute(u"delete from n_tassetreg"_s); }, AnnualUpload::Full, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const char *t : {"hzfmb_nb", "n_zcfzb", "n_gdzcb", "n_tassetreg"})
            db().execute(u"delete from "_s + QString::fromLatin1(t));
        seedSummary(c.year);
        if (c.change)
            c.change(db());
        EXPECT_EQ(refusal(c.upload, c.year), c.message);
    }
}

TEST_F(UploadChecks, TheFullUploadReplacesOnlyTheOwnRowOfTheYearEvenWhenACheckFails)
{
    unit(u"S"_s, u"旧名"_s, {}, u"2014"_s, u"汇总单位"_s);
    unit(u"S"_s, u"主管局"_s, {}, u"2013"_s, u"汇总单位"_s);
    unit(u"C1"_s, u"一中"_s, u"S"_s, QVariant());
    // nothing summed: check 1 fails, the year record stays refreshed
    EXPECT_EQ(refusal(AnnualUpload::Full, u"2014"_s), u"请先对年报数据进行汇总后在上报！"_s);
    EXPECT_EQ(count(u"hzfmb_nb"_s, u"a7='S' and nd='2014' and a1='主管局'"_s), 1);
    EXPECT_EQ(ownRows(u"2014"_s), 1);
    EXPECT_EQ(ownRows(u"2013"_s), 1);
    EXPECT_EQ(count(u"hzfmb_nb"_s, u"dwdm='C1' and nd='2014'"_s), 1);
    seedSummary(u"2014"_s);
    EXPECT_EQ(refusal(AnnualUpload::Full, u"2014"_s), QString());
    EXPECT_EQ(ownRows(u"2014"_s), 1);
    EXPECT_EQ(ownRows(u"2013"_s), 1);

    // the operating-asset upload writes nothing
    db().execute(u"delete from hzfmb_nb"_s);
    EXPECT_EQ(refusal(AnnualUpload::OperatingAssets, u"2014"_s), QString());
    EXPECT_EQ(count(u"hzfmb_nb"_s), 0);
}

}  // namespace
