#pragma once
// The database of the tracking sheets' tests: only the tables they read (operators, unit rights,
// the own unit, the workbench's tables), on a schema registry of their own, and a small world of
// inventory units with their received quick reports:
//
//   TOP (the top unit, no row of its own)
//     D1 厅局一  (c 1)
//       D1A 单位一A (c 1)  reported 2008 Q1 by name (its row carries another code)
//       D1B 单位一B (c 2)  reported 2008 Q1 by code (its row carries another name)
//       D1C 单位一C (c 3)  a row of 2008 Q1 with an empty name: not reported
//         D1C1 单位一C1
//     D2 厅局二  (c 2)
//       D2A 单位二A        reported 2008 Q2
//   D1A has a row of 2009 Q2 too. glj_hz116 holds D1, D2 and D3 (no units) in one row.
//   Operators 00001 张三 (remark slot 备注3) and 00002 李四.
// The database is made once per test program and emptied and seeded again before each test.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "TestDb.h"
#include "core/data/DataModule.h"
#include "core/data/Session.h"
#include "workbench/logic/WorkbenchTables.h"

namespace quorin::workbench::test {

inline std::unique_ptr<quorin::test::TestDatabase> &TrackingDatabase()
{
    static std::unique_ptr<quorin::test::TestDatabase> database;
    return database;
}

// Drops the shared database when the program ends (a PostgreSQL run leaves no schema behind).
class TrackingEnvironment : public ::testing::Environment {
public:
    void TearDown() override { TrackingDatabase().reset(); }
};
inline ::testing::Environment *const kTrackingEnvironment = ::testing::AddGlobalTestEnvironment(new TrackingEnvironment);

class TrackingDb : public ::testing::Test {
protected:
    static void declare()
    {
        db::SchemaRegistry &r = db::SchemaRegistry::instance();
        r.table(QStringLiteral("users"), QStringLiteral("userid:v10, displayname:v50, kb_xgqx:v50"));
        r.table(QStringLiteral("userright"), QStringLiteral("userright:v50, code:v10, office:v10"));
        r.table(QStringLiteral("fmb"), QStringLiteral("dwdm:v50, a7:v50, updwdm:v50, a1:v200"));
        r.table(QStringLiteral("hzfmb"), QStringLiteral("dwdm:v50, a7:v50, updwdm:v50, a1:v200, xx_1:v50, shenh:v50"));
        DeclareWorkbenchTables(r);
    }

    void SetUp() override
    {
        m_scope = std::make_unique<quorin::test::SchemaScope>(&TrackingDb::declare);
        if (!shared())
            shared() = std::make_unique<quorin::test::TestDatabase>(true);
        for (const db::TableDef &t : db::SchemaRegistry::instance().tables())
            db().execute(QStringLiteral("delete from ") + t.name);
        seed();
        session.CurUserID = QStringLiteral("00001");
        session.CurUserName = QStringLiteral("张三");
        session.CurUnitCode = QStringLiteral("OWN");
        session.UserMemoColumn = QStringLiteral("memo00001张三");
        session.UserQuickEditRight = QStringLiteral("备注3");
        session.loadBarredUnits(db());
    }
    void TearDown() override { m_scope.reset(); }

    const db::Database &db() const
    {
        if (!shared())   // SetUp could not make it: fail the test instead of reading a null pointer
            throw std::runtime_error("the tracking sheets' database was not made (see the failure above)");
        return shared()->db();
    }
    UnitScope scope() const { return session.unitScopeOfVisibleUnits(); }

    void unit(const char *code, const char *name, const char *upper, const char *c) const
    {
        db().execute(QStringLiteral("insert into hzfmbqc (dwdm, a1, updwdm, c, a2, usetype) values (?,?,?,?,?,?)"),
                     {QString::fromUtf8(code), QString::fromUtf8(name), QString::fromUtf8(upper), QString::fromUtf8(c),
                      QStringLiteral("负责人") + QString::fromUtf8(code), QStringLiteral("是")});
    }
    void received(const char *code, const char *name, const char *year, const char *quarter) const
    {
        db().execute(QStringLiteral("insert into kb_gz11zj (dwbm, dwname, nd, jd) values (?,?,?,?)"),
                     {QString::fromUtf8(code), QString::fromUtf8(name), QString::fromUtf8(year), QString::fromUtf8(quarter)});
    }
    QString text(const QString &sql, const QVariantList &params = {}) const { return db().scalar(sql, params).toString().trimmed(); }

    Session session;

private:
    std::unique_ptr<quorin::test::SchemaScope> m_scope;
    static std::unique_ptr<quorin::test::TestDatabase> &shared() { return TrackingDatabase(); }

    void seed() const
    {
        db().execute(QStringLiteral("insert into users (userid, displayname, kb_xgqx) values ('00001','张三','备注3')"));
        db().execute(QStringLiteral("insert into users (userid, displayname, kb_xgqx) values ('00002','李四','')"));
        unit("D1", "厅局一", "TOP", "1");
        unit("D1A", "单位一A", "D1", "1");
        unit("D1B", "单位一B", "D1", "2");
        unit("D1C", "单位一C", "D1", "3");
        unit("D1C1", "单位一C1", "D1C", "1");
        unit("D2", "厅局二", "TOP", "2");
        unit("D2A", "单位二A", "D2", "1");
        received("X9", "单位一A", "2008", "第一季度");
        received("D1B", "别名", "2008", "第一季度");
        received("D1C", "", "2008", "第一季度");
        received("D1A", "单位一A", "2009", "第二季度");
        received("D2A", "单位二A", "2008", "第二季度");
        db().execute(QStringLiteral("insert into glj_hz116 (xh1, name1, dwdm1, xh2, name2, dwdm2, xh3, name3, dwdm3)"
                                    " values ('001','厅局一','D1','040','厅局二','D2','079','厅局三','D3')"));
    }
};

}  // namespace quorin::workbench::test
