#pragma once
// A fresh database for one test: a SQLite file in a temporary folder, or a private schema on
// the PostgreSQL server named by TEST_PG_CONNINFO when the run's engine (QUORIN_TEST_ENGINE) is "pg"
// (with the registered schema, one a finished test of the program left, put back as it was made).
// The test program exits with 77 (skipped) when PostgreSQL is asked for but not configured.

#include <QTemporaryDir>
#include <memory>

#include "QtPrint.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"

// Runs an expression once when the test program starts (e.g. registering the tables a file needs);
// the name is unique even when several test files are compiled as one translation unit.
#define QUORIN_AT_START_NAME2(line) quorin_at_start_##line
#define QUORIN_AT_START_NAME(line) QUORIN_AT_START_NAME2(line)
#define QUORIN_AT_START(expr) [[maybe_unused]] const bool QUORIN_AT_START_NAME(__COUNTER__) = ((expr), true)

namespace quorin::test {

bool usePostgres();
QString pgConnInfo();
// A test that needs a PostgreSQL server beside the run's engine, none being configured, skips
// with this at the end of its message; the program counts such skips and says at its end how
// many of its tests did not run for want of a server.
inline constexpr char kNeedsPostgres[] = "needs a PostgreSQL server (TEST_PG_CONNINFO)";
// Drops the schemas finished tests left for the next ones (when the program's tests are done).
void ReleaseKeptSchemas();

struct KeptSchema;

// Gives a test (or a suite) a schema registry of its own: the registry is emptied and filled by the
// given function, and what was registered before comes back when the scope ends. Tests of one
// program share the registry, so a test that needs more tables than the others declares them here.
class SchemaScope {
public:
    explicit SchemaScope(const std::function<void()> &declare) : m_saved(db::SchemaRegistry::instance())
    {
        db::SchemaRegistry::instance().clear();
        declare();
    }
    ~SchemaScope() { db::SchemaRegistry::instance() = m_saved; }
    SchemaScope(const SchemaScope &) = delete;
    SchemaScope &operator=(const SchemaScope &) = delete;

private:
    db::SchemaRegistry m_saved;
};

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
    std::shared_ptr<KeptSchema> m_kept;   // PostgreSQL, with the registered schema: how it was made
};

}  // namespace quorin::test
