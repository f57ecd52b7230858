#pragma once
// The finance-format balance sheets (财政格式资产负债表), one definition per format and year of
// layout: the layout file, the table name its lines are stored under (n_czb_gzbb.biaoshi), the
// grid rows its lines stand on, which line is 固定资产, and the totals as the sheet engine's cross
// sums over cells named by stored column and line ("a3_2": the opening amount of line 2 of the
// assets side; a3/a4 the assets side's opening and closing amounts, a7/a8 the other side's).
//
// Every reader and writer of these sheets (the finance report set, its recomputation, the
// finance-format export of the annual workbench, the offline packages, the fixed-asset check)
// takes the layout, the rows and the lines from here; none of them counts rows of its own.
//
// Two layouts serve each of the administrative and the institution format: the plain one for
// report dates up to 2013-12-31 and the "2014" one after it. Their line numbers stand on the grid
// row of the line plus four on both sides (line 1 on row 5).
//
// Where the readers disagree on a line, this is what holds:
// - 固定资产 is line 9 (administrative) and 12 (institution) of the plain layouts and line 10 and 14
//   of the 2014 layouts; the enterprise sheet's is line 28. A stored sheet's layout is known by its
//   lines: a sheet whose 2014 fixed-asset line reads 固定资产 is of the 2014 layout, every other one
//   of the plain layout (the annual workbench writes the plain layout whatever the year, the report
//   set the layout of its date).
// - The totals are those of the 2014 layouts' lines, and only those layouts declare them. Run over
//   a plain sheet they wrote into other lines (现金 took the sum of 银行存款 to 固定资产), so a
//   plain layout declares none: a sheet recomputed on it keeps its figures as they stand.

#include <QList>
#include <QString>

#include "report/Sheet.h"

namespace quorin::report {

enum class BalanceFormat {
    Administrative,   // 行政资产负债表
    Institution,      // 事业单位资产负债表
    Enterprise,       // 企业控股负债表
};

struct BalanceSheetLayout {
    BalanceFormat format = BalanceFormat::Administrative;
    QString set;              // the table name its lines are stored under
    QString file;             // the layout file ("lsexcel\grd\...")
    bool later = false;       // the layout of report dates after LastPlainBalanceLayoutDate()
    int firstRow = 5;         // the grid row of line 1 (both sides)
    int lastRow = 0;          // the last grid row a sheet of this layout is written to
    int fixedAssetLine = 0;   // 固定资产, on the assets side
    Sheet totals;             // the cells a3/a4/a7/a8 of every line, the totals as cross sums (none
                              // on a plain layout)

    int rowOfLine(int line) const { return firstRow + line - 1; }
};

// Report dates up to this one take the plain layouts.
QString LastPlainBalanceLayoutDate();
// The caption of the fixed-asset line.
QString FixedAssetCaption();

// The layout of the format for a report date ("YYYY-MM-DD").
const BalanceSheetLayout &BalanceSheetLayoutOf(BalanceFormat format, const QString &reportDate);
// The plain layout of the format (the enterprise sheet has one layout only).
const BalanceSheetLayout &PlainBalanceSheet(BalanceFormat format);
// The latest layout of the format.
const BalanceSheetLayout &LatestBalanceSheet(BalanceFormat format);
// Every layout of the format, the plain one first.
QList<const BalanceSheetLayout *> BalanceSheetLayouts(BalanceFormat format);
// Every format, in the order above.
QList<BalanceFormat> BalanceFormats();

// The name of a value cell: its stored column (3, 4, 7 or 8) and line.
QString BalanceCellName(int storedColumn, int line);

// The bureaus' annual balance sheet (g_zcfzb): one column of lines, numbered 1 to 90 in three
// groups of thirty by accounting regime (administrative units, institutions, institutions under
// enterprise management), each line with its opening and closing amounts. Its totals are cross
// sums over cells named by line ("L13": line 13), which hold for either amount; the bureau
// audit's formula presets are these totals.
struct BureauBalanceSheet {
    int groups = 3;
    int linesPerGroup = 30;
    Sheet totals;

    int lines() const { return groups * linesPerGroup; }
};
const BureauBalanceSheet &BureauAnnualBalanceSheet();
QString BureauLineName(int line);
// The line a cell of it names (0 for none).
int BureauLineOf(const QString &name);

// The annual report's balance sheet (n_zcfzb): column groups side by side, each row carrying per
// group g a line number of the group (arow_<g>) and its amounts (begins_<g>, ends_<g>). The asset
// figures another set's finance report reads from it as the year before's are sums of its cells,
// each cell an amount of group `amountGroup` on the row whose group `lineGroup` holds `line`
// (AnnualBalanceCellName); the first such row counts. The totals are named by the regime and the
// figure (AnnualBalanceFigureName): the administrative units' of the first group, the
// institutions' of the second and third.
enum class AnnualBalanceRegime { Administrative, Institution };
QString AnnualBalanceCellName(int lineGroup, int line, int amountGroup);
QString AnnualBalanceFigureName(AnnualBalanceRegime regime, const QString &figure);
// The figures 资产总额, 流动资产, 固定资产, 对外投资 of both regimes and the institutions' 无形资产.
const Sheet &AnnualBalanceAssetFigures();

}  // namespace quorin::report
