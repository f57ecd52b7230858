#pragma once
// A unit's row of a sheet of the finance report set as the generations fill it: its figures named
// by the sheet's column headings ("固定资产", "出租出借金额"), each name placed once on its grid
// column, and its rest columns (其他固定资产, 自用, 其他用途 ...) declared as cross sums of named cells.
// The generations write and read figures by name, run a rest by its name, and WriteKindRows places
// the row at the unit's kind row.
//
// Two generations fill the set. The report set's follows the sheets' layouts. The bureau's follows
// the older bureau format where it differs: its administrative building sheet as the land sheet
// (the leased part in columns 7 and 8), and its vehicle sheets count the vehicles by use as
// 公务用车, 专业用车 and the rest, the total repeated in columns 19 and 20. Every other sheet
// (the asset sheets among them, whose layout has no column of land) has one definition both read.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <utility>

#include "financereports/logic/ReportCatalogue.h"
#include "report/Sheet.h"

namespace quorin::financereports {

enum class UnitRowFormat { ReportSet, Bureau };

// The definition of a sheet's unit row (a grid of kReportSheets): its cells on the grid's columns
// (row 0; WriteKindRows places them at the kind row), a cell on no column where a rest takes a
// figure of another sheet, figures written with two decimals (staffing as whole numbers), and its
// rests. A grid with no unit row (or none of the format) has a definition without cells.
const report::Sheet &UnitRowSheet(const QString &grid, UnitRowFormat format = UnitRowFormat::ReportSet);

class UnitRow {
public:
    UnitRow() = default;
    explicit UnitRow(const report::Sheet &sheet) : m_sheet(&sheet) {}

    // The figure of a named cell (0 when not written); a name the sheet does not declare is a
    // fault of the program (std::logic_error).
    double operator[](const QString &name) const;
    bool has(const QString &name) const { return m_cells.contains(name); }
    // Writes a figure as the sheet writes it ("1234.50"; whole numbers on the staffing sheets).
    void set(const QString &name, double value);
    // Runs the rest declared for the cell over the figures written (an empty part counts 0).
    void rest(const QString &total);
    // Takes the figures another row wrote under the same names (every one when none are named).
    void take(const UnitRow &other, const QStringList &names = {});

    // The text of a named cell as written (the sheet's zero where nothing is written there), as
    // the analysis report reads the asset and staff rows (FillAnalysisHalf).
    QString text(const QString &name) const;
    // The text on a grid column (the sheet's zero where nothing is written there).
    QString textOnColumn(int column) const;

    const report::Sheet &sheet() const { return *m_sheet; }
    const report::SheetCells &cells() const { return m_cells; }

private:
    void require(const QString &name) const;

    const report::Sheet *m_sheet = nullptr;
    report::SheetCells m_cells;
};

// The unit rows of one generation by grid name, each on its sheet's definition of the format.
class UnitRows {
public:
    explicit UnitRows(UnitRowFormat format) : m_format(format) {}
    UnitRow &operator[](const QString &grid);
    const QMap<QString, UnitRow> &rows() const { return m_rows; }

private:
    UnitRowFormat m_format;
    QMap<QString, UnitRow> m_rows;
};

// The asset sheet's columns (adv_2_1; adv_3_1 and adv_4_1 alike) read from the unit's balance
// sheet, each with the line it is read from (as stored, a2; the layout heads a column by the
// line's row, line + 4, and 固定资产 is line 10 / 14): the generations fill them with the line's
// end-of-year amount and the analysis report opens its lines with the same line's beginning
// amount. None for another grid.
const QList<std::pair<QString, int>> &AssetRowBalanceLines(const QString &grid);
// The line of one of them; 0 for a column read from no line.
int AssetRowBalanceLine(const QString &grid, const QString &column);

// Writes each unit row at the unit's kind row of its grid (KindRow), within the grid's rows and
// columns. Grids that are no sheet, and rows below a sheet's last row, are left out.
void WriteKindRows(const UnitRows &rows, int kindIndex, ReportGrids &grids);

}  // namespace quorin::financereports
