#pragma once
// The all-assets queries over the view vrk_allzc: the detail list and the per-unit totals of the
// assets in use of the units the window chose (its run of lsh), under the conditions of the query panel;
// the lists of one unit's assets and of its children's totals. The total fixed assets per unit of
// the unit library are the core's (UnitLibraryTotals, core/data/Units.h).

#include <QString>
#include <QStringList>

#include "core/data/ScratchRuns.h"
#include "core/data/ListQuery.h"
#include "core/data/SqlCondition.h"

namespace quorin {
struct DemoUnits;
struct Session;
class UnitScope;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::analyses {

// The query panel ("综合查询"): each condition is taken only when switched on.
struct AllAssetsConditions {
    bool categoriesOn = false;
    QStringList categories;      // of AllAssetCategories()
    bool namesOn = false;
    QStringList names;           // 资产名称 holds any of them
    bool excludedOn = false;
    QStringList excluded;        // 资产名称 holds none of them
    bool valueOn = false;
    QString valueOperator = QStringLiteral(">");
    QString value;
    bool datesOn = false;
    QString start;
    QString end;
    bool codesOn = false;
    QStringList codes;           // 国标分类号 holds any of them
};

// The operators of the value condition: ">", ">=", "=", "<=", "<", "<>".
QStringList ValueOperators();
// The panel's condition, in parentheses after " and ": typed texts bound and matched literally.
// An inclusion switched on with nothing in it matches nothing. Refused: a value that is not a
// number, an operator not in the list, a registration date that is no calendar date.
SqlCondition AllAssetsCondition(const AllAssetsConditions &conditions);

struct AllAssetsLists {
    ListQuery detail;    // every column of the view, by unit code, registration date, name
    ListQuery summary;   // 单位代码, 单位名称, column1 (the quantity), column2 (the value), a row per unit code
};
// The assets held on the books (in use or idle) of the window's chosen units (within the scope)
// under the panel's conditions.
AllAssetsLists ChosenUnitsAssets(const ScratchRun &chosen, const UnitScope &scope, const AllAssetsConditions &conditions);
// Every asset of one unit, in any state; and the totals of the units whose parent it is.
ListQuery UnitAssets(const UnitScope &scope, const QString &unitCode);
ListQuery ChildUnitTotals(const UnitScope &scope, const QString &unitCode);

// The demo's fixed-asset totals of the unit library (hzfmb.alltotal), which the program reads and
// never computes: each demo unit's eleven-class grand total of its own cards today, so the totals
// window shows what the cards hold. In the caller's transaction, after the registers' demo cards.
void AddDemoAssetTotals(const db::Database &db, const DemoUnits &demo);

}  // namespace quorin::analyses
