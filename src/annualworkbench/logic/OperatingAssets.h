#pragma once
// The lists of the operating-asset window for the shown unit and report year: land and buildings
// of the annual report, commercial buildings and those in the units' own use, the leases of 2013
// and of 2014 (in all and by asset class), assets turned from leasing to own use or idleness,
// ancillary equipment let out, idle assets, intangible assets, software and outside investments.
//
// Each is a subtree list (SubtreeLists.h): the report year's rows of the reporting units of the
// shown unit's subtree and of the operator's scope, one subtotal row per unit over its own rows
// and those of every unit below it, in the view mode chosen; every value is bound.

#include <QList>
#include <QString>
#include <QStringList>

#include "annualworkbench/logic/AnnualViews.h"
#include "annualworkbench/logic/SubtreeLists.h"
#include "report/GridTemplate.h"
#include "core/data/ListQuery.h"
#include "core/data/UnitScope.h"

namespace quorin::db {
class Database;
}

namespace quorin::annualworkbench {

// A list of the window: its tab, grid and progress line and what it shows of its table.
struct OperatingAssetList {
    QString key;          // land, buildings, commercial, ownUse, leases2013, leases2014, leasesLand, ...
    QString caption;      // the tab's caption
    QString grid;         // the grid's object name
    QString step;         // the progress line while the list loads
    QString levelCaption; // the heading of xx_1: 国资码 or 单位国资码
    bool parentShown = true;   // the grid shows upname (主管单位)
    bool tabHidden = false;    // built all the same, on a hidden tab
    SubtreeListDesign design;  // table, year column, columns (a column without heading is hidden), sort, row filter
};

// Every list in the order a load builds them.
const QList<OperatingAssetList> &OperatingAssetLists();
const OperatingAssetList *FindOperatingAssetList(const QString &key);

struct OperatingAssetRequest {
    QString year;                                  // the report year; only its rows and units are read
    QString levelCode;                             // the shown unit's xx_1; "000" or empty: every unit
    QString ownName;                               // the own unit's name (OwnDepartmentName)
    QString viewMode = QStringLiteral("全部");      // 全部, 汇总 (subtotals only) or 明细 (details only)
};

// One list's statement.
ListQuery OperatingAssetListQuery(const UnitScope &scope, const OperatingAssetRequest &request,
                                  const OperatingAssetList &list);

// Every list's statement, by key, in the order of OperatingAssetLists.
QList<QPair<QString, ListQuery>> OperatingAssetListQueries(const UnitScope &scope, const OperatingAssetRequest &request);

// What a load of the window is made for.
struct OperatingAssetLoadRequest {
    QString year;           // the text of the year box
    QString unitCode;       // the shown unit's code on the cover (the two sheets)
    QString summaryUnit;    // its dwdm (the summary sheet)
    QString levelCode;      // its xx_1
    QString viewMode = QStringLiteral("全部");
};

// What the window shows after a load.
struct OperatingAssetView {
    CheckedSheets sheets;
    ListQuery units;
    report::GridTemplate summary;
    QList<QPair<QString, ListQuery>> lists;
};

// A load: the two sheets with their seals checked, refused at the first mismatch before anything
// else is made (so the window keeps its lists), then the unit grid, the summary sheet and every
// list. `step` hears the progress line of each step.
OperatingAssetView LoadOperatingAssetTables(const db::Database &db, const UnitScope &scope,
                                            const OperatingAssetLoadRequest &request,
                                            const std::function<void(const QString &)> &step = {});

}  // namespace quorin::annualworkbench
