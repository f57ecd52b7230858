#include "TestDb.h"

#include <QUuid>

#include "core/db/Schema.h"
#include "core/settings/Settings.h"

namespace quorin::test {

bool usePostgres()
{
    return qEnvironmentVariable("QUORIN_TEST_ENGINE") == QLatin1String("pg");
}

QString pgConnInfo()
{
    return qEnvironmentVariable("TEST_PG_CONNINFO");
}

TestDatabase::TestDatabase(bool withSchema)
{
    SetProgramDir(m_dir.path());
    SetRegistryFile(m_dir.filePath(QStringLiteral("registry.ini")));
    if (usePostgres()) {
        // The test's own connection makes its schema and drops it: a connection costs the server
        // more than the two statements, and the search path may name a schema not made yet.
        m_config = db::parseConnInfo(pgConnInfo());
        m_schema = QStringLiteral("t_") + QUuid::createUuid().toString(QUuid::Id128).left(16);
        m_config.schema = m_schema;
    } else {
        m_config.engine = db::Engine::SQLite;
        m_config.database = m_dir.filePath(QStringLiteral("test.db"));
    }
    m_db = db::Database::open(m_config);
    if (!m_schema.isEmpty())
        m_db.execRaw(QStringLiteral("create schema ") + m_schema);
    if (!usePostgres())
        m_db.execRaw(QStringLiteral("PRAGMA synchronous = OFF"));   // a throw-away file needs no flushes
    if (withSchema)
        db::SchemaRegistry::instance().createDatabase(m_db);
}

TestDatabase::~TestDatabase()
{
    if (!m_schema.isEmpty() && !m_db.inTransaction()) {
        try {
            m_db.execRaw(QStringLiteral("drop schema %1 cascade").arg(m_schema));
            m_schema.clear();
        } catch (const db::DbError &) {
        }
    }
    m_db.close();
    if (!m_schema.isEmpty()) {   // the test's connection could not: another one does
        try {
            db::ConnectionConfig c = m_config;
            c.schema.clear();
            db::Database admin = db::Database::open(c);
            admin.execRaw(QStringLiteral("drop schema %1 cascade").arg(m_schema));
        } catch (const db::DbError &) {
        }
    }
}

db::Database TestDatabase::openAnother() const
{
    return db::Database::open(m_config);
}

}  // namespace quorin::test
