#pragma once
// The organisation task: one record per unit of the run describing the unit itself, its 91 fields
// derived from the unit's cover row (the unit library's row; the own unit's cover from fmb).

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "core/data/ScratchRuns.h"
#include "core/db/Database.h"

namespace quorin::financeexchange {

// The cover columns a record is derived from (lower-case names of fmb and hzfmb).
const QStringList &CoverRowColumns();

// The code part of a cover value: its text before the first blank; empty when it has no blank.
QString CoverCodePart(const QString &value);
// The code part read as a number and written again in its shortest form; "10" when it is none.
QString NumberTextOr10(const QString &codePart);
// The code part read as a whole number, written without leading zeros ("010" gives "10"); "0" when
// it is empty or no whole number.
QString IntegerFormOrZero(const QString &codePart);
// The code part, "1" when it is empty.
QString DefaultTo1(const QString &codePart);
// The unit's nature from the first four characters of its nature text, blanks trimmed: "01" 1,
// "02" 2, "0201" 3, "0202" 4, else 5.
QString UnitNatureCode(const QString &nature);
// The unit's category from the first four characters of its category text, untrimmed: "01  " 1,
// "0101".."0107" 2..8, "02  " 10, "0201".."0208" 11..18, "0299" 19, else 9.
QString UnitCategoryCode(const QString &category);

// The 91 values of one unit's record (positions of TaskColumns(TaskKind::Cover)) from its cover row
// (keys as CoverRowColumns); the record's date and year are the run's day.
QStringList CoverRecord(const QVariantMap &cover, const QDate &runDay);

// The cover rows of the run's units in the run's order: the unit library's row of each, the own
// unit's from its own cover. A unit without either has no row.
QList<QVariantMap> LoadCoverRows(const db::Database &db, const ScratchRun &run);

// Writes the organisation task (slot 0, query-export lines) into the folder, stamped with the run's
// clock, and returns its file name (written as <folder>/<name read as UTF-8>). Always written.
QByteArray WriteCoverTask(const db::Database &db, const ScratchRun &run, const QDateTime &clock,
                          const QString &folder);

}  // namespace quorin::financeexchange
