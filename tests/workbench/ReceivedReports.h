/*
 * Gives tests a seeded database of received quick reports and a session of operator 00001 in unit
 * U0. The suite's setup declares the tables, makes the database and seeds it, in that order, and
 * the fixture's constructor then binds its references to that database. Whatever a test writes
 * through db lies between the begin in SetUp and the rollback in TearDown, so a test must not
 * commit, or its rows would stay for the tests after it.
 */
#pragma once
// A small database of received quick reports: only the core's tables and the workbench's, and one
// world of units and rows for the quarter 2008 第一季度, seeded once for a suite; each test runs in
// a transaction that is rolled back after it, so every test finds the world as seeded.
//
//   U0 主管局, the own unit (fmb, and its row of the unit library hzfmb)
//   ├─ B  卫生局 (shenh 1, reports its own data)
//   └─ A  教育局 (shenh 2, a summary unit)
//      ├─ A1 一中 (reports: its class tables, additions, equipment, contacts, basic situation)
//      └─ A2 二中 (a disposal; the summary's total row of its additions)
// A1 also has an addition of 2008 第二季度.

#include <gtest/gtest.h>

#include "TestDb.h"
#include "core/data/Session.h"
#include "core/module/Module.h"
#include "ui/CoreModule.h"
#include "workbench/WorkbenchModule.h"

namespace quorin::workbench::test {

// Most seeded rows hold the bare year; the current quarter's row in nownd holds the form with 年,
// so the two texts are not interchangeable in a query.
inline const QString kYear = QStringLiteral("2008");
inline const QString kYearText = QStringLiteral("2008年");
inline const QString kQuarter = QStringLiteral("第一季度");

class ReceivedReports : public ::testing::Test {
protected:
    // The static pointer is dereferenced here, so SetUpTestSuite must have run. Members are
    // initialised in the order they are declared, which is why t has to stay declared before db.
    ReceivedReports() : t(*s_database), db(t.db())
    {
        session.CurUserID = QStringLiteral("00001");
        session.CurUnitCode = QStringLiteral("U0");
    }

    static void SetUpTestSuite()
    {
        // only the core's tables and the workbench's, declared for the suite's database
        s_scope = new quorin::test::SchemaScope([] {
            ModuleList modules;
            modules.add(ui::coreModule());
            modules.add(workbenchModule());
            modules.declareSchemas(db::SchemaRegistry::instance());
        });
        // The database is made while the schema scope is in place, so the scope has to come first.
        s_database = new quorin::test::TestDatabase(true);
        seed(s_database->db());
    }
    static void TearDownTestSuite()
    {
        // Taken down in the reverse order of setup: the database goes while its schema scope still
        // stands.
        delete s_database;
        delete s_scope;
        s_database = nullptr;
        s_scope = nullptr;
    }
    // A derived fixture with its own SetUp must call this one, or TearDown would roll back a
    // transaction that was not begun.
    void SetUp() override { db.begin(db::TransactionStart::Writing); }
    void TearDown() override { db.rollback(); }

    void insert(const QString &table, const QVariantMap &values) const { insert(db, table, values); }
    // keys() and values() of a QVariantMap both follow key order, so columns and bound values
    // match however the caller lists them: nd and jd become "(jd,nd) values (?,?)". Table and
    // column names go into the SQL as text. It is static because seed() runs before a fixture
    // exists.
    static void insert(const db::Database &db, const QString &table, const QVariantMap &values)
    {
        QStringList marks(values.size(), QStringLiteral("?"));
        db.execute(QStringLiteral("insert into %1 (%2) values (%3)")
                       .arg(table, values.keys().join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                   values.values());
    }
    // A result that doesn't convert to a number, such as a null sum, reads as 0.
    int count(const QString &sql, const QVariantList &params = {}) const { return db.scalar(sql, params).toInt(); }
    UnitScope visible() const { return session.unitScopeOfVisibleUnits(); }

    static void seed(const db::Database &db)
    {
        const QString q1 = kQuarter;
        // The lambda hides the method of the same name and supplies db, so the call inside it has
        // to be qualified.
        const auto insert = [&db](const QString &table, const QVariantMap &values) { ReceivedReports::insert(db, table, values); };
        // Both tables are emptied first, so that U0 is the single row in each.
        db.execute(QStringLiteral("delete from fmb"));
        db.execute(QStringLiteral("delete from hzfmb"));
        insert(QStringLiteral("fmb"), {{"a7", "U0"}, {"dwdm", "U0"}, {"a1", "主管局"}, {"updwdm", ""}});
        insert(QStringLiteral("hzfmb"), {{"a7", "U0"}, {"dwdm", "U0"}, {"a1", "主管局"}, {"updwdm", ""}});
        insert(QStringLiteral("nownd"), {{"state", "当前季度"}, {"nd", "2008年"}, {"jd", "第一季度"}});
        const auto unit = [&insert](const char *code, const char *parent, const char *name, const char *shenh,
                                 const char *kind) {
            insert(QStringLiteral("kb_hzfmb"), {{"a7", code}, {"dwdm", code}, {"updwdm", parent}, {"a1", name},
                                                {"shenh", shenh}, {"yl2", kind}, {"nd", "2008"}, {"jd", "第一季度"}});
        };
        unit("B", "U0", "卫生局", "1", "填报数据");
        unit("A", "U0", "教育局", "2", "汇总数据");
        unit("A1", "A", "一中", "1", "填报数据");
        unit("A2", "A", "二中", "2", "填报数据");
        // A1 alone gets these details; the other units leave the columns unset, apart from what
        // the insert gave them.
        db.execute(QStringLiteral("update kb_hzfmb set a2='张三', a3='李四', a6='123', a4='东街1号', a13='城区',"
                                  " a8='100000', yl1='2', a10='09', a12='1', a11='5' where a7='A1'"));

        // The closing total is passed in, not worked out, so it must be the opening total less the
        // fixed 20 of subtotal: 200 gives 180, 100.5 gives 80.5.
        const auto classRow = [&insert, &q1](const char *table, const char *classify, const char *name, double start,
                                          double end) {
            insert(QString::fromLatin1(table), {{"dwbm", "A1"}, {"classify", classify}, {"name", name},
                                                {"startnum", 10}, {"starttotal", start}, {"addnum", 0},
                                                {"addtotal", 0}, {"subnum", 0}, {"subtotal", 20},
                                                {"endnum", 10}, {"endtotal", end}, {"nd", kYear}, {"jd", q1}});
        };
        // Class 02 is inserted before 01, so the order of insertion differs from the order by
        // classify.
        classRow("kb_gz11zj", "02", "房屋及构筑物", 200, 180);
        classRow("kb_gz11zj", "01", "土地", 100.5, 80.5);
        classRow("kb_gz6zj", "01", "房屋及建筑物", 300, 280);

        // dwname receives the unit's code, not its name, so these rows show A1 where kb_apparatus
        // shows 一中.
        const auto addition = [&insert](const char *dwbm, const char *lb, const char *name, double num, double total,
                                     const char *bz, const char *quarter, const char *parent) {
            insert(QStringLiteral("kb_bmc"), {{"dwbm", dwbm}, {"dwname", dwbm}, {"updwdm", parent}, {"lb", lb},
                                              {"name", name}, {"num", num}, {"total", total}, {"bz", bz},
                                              {"djdate", "2008-02-01"}, {"nd", "2008"}, {"jd", quarter}});
        };
        addition("A1", "02通用设备", "电脑", 2, 400000, "371", "第一季度", "A");
        addition("A1", "01家具", "桌子", 1, 30.5, "", "第一季度", "A");
        // The subtotal row's count 3 is the sum of 2 and 1, but its 999 is not the sum 400030.5,
        // so a stored subtotal can be told from a computed one.
        addition("A1", "小计", "小计", 3, 999, "", "第一季度", "A");
        addition("A1", "家具", "椅子", 5, 500, "", "第二季度", "A");
        addition("A2", "", "||汇总合计||", 9, 9999, "", "第一季度", "A");

        // The two rows share a name and differ in price and date: 100 falls on 2008-01-05, 200 on
        // 2008-01-06.
        for (double price : {100.0, 200.0})
            insert(QStringLiteral("kb_apparatus"), {{"dwbm", "A1"}, {"dwname", "一中"}, {"updwdm", "A"}, {"type", "新增"},
                                                    {"bddata", price < 150 ? "2008-01-05" : "2008-01-06"}, {"name", "设备"}, {"price", price},
                                                    {"zprice", price}, {"jprice", 0}, {"nd", kYear}, {"jd", q1}});
        insert(QStringLiteral("kb_mxlose"), {{"dwbm", "A2"}, {"dwname", "二中"}, {"updwdm", "A"}, {"aname", "旧车"},
                                             {"nnum", 1}, {"nprice", 50}, {"nd", kYear}, {"jd", q1}});
        // A gets no contact row; the names are built from the code, such as 联系A1.
        for (const char *c : {"A1", "A2", "B"})
            insert(QStringLiteral("kb_tgzgluser"), {{"comid", c}, {"comname", QStringLiteral("联系") + QLatin1String(c)},
                                                    {"comcode", "001"}, {"depart", "财务科"}, {"nd", kYear},
                                                    {"jd", q1}});
        // The reporting units are marked 填报单位 here but 填报数据 in kb_hzfmb, so a filter on yl2 needs
        // the text of its own table.
        const auto basic = [&insert, &q1](const char *dwbm, const char *parent, const char *kind) {
            insert(QStringLiteral("kb_gdzcqkb"), {{"dwbm", dwbm}, {"updwdm", parent}, {"yl2", kind}, {"bd2", "1000"},
                                                  {"nd", kYear}, {"jd", q1}});
        };
        // A's own row holds 1000 like the others, not the 2000 that A1 and A2 add up to.
        basic("A", "U0", "汇总数据");
        basic("A1", "A", "填报单位");
        basic("A2", "A", "填报单位");
        basic("B", "U0", "填报单位");
    }

    static inline quorin::test::SchemaScope *s_scope = nullptr;
    static inline quorin::test::TestDatabase *s_database = nullptr;
    quorin::test::TestDatabase &t;
    const db::Database &db;
    Session session;
};

}  // namespace quorin::workbench::test
