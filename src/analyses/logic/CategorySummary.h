#pragma once
// The category summary "固定资产汇总表（按资产类别汇总）" of one department of the own unit, or of
// all: the quantity and value held at an end date by asset category and by the items of the item
// catalogue xmname, with fixed heading lines and a grand total (ghzb, one run per computation);
// and the list of the shares of equipment cards that several departments use together (bmmore).
//
// xmname (configuration; seeded with standard items when empty): bh1 the item's sort number
// ("1" the land line, "44" the sports and recreation goods line), bh2 its group ("2" buildings,
// "3" vehicles, "4" equipment, "6" furniture), bz its classification-code prefix, name, dw its
// unit of measure. Lines are ordered by their sort number: 总计 0, 土地 1, buildings 2 to 5,
// vehicles 6 to 10, equipment 11 to 43, 文体用品 44, furniture 45 to 50.
//
// The figures are held at the end date by the statistics rules (every price, accessories and the
// building expansions not read), the department's cards being those whose department column
// (office; zd2 on land) begins with its code; the whole unit's entry counts every department.
// The grand quantity leaves out land and building areas; the grand value includes them.

#include <QString>
#include <QStringList>

#include "core/data/ListQuery.h"
#include "core/data/ScratchRuns.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "report/LaidOutDocument.h"

namespace quorin {
struct Session;
}

namespace quorin::db {
class SchemaRegistry;
}

namespace quorin::analyses {

void DeclareCategorySummaryTables(db::SchemaRegistry &schema);
// Gives an empty item catalogue its standard items.
void SeedStandardItems(const db::Database &db);

// The department choices: code "." name of the current unit's departments, by code.
QStringList CategoryDepartmentChoices(const db::Database &db, const Session &session);

// The summary of the chosen department text at the end date ("YYYY-MM-DD"), a new run of ghzb
// replacing `run`; no department chosen is refused with "请选择要统计的部门" (field "office").
// Returns the grand value.
double RunCategorySummary(const db::Database &db, const Session &session, const UnitScope &scope,
                          const QString &department, const QString &endDate, ScratchRun &run);
ListQuery CategorySummaryList(const ScratchRun &run);   // xm, n19, t19, px
// The status line of a run: "  价值量总计：  " and the grand value.
QString CategorySummaryStatusText(double value);

// The printed summary: the date line and the department (the name in the chosen text).
report::LaidOutDocument CategorySummaryDocument(const db::Database &db, const ScratchRun &run, const QString &endDate,
                                                const QString &department);

// The multi-department shares of the cards of the units in the scope, a card's shares together.
QStringList SharedUseFields();   // classify, name, fixtureno, bmname, bmbh, price, zybl, zyzj
ListQuery SharedUseList(const UnitScope &scope);
report::LaidOutDocument SharedUseDocument(const db::Database &db, const UnitScope &scope);

}  // namespace quorin::analyses
