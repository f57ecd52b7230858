#pragma once
// The result tables the building ledgers and searches fill and their lists read back: housels
// (the columns of house), AllHouse (the ledger of every building, structure and expansion),
// tempfw (the ledger's print flags) and tempaddsub (the increase/decrease table).
//
// Several operators run these at once, so every row carries its operator (djh) and a run replaces
// only the operator's own rows, inside one transaction; xh keeps the order the rows were written
// in, so a totals row written last is listed last.
//
// Rows are copied server-side with one "insert ... select" by column name, from one or more
// sources joined by "union all", so a result of many thousand cards never travels through the
// program.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "core/data/SqlCondition.h"
#include "core/db/Database.h"

namespace quorin {
struct Session;
}
namespace quorin::db {
class SchemaRegistry;
}

namespace quorin::buildings {

// Declares housels, allhouse, tempfw and tempaddsub (house must be declared already: housels
// takes its columns).
void DeclareResultTables(db::SchemaRegistry &schema);

// One source of a copy: a table, the expression giving each target column (a column of the
// source, a constant; program text only) and the condition its rows meet.
struct CopySource {
    QString table;
    QStringList expressions;   // one per target column, in the target's order
    SqlCondition where;        // " and ...", bound values
};

// The columns of `target` that `source` has too (by name), in the target's declared order,
// without the bookkeeping columns djh and xh. Both tables must be declared.
QStringList CommonColumns(const QString &target, const QString &source);

// Empties the operator's rows of the table.
void ClearOperatorRows(const db::Database &db, const QString &table, const Session &session);

// Appends the sources' rows to the operator's rows of the target, numbered after `firstXh` in
// the order given (program text, over the target column names). Returns the number of rows copied.
int CopyRows(const db::Database &db, const QString &target, const QStringList &columns, const QList<CopySource> &sources,
             const QString &order, const Session &session, int firstXh = 0);

// Appends one row of the given values to the operator's rows (columns are program text).
void AppendOperatorRow(const db::Database &db, const QString &table, const Session &session, int xh,
                       const QVariantMap &values);

// The number of the operator's rows.
int OperatorRowCount(const db::Database &db, const QString &table, const Session &session);

// The caption and value of the totals row that ends housels and AllHouse.
QString TotalsRowName();

// The condition of the operator's rows: " and djh=?".
SqlCondition OperatorRows(const Session &session);

}  // namespace quorin::buildings
