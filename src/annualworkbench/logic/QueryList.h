#pragma once
// The query list: cells picked in the report grids of the workbench, one double-click each, listed
// for many units side by side (one row per unit of the report year, one column per picked cell).
//
// A picked cell is kept as what it names, never as SQL text: the table, the value column, the row
// (known columns of the table with bound values), the column of the table that names the unit and
// the unit list's column it matches, and the table's year column. The title the clerk reads is
// kept beside it; the statement gives its columns aliases of its own, so no title reaches SQL.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <utility>

#include "core/data/ScratchRuns.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"

namespace quorin::annualworkbench {

struct PickedCell {
    QString title;                                        // parts joined by "|" (stacked headings)
    QString table;                                        // lower case, as declared
    QString column;                                       // the value column
    QList<std::pair<QString, QVariant>> rowConditions;    // the row: column = value, all bound
    QString unitColumn;                                   // the table's column naming the unit
    QString listColumn;                                   // the unit list's (hzfmb_nb) column it matches
    QString yearColumn;                                   // the table's report-year column
    bool yearEnd = false;                                 // the year column holds "YYYY-12-31"

    bool operator==(const PickedCell &) const = default;
};

// The texts of a report grid by (column, row), as the grid shows them.
using GridTexts = std::function<QString(int column, int row)>;

// The cell of a report grid (its object name) that a double-click picks, with its title from the
// grid's texts; none when the grid takes no pick there (a label or heading cell, a column that is
// no value, a finance-format grid while the query panel is hidden, a grid the list does not know).
// `labelCell` says the cell is a grey label cell.
std::optional<PickedCell> PickGridCell(const QString &gridName, int column, int row, const GridTexts &texts,
                                       bool labelCell, bool queryPanelShown);

// Throws db::DbError unless every name of the pick is a declared table and column.
void RequireKnownPick(const PickedCell &pick);

// Which units are listed: the shown unit alone, the units directly below it by level code, or the
// units checked in the window's tree (its choice in lsh; every unit of the year when none is checked).
enum class QueryListScope { Own, Children, Tree };

struct QueryListRequest {
    QString year;                    // the report year (four digits)
    QString levelCode;               // the shown unit's xx_1
    QueryListScope scope = QueryListScope::Own;
    bool checkedUnits = false;       // Tree: the tree had checked units, written into lsh
    ScratchRun chosen;               // the window's choice of units
    QList<PickedCell> picks;
};

// The columns the result panel sums: every one after the unit's level code, code and name.
constexpr int kQueryListFooterFrom = 3;

struct QueryListResult {
    QStringList fields;              // xh, dwdm, dwmc, c1..cN
    QStringList titles;              // 序号, 单位编码, 单位名称 and the picks' titles
    QList<QVariantList> rows;
};

// The listed units of the report year with one value per picked cell, read from the rows of that
// year of each table (a unit without such a row has an empty cell; a number kept as text comes back
// as a number). Within the session's unit scope. Refuses an empty list of picks.
QueryListResult ListPickedCells(const db::Database &db, const UnitScope &scope, const QueryListRequest &request);

}  // namespace quorin::annualworkbench
