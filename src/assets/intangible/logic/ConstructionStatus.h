#pragma once
// The construction status table "在建工程建设情况表" (printed as "基本建设情况表"): the projects of
// one unit, or of a unit with every unit below it, registered in a year and not yet transferred to
// the asset register ("已转为财产"), optionally only those under construction or completed, with the
// planned and the completed investment (all_sum = financeapp + financelending, to_sum = fro_app +
// fro_lending) and the sums of the nine figures. A year matches the beginning of the registration
// date; projects of no unit yet are in no table.

#include <QString>
#include <QStringList>

#include "assets/intangible/logic/ConstructionList.h"
#include "core/data/ListQuery.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "report/LaidOutDocument.h"

namespace quorin {
struct Session;
}

namespace quorin::intangible {

struct StatusTableRequest {
    QString unitCode;
    bool withSubunits = false;
    int year = 2001;
    ProjectState state = ProjectState::All;
};

// The table's rows: every column of zjgc with all_sum and to_sum, by id.
ListQuery StatusTable(const db::Database &db, const Session &session, const UnitScope &scope,
                      const StatusTableRequest &request);

// The fields the table sums, in its order.
const QStringList &StatusTableFigures();

// "基本建设情况表" of the rows: the unit line "填报单位：" with the unit's name when the unit prints
// it, the year "<year>年度", the headings, one line per project and the line "合      计".
report::LaidOutDocument StatusTableDocument(const db::Database &db, const Session &session, const ListQuery &table,
                                            const QString &unitCode, int year);

}  // namespace quorin::intangible
