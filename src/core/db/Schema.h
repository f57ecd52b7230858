#pragma once
// The schema registry: every subsystem declares its tables, indexes, start-up upgrade steps and
// seed rows here (at start-up, before the database is opened), and the core creates a new
// database from them or brings an existing one up to date. Table and column names that come from
// data are checked against this registry before they reach SQL.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/db/Database.h"

namespace quorin::db {

struct ColumnDef {
    QString name;           // lower case
    ColumnType type = ColumnType::Text;
    int size = 50;          // varchar size for Text (0 = unbounded text)
    QString defaultSql;     // optional default expression (in the idiom)
};

struct IndexDef {
    QString name;
    QStringList columns;
    bool unique = false;
};

// What a table is to the rest of the system, beyond its columns (SchemaRegistry::describe).
enum TableRole : unsigned {
    CardTable = 0x1,         // holds a unit's asset cards, their disposals or the records kept on them
    CardCompanion = 0x2,     // rows keyed to a card by unit and card number (changes, depreciation ...)
    StampedWithUnit = 0x4,   // its dwbm column takes the unit code when the unit's code is set
    ClearedByInit = 0x8,     // emptied by data initialisation
    // rows of reporting units (comid) with a copy of the unit's level code xx_1, which the annual
    // unit refresh keeps equal to the unit list's
    CarriesUnitLevel = 0x10,
};

// The words the busy lines of the transfers name a table by ("仪器设备数据表"): while its rows are
// copied to a folder (every row, or one department's), restored from one, and copied into the
// past years' database. An empty one reads as `copied`; without `copied` the busy lines name the
// table by its caption.
struct TransferNames {
    QString copied;
    QString copiedOfDepartment;
    QString restored;
    QString pastYears;
};

struct TableDef {
    QString name;           // lower case
    QString owner;          // the module that declares it ("core" or a subsystem's name)
    QList<ColumnDef> columns;
    QList<IndexDef> indexes;
    unsigned roles = 0;     // TableRole flags
    QString caption;        // what the operator's messages call it (the register's own word for its rows)
    // The column that names a row's second-level department (by which a department's data is
    // selected); empty when it has none.
    QString departmentColumn;
    TransferNames transferNames;
    const ColumnDef *column(const QString &name) const;
};

// A start-up upgrade step: probes first, so running it again is harmless.
struct UpgradeStep {
    QString name;
    QString owner;
    std::function<void(const Database &)> run;
};

struct SeedStep {
    QString name;
    QString owner;
    std::function<void(const Database &)> run;
};

class SchemaRegistry {
public:
    static SchemaRegistry &instance();

    // Declares a table from a compact column list:
    //   "id:id, dwdm:v50, a1:v200, num:i, price:f, memo:t, filename:b"
    // id = auto-numbered key, i = integer, f = float, vN = varchar(N), t = unbounded text, b = blob.
    // A default follows "=": "sign:v2='0'". Declaring a table again adds the columns it lacks.
    TableDef &table(const QString &name, const QString &columnList, const QString &owner = QStringLiteral("core"));
    void index(const QString &table, const QString &indexName, const QStringList &columns, bool unique = false);
    void upgrade(const QString &name, std::function<void(const Database &)> run, const QString &owner = QStringLiteral("core"));
    void seed(const QString &name, std::function<void(const Database &)> run, const QString &owner = QStringLiteral("core"));
    // An upgrade step that must run once in a database's life, not at every start (it moves stored
    // rows from an old name to a new one, say, which a later row under the old name must not
    // follow): it runs in a transaction of its own together with the row of table schemasteps that
    // records it, and a database that records it skips it. A new database records it too.
    void upgradeOnce(const QString &name, std::function<void(const Database &)> run,
                     const QString &owner = QStringLiteral("core"));

    // Gives a declared table its roles, the caption messages use for it and its department column.
    // The tables with a role keep the order in which they were described.
    void describe(const QString &table, unsigned roles, const QString &caption, const QString &departmentColumn = {});
    // Gives a declared table the words the transfers' busy lines name it by.
    void describeTransferNames(const QString &table, const TransferNames &names);
    // The described tables that have any of the roles, in the order they were described.
    QList<const TableDef *> tablesWithRole(unsigned roles) const;

    const TableDef *find(const QString &table) const;
    bool knowsTable(const QString &table) const { return find(table) != nullptr; }
    bool knowsColumn(const QString &table, const QString &column) const;
    QStringList tableNames() const;
    const QList<TableDef> &tables() const { return m_tables; }

    // Creates the missing tables, adds the declared columns that are missing, creates the
    // indexes and the engine's support functions that are missing or out of date, then runs the
    // upgrade steps (a failing step is reported in the returned list and the others still run).
    // One connection at a time does this to a database: another one starting at the same moment
    // waits for it (the upgrade's lock), then finds the work done.
    QStringList ensureSchema(const Database &db) const;
    // ensureSchema() on a new database, then the seed steps inside one transaction.
    void createDatabase(const Database &db) const;
    // The create statement of a declared table in the connection's dialect.
    QString createStatement(const TableDef &table, const Dialect &dialect) const;

    // For tests: forget everything declared.
    void clear();

private:
    QList<TableDef> m_tables;
    QStringList m_described;   // names, in the order describe() was called
    QList<UpgradeStep> m_upgrades;
    QList<SeedStep> m_seeds;
};

// Throws DbError unless the table (and, when given, the column) is declared in the registry.
// Use before a name that comes from data reaches SQL text.
void requireKnown(const QString &table, const QString &column = {});

// The schema helpers under the names the system's code uses.
bool TableExists(const Database &db, const QString &table);
bool FieldExists(const Database &db, const QString &table, const QString &column);
// Adds a column when it is missing: varchar(size) for a numeric size, float for "" or "F".
// A failing addition is ignored, as the callers expect. Returns true when the column exists after.
bool AddFieldIfMissing(const Database &db, const QString &table, const QString &column, const QString &size);
// Changes a column's type, keeping its values (SQLite: by rebuilding the table).
void AlterFieldType(const Database &db, const QString &table, const QString &column, ColumnType type, int size = 0);
// Runs one statement of the system's idiom; errors reach the caller.
void ExecSQLText(const Database &db, const QString &sql);

// Parses one column list of the compact form above (exposed for tests).
QList<ColumnDef> parseColumnList(const QString &spec);

}  // namespace quorin::db
