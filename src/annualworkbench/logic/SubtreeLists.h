#pragma once
// The detail lists of the annual report over a unit's subtree: the rows of the reporting units
// whose level code begins with the shown unit's, and for every unit of the subtree one subtotal
// row over its own rows and those of every unit below it. A summary unit's stored sums never add
// to a list (only reporting units' rows count), and only the report year's rows and units are
// read: with a second year on file the rows would mix and the subtotals double.
//
// A list row carries psmj "40" and its row's my_guid; a subtotal row psmj "20", my_guid "XXXXXXX"
// and the unit's level code. Every row also has levels (the length of its xx_1) and upname (the
// name of the unit one level up, or the own unit's name at the top).

#include <QHash>
#include <QString>
#include <QStringList>

#include "core/data/ListQuery.h"
#include "core/data/SqlCondition.h"
#include "core/data/UnitScope.h"

namespace quorin::annualworkbench {

// A subtotal row's value of a column: a fixed text, the unit's name, the number of rows (as text)
// or the sum of the column.
struct SubtotalValue {
    enum Kind { Text, UnitName, Count, Sum };
    Kind kind = Text;
    QString text = QStringLiteral("*");   // of Text
};

// What a list shows of its table; program text throughout.
struct SubtreeListDesign {
    QString table;
    QString yearColumn;                 // the table's report-year column
    QString unitColumn = QStringLiteral("comid");
    QStringList columns;                // listed after psmj, my_guid, xx_1, in order
    // The subtotal row's values by column; a column not named holds "*".
    QHash<QString, SubtotalValue> subtotal;
    QStringList sort;                   // after xx_1
};

struct SubtreeListRequest {
    QString levelCode;                  // the shown unit's xx_1; empty or "000": every unit
    QString year;                       // the report year
    QString ownName;                    // upname of the units at the top
    QString viewMode = QStringLiteral("全部");   // 全部: rows and subtotals; 汇总: subtotals; 明细: rows
    SqlCondition rowCondition;          // a further condition on the rows b (" and b.djh=?")
};

// The own unit's name (department), the upname of the units at the top; empty when none is kept.
QString OwnDepartmentName(const db::Database &db);

// The list's statement for the units of the scope.
ListQuery SubtreeListQuery(const UnitScope &scope, const SubtreeListDesign &design, const SubtreeListRequest &request);

}  // namespace quorin::annualworkbench
