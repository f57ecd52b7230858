#pragma once
// The tables of the 华星 asset system that the conversion clears, reads and writes, as this
// program knows them: names, the columns it names and the kind of value each holds. The 华星
// database is the vendor's; CheckForeignTables holds it to these lists before anything is written,
// and the tests and the bench build a target of their own from them.
//
// Every row a unit's conversion produces is gathered in one HxRows buffer first, checked against
// the target's column sizes and then written with one batch insert per table inside the unit's
// transaction on the target.

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <tuple>

#include "core/db/Database.h"

namespace quorin::financeexchange {

// Texts are varchar(200), numbers double precision and flags integer in the tests' target; dates
// travel as ISO texts.
enum class HxKind { Text, Number, Whole };

struct HxTable {
    QString name;
    QList<QPair<QString, HxKind>> columns;   // lower-case names
    bool mayBeMissing = false;
    QStringList columnNames() const;
};

// The 21 tables step 2 empties (in its order), then the dictionaries t_bdfs, t_yt, t_syzk, the
// classifications t_zcfl and t_zcfl06, and t_netvalue and tkp_zccz of step 4.
const QList<HxTable> &HuaxingTables();
// The tables of the 21 that step 2 empties, in its order.
QStringList HuaxingClearedTables();
// The tables step 2 empties only where the target has them.
const QList<QString> &HuaxingOptionalTables();
// The table of that name (compared case folded); throws std::out_of_range when this program knows no such table.
const HxTable &HuaxingTable(const QString &name);
// Every known table with the columns named, for CheckForeignTables.
QHash<QString, QStringList> HuaxingRequiredTables();
// Creates the known tables in an empty target (tests and bench), leaving out those named.
void CreateHuaxingTables(const db::Database &target, const QStringList &leaveOut = {});

// The personnel table's column groups, in column order: a prefix with suffixes [from, to) of
// HuaxingPersonnelSuffixes(); the organisation counts DANWJGS follow the first group and QIT the sixteenth.
struct HxPersonnelGroup {
    QString prefix;
    int from, to;
};
const QList<HxPersonnelGroup> &HuaxingPersonnelGroups();
const QStringList &HuaxingPersonnelSuffixes();

// The institution balance sheet's items by row 1..27: the asset item and the liability item
// (empty where the row has none); each has its opening figure under the name + "nc".
const QList<QPair<QString, QString>> &HuaxingInstitutionSheetItems();

// A known table's columns in its order with their places, resolved once per table: the fixed
// column list rows are built over positionally.
struct HxLayout {
    QString table;
    QStringList columns;          // lower-case names, in the table's order
    QHash<QString, int> at;       // name -> place
    QList<int> byName;            // the places in the order of the names (the order rows are checked in)
};
// The layout of the table of that name (compared case folded); throws std::out_of_range when this
// program knows no such table.
const HxLayout &HuaxingLayout(const QString &table);

// One target row over its table's layout. A column never set is not named by the row (NULL in
// the target, left out of the insert when no row of the table names it).
class HxRow {
public:
    explicit HxRow(const HxLayout &layout) : m_layout(&layout), m_values(layout.columns.size()) {}
    // By place in the layout: the converter resolves its columns once (HuaxingLayout's `at`).
    void setAt(int place, QVariant value) { m_values[place] = std::move(value); }
    const QVariant &valueAt(int place) const { return m_values.at(place); }
    const HxLayout &layout() const { return *m_layout; }
    const QVariantList &values() const { return m_values; }
    // The columns set, by name.
    QVariantMap toMap() const;

private:
    const HxLayout *m_layout;
    QVariantList m_values;
};

// A unit's rows for the target, written at the end of its transaction.
class HxRows {
public:
    // A row of a known table; the keys are its column names (case folded). A column the row does
    // not name is NULL in the target.
    void add(const QString &table, const QVariantMap &row);
    // A row built over the table's layout.
    void add(HxRow row);
    // Refuses (Refusal naming table, row and column) a text longer than the target's column, a
    // number that is not finite or not a number at all, and a column the table does not have.
    void checkAgainst(const db::Database &target) const;
    // One batch insert per table, over the union of the columns its rows name, in the order the
    // tables were first added. Runs inside the caller's transaction.
    void write(const db::Database &target) const;
    void clear();
    int count(const QString &table) const;
    // The rows of the table as column -> value maps (what they name).
    QList<QVariantMap> rowsOf(const QString &table) const;

private:
    struct Table {
        const HxLayout *layout = nullptr;
        QList<QVariantList> rows;
        QList<bool> named;                 // by place: some row names the column
        // Keys of map rows the table does not have: (row, key, value), for checkAgainst.
        QList<std::tuple<qsizetype, QString, QVariant>> strangers;
    };
    Table &table(const QString &name);
    QStringList m_order;                   // lower-case table names, first use first
    QHash<QString, Table> m_tables;
};

}  // namespace quorin::financeexchange
