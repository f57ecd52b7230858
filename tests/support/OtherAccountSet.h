#pragma once
// Another account set beside the test database, as an account-set row names one: a SQLite file in a
// temporary folder, or on PostgreSQL a schema of the test's database, or a database of its own on the
// server. It holds the given tables as the program declares them (empty) and is dropped afterwards;
// a fixture puts in its own rows.

#include <QStringList>
#include <QTemporaryDir>
#include <QUuid>

#include "core/db/Database.h"
#include "core/db/Schema.h"

namespace quorin::test {

class OtherAccountSet {
public:
    // `tables`: declared table names the set holds. With `ownDatabase` a PostgreSQL set is a database
    // of its own rather than a schema of the test's database.
    OtherAccountSet(const db::Database &main, const QStringList &tables, bool ownDatabase = false) : m_main(main)
    {
        m_config = main.config();
        const QString name = QStringLiteral("other_") + QUuid::createUuid().toString(QUuid::Id128).left(12);
        if (main.engine() == db::Engine::PostgreSQL && ownDatabase) {
            m_database = name;
            m_config.schema.clear();
            db::Database::open(m_config).execRaw(QStringLiteral("create database ") + m_database);
            m_config.database = m_database;
        } else if (main.engine() == db::Engine::PostgreSQL) {
            m_schema = name;
            main.execRaw(QStringLiteral("create schema ") + m_schema);
            m_config.schema = m_schema;
        } else {
            m_config.database = m_dir.filePath(QStringLiteral("2014年套帐.db"));
        }
        m_other = db::Database::open(m_config);
        const db::SchemaRegistry &registry = db::SchemaRegistry::instance();
        for (const QString &table : tables)
            m_other.execRaw(registry.createStatement(*registry.find(table), m_other.dialect()));
    }
    ~OtherAccountSet()
    {
        m_other.close();
        if (!m_schema.isEmpty())
            m_main.execRaw(QStringLiteral("drop schema %1 cascade").arg(m_schema));
        if (!m_database.isEmpty()) {
            db::ConnectionConfig admin = m_main.config();
            admin.schema.clear();
            db::Database::open(admin).execRaw(QStringLiteral("drop database if exists %1 with (force)").arg(m_database));
        }
    }
    OtherAccountSet(const OtherAccountSet &) = delete;
    OtherAccountSet &operator=(const OtherAccountSet &) = delete;

    const db::Database &main() const { return m_main; }
    const db::Database &other() const { return m_other; }
    db::ConnectionConfig config() const { return m_config; }

private:
    db::Database m_main;
    QTemporaryDir m_dir;
    QString m_schema;
    QString m_database;
    db::ConnectionConfig m_config;
    db::Database m_other;
};

}  // namespace quorin::test
