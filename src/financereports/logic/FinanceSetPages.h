#pragma once
// The finance department's special report set ("财政要求专项报表": one set per unit and report date)
// and quarterly report set ("财政季度报表": one set per unit, year and quarter). Each table is a grid
// loaded from a grid template and stored as the rows of n_czb_gzbb, one row per grid row (pxl),
// keyed by unit (dwbm), table name (biaoshi) and period (times).
//
// This file holds what needs no database: the page catalogue with its templates by report date,
// each page's sheet (its cells named by the stored columns they are saved into, their save rules,
// the cells the sums fill, the staffing table's totals; the balance sheets' lines and totals are
// the balance-sheet definitions'), and the cover. A page's grid is a
// plain value: report::GridTemplate (size, texts by (column, row), label cells), the same value
// the grid widgets show and the other finance windows compute on.

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "report/GridTemplate.h"
#include "report/Sheet.h"

namespace quorin::financereports {

// One page's grid: cell texts by (column, row), both counted from 0. A cell outside the grid
// reads empty; writing one is ignored.
using SetGrid = report::GridTemplate;

// The viewer's eleven pages, in their fixed order (the number is the page index).
enum class SetPage {
    Cover = 0,
    Staffing = 1,                // 机构人员情况表
    AdministrativeBalance = 2,   // 行政资产负债表
    InstitutionBalance = 3,      // 事业单位资产负债表
    EnterpriseBalance = 4,       // 企业控股负债表
    IncomeExpenditure = 5,       // 收入支出表
    CashFlow = 6,                // 现金流量表
    Profit = 7,                  // 利润表
    PurchaseBudget = 8,          // 财政季报预算表
    QuarterlyIncome = 9,         // 财政季报收入支出表
    Data = 10,                   // 数据编辑: the stored rows of any table
};
inline constexpr int kSetPageCount = 11;

// Which mode shows a page: the cover both, pages 1..7 and the data page the special set, 8 and 9
// the quarterly set.
enum class SetFamily { Both, Special, Quarterly };

// How a save turns a cell's text into its stored value.
enum class ValueRule {
    AsIs,          // the text unchanged
    ZeroIfBlank,   // "0" for a blank text (ZeroIfBlank)
    TwoDecimals,   // the figure in two decimals (TwoDecimals)
    Zero,          // always "0", whatever the grid shows
};

// A page's sheet: its value cells, each named by the stored column it is saved into and the line
// it stands on ("a3_2": a3 of line 2, as the balance sheets name theirs), stored into that column
// and placed on the grid row its line is stored under (pxl = the grid row). What a save writes and
// what the sums of the units' stored tables fill are properties of the named cells; the page's
// totals are cross sums of them.
struct SetPageSheet : report::Sheet {
    QHash<QString, ValueRule> saved;   // the rule a save writes each saved cell under, by name
    QStringList summed;                // the cells the sums of stored tables fill, in cell order
};

// A page of the catalogue. A page none of whose cells is saved is never saved; every line with
// a saved cell is one stored row.
struct SetPageInfo {
    SetPage page;
    QString caption;         // the tab's caption: "行政资产负债表"
    QString table;           // biaoshi; empty for the cover and the data page
    SetFamily family;
    SetPageSheet sheet;      // none for the cover and the data page

    bool isSaved() const { return !sheet.saved.isEmpty(); }
};

// The eleven pages in page order.
const QList<SetPageInfo> &SetPages();
const SetPageInfo &SetPageOf(SetPage page);

// The template path of a page for the report date ("lsexcel\grd\机构人员情况表2014.grd"): pages 1
// to 3 take their "2014" layout for a date after 2013-12-31 (compared as YYYY-MM-DD text); empty
// for the data page.
QString SetPageTemplate(SetPage page, const QString &reportDate);
// The staffing layout that old staffing tables are converted into ("机构人员情况表2013.grd").
QString StaffingConversionTemplate();
// The note shown above the enterprise balance sheet: "注：绿色部门也需手工填写。"
QString EnterpriseBalanceNote();

// The grids of pages 0 to 9 loaded from their templates for the report date. The templates are
// built into the program; a missing one is refused as report::LoadGridTemplate refuses it.
using SetGrids = QMap<SetPage, SetGrid>;
SetGrids LoadSetTemplates(const QString &reportDate);

// The table names the data page lists, in list order (the first is preselected).
QStringList DataPageTables();

// The quarter names "一季度" to "四季度", and a quarterly period: the year directly followed by the
// quarter ("2013三季度").
QStringList QuarterNames();
QString QuarterlyPeriod(const QString &year, const QString &quarter);

// The value rules of a save. ZeroIfBlank: "0" when the trimmed text is empty, else the text
// unchanged (not trimmed). TwoDecimals: the text's figure (core FigureIn: thousands commas
// accepted) written with two decimals; "0.00" for a text that is no figure.
QString ZeroIfBlank(const QString &text);
QString TwoDecimals(const QString &text);

// The name of a page's cell: its stored column ("a3") and its line.
QString SetCellName(const QString &storedColumn, int line);

// A stored row of a save: the pxl its line is stored under and the values a1..a16 of its saved
// cells under their rules (index n-1 for a<n>; a column the line does not save is a null QString).
struct SavedSetRow {
    int pxl = 0;
    QStringList values;
};
// The rows a save of the page stores from the grid, one per line with saved cells, in line order.
QList<SavedSetRow> SavedSetRows(const SetPageInfo &page, const SetGrid &grid);

// The totals, on one grid in place: kind "人员" the staffing page's (whole numbers),
// "行政" on the administrative and "事业" on the institution balance sheet of the layout of the
// report date (two decimals; a plain layout has none, its figures stay); any other kind does
// nothing. Each step reads the grid as the steps before left it. A cell is read with the
// program's one figure reader (FigureIn, rounded to two decimals: "1,234.50" is 1234.5, any other
// text 0), the same reading the sums of stored rows make.
void CalcSetTotals(const QString &kind, const QString &reportDate, SetGrid &grid);

// The cover page's cells, each named by the field of the unit record it shows (an hzfmb or fmb
// column in lower case: "a12" is the unit-kind code, a code beginning "01" marks an administrative
// unit), placed on the cover's layout.
const report::Sheet &SetCoverSheet();
// The cover page filled from a unit record: each cover cell its field's text. The cover is shown
// only, never saved.
void ShowUnitCover(const QVariantMap &unit, SetGrid &cover);

}  // namespace quorin::financereports
