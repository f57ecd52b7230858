#pragma once
// The world of the network exchange tests: the program's database with the registers' cards and
// this module (emptied of cards and disposals before each test; the session is the asset tests',
// operator 张三 of unit U1), and a second database of the test's own standing for the network or
// the web edition: a SQLite file beside the test's, or a PostgreSQL schema made and dropped with it.

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>

#include "AssetsDb.h"
#include "TestDb.h"
#include "core/db/Database.h"

namespace quorin::networkexchange::test {

class SecondDatabase {
public:
    SecondDatabase(const quorin::test::TestDatabase &base, const QString &name);
    ~SecondDatabase();
    SecondDatabase(const SecondDatabase &) = delete;
    SecondDatabase &operator=(const SecondDatabase &) = delete;

    // A connection of the test's own, to make and look at its tables.
    const db::Database &db() const { return m_db; }
    db::ConnectionConfig config() const { return m_config; }
    // Another connection to it (two workstations).
    db::Database openAnother() const { return db::Database::open(m_config); }
    // It as the program opens a database from elsewhere (a session of its own on PostgreSQL, a
    // file disarmed on SQLite): what the program's calls are given.
    const db::Database &edition() const;
    // The schema of its tables on PostgreSQL.
    QString schema() const { return m_schema; }

private:
    db::ConnectionConfig m_config;
    db::Database m_db;
    mutable db::Database m_edition;
    QString m_schema;
};

// Opens a database from elsewhere as the program does (ConnectionConfig::foreign; a SQLite file
// disarmed).
db::Database OpenAsFromElsewhere(db::ConnectionConfig config);

// The network edition's tables as the steps name them: texts varchar(200), numbers double
// precision, whole numbers integer; table names in lower case.
void CreateNetworkTables(const db::Database &net);
// The columns of a network table as CreateNetworkTables makes them ("comid varchar(200), ...").
QString NetworkTableColumnsSql(const QString &table);
// A unit of the network edition's unit table.
void AddServerUnit(const db::Database &net, const QString &comid0, const QString &comid, const QString &name);
// The web edition's tables the direct report names, as the program declares them, with the
// equipment's nprice column it needs besides.
void CreateWebEdition(const db::Database &web);
// The finance-format report sets the direct report copies (the annual-report workbench declares
// them in the program), with the columns it copies; made when missing, emptied otherwise.
void CreateReportSetTables(const db::Database &db);

class NetworkDb : public assets::test::AssetsDb {
public:
    // Adds the registers' modules and this one to the program's modules, once.
    static void addNetworkModules();
    // The kinds the network edition exchanges.
    static QStringList exchangedKinds();

protected:
    void SetUp() override;

    // The unit library: the own unit U1 (第一中学) and U2 (第二中学) below it (seedUnitLibrary).
    // One card of each exchanged kind for the unit, numbered from the prefix ("1" → "1001"),
    // with the extra columns given by meaning for every card.
    static void addCard(const QString &kind, const QString &code, const QString &unit, const QVariantMap &extra = {},
                        double count = 1, double value = 100);
    static void addCardsOfEveryKind(const QString &unit, const QString &prefix);
};

}  // namespace quorin::networkexchange::test
