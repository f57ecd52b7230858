#pragma once
// The building search list "查询--房屋（构筑物）类数据": the building and structure cards that meet
// up to six optional criteria, of every state and of every unit the operator may see, copied into
// a run of housels (ScratchRuns.h) in the chosen order and followed by a totals row. The search
// returns the list of that run with its count and sums.

#include <QList>
#include <QString>
#include <QStringList>

#include "core/data/UnitScope.h"
#include "core/data/ListQuery.h"
#include "core/data/ScratchRuns.h"
#include "core/db/Database.h"

namespace quorin {
struct Session;
}  // namespace quorin

namespace quorin::buildings {

enum class SearchOrder { Code, Class, Department, RegistrationDate };

struct BuildingSearchCriteria {
    QString classifyno;   // the class code's beginning
    QString code;         // the whole card number
    QString name;         // found anywhere in the name
    QString office;       // a department entry: its first five characters (the code) begin the card's
    QString office2;      // the second-level department, whole
    QString startDate;    // registration dates "YYYY-MM-DD"; an empty bound leaves that side open
    QString endDate;
    SearchOrder order = SearchOrder::Code;
};

struct BuildingSearchResult {
    int count = 0;        // the cards found (the totals row not counted)
    double buildArea = 0;
    double total = 0;
    ListQuery list;       // the operator's rows of housels (every column of the cards), totals row last
};

// Runs the search (one transaction for housels: a new run that replaces `run`, the caller's
// earlier one, and is `run` once written) and returns its result.
BuildingSearchResult RunBuildingSearch(const db::Database &db, const Session &session, const UnitScope &scope, const BuildingSearchCriteria &criteria,
                                       ScratchRun &run);

// The department entries offered ("code.name" of the departments, in code order) and the names
// of the second-level departments.
QStringList SearchDepartmentEntries(const db::Database &db);

// A node of the class picker's trees: the class code and the text shown, and its depth below the
// root (0 for the top classes).
struct ClassPickerNode {
    QString code;
    QString text;
    int depth = 0;
};
// The catalogue classes of buildings ("02") or structures ("03"), in code order, each under the
// nearest class whose code (without its trailing zeros) begins it.
QList<ClassPickerNode> ClassPickerNodes(const db::Database &db, bool structures);

}  // namespace quorin::buildings
