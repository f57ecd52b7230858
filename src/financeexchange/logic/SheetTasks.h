#pragma once
// The sheet tasks: the balance sheet of administrative units and of public institutions and the
// personnel table, one record per unit of the run that has the sheet on the base date, read from
// the annual report's finance-format rows (n_czb_gzbb). Each sheet's rows go to fixed positions
// of its task template: report row k (k from 1, in row order) and a column give one position.

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>

#include "core/data/ScratchRuns.h"
#include "core/db/Database.h"
#include "financeexchange/logic/FinanceUnits.h"
#include "financeexchange/logic/TaskRecords.h"

namespace quorin::financeexchange {

enum class BalanceSheet { Administrative, Institution };

// The records of a balance sheet task: the sheet's rows of each unit of the run (whatever its
// flag) stored for the base date (ISO, as stored), exact duplicates counted once. A unit without
// rows gets no record; a report row the unit lacks gives "0"; an amount that is no number "0".
TaskRecords BalanceSheetRecords(const db::Database &db, const ScratchRun &run, const QHash<QString, UnitFacts> &facts,
                                const QString &baseDate, BalanceSheet sheet);
// The records of the personnel table task, as the balance sheets.
TaskRecords PersonnelRecords(const db::Database &db, const ScratchRun &run, const QHash<QString, UnitFacts> &facts,
                             const QString &baseDate);

// Write the task into the folder (grid lines) and return its file name; an empty name when no
// unit of the run has the sheet on the base date (the task is then left out of the package).
// Slot 14 administrative, 13 institutions.
QByteArray WriteBalanceSheetTask(const db::Database &db, const ScratchRun &run, const QHash<QString, UnitFacts> &facts,
                                 const QString &baseDate, BalanceSheet sheet, const QDateTime &clock,
                                 const QString &folder);
// Slot 17.
QByteArray WritePersonnelTask(const db::Database &db, const ScratchRun &run, const QHash<QString, UnitFacts> &facts,
                              const QString &baseDate, const QDateTime &clock, const QString &folder);

// Where a task file named by its bytes is written in the folder: the name read as UTF-8 (the
// archive entry keeps the bytes).
QString TaskFilePath(const QString &folder, const QByteArray &name);
// Writes the records under their columns' header line into TaskFilePath(folder, name) in the
// line style, whole or not at all.
void WriteTaskRecords(const QString &folder, const QByteArray &name, LineStyle style, const TaskRecords &records);

}  // namespace quorin::financeexchange
