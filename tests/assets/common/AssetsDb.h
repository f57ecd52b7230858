#pragma once
// A database for the asset tests, made once per test program from the program's modules and
// emptied of the card tables before each test. The session is the operator 张三 of unit U1 (第一中学);
// the departments are 00001 办公室 (unit U1), 00002 财务处 (no unit) and 00003 教务处 (unit U2). The
// operator is barred from no unit.

#include <QVariantMap>
#include <gtest/gtest.h>

#include "TestDb.h"
#include "core/data/Session.h"
#include "core/module/Module.h"

namespace quorin::assets::test {

// The modules whose schema the program's database has (the core's when none is added), and the
// tables each test starts without (besides the kit's bdk, zjbase, fqzj and bmmore). A test program
// adds to both before its first test (QUORIN_AT_START).
ModuleList &ProgramModules();
QStringList &ProgramTables();

// Inserts one row of the table: its columns and their values, bound.
void InsertRow(const db::Database &db, const QString &table, const QVariantMap &row);

class AssetsDb : public ::testing::Test {
protected:
    void SetUp() override;

    static const db::Database &db();
    static quorin::test::TestDatabase &database();
    // A second workstation: its own connection to the same database, and its operator 李四 of the
    // same unit. What it commits, db() sees.
    static const db::Database &otherWorkstation();
    Session otherSession() const;
    // The unit library of the list forms' tests, in place of what it held: the own unit U1
    // (第一中学, printing its name on lists) with U2 (第二中学) below it.
    static void seedUnitLibrary();
    // Rows of a table matching a condition.
    static int count(const QString &table, const QString &where = QStringLiteral("1=1"), const QVariantList &params = {});

    Session session;
};

}  // namespace quorin::assets::test
