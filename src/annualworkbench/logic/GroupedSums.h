#pragma once
// Sums of chosen numeric columns of a detail table per value of one of its columns and per unit:
// the statement groups the table's rows into a temporary table of the connection, so two clerks
// summing at the same time never see each other's results, and reads it back beside the units'
// codes and names. Table and column names come from the grid and pass the schema's list of known
// names; every value is bound.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "core/data/SqlCondition.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"

namespace quorin::annualworkbench {

struct SummedColumn {
    QString field;
    QString title;
};

struct GroupedSumsRequest {
    QString table;                 // the detail table whose rows are summed; its unit code is comid
    QString groupField;            // the column whose values make the groups
    QString groupTitle;
    QList<SummedColumn> columns;   // the columns summed; only the first five are taken
    QString yearField;             // the table's report-year column, with `year`; empty: every year
    QString year;
    QString levelCode;             // the chosen unit's level code xx_1; empty or "000": every unit
    // The list's own conditions, so the sums cover the rows it shows rather than its whole table:
    // on the rows b (" and b.bbtypes=?") and on the units r whose rows count (" and r.xx_9 like ?").
    SqlCondition rowCondition;
    SqlCondition unitCondition;
};

// One row per unit and group: fields dwdm, dwmc, gzm (the unit's level code), grp, s1..sN, with
// their titles 单位代码, 单位名称, 国资码, the group title and the summed columns' titles.
struct GroupedSums {
    QStringList fields;
    QStringList titles;
    QList<QVariantList> rows;
};

constexpr int kMaxSummedColumns = 5;

// Refuses with a Chinese message when the table has no name (a grid without one) or no column is
// chosen.
GroupedSums SumPerGroup(const db::Database &db, const UnitScope &scope, const GroupedSumsRequest &request);

}  // namespace quorin::annualworkbench
