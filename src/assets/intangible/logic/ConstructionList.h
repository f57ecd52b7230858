#pragma once
// The list of construction projects ("在建工程管理--(房屋及构筑物)"): the projects of one unit, of a
// unit with every unit below it, or those a search finds, each with its count and the sums of the
// approved floor area and the budget; the deletion of a project; and the printed list
// "在建工程一览表".
//
// The unit views list stamped projects only (a new project has no unit until the unit-code setting
// or the stamping before an upload); the search finds the projects of every unit the operator may
// see and those of no unit yet. A registration-date range with one empty bound is open on that side.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "core/data/ListQuery.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "report/LaidOutDocument.h"

namespace quorin {
struct Session;
}

namespace quorin::intangible {

struct ProjectTotals {
    int count = 0;
    double area = 0;     // sum of fundbuildarea
    double budget = 0;   // sum of budgetsum
};

struct ProjectList {
    ListQuery list;       // every column of zjgc
    ProjectTotals totals;
};

// The projects of the unit (a unit of the scope).
ProjectList UnitProjects(const db::Database &db, const UnitScope &scope, const QString &unitCode);
// The projects of the unit and of every unit below it that the operator may see.
ProjectList UnitTreeProjects(const db::Database &db, const Session &session, const UnitScope &scope,
                             const QString &unitCode);

enum class ProjectState { All, Building, Completed };
enum class ProjectOrder { None, Number, Class, Department, RegistrationDate };

struct ProjectSearch {
    QString number;       // the beginning of the project number
    QString name;         // found anywhere in the project name
    QString office;       // a department entry: its first five characters begin the stored one
    QString office2;      // the second-level department, whole
    QString startDate;    // registration dates "YYYY-MM-DD"; an empty bound leaves its side open
    QString endDate;
    ProjectState state = ProjectState::All;
    ProjectOrder order = ProjectOrder::None;
};
// The projects the search finds; refused for a date that is no calendar date.
ProjectList SearchProjects(const db::Database &db, const UnitScope &scope, const ProjectSearch &search);

// The status line: "  合计记录数: n  合计建筑面积: 0.00  合计金额: 0.00".
QString ProjectTotalsText(const ProjectTotals &totals);

// Deletes the project (of a unit of the scope, or of none yet); refused when it is gone.
void DeleteProject(const db::Database &db, const UnitScope &scope, int id);

// The choices of the search: departments ("code、name", in code order) and second-level
// departments.
struct ProjectSearchChoices {
    QStringList departments;
    QStringList secondLevel;
};
ProjectSearchChoices LoadProjectSearchChoices(const db::Database &db);

// "在建工程一览表" of the listed projects with their totals, under the line of the units whose
// projects it lists (the current unit's for projects of no unit yet).
report::LaidOutDocument ProjectListDocument(const db::Database &db, const Session &session, const ProjectList &list);

}  // namespace quorin::intangible
