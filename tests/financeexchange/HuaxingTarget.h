#pragma once
// The 华星 target of the tests: a PostgreSQL database of the test program's own (hx_<pid>, made
// once per process from the tables the conversion knows, the vendor's "_JQ" exchange tables left
// out, and dropped when the suite ends). A test empties it through step 2, as the operator does.
// Skipped when TEST_PG_CONNINFO is unset; the main database stays the engine of the run.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "TestDb.h"
#include "core/db/Database.h"
#include "financeexchange/logic/HuaxingSettings.h"
#include "financeexchange/logic/HuaxingTables.h"

namespace quorin::financeexchange::test {

using namespace Qt::StringLiterals;

class HuaxingTarget : public ::testing::Test {
public:   // a fixture of another world opens the same target through these
    static inline db::Database s_server, s_target;
    static inline QString s_name;

    static const db::Database &target() { return s_target; }
    static void SetUpTestSuite()
    {
        if (quorin::test::pgConnInfo().isEmpty() || s_target.isValid())
            return;
        db::ConnectionConfig config = db::parseConnInfo(quorin::test::pgConnInfo());
        config.schema.clear();
        s_server = db::Database::open(config);
        s_name = u"hx_%1"_s.arg(QCoreApplication::applicationPid());
        s_server.execRaw(u"drop database if exists %1"_s.arg(s_name));
        s_server.execRaw(u"create database %1"_s.arg(s_name));
        config.database = s_name;
        s_target = db::Database::open(config);
        QStringList exchangeTables;
        for (const QString &table : HuaxingOptionalTables())
            if (table.endsWith(u"_JQ"_s))
                exchangeTables << table;
        CreateHuaxingTables(s_target, exchangeTables);
    }

    static void TearDownTestSuite()
    {
        if (!s_server.isValid())
            return;
        s_target.close();
        s_target = {};
        s_server.execRaw(u"drop database if exists %1"_s.arg(s_name));
        s_server.close();
        s_server = {};
    }

    void SetUp() override
    {
        if (!s_target.isValid())
            GTEST_SKIP() << "the 华星 target " << quorin::test::kNeedsPostgres;
    }

    // The settings that reach the target as the form would (IP "host:port", its database, the login).
    static HuaxingSettings targetSettings()
    {
        const db::ConnectionConfig config = db::parseConnInfo(quorin::test::pgConnInfo());
        HuaxingSettings s;
        s.server = config.host.isEmpty() ? u"."_s : config.host;
        if (config.port > 0)
            s.server += u':' + QString::number(config.port);
        s.accountSet = s_name;
        s.user = config.user;
        s.password = config.password;
        return s;
    }

    static qint64 countOf(const QString &table)
    {
        return s_target.scalar(u"select count(*) from %1"_s.arg(table)).toLongLong();
    }
};

}  // namespace quorin::financeexchange::test
