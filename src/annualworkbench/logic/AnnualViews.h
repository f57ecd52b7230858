#pragma once
// The annual report as the workbench's first page shows it for the shown unit and report year:
// its balance sheet and fixed-asset table, every row checked against its seal first, the units of
// its subtree, and one list per detail table over the subtree with a subtotal row per unit.
//
// Every list reads the report year only, only rows of reporting units (填报单位), only units of
// the operator's scope, and takes the filter boxes as bound conditions; it is a subtree list
// (SubtreeLists.h), whose rows and columns it has.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

#include "annualworkbench/logic/SubtreeLists.h"
#include "core/data/ListQuery.h"
#include "core/data/SqlCondition.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "report/GridTemplate.h"

namespace quorin::annualworkbench {

// The filter boxes and the shown unit a load is made for.
struct AnnualViewRequest {
    QString year;                             // the report year (four digits)
    QString unitCode;                         // the shown unit's code (a7, the cover's unit code)
    QString levelCode;                        // the shown unit's level code xx_1; "000": every unit
    QString viewMode = QStringLiteral("全部");     // 全部: detail and subtotal rows; 汇总: subtotals; 明细: details
    QString unitStatus = QStringLiteral("全部");   // 全部, or an in-city item whose first character is 1..4
    QString assetStatus = QStringLiteral("全部");  // 全部, or an item whose first character is 1 or 2 (or empty)
    bool otherEquipment = false;              // 其他设备: the general, relic, book and furniture lists too
};

// The subtree a level code stands for: itself, or no restriction for "000".
QString SubtreePrefix(const QString &levelCode);

// The in-city condition of the unit-status box on the annual unit list's xx_9 (program text
// `column`): none for 全部; the item starting with 4 keeps units in the capital's districts or
// counties (1 or 2); another item the units whose status starts with its first character.
SqlCondition UnitStatusFilter(const QString &item, const QString &column = QStringLiteral("xx_9"));
// The in-city condition of the asset-status box on a row's is_zrzc, the column after `prefix`
// ("" or "b."): none for 全部, else the rows whose status starts with the item's first character.
SqlCondition AssetStatusFilter(const QString &item, const QString &prefix = QString());

// A list's columns written compactly: "field:caption[:kind[=text]]" separated by ";", the kind U
// (the unit's name), T (text), C (count), TC (text and count), S (sum), S2 (sum to two decimals)
// or H (hidden, "*"); no kind is "*".
QList<ListColumn> ViewColumns(const QString &written);

// --- the two sheets and their seals ---------------------------------------------------------

// The shown unit's balance-sheet and fixed-asset rows of the year (columns by lower-case name),
// in line order, every row's seal checked.
struct CheckedSheets {
    QList<QVariantMap> balance;
    QList<QVariantMap> assets;
};

// Reads both sheets, the balance sheet first, and checks each row's seal with the markers of the
// settings; refuses at the first row whose seal differs (an empty seal differs too) with the
// numbered message ("一、…" for the balance sheet, "二、…" and the row's unit name for the
// fixed-asset table), the maker's telephone number from the settings in it.
// `step` hears the progress line of each sheet before it is read.
CheckedSheets LoadCheckedSheets(const db::Database &db, const UnitScope &scope, const QString &year,
                                const QString &unitCode, const std::function<void(const QString &)> &step = {});

// The text of a seal refusal: the line, "请联系开发商  联系电话：" and the maker's telephone number
// (qmr.ini, section "年报校验", key "联系电话").
QString SealRefusalText(bool balanceSheet, const QString &unitName);

// The layouts of the two sheets of a year. After 2010 a grid template shipped with the program,
// "lsexcel/grd/<year>zcfzb.grd" and "<year>gdzcb.grd", or, for a year without one, the nearest
// earlier year's (the later years kept their layouts until a file of their own is shipped); up to
// 2010 the cell texts of the layout tables by_fzb and by_zcqkb with their label cells silver.
report::GridTemplate BalanceSheetLayout(const db::Database &db, const QString &year);
report::GridTemplate FixedAssetLayout(const db::Database &db, const QString &year);
// The annual balance sheet (n_zcfzb) and fixed-asset table (n_gdzcb) over their layouts: stored
// line k stands on grid row k + 2, and each value column of the layout is named by the stored field
// it shows (the balance sheet's groups side by side: name_g, arow_g, begins_g, ends_g; the
// fixed-asset table's: name_g, arow_g, total_g). An amount names its line by the text of its
// group's name column.
struct AnnualSheetColumn {
    enum Kind { Name, Line, Amount };
    int column;            // on the layout
    QString field;         // the stored field
    Kind kind;
    int nameColumn = -1;   // an amount's: the column of its group's line names
};
struct AnnualSheetColumns {
    QString table;                     // n_zcfzb, n_gdzcb
    QString title;                     // 资产负债表, 固定资产表
    QList<AnnualSheetColumn> columns;  // in the order they are written
    int rowOfLine(int line) const { return line + 2; }
    int lineOfRow(int row) const { return row - 2; }
    const AnnualSheetColumn *at(int column) const;
};
const AnnualSheetColumns &AnnualBalanceColumns();
const AnnualSheetColumns &AnnualFixedAssetColumns();

// The layouts with a unit's rows written in (rows of LoadCheckedSheets): line k in grid row k + 2,
// each group's name, line number and amounts in its columns; a label cell takes no amount and
// shows "   - -   " beside a named line.
report::GridTemplate FilledBalanceSheet(report::GridTemplate layout, const QList<QVariantMap> &rows);
report::GridTemplate FilledFixedAssetTable(report::GridTemplate layout, const QList<QVariantMap> &rows);
// A value as the sheets show it: a number in its shortest form, nothing for NULL.
QString SheetValueText(const QVariant &value);

// The template file a year after 2010 takes ("lsexcel/grd/2012zcfzb.grd"); `kind` is "zcfzb" or
// "gdzcb".
QString SheetTemplatePath(const QString &year, const QString &kind);

// --- the unit list and the detail lists ------------------------------------------------------

// The units of the subtree in the report year, by level code: tblx, xx_1, a1, cnum (the reporting
// units at or below the unit; every one for "000"), a2, a8, a3, a6, zz_1, a4.
ListQuery UnitListQuery(const UnitScope &scope, const AnnualViewRequest &request);

struct DetailList {
    QString key;         // land, buildings, vehicles, leases, ...
    QString caption;     // the tab's caption
    QString grid;        // the grid's object name
    QString step;        // the progress line while the list loads
    QString table;       // the detail table
    QString yearColumn;  // its report-year column
    SqlCondition condition;   // a fixed condition of the rows b (the market-transaction kind)
    QList<ListColumn> columns;   // in the grid's order, hidden ones last
    QStringList sort;    // the order within a unit, after the subtotal row
    QStringList leading;         // which of 扫描件, 主管单位, 级次, 国资码 the grid shows (fields)
    QHash<QString, QString> leadingCaptions;
    int frozen = 0;      // frozen columns of the grid
    bool assetStatus = false;    // the asset-status box applies
    QString equipmentClass;      // an equipment list: the class; only the shown unit's own rows
    bool tools = false;          // the grid tools apply (and 分类汇总 sums its table)
};

// Every detail list in the order of the page's tabs and of a load.
const QList<DetailList> &DetailLists();
const DetailList *FindDetailList(const QString &key);

// The list's statement over the subtree of the request: the unit-status box narrows the reporting
// units, the asset-status box the rows; an equipment list shows the shown unit's own rows of its
// class. The own unit's name (OwnDepartmentName) names the parent of the units at the top.
ListQuery DetailListQuery(const UnitScope &scope, const AnnualViewRequest &request, const DetailList &list,
                          const QString &ownUnitName);

// What the page shows after a load.
struct AnnualTablesView {
    CheckedSheets sheets;
    ListQuery units;
    QHash<QString, ListQuery> lists;   // by key; the equipment lists other than 专用设备 only with 其他设备
};

// A load of the page: the sheets with their seals checked (refused as LoadCheckedSheets refuses,
// before any list is made), then the unit list and every detail list. `step` hears the sheets'
// progress lines.
AnnualTablesView LoadAnnualTables(const db::Database &db, const UnitScope &scope, const AnnualViewRequest &request,
                                  const std::function<void(const QString &)> &step = {});

}  // namespace quorin::annualworkbench
