#pragma once
// Scratch tables: a ledger, statistic or search fills one only to list or print it back.
//
// Several workstations fill them at the same time, one operator on two workstations included,
// and under READ COMMITTED a "delete the operator's rows, then insert" of one workstation neither
// waits for nor sees the rows another has not yet committed: both results end up under the same
// key, and each list shows the two mixed. So every run writes under a run id of its own, and its
// lists and printouts read that id alone. A run deletes only rows it knows to be done with: the
// caller's previous run, and its operator's runs begun two days before or earlier, left behind
// by a program that closed (the rows of a table declared before run ids, which have none, go
// with them).
//
// The caller keeps its run (a form keeps the one it shows) and hands it to the next run, which
// replaces it only when its own transaction commits; the form drops it when it closes.
//
// Rows are copied server-side with one "insert ... select" by column name, from one or more
// sources joined by "union all", so a result of many thousand cards never travels through the
// program; xh keeps the order the rows were written in.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "core/data/ListQuery.h"
#include "core/data/SqlCondition.h"
#include "core/db/Database.h"

namespace quorin {

struct Session;

namespace db {
class SchemaRegistry;
struct TableDef;
}  // namespace db

// Declares a scratch table: the bookkeeping columns runid (the run), djh (its operator), made
// (when the run began, the server's time) and xh (the row's place), then the given columns in
// the registry's compact form (may be empty, for a caller that adds columns itself).
db::TableDef &DeclareScratchTable(db::SchemaRegistry &schema, const QString &table, const QString &columns,
                                  const QString &owner);
// True for a bookkeeping column of the scratch tables.
bool IsScratchBookkeeping(const QString &column);

// One run's rows in a scratch table. An empty run has no rows.
struct ScratchRun {
    QString table;
    QString id;
    QString made;   // when it began ("YYYY-MM-DD HH:MM:SS", the server's clock)
    QString djh;    // its operator

    bool isEmpty() const { return id.isEmpty(); }
    // The condition of the run's rows, " and runid=?" (" and 1=0" for an empty run).
    SqlCondition rows() const;
};

// A new run's id: the digits of the time it began ("YYYYMMDDHHMMSS"), then random characters, 32
// in all. Runs begun later sort after it, so a run's rows are appended at the end of the table's
// run index rather than placed among the other runs' rows, which would cost a search of the
// index for every row written.
QString NewScratchRunId(const QString &made);

// Starts a run of the scratch table for the session's operator, inside the caller's transaction
// (one is needed; the run is to be filled in it): a new run id; the rows of `replaced` (the
// caller's previous run, of this table or another) go, and so do the operator's runs of the table
// begun two days before or earlier. Other runs stay as they are. Begin the transaction with
// db::TransactionStart::Writing, so that two SQLite connections doing this wait for each other.
ScratchRun StartScratchRun(const db::Database &db, const QString &table, const Session &session,
                           const ScratchRun &replaced = {});
// Deletes the run's rows (nothing for an empty run).
void EndScratchRun(const db::Database &db, const ScratchRun &run);
// EndScratchRun for a closing form: a failure leaves the rows to the two-day clean-up.
void DropScratchRun(const db::Database &db, const ScratchRun &run) noexcept;

// One source of a copy: a table, the expression giving each target column (a column of the
// source, a constant; program text only) and the condition its rows meet.
struct CopySource {
    QString table;
    QStringList expressions;   // one per target column, in the target's order
    SqlCondition where;        // " and ...", bound values
};

// The columns of `target` that `source` has too (by name), in the target's declared order,
// without the bookkeeping columns. Both tables must be declared.
QStringList CommonColumns(const QString &target, const QString &source);

// Appends the sources' rows to the run, numbered after `firstXh` in the order given (program
// text, over the target column names). Returns the number of rows copied.
int CopyRows(const db::Database &db, const ScratchRun &run, const QStringList &columns, const QList<CopySource> &sources,
             const QString &order, int firstXh = 0);

// Appends one row of the given values to the run (columns are program text, checked against the
// table's declaration).
void AppendRow(const db::Database &db, const ScratchRun &run, int xh, const QVariantMap &values);
// Appends many rows of the given columns, numbered xh firstXh + 1, + 2, ... in order, through a
// batch insert, undone as `undo` says when it fails inside the caller's transaction.
void AppendRows(const db::Database &db, const ScratchRun &run, const QStringList &columns, const QList<QVariantList> &rows,
                int firstXh = 0, db::BatchUndo undo = db::BatchUndo::Alone);

// The number of the run's rows.
int RunRowCount(const db::Database &db, const ScratchRun &run);
// The run's rows in the order written, these columns (program text, checked against the table's
// declaration) and dwbm, the unit each row names on printed pages.
ListQuery RunRowsList(const ScratchRun &run, const QStringList &columns);

}  // namespace quorin
