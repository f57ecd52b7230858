#pragma once
// The disposal tasks: the disposal bills and their lines, one of each per disposal row of the
// run's reporting units whose identifier is longer than 30 characters, from the five disposal
// tables in the order equipment, furniture, buildings, books, other assets. A bill and its line
// carry the disposal's identifier, which ties them.

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include "core/data/ScratchRuns.h"
#include "core/db/Database.h"
#include "financeexchange/logic/FinanceUnits.h"
#include "financeexchange/logic/TaskRecords.h"

namespace quorin::financeexchange {

// The bills' 35 and the lines' 36 field names.
const QStringList &DisposalBillColumns();
const QStringList &DisposalLineColumns();

// A disposal's record number: the table's prefix digit, then the row's number padded in front
// with zeros to six digits; a longer number is kept whole.
QString DisposalRecordNumber(int prefix, const QString &rowNumber);
// The card sort of an equipment disposal by its eleven class ("03" 1352 ... "10" 1372; empty for
// any other class), and of an other-asset disposal by its kind ("02" 1369, "15" and "16" 1377,
// any other 1372).
QString EquipmentDisposalSort(const QString &class11);
QString OtherDisposalSort(const QString &kind);

struct DisposalRecords {
    TaskRecords bills{DisposalBillColumns()};
    TaskRecords lines{DisposalLineColumns()};
};

// The bills and lines of the run's reporting units; the unit fields from the units' facts.
DisposalRecords LoadDisposalRecords(const db::Database &db, const ScratchRun &run,
                                    const QHash<QString, UnitFacts> &facts);

struct DisposalTaskFiles {
    QByteArray bills;   // slot 15
    QByteArray lines;   // slot 16
};
// Writes both tasks into the folder (query-export lines), always, and returns their file names.
DisposalTaskFiles WriteDisposalTasks(const db::Database &db, const ScratchRun &run,
                                     const QHash<QString, UnitFacts> &facts, const QDateTime &clock,
                                     const QString &folder);

}  // namespace quorin::financeexchange
