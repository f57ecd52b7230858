#pragma once
// One run at a time of an operation that writes a unit's rows for a period (an accrual, a
// statistic into a shared result table, a summary or an import that replaces a unit's rows, a save
// of rows a form loaded). Such a run reads first (has the period been done? are the rows still as
// loaded?) and then writes; two workstations doing it at the same moment would both find the way
// clear and both write, doubling the period or losing one save without a word.
//
// So the run, inside its own writing transaction and before its check, takes the run's lock, held
// until the transaction ends, and then checks: the second run waits for the first and finds its
// work (or its change) there.
//
// PostgreSQL: transaction-level advisory locks on keys hashed from the schema (each account set
// has its own), the operation, the unit and the period. A run of one unit holds its unit's key and
// shares the operation's key of the period; a run of several units or of every unit holds the
// operation's key of the period alone, so that it waits for every run of one of its units and they
// for it, with two locks at most whatever the number of units. A lock not had within the lock wait
// of the connection fails as any other lock wait does.
// SQLite: a writing transaction (begun immediate) already holds the database's one write lock from
// its start, which is what serialises the runs; the lock checks that it does.

#include <QString>
#include <QStringList>

namespace quorin {

namespace db {
class Database;
}

struct RunKey {
    QString operation;   // program text: what the run does ("折旧计提", the table it replaces, ...)
    QStringList units;   // the units whose rows it checks and writes; none: every unit
    QString period;      // the period it is for; empty where runs of any period exclude each other
};

// Takes the run's lock for the rest of the caller's transaction, which must be open and writing
// (db::TransactionStart::Writing); throws db::DbError otherwise, and when the wait runs out.
void LockRun(const db::Database &db, const RunKey &key);

}  // namespace quorin
