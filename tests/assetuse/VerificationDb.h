/*
 * Creates a separate PostgreSQL database once per test suite, gives each test functions to lay out
 * and fill the verification tables in it, and drops it at the end. A test first calls useOwner,
 * which rebuilds the empty tables under one schema, and then adds rows with unit, line and item
 * under the same owner name. When the tests run on another database system, no connection is
 * opened and each test is skipped.
 */
#pragma once
// The outside verification database of the tests: a PostgreSQL database of the tests' own (named
// after the process, dropped when the suite ends) that carries the verification tables under one
// owner schema at a time, "gyqcuser" alone or "dbo" alone.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "TestDb.h"

namespace quorin::assetuse::test {

class VerificationDb : public ::testing::Test {
protected:
    // Two connections are needed: s_server creates and drops the database, s_db works inside it.
    // Being static, they are shared by the tests of the suite.
    static inline db::Database s_server, s_db;
    static inline QString s_name;

    static void SetUpTestSuite()
    {
        if (!quorin::test::usePostgres())
            return;
        const db::ConnectionConfig config = db::parseConnInfo(quorin::test::pgConnInfo());
        s_server = db::Database::open(config);
        // The process id in the name keeps test programs running side by side from using the same
        // database.
        s_name = QStringLiteral("hs_test_%1").arg(QCoreApplication::applicationPid());
        // Process ids come round again, so a database left by an aborted run may already have this
        // name, and creating it would fail.
        s_server.execRaw(QStringLiteral("drop database if exists %1").arg(s_name));
        s_server.execRaw(QStringLiteral("create database %1").arg(s_name));
        db::ConnectionConfig own = config;
        own.database = s_name;
        // The copied settings may name a schema of the configured database, which the new one does
        // not have.
        own.schema.clear();
        s_db = db::Database::open(own);
    }
    static void TearDownTestSuite()
    {
        // Without PostgreSQL the setup returned early and there is nothing to drop.
        if (!s_server.isValid())
            return;
        // PostgreSQL refuses to drop a database while a session is connected to it, so this
        // connection must close first.
        s_db.close();
        s_db = {};
        s_server.execRaw(QStringLiteral("drop database if exists %1").arg(s_name));
        s_server.close();
    }
    void SetUp() override
    {
        // The skip has to come before the test body, which would use an unopened connection. A
        // derived fixture with its own SetUp must keep this check.
        if (!quorin::test::usePostgres())
            GTEST_SKIP() << "the outside verification database is a PostgreSQL one";
    }

    // The verification tables under `owner` only, empty.
    static void useOwner(const QString &owner)
    {
        // Both schemas go, whichever was used last, so the tables can be found under one owner
        // only. "cascade" takes the tables along.
        s_db.execRaw(QStringLiteral("drop schema if exists gyqcuser cascade"));
        s_db.execRaw(QStringLiteral("drop schema if exists dbo cascade"));
        s_db.execRaw(QStringLiteral("create schema %1").arg(owner));
        s_db.execRaw(QStringLiteral("create table %1.TZC_HSDW(F_BM varchar(40), F_MC varchar(100), F_PBM varchar(40), "
                                    "F_END integer, F_JS integer)").arg(owner));
        // The amounts are text columns, which is why line() passes strings such as "0.00".
        s_db.execRaw(QStringLiteral("create table %1.TZC_HSHZ(F_DWID varchar(40), F_RPTTYPE integer, F_COL integer, "
                                    "F_ROW integer, F_KMH varchar(30), F_KMM varchar(100), F_BOOKVALUE varchar(20), "
                                    "F_CHKINCREASE varchar(20), F_CHKREDUCE varchar(20), F_UNITARDDPL varchar(20), "
                                    "F_UNITWAITDPL varchar(20), F_DEPTARDDPL varchar(20), F_DEPTWAITDPL varchar(20), "
                                    "F_REQDPL varchar(20), F_VERDPL varchar(20))").arg(owner));
        s_db.execRaw(QStringLiteral("create table %1.TZC_HSMX(F_PJID varchar(40), F_DWID varchar(40), F_RPTTYPE integer, "
                                    "F_PJNAME varchar(40), F_DPMONEY float, F_PALTYPE integer, F_ASSETSTYPE varchar(40), "
                                    "F_ASSETSTYPENAME varchar(40), F_EVIDENCEID varchar(40), F_EVIDENCECNT varchar(40), "
                                    "F_MEMO varchar(40), F_DPLTYPE varchar(40))").arg(owner));
    }
    static void unit(const QString &owner, const QString &code, const QString &parent, int order)
    {
        // There is no column list, so the values must follow the column order of the create
        // statement in useOwner.
        s_db.execute(QStringLiteral("insert into %1.TZC_HSDW values (?, ?, ?, ?, ?)").arg(owner),
                     {code, QStringLiteral("单位") + code, parent, 0, order});
    }
    // A line of report type `type` whose book value is `book` and verified amount `verified`; the other seven "0.00".
    static void line(const QString &owner, const QString &code, int type, int half, int row, const QString &book,
                     const QString &verified = QStringLiteral("0.00"))
    {
        QVariantList values{code, type, half, row, book};
        // The values go by position: five given ones, seven fillers and the verified amount make
        // the thirteen placeholders, with the verified amount last for F_VERDPL. A column added to
        // the insert needs a value at the same place here.
        for (int i = 0; i < 7; ++i)
            values << QStringLiteral("0.00");
        values << verified;
        s_db.execute(QStringLiteral("insert into %1.TZC_HSHZ(F_DWID, F_RPTTYPE, F_COL, F_ROW, F_BOOKVALUE, F_CHKINCREASE, "
                                    "F_CHKREDUCE, F_UNITARDDPL, F_UNITWAITDPL, F_DEPTARDDPL, F_DEPTWAITDPL, F_REQDPL, "
                                    "F_VERDPL) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(owner),
                     values);
    }
    static void item(const QString &owner, const QString &code, int type, const QString &name, double money,
                     int palType, const QString &dplType)
    {
        // The id is the unit code with "-1-1", so several items of one unit share it; tell them
        // apart by name or type.
        s_db.execute(QStringLiteral("insert into %1.TZC_HSMX(F_PJID, F_DWID, F_RPTTYPE, F_PJNAME, F_DPMONEY, F_PALTYPE, "
                                    "F_ASSETSTYPENAME, F_EVIDENCEID, F_EVIDENCECNT, F_MEMO, F_DPLTYPE) "
                                    "values (?, ?, ?, ?, ?, ?, '房屋', 'E1', '2', '', ?)").arg(owner),
                     {code + QStringLiteral("-1-1"), code, type, name, money, palType, dplType});
    }
    // Lets a test loop over both schema names and repeat its checks under each, calling useOwner
    // at the start of every round.
    static QStringList owners() { return {QStringLiteral("gyqcuser"), QStringLiteral("dbo")}; }
};

}  // namespace quorin::assetuse::test
