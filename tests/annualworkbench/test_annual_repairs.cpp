// Validation and repairs of the annual data: the re-stamp seals every row by its own values (two
// rows of one code each pass the seal check afterwards), a wrong service code changes nothing, the
// address and in-city repairs as tables of cases, a recode over three levels and two years, and the
// superior code written into the year's rows of the unit.
#include <gtest/gtest.h>

#include "AnnualWorkbenchDb.h"
#include "annualworkbench/logic/AnnualRepairs.h"
#include "core/data/Refusal.h"
#include "core/data/RowSeals.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"

using namespace quorin;
using namespace quorin::annualworkbench;
using namespace Qt::StringLiterals;

namespace {

const QString kYear = u"2015"_s;
const QString kStale = u"stale"_s;
const QString kLongAddress = u"岭州市东城区人民路1号"_s;
const QString kCards = u"repair_test_cards"_s;   // a register's card table, stamped with its unit

const QList<SealedTable> kSealed = {SealedTable::BalanceSheet, SealedTable::FixedAssets, SealedTable::Disposals,
                                    SealedTable::Land,         SealedTable::Buildings,   SealedTable::Vehicles,
                                    SealedTable::Software,     SealedTable::Equipment};

QString YearColumn(SealedTable t)
{
    return t == SealedTable::BalanceSheet || t == SealedTable::FixedAssets ? u"sb_year"_s : u"sbnd"_s;
}

class AnnualRepairsTest : public quorin::annualworkbench::test::AnnualWorkbenchDb {
protected:
    void SetUp() override
    {
        AnnualWorkbenchDb::SetUp();
        auto &schema = db::SchemaRegistry::instance();
        if (!schema.find(kCards)) {
            schema.table(kCards, u"id:id, dwbm:v50, updwdm:v50, nd:v10"_s, u"test"_s);
            schema.describe(kCards, db::StampedWithUnit, u"测试卡片"_s);
        }
        db().execRaw(u"drop table if exists "_s + kCards);
        db().execRaw(schema.createStatement(*schema.find(kCards), db().dialect()));
        for (const QString &t : {u"hzfmb_nb"_s, u"hzfmb"_s, u"n_zcfzb"_s, u"n_gdzcb"_s, u"n_yearbbmxb"_s, u"n_tgroundmxb"_s,
                                 u"n_thousemxb"_s, u"n_tvehiclemxb"_s, u"n_soft_sy"_s, u"n_apparatus"_s, u"zccz"_s,
                                 u"zccz_new"_s, u"dwtz"_s, u"n_wxzc"_s})
            db().execute(u"delete from "_s + t);
        // 省教育厅 P1 (001) > 第一学院 P2 (001001) > 附属中学 P3 (001001001); 省卫生厅 P4 (002) apart; in
        // 2015 and 2014
        const QList<QStringList> units = {{u"P1"_s, u"省教育厅"_s, u"001"_s, u""_s, kLongAddress},
                                          {u"P2"_s, u"第一学院"_s, u"001001"_s, u"P1"_s, u"短址"_s},
                                          {u"P3"_s, u"附属中学"_s, u"001001001"_s, u"P2"_s, kLongAddress},
                                          {u"P4"_s, u"省卫生厅"_s, u"002"_s, u""_s, kLongAddress}};
        for (const QStringList &u : units) {
            for (const QString &year : {kYear, u"2014"_s})
                db().execute(u"insert into hzfmb_nb (dwdm, a7, a1, xx_1, updwdm, a4, nd, tblx) values (?,?,?,?,?,?,?,'填报单位')"_s,
                             {u[0], u[0], u[1], u[2], u[3], u[4], year});
            db().execute(u"insert into hzfmb (dwdm, a7, a1, xx_1, updwdm, a4, nd) values (?,?,?,?,?,?,?)"_s,
                         {u[0], u[0], u[1], u[2], u[3], u[4], kYear});
        }
    }

    static ServiceAnswer password() { return {u"12345678"_s, ServiceCodeSettings::defaults().password}; }

    static void insert(const QString &table, QVariantMap row) { assets::test::InsertRow(db(), table, row); }

    // Rows of the unit and year in the sealed tables whose seal does not hold, as the seal check reads
    // them (the unit's name of its annual unit list row).
    static QStringList brokenSeals(const QString &unit, const QString &year, const QList<SealedTable> &tables = kSealed)
    {
        QStringList broken;
        const QString name = SealUnitName(db(), unit, year);
        for (SealedTable t : tables)
            for (const QVariantMap &row : db().rows(u"select * from "_s + SealedTableName(t) + u" where comid=? and "_s +
                                                        YearColumn(t) + u"=?"_s,
                                                    {unit, year}))
                if (!RowSealHolds(t, row, name, SealMarkers::fromSettings()))
                    broken << SealedTableName(t) + u"#"_s + row.value(u"id"_s).toString();
        return broken;
    }
    static QStringList column(const QString &sql, const QVariantList &params = {})
    {
        QStringList values;
        for (const QVariantMap &row : db().rows(sql, params))
            values << (row.first().isNull() ? u"<null>"_s : row.first().toString());
        return values;
    }
    // Every value the commands may change, to compare before and after a refusal.
    static QStringList snapshot()
    {
        QStringList all;
        for (SealedTable t : kSealed)
            all += column(u"select xa_sh from "_s + SealedTableName(t) + u" order by id"_s);
        all += column(u"select groundadd from n_tgroundmxb order by id"_s);
        all += column(u"select addr from n_thousemxb order by id"_s);
        for (const QString &t : {u"hzfmb"_s, u"hzfmb_nb"_s})
            all += column(u"select dwdm || ':' || isnull(xx_1,'') || ':' || isnull(updwdm,'') from "_s + t + u" order by dwdm, nd"_s);
        return all;
    }
    // Sealed rows of a unit and year, two of them sharing each table's update key.
    static void insertSealedRows(const QString &unit, const QString &year)
    {
        const QVariantMap common{{u"comid"_s, unit}, {u"sbnd"_s, year}, {u"xa_sh"_s, kStale}};
        auto with = [&](QVariantMap extra) {
            QVariantMap row = common;
            row.insert(extra);
            return row;
        };
        for (int line : {1, 2})
            insert(u"n_zcfzb"_s, {{u"comid"_s, unit}, {u"sb_year"_s, year}, {u"xa_sh"_s, kStale}, {u"name_1"_s, u"流动资产"_s},
                                 {u"arow_1"_s, line}, {u"begins_1"_s, 100.5 * line}, {u"ends_1"_s, 3000.0}});
        insert(u"n_gdzcb"_s, {{u"comid"_s, unit}, {u"sb_year"_s, year}, {u"xa_sh"_s, kStale}, {u"name_1"_s, u"房屋"_s},
                             {u"arow_1"_s, 1}, {u"total_1"_s, 1500000.1}});
        insert(u"n_yearbbmxb"_s, with({{u"资产编号"_s, u"CZ1"_s}, {u"资产类别"_s, u"设备"_s}, {u"购买日期"_s, u"2010-01-01"_s}}));
        for (const QString &name : {u"办公用地"_s, u"教学用地"_s})
            insert(u"n_tgroundmxb"_s, with({{u"gdcode"_s, u"TD01"_s}, {u"gdname"_s, name}, {u"groundcard"_s, u"土证1"_s}}));
        for (const QString &name : {u"办公楼"_s, u"教学楼"_s})
            insert(u"n_thousemxb"_s, with({{u"hscode"_s, u"HS01"_s}, {u"hsname"_s, name}, {u"housecard"_s, u"房证1"_s}}));
        for (const QString &use : {u"公务用车"_s, u"业务用车"_s})
            insert(u"n_tvehiclemxb"_s, with({{u"dvcode"_s, u"CL01"_s}, {u"dvname"_s, u"轿车"_s},
                                             {u"buydate"_s, u"2012-05-01"_s}, {u"usedep"_s, use}}));
        for (const QString &name : {u"办公软件"_s, u"财务软件"_s})
            insert(u"n_soft_sy"_s, with({{u"code"_s, u"RJ01"_s}, {u"name"_s, name}, {u"shifdlgm"_s, u"是"_s}}));
        for (const QString &voucher : {u"凭1"_s, u"凭2"_s})
            insert(u"n_apparatus"_s, with({{u"fixtureno"_s, u"SB01"_s}, {u"name"_s, u"计算机"_s},
                                           {u"buydate"_s, u"2011-03-01"_s}, {u"voucher"_s, voucher},
                                           {u"usedirection"_s, u"在用"_s}}));
    }
};

// Two rows of one update key that differ in a sealed field: each keeps the seal of its own fields,
// so the unit passes the seal check after "数据验证完成！"; other units and years keep theirs.
TEST_F(AnnualRepairsTest, TheRestampSealsEachRowOfTheUnitAndYearByItsOwnFields)
{
    insertSealedRows(u"P2"_s, kYear);
    insertSealedRows(u"P2"_s, u"2014"_s);
    insertSealedRows(u"P3"_s, kYear);
    ASSERT_EQ(brokenSeals(u"P2"_s, kYear).size(), 14);

    const int stamped = RestampUnit(db(), session.unitScopeOfVisibleUnits(),
                                    {kYear, u"P2"_s, u"第一学院"_s, password()}, ServiceCodeSettings::defaults());

    EXPECT_EQ(stamped, 14);
    EXPECT_EQ(brokenSeals(u"P2"_s, kYear), QStringList());
    EXPECT_EQ(brokenSeals(u"P2"_s, u"2014"_s).size(), 14);
    EXPECT_EQ(brokenSeals(u"P3"_s, kYear).size(), 14);
    // a second run finds nothing to change
    EXPECT_EQ(RestampUnit(db(), session.unitScopeOfVisibleUnits(), {kYear, u"P2"_s, u"第一学院"_s, password()},
                          ServiceCodeSettings::defaults()),
              0);
}

TEST_F(AnnualRepairsTest, TheBatchRestampSealsTheBalanceSheetsOfEveryUnitOfTheYear)
{
    for (const QString &unit : {u"P1"_s, u"P2"_s})
        insertSealedRows(unit, kYear);
    insertSealedRows(u"P2"_s, u"2014"_s);
    const QList<SealedTable> sheets = {SealedTable::BalanceSheet, SealedTable::FixedAssets};

    EXPECT_EQ(RestampBalanceSheets(db(), session.unitScopeOfVisibleUnits(), kYear, password(), ServiceCodeSettings::defaults()),
              6);

    for (const QString &unit : {u"P1"_s, u"P2"_s}) {
        EXPECT_EQ(brokenSeals(unit, kYear, sheets), QStringList()) << unit.toStdString();
        EXPECT_EQ(brokenSeals(unit, kYear).size(), 11) << "the detail lists keep their seals";
    }
    EXPECT_EQ(brokenSeals(u"P2"_s, u"2014"_s, sheets).size(), 3);
}

// The prompt's test: the response to the challenge or the operation password passes; a response
// computed for another challenge, the challenge itself (a cancelled box), no number or nothing fail.
TEST_F(AnnualRepairsTest, TheServiceCodeAcceptsTheResponseToItsChallengeOrThePassword)
{
    const ServiceCodeSettings s = ServiceCodeSettings::defaults();
    // 14:05:09 on 2026-03-07 gives the digits 14050920260307; the positions 5,2,13,4,1,12,3,11 pick these
    const QString challenge = ServiceChallenge(QDateTime(QDate(2026, 3, 7), QTime(14, 5, 9)), s);
    EXPECT_EQ(challenge, u"90704053"_s);
    const qint64 response = ServiceResponse(challenge, s);
    const qint64 other = ServiceResponse(u"90704054"_s, s);
    ASSERT_NE(response, other);
    ASSERT_NE(response, challenge.toLongLong());
    EXPECT_TRUE(CheckServiceCode(s.prefix + challenge, QString::number(response), s));
    EXPECT_TRUE(CheckServiceCode(u"  "_s + s.prefix + challenge + u" "_s, QString::number(response), s)) << "the seed is trimmed";

    struct Case {
        const char *what;
        QString answer;
        bool accepted;
    };
    const QList<Case> cases = {
        {"the response", QString::number(response), true},
        {"the operation password", u"kfo492ptwn"_s, true},
        {"another challenge's response", QString::number(other), false},
        {"the challenge itself", challenge, false},
        {"no number", u"12ab"_s, false},
        {"nothing", u""_s, false},
        {"the password and more", u"kfo492ptwn1"_s, false},
        {"a part of the password", u"kfo492ptw"_s, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ServiceCodeAccepted(challenge, c.answer, s), c.accepted) << c.what;

    // the password is a setting: another one replaces the built-in one
    ServiceCodeSettings changed = s;
    changed.password = u"anders"_s;
    EXPECT_FALSE(ServiceCodeAccepted(challenge, u"kfo492ptwn"_s, changed));
    EXPECT_TRUE(ServiceCodeAccepted(challenge, u"anders"_s, changed));
}

TEST_F(AnnualRepairsTest, AWrongServiceCodeChangesNothing)
{
    insertSealedRows(u"P2"_s, kYear);
    insert(u"n_tgroundmxb"_s, {{u"comid"_s, u"P1"_s}, {u"sbnd"_s, kYear}, {u"groundadd"_s, u"AB"_s}});
    const QStringList before = snapshot();
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    const ServiceCodeSettings s = ServiceCodeSettings::defaults();
    const ServiceAnswer wrong{u"90704053"_s, u"90704053"_s};
    const QList<std::pair<const char *, std::function<void()>>> commands = {
        {"数据验证", [&] { RestampUnit(db(), scope, {kYear, u"P2"_s, u"第一学院"_s, wrong}, s); }},
        {"批量验证", [&] { RestampBalanceSheets(db(), scope, kYear, wrong, s); }},
        {"自动修复", [&] { RepairAddresses(db(), scope, kYear, wrong, CapitalSettings::defaults(), s); }},
    };
    for (const auto &[what, run] : commands) {
        try {
            run();
            ADD_FAILURE() << what << " ran";
        } catch (const Refusal &r) {
            EXPECT_EQ(r.message(), u"验证码错误！"_s) << what;
        }
        EXPECT_EQ(snapshot(), before) << what;
    }
}

// Land and building addresses of the year: a short one takes the unit's address when that has five
// characters or more; one of two to four characters gets the capital's name in front; "无" and NULL
// stay, as do addresses of other years.
TEST_F(AnnualRepairsTest, TheAddressRepairCompletesShortAddressesOfTheYear)
{
    struct Case {
        const char *table;
        const char *unit;
        QString year;
        QVariant address;
        QVariant repaired;
    };
    const QVariant null;
    const QList<Case> cases = {
        {"n_tgroundmxb", "P1", kYear, u"无"_s, u"无"_s},
        {"n_tgroundmxb", "P1", kYear, null, null},
        {"n_tgroundmxb", "P1", kYear, u""_s, kLongAddress},
        {"n_tgroundmxb", "P1", kYear, u"A"_s, kLongAddress},
        {"n_tgroundmxb", "P1", kYear, u"AB"_s, u"岭州市AB"_s},
        {"n_tgroundmxb", "P1", kYear, u"东城区"_s, u"岭州市东城区"_s},
        {"n_tgroundmxb", "P1", kYear, u"ABCD"_s, u"岭州市ABCD"_s},
        {"n_tgroundmxb", "P1", kYear, u"ABCDE"_s, u"ABCDE"_s},
        {"n_tgroundmxb", "P2", kYear, u""_s, u""_s},      // the unit's address is too short to take
        {"n_tgroundmxb", "P2", kYear, u"X"_s, u"X"_s},
        {"n_tgroundmxb", "P2", kYear, u"ABC"_s, u"岭州市ABC"_s},
        {"n_tgroundmxb", "P1", u"2014"_s, u"A"_s, u"A"_s},
        {"n_tgroundmxb", "P1", u"2014"_s, u"AB"_s, u"AB"_s},
        {"n_thousemxb", "P3", kYear, u""_s, kLongAddress},
        {"n_thousemxb", "P3", kYear, u"AB"_s, u"岭州市AB"_s},
        {"n_thousemxb", "P3", kYear, u"无"_s, u"无"_s},
        {"n_thousemxb", "P3", kYear, null, null},
        {"n_thousemxb", "P2", kYear, u"Y"_s, u"Y"_s},
    };
    QList<int> ids;
    for (const Case &c : cases) {
        const QString table = QString::fromLatin1(c.table);
        insert(table, {{u"comid"_s, QString::fromLatin1(c.unit)}, {u"sbnd"_s, c.year},
                       {table == u"n_tgroundmxb"_s ? u"groundadd"_s : u"addr"_s, c.address}});
        ids << db().scalar(u"select max(id) from "_s + table).toInt();
    }

    RepairAddresses(db(), session.unitScopeOfVisibleUnits(), kYear, password(), CapitalSettings::defaults(),
                    ServiceCodeSettings::defaults());

    for (qsizetype i = 0; i < cases.size(); ++i) {
        const Case &c = cases.at(i);
        const QString table = QString::fromLatin1(c.table);
        const QVariant now = db().scalar(u"select "_s + (table == u"n_tgroundmxb"_s ? u"groundadd"_s : u"addr"_s) + u" from "_s +
                                             table + u" where id=?"_s,
                                         {ids.at(i)});
        EXPECT_EQ(now.isNull() ? QVariant() : QVariant(now.toString()), c.repaired)
            << c.table << " " << c.unit << " " << c.address.toString().toStdString();
    }
}

// The in-city status of every year and unit in the four tables: in-city where the address names
// the capital and one of its districts, whatever the row held; out-of-city where still empty; a
// row in-city before keeps that when its address no longer matches.
TEST_F(AnnualRepairsTest, TheInCityStatusFollowsTheAddressOrStaysSet)
{
    const CapitalSettings capital = CapitalSettings::defaults();
    struct Case {
        QVariant address;
        QVariant held;
        QString year;
        QString status;
    };
    const QVariant null;
    const QList<Case> cases = {
        {u"岭州市东城区人民路"_s, null, kYear, capital.inCity()},
        {u"岭州市新城区"_s, u"2.省会城区外"_s, u"2012"_s, capital.inCity()},
        {u"岭州市郊县"_s, null, kYear, capital.outOfCity()},
        {u"东城区人民路"_s, u""_s, kYear, capital.outOfCity()},
        {u"外省某市"_s, u"1.省会城区内"_s, kYear, u"1.省会城区内"_s},
        {null, null, kYear, capital.outOfCity()},
        {u"岭州市南湖区_1%"_s, null, kYear, capital.inCity()},
    };
    const QList<std::pair<QString, QString>> tables = {
        {u"n_tgroundmxb"_s, u"groundadd"_s}, {u"n_thousemxb"_s, u"addr"_s}, {u"zccz"_s, u"zrbm"_s}, {u"zccz_new"_s, u"zrbm"_s}};
    for (const auto &[table, address] : tables)
        for (const Case &c : cases)
            insert(table, {{u"comid"_s, u"P1"_s}, {u"sbnd"_s, c.year}, {address, c.address}, {u"is_zrzc"_s, c.held}});

    RefreshInCityStatus(db(), session.unitScopeOfVisibleUnits(), capital);

    QStringList expected;
    for (const Case &c : cases)
        expected << c.status;
    for (const auto &[table, address] : tables)
        EXPECT_EQ(column(u"select is_zrzc from "_s + table + u" order by id"_s), expected) << table.toStdString();
}

// A level code over three levels and two years: the unit and every unit below it take the new code
// in front of the rest of theirs, in the unit library, the annual unit list and the annual rows;
// a unit outside the subtree keeps its code.
TEST_F(AnnualRepairsTest, ANewLevelCodeRecodesTheUnitsBelowInEveryYear)
{
    for (const auto &[unit, level] : {std::pair{u"P2"_s, u"001001"_s}, std::pair{u"P3"_s, u"001001001"_s}, std::pair{u"P4"_s, u"002"_s}}) {
        insert(u"n_tgroundmxb"_s, {{u"comid"_s, unit}, {u"sbnd"_s, kYear}, {u"xx_1"_s, level}});
        insert(u"n_zcfzb"_s, {{u"comid"_s, unit}, {u"sb_year"_s, kYear}, {u"xx_1"_s, level}});
    }

    ChangeLevelCode(db(), session.unitScopeOfVisibleUnits(), {u"P1"_s, u"005"_s});

    const QStringList recoded = {u"P1:005"_s, u"P2:005001"_s, u"P3:005001001"_s, u"P4:002"_s};
    const QString levels = u"select dwdm || ':' || xx_1 from %1 where dwdm like 'P%' %2 order by dwdm"_s;
    EXPECT_EQ(column(levels.arg(u"hzfmb"_s, QString())), recoded);
    for (const QString &year : {kYear, u"2014"_s})
        EXPECT_EQ(column(levels.arg(u"hzfmb_nb"_s, u"and nd=?"_s), {year}), recoded) << year.toStdString();
    const QStringList rows = {u"P2:005001"_s, u"P3:005001001"_s, u"P4:002"_s};
    const QString annual = u"select comid || ':' || xx_1 from %1 order by comid"_s;
    EXPECT_EQ(column(annual.arg(u"n_tgroundmxb"_s)), rows);
    EXPECT_EQ(column(annual.arg(u"n_zcfzb"_s)), rows);

    // three characters are enough, for a unit in the middle too
    ChangeLevelCode(db(), session.unitScopeOfVisibleUnits(), {u"P2"_s, u"123"_s});
    EXPECT_EQ(column(levels.arg(u"hzfmb_nb"_s, u"and nd=?"_s), {kYear}),
              (QStringList{u"P1:005"_s, u"P2:123"_s, u"P3:123001"_s, u"P4:002"_s}));
}

TEST_F(AnnualRepairsTest, ALevelCodeOfTheWrongLengthIsRefused)
{
    const QStringList before = snapshot();
    struct Case {
        QString typed;
        QString message;
    };
    const QList<Case> cases = {{u""_s, LevelCodeTooShortText()},    {u"12"_s, LevelCodeTooShortText()},
                               {u"1234"_s, LevelCodeFormatText()},  {u"12345"_s, LevelCodeFormatText()}};
    for (const Case &c : cases) {
        try {
            ChangeLevelCode(db(), session.unitScopeOfVisibleUnits(), {u"P1"_s, c.typed});
            ADD_FAILURE() << c.typed.toStdString() << " was taken";
        } catch (const Refusal &r) {
            EXPECT_EQ(r.message(), c.message) << c.typed.toStdString();
        }
    }
    EXPECT_EQ(LevelCodeFormatText(), u"单位层次码格式必须为xxx!xxx位数"_s);
    EXPECT_EQ(snapshot(), before);
}

// The superior code reaches the unit's cards of every year and its annual rows, covers and annual
// unit list row of the report year; other years and other units keep theirs.
TEST_F(AnnualRepairsTest, ANewSuperiorCodeIsWrittenIntoTheYearsRowsOfTheUnit)
{
    const QList<std::pair<QString, QString>> annual = {{u"n_zcfzb"_s, u"sb_year"_s}, {u"n_tgroundmxb"_s, u"sbnd"_s},
                                                       {u"n_apparatus"_s, u"sbnd"_s}, {u"zccz"_s, u"sbnd"_s},
                                                       {u"dwtz"_s, u"sbnd"_s},       {u"n_wxzc"_s, u"nd"_s}};
    for (const auto &[table, yearColumn] : annual)
        for (const QString &unit : {u"P3"_s, u"P4"_s})
            for (const QString &year : {kYear, u"2014"_s})
                insert(table, {{u"comid"_s, unit}, {yearColumn, year}, {u"updwdm"_s, u"OLD"_s}});
    for (const QString &unit : {u"P3"_s, u"P4"_s})
        insert(kCards, {{u"dwbm"_s, unit}, {u"nd"_s, u"2010"_s}, {u"updwdm"_s, u"OLD"_s}});

    const ParentCodeChange change{u"P3"_s, u"123456789"_s, kYear};
    for (const QString &parent : {u""_s, u"12345678"_s}) {
        try {
            ChangeParentCode(db(), session.unitScopeOfVisibleUnits(), {u"P3"_s, parent, kYear});
            ADD_FAILURE() << parent.toStdString() << " was taken";
        } catch (const Refusal &r) {
            EXPECT_EQ(r.message(), u"上级单位编码不能小于9位数"_s);
        }
    }
    EXPECT_THROW(ChangeParentCode(db(), session.unitScopeOfVisibleUnits(), {u"P3"_s, u"123456789"_s, u"二〇一五"_s}), Refusal);
    for (const auto &[table, yearColumn] : annual)
        EXPECT_EQ(count(table, u"updwdm<>'OLD'"_s), 0) << "refused: " << table.toStdString();

    ChangeParentCode(db(), session.unitScopeOfVisibleUnits(), change);

    for (const auto &[table, yearColumn] : annual) {
        EXPECT_EQ(column(u"select comid || ':' || "_s + yearColumn + u" from "_s + table + u" where updwdm='123456789'"_s),
                  QStringList{u"P3:2015"_s})
            << table.toStdString();
    }
    EXPECT_EQ(column(u"select dwdm || ':' || nd from hzfmb_nb where updwdm='123456789'"_s), QStringList{u"P3:2015"_s});
    EXPECT_EQ(column(u"select dwdm from hzfmb where updwdm='123456789'"_s), QStringList{u"P3"_s});
    EXPECT_EQ(column(u"select dwbm from "_s + kCards + u" where updwdm='123456789'"_s), QStringList{u"P3"_s});
}

}  // namespace
