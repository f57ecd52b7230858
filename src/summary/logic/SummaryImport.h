#pragma once
// Taking received units over from the receive database into the summary database: the fixed list
// of tables that travel, the units the receive database holds, the search of the summary
// database's units a received unit may be mapped onto, the checks of an import and the import
// itself.
//
// The receive database is only read. A received unit's rows are re-coded on their way in (its
// code, and its parent code where the table carries one, become those the operator chose), so a
// run that a check stops leaves both databases as they were. The import is one transaction of the
// summary database: it replaces every chosen unit's rows in every table of the list, its rows of
// the unit library (hzfmb, and hzfmb_nb for the data year) and the unit library's summary flags.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "core/data/SqlCondition.h"

namespace quorin {
class UnitScope;
struct Session;
namespace db {
class Database;
class SchemaRegistry;
}  // namespace db
}  // namespace quorin

namespace quorin::summary {

// One table of the import: its name, the column naming the owning unit and, for the annual tables
// keyed by comid, the column holding the report year.
struct ImportTable {
    QString table;
    QString key;
    QString yearColumn;
};

// The tables and columns a database has, read once for a run (each probe of the engine's catalogue
// costs a round trip): the columns of every table by one statement at the first question about them.
class LiveSchema {
public:
    explicit LiveSchema(const db::Database &db);
    bool hasTable(const QString &table) const { return m_tables.contains(table.toLower()); }
    bool hasColumn(const QString &table, const QString &column) const;
    QStringList columns(const QString &table) const;

private:
    void readColumns() const;

    const db::Database &m_db;
    QStringList m_tables;
    mutable QHash<QString, QStringList> m_columns;
    mutable bool m_columnsRead = false;
};

// The 58 tables of the import, in the order they are replaced.
const QList<ImportTable> &ImportTableList();

// The annual-report tables the import moves that no other part of the program declares yet.
void DeclareImportTables(db::SchemaRegistry &r);

// A row of the unit grid: what the unit is called in the receive database (received*) and what it
// is to be called in the summary database, and whether the operator ticked it.
struct ReceivedUnit {
    bool ticked = false;
    QString levelCode;   // xx_1
    QString code;        // dwdm
    QString name;        // a1
    QString parentCode;  // updwdm
    QString receivedLevelCode, receivedCode, receivedName, receivedParentCode;
};

// The units of the receive database's cover rows (fmb), ordered by level code; of several rows with
// the same code (a7) and name only the one added last is listed. Unticked, with the received values
// as the new ones.
QList<ReceivedUnit> ReceivedUnits(const db::Database &receive);

// What the import window says while the receive database holds no unit: where the units come from.
QString NoReceivedUnitsText();

// A unit of the summary database's unit library found by the search.
struct SummaryUnit {
    QString levelCode, code, name, parentCode;
};

// The units of hzfmb whose name holds the text, by level code, without the operator's barred units.
QList<SummaryUnit> SearchSummaryUnits(const db::Database &main, const Session &session, const QString &text);

// The data year of the import: the report year of the settings (单位信息/nd).
QString ImportDataYear();

struct ImportRequest {
    QList<ReceivedUnit> units;   // the grid's rows, in order
    QString year;                // the data year, "2013"
    // The answer to "共发现 n 个单位已经存在，是否覆盖原有数据？": without it an import that would
    // replace units is refused.
    bool overwrite = false;
    // The tables the received file filled, as the receive kept them, each with the part of a
    // unit's rows its rows stand for (an empty condition: all of them): only these are replaced,
    // so what the file did not carry (a school's departments, its depreciation, its annual report
    // in an ordinary upload) stays as the summary database holds it. Unknown: every table of the
    // list is replaced whole.
    std::optional<QHash<QString, SqlCondition>> carried;
    // The step and table being worked on, and the overall progress (done of total).
    std::function<void(const QString &line, int done, int total)> progress;
};

// The checks of an import, made before anything is written, in the order the operator meets them:
// each ticked unit's code, parent code and level code, that at least one unit is ticked, the
// finance-format reports of the data year 2014, and the rights on every unit. Refused with the
// message naming the grid row; otherwise the units of the summary database the import would
// replace, each "level code、name", for the overwrite question.
QStringList CheckImport(const db::Database &main, const db::Database &receive, const UnitScope &scope,
                        const ImportRequest &request);

// The import, one transaction of the summary database (the checks are made again first). Every
// received value is checked against the summary table's column as it is copied (CheckReceivedRow:
// length, control characters, numbers within the core's limit) and a value that does not fit stops
// the import naming the table, its row in the receive database and the column. Returns the number
// of rows copied.
int ImportReceivedUnits(const db::Database &main, const db::Database &receive, const UnitScope &scope,
                        const ImportRequest &request);

// The value a use column of house or earth takes on its way in: itself when it is a number, else "0".
QVariant NumericUseValue(const QVariant &value);

}  // namespace quorin::summary
