#pragma once
// The detail lists of the annual report over a unit's subtree: the rows of the reporting units
// whose level code begins with the shown unit's, and for every unit of the subtree one subtotal
// row over its own rows and those of every unit below it; the top unit "000" covers every unit.
// A summary unit's stored sums never add to a list (only reporting units' rows count), and only
// the report year's rows and units are read: with a second year on file the rows would mix and
// the subtotals double. Rows and subtotal units both keep to the operator's scope.
//
// Every list is one statement; its rows:
//   psmj      "40" on a detail row, "20" on a unit's subtotal row
//   upname    the name of the parent unit (the unit whose level code is this one's without its last
//             three characters), or the own unit's name when there is none
//   levels    the length of the row's level code xx_1
//   xx_1      the unit's level code; the rows are ordered by it, so a unit's subtotal and rows come
//             before those of the units below it, and within a unit the subtotal comes first
//   ...       the list's columns, in the order the grid shows them
//   my_guid   the row's identity, "XXXXXXX" on a subtotal row

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "core/data/ListQuery.h"
#include "core/data/SqlCondition.h"
#include "core/data/UnitScope.h"

namespace quorin::db {
class Database;
}

namespace quorin::annualworkbench {

// What a list row's subtotal holds in a column.
enum class ListSubtotal {
    Star,          // "*" (a numeric column: empty)
    UnitName,      // the unit's name
    Text,          // the column's text (a number in a numeric column)
    Count,         // the number of rows
    TextAndCount,  // the text followed by the number of rows
    Sum,           // the sum (0 over no figure)
    Sum2,          // the sum to two decimals (the detail rows show two decimals too)
};

struct ListColumn {
    QString field;     // the table's column (lower case)
    QString caption;   // the grid's heading ("|" stacks headings)
    ListSubtotal subtotal = ListSubtotal::Star;
    QString text;      // for Text and TextAndCount
    bool hidden = false;
    // A text column that holds a figure: read as one (FigureOrZeroSql: "1,234.50" is 1234.5, 0 where
    // the text is no figure, an empty cell stays empty) in the rows and the sums.
    bool number = false;
};

// Rows drawn from a statement in place of one table: several tables brought to one row form (a
// union). It gives comid, xx_1, my_guid, the year column and the list's columns, under the names
// it lists; `numeric` names those that hold numbers.
struct SubtreeListSource {
    QString sql;
    QVariantList params;
    QStringList columns;
    QStringList numeric;
};

// What a list shows of its table; names are program text.
struct SubtreeListDesign {
    QString table;
    QString yearColumn;                 // the table's report-year column
    QList<ListColumn> columns;          // after psmj, upname, levels and xx_1, in order
    QStringList sort;                   // the order within a unit, after the subtotal row
    SqlCondition rowCondition;          // a further condition on the rows b (" and b.djh=?")
    // A further condition on the reporting units r whose rows count (" and r.xx_9 like ?").
    SqlCondition unitCondition;
    // Only the shown unit's own rows, of every unit rather than the reporting ones, with the one
    // subtotal of the shown unit; none at the top "000" (the equipment lists).
    bool ownRowsOnly = false;
    // With ownRowsOnly, at the top "000": the rows of that level code, and the one subtotal of "000"
    // over every row (of every unit, not only the reporting ones) rather than nothing.
    bool topSumsEveryRow = false;
    bool rowGuid = true;                // false: the detail rows show "123123123", not their my_guid
    SubtreeListSource source;           // when its statement is set, the rows come from it, not the table
};

struct SubtreeListRequest {
    QString levelCode;                  // the shown unit's xx_1; empty or "000": every unit
    QString year;                       // the report year
    QString ownName;                    // upname of the units at the top
    QString viewMode = QStringLiteral("全部");   // 全部: rows and subtotals; 汇总: subtotals; 明细: rows
};

// The own unit's name (department), the upname of the units at the top; empty when none is kept.
QString OwnDepartmentName(const db::Database &db);

// The list's statement for the units of the scope.
ListQuery SubtreeListQuery(const UnitScope &scope, const SubtreeListDesign &design, const SubtreeListRequest &request);

}  // namespace quorin::annualworkbench
