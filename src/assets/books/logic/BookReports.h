#pragma once
// What the books subsystem's result tables share: their rows written as a run of a scratch table
// and listed back in order, and their printed layout, an A3 portrait ruled table in the serif faces
// (DejaVu Serif for Latin letters and digits, the CJK serif installed with the program for
// Chinese) with the unit line of the own unit, a line at its right and signature lines under it.

#include <QList>
#include <QMarginsF>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "assets/common/logic/CheckTableLayout.h"
#include "core/data/ListQuery.h"
#include "core/data/ScratchRuns.h"
#include "report/LaidOutDocument.h"
#include "report/ReportLayout.h"

namespace quorin {
struct Session;
}

namespace quorin::db {
class Database;
}

namespace quorin::books {

QString BookTableFamilies();

// Writes the rows (values by field) as a new run of the scratch table that replaces `run`, in one
// transaction; `run` is the new one once it is written.
void WriteResultRun(const db::Database &db, const Session &session, const QString &table, const QStringList &fields,
                    const QList<QVariantMap> &rows, ScratchRun &run);
// The run's rows of the fields, in the order written.
ListQuery ResultRunList(const QString &table, const QStringList &fields, const ScratchRun &run);

// The books' tables are the card kit's check tables in the serif faces.
using BookTableDesign = assets::CheckTableDesign;
report::ReportLayout BookTableLayout(const BookTableDesign &design, const QString &unitLine);

// The printed table of the run's rows, its unit line naming the unit whose books it holds
// (PrintedUnitOf; the own unit for an empty code); no page for an empty run.
report::LaidOutDocument BookTableDocument(const db::Database &db, const QString &table, const BookTableDesign &design,
                                          const ScratchRun &run, const QString &unitCode = {});

}  // namespace quorin::books
