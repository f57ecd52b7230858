#pragma once
// The statistics report of a university-run industry enterprise ("普通高小校办产业统计表"): eight
// sheets of 80 rows, each a definition on the sheet engine (its labels, the two value columns,
// the subtotals a click recalculates in their order), kept per unit and report date in gxcybb,
// one row per sheet row. A report is fetched and stored whole: the store replaces the 640 rows of
// the unit and date in one writing transaction, once the rows are still those the form fetched.

#include <QList>
#include <QString>
#include <QStringList>

#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "report/Sheet.h"

namespace quorin {
struct DemoUnits;
}

namespace quorin::annualreports {

// Every sheet holds rows 1 to 80, whatever number of them it shows.
inline constexpr int kIndustryRows = 80;

// A sheet of the report: the engine's lines (1..80, labelled as far as the sheet has labels) and
// cells (two value columns per line), its sums in the order a click applies them, and what the
// grid and the store add.
struct IndustrySheet : report::Sheet {
    QString grid;             // the grid's object name, "ADV1"
    QString classify;         // the rows' CLASSIFY, "adv1"
    QString tableName;        // the rows' Tablename, "资产情况"
    QString tab;              // the tab's caption, "资产情况表"
    QStringList headings;     // of the grid's four columns
    QList<int> widths;        // of the grid's four columns, in pixels
    int shownRows = 0;        // rows 1..shownRows are shown
    QList<int> headingRows;   // value cells on the heading colour
    QList<int> clearedRows;   // value cells emptied when its tab is entered
};

// The eight sheets in the order of their tabs (ADV1 .. ADV8).
const QList<IndustrySheet> &IndustrySheets();

// The name of the cell of a row (1..80) and value column (1 or 2).
QString IndustryCellName(int row, int column);

// The report date of a report year as the year box holds it: "20" + year + "年12月31日".
QString IndustryReportDate(const QString &year);

// 计算: every empty value cell of the sheet becomes "0.00"; the others keep their texts. Returns the
// cells filled.
report::SheetCells PreparedIndustryCells(const IndustrySheet &sheet, const report::SheetCells &cells);

// The unit a report is of, as the unit list shows it: a7, a1 and updwdm.
struct IndustryUnit {
    QString code;
    QString name;
    QString parent;
};

// The lines of the list "单位列表" for a unit chosen: "a7.a1" of the unit and of each unit directly
// below it in the unit library that the scope reaches.
QStringList IndustryUnitLines(const db::Database &db, const UnitScope &scope, const IndustryUnit &unit);

// A stored row as the fetch read it: what another workstation's store would change.
struct IndustryStoredRow {
    QString classify;
    int row = 0;
    QString name;
    QString col1;   // the engine's number form; empty for none
    QString col2;
    QString dwname;
    QString updwdm;
    bool operator==(const IndustryStoredRow &) const = default;
};

struct IndustryReport {
    QList<report::SheetCells> cells;       // per sheet, every value cell of rows 1..80
    QList<IndustryStoredRow> loaded;       // the stored rows, in key order
};

// 提数: the stored report of the unit and date; every value cell not stored shows "0.00". Refused
// before a unit is chosen ("请先选择单位") and for a unit the scope does not reach.
IndustryReport FetchIndustryReport(const db::Database &db, const UnitScope &scope, const QString &unitCode,
                                   const QString &year);

struct IndustryReportSave {
    IndustryUnit unit;
    QString year;                          // the year box's text
    QList<report::SheetCells> cells;       // per sheet, as the grids hold them
    QList<IndustryStoredRow> loaded;       // what the form fetched (or the last store returned)
};

// 保存: the report of the unit and date replaced by the 640 rows of the sheets as they stand.
// Refused before a unit is chosen ("请先选择单位"), for a unit the scope does not reach, for a value
// cell that is not a number (naming the sheet and the row; nothing is stored) and when another
// workstation changed the stored report since it was loaded. Returns the rows as now stored.
QList<IndustryStoredRow> SaveIndustryReport(const db::Database &db, const UnitScope &scope,
                                            const IndustryReportSave &save);

// The demo database's report of its first unit below the own one, for the year the form opens on.
void AddIndustryReportDemoRows(const db::Database &db, const DemoUnits &demo);

}  // namespace quorin::annualreports
