#pragma once
// A construction project's record (zjgc, "在建工程登记"): the checks of what the clerk typed, the
// new record, its modification and its copy under a new number ("另存为"), the highest number
// stored, the code lists the entry form offers, the class tree of 分类号 and the printed card
// "在建工程管理卡".
//
// A record is written without its unit: the unit-code setting and the stamping before an upload
// give it one. Until then it belongs to whoever may reach unstamped rows, so every read and write
// takes the scope with the unstamped rows; a project number is unique over the whole table.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "report/LaidOutDocument.h"

namespace quorin {
struct Session;
}

namespace quorin::intangible {

// What the clerk typed, by column of zjgc ("office" as the department entry "code.name"; dates
// "YYYY-MM-DD"; amounts, areas and 层数 as typed).
using ProjectTexts = QHash<QString, QString>;

// The columns a save writes, in the entry form's order.
const QStringList &ProjectColumns();
// The entry form's caption of a column ("预算总额").
QString ProjectCaption(const QString &column);

// "当前在建工程库中最大编号为：" and the greatest project number as text compares ("9" above "10").
QString HighestNumberLabel(const db::Database &db, const UnitScope &scope);

// The entries of the form's choosers: structures, uses, departments ("code.name"), sources of
// funds, persons in charge, second-level departments.
struct ProjectChoices {
    QStringList structures, purposes, departments, fundSources, managers, secondLevel;
};
ProjectChoices LoadProjectChoices(const db::Database &db, const Session &session);

// The stored record as the form shows it (numbers in their shortest form); refused when it is gone
// or outside the scope.
ProjectTexts LoadProject(const db::Database &db, const UnitScope &scope, int id);

// The checks of "保存" before its question: those of the new record (id 0) or of the modification of
// the stored record id, the number free of every other record; refused with the first that fails.
void CheckProjectEntry(const db::Database &db, const Session &session, const UnitScope &scope, int id,
                       const ProjectTexts &typed);
// The new record ("保存" of a new one); returns its id. Refused with the first check that fails.
int AddProject(const db::Database &db, const Session &session, const UnitScope &scope, const ProjectTexts &typed);
// A copy of the loaded record under the number typed ("另存为"); refused in a form opened for a new
// record (loadedId 0) and for the number of any stored record, the copied one included.
int SaveProjectAs(const db::Database &db, const Session &session, const UnitScope &scope, int loadedId,
                  const ProjectTexts &typed);
// The modification of the record as LoadProject gave it (its "id" names it); refused when another
// workstation changed or deleted it since.
void ModifyProject(const db::Database &db, const Session &session, const UnitScope &scope, const ProjectTexts &loaded,
                   const ProjectTexts &typed);

// The printed card "在建工程管理卡" of the values as typed, under the line of the record's unit (the
// current unit for a record of no unit yet).
report::LaidOutDocument ProjectCardDocument(const db::Database &db, const Session &session, const QString &unitCode,
                                            const ProjectTexts &typed);

// A node of the class tree of 分类号: its code, caption and depth (0 for the three top entries).
struct ProjectClassNode {
    QString code;
    QString caption;
    int depth = 0;
};
const QList<ProjectClassNode> &ProjectClassTree();

}  // namespace quorin::intangible
