#pragma once
// The vehicle and building breakdowns of the eleven-class scheme: the transport equipment class
// and the buildings-and-structures class by kind. The kinds are the rows of classifycl (ntype
// "车辆" or "房屋", a classification-code prefix in code, the kind's name), seeded and editable; a
// run computes, for the units counted, each kind's holding as of a date or its opening, increase,
// decrease and closing over a period, and writes a row a kind of its own ntype, in the kinds' code
// order, as a run of classifycl_tj (the kind rows themselves are only read). Several workstations,
// one operator on two included, run the tables at once: each window lists and prints its own run.
//
// The figures compose the holding and movement rules of the class statistics: a card belongs to a
// kind when its classifyno begins with the kind's code (bound, matched literally); vehicles are the
// equipment cards with their accessories (threshold of base applied), buildings the building
// cards with their expansions (areas as quantities).

#include <QList>
#include <QString>
#include <QStringList>

#include "core/data/ListQuery.h"
#include "core/data/ScratchRuns.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "report/LaidOutDocument.h"
#include "statistics/logic/HoldingRules.h"

namespace quorin {
struct Session;
}

namespace quorin::db {
class SchemaRegistry;
}

namespace quorin::analyses {

enum class KindBreakdown { Vehicles, Buildings };

// classifycl with its standard kinds (seeded when a breakdown has none), and the runs' table.
void DeclareKindTables(db::SchemaRegistry &schema);
// Gives each breakdown without a kind row its standard kinds.
void SeedStandardKinds(const db::Database &db);

// The ntype of a breakdown's rows: "车辆" or "房屋".
QString KindTypeOf(KindBreakdown breakdown);

// The grid's columns of each table, in order.
QStringList KindHoldingsFields();   // code, name, startnum, starttotal
QStringList KindChangesFields();    // code, name, startnum ... endtotal

// The holdings as of the date ("YYYY-MM-DD") of every kind of the breakdown (startnum/starttotal,
// the other figures 0), written as a new run replacing `run` once the transaction commits.
void RunKindHoldings(const db::Database &db, const Session &session, const UnitScope &scope,
                     const statistics::UnitChoice &units, KindBreakdown breakdown, const QString &asOf,
                     ScratchRun &run);
// The opening, increase, decrease and closing of [start, end] of every kind, as a new run.
void RunKindChanges(const db::Database &db, const Session &session, const UnitScope &scope,
                    const statistics::UnitChoice &units, KindBreakdown breakdown, const QString &start,
                    const QString &end, ScratchRun &run);

// The run's kind rows in code order, these fields.
ListQuery KindRowsList(const ScratchRun &run, const QStringList &fields);

// The printed table of the run's kind rows as the grid shows them, with its title; unitCode names
// the unit whose rows the page holds, periodLine the date or period.
report::LaidOutDocument KindTableDocument(const db::Database &db, const ScratchRun &run, KindBreakdown breakdown,
                                          bool changes, const QString &title, const QString &unitCode,
                                          const QString &periodLine);

}  // namespace quorin::analyses
