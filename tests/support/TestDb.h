#pragma once
// A fresh database for one test: a SQLite file in a temporary folder, or a private schema on
// the PostgreSQL server named by TEST_PG_CONNINFO when the run's engine (QUORIN_TEST_ENGINE) is "pg".
// The test program exits with 77 (skipped) when PostgreSQL is asked for but not configured.

#include <QTemporaryDir>
#include <memory>

#include "QtPrint.h"
#include "core/db/Database.h"

namespace quorin::test {

bool usePostgres();
QString pgConnInfo();

class TestDatabase {
public:
    // Creates an empty database; with withSchema, also the registered schema and its seed rows.
    explicit TestDatabase(bool withSchema = false);
    ~TestDatabase();
    const db::Database &db() const { return m_db; }
    db::Engine engine() const { return m_db.engine(); }
    // A temporary folder for the test's files (also made the program folder).
    QString dir() const { return m_dir.path(); }
    // A second connection to the same database (for tests of concurrent writers).
    db::Database openAnother() const;
    db::ConnectionConfig config() const { return m_config; }

private:
    QTemporaryDir m_dir;
    db::ConnectionConfig m_config;
    db::Database m_db;
    QString m_schema;
};

}  // namespace quorin::test
