#pragma once
// The two grids of the building card: the funding sources ("经费来源明细": the value, how it is
// funded and the further value amounts) and the other information ("房屋其他信息": the use areas and
// their values). Some of their cells carry house columns; the rest are captions. Each grid's layout
// (size, column captions, the caption cells) is a file of the program folder, lsexcel/grd/<name>.grd,
// which an installation may reword; without a readable file the built-in layout stands, and the
// built-in layout is put in place of a missing file.

#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

namespace quorin::buildings {

// The texts of a grid's cells by (column, row), both counted from 0; a missing cell is empty.
using GridCell = QPair<int, int>;
using GridCells = QMap<GridCell, QString>;

// A cell that holds a column of house.
struct GridCellColumn {
    int column;
    int row;
    QString houseColumn;
};

// Funding: (1, 2)..(1, 6) caizxjfly, syjfly, syyswjfly, qitjfly, caizjyjfly; (3, 0) price_jz,
// (3, 1) jiazlx; (3, 3)..(3, 6) price_fs, price_az, price_tr, price_jf. Cell (1, 0) is no column:
// it repeats the card's value.
const QList<GridCellColumn> &FundingCellColumns();
inline const GridCell kFundingValueCell{1, 0};
// Other information: (2, 0)..(2, 7) the use areas usezy ... useqt, (5, 0)..(5, 7) their values
// usezy_p ... useqt_p, (2, 8), (2, 9) buildx, builsy, (5, 8), (5, 9) usecz_dw, usecj_dw.
const QList<GridCellColumn> &OtherCellColumns();

struct GridLayout {
    int columns = 0;
    int rows = 0;
    QStringList headers;   // column captions
    GridCells cells;       // the preset texts (captions of the rows)
};

enum class HouseGridKind { Funding, Other };

// The layout the program brings along, and the file that may replace it.
GridLayout DefaultGridLayout(HouseGridKind kind);
QString GridLayoutFile(HouseGridKind kind);

// The layout of the grid: the file's when it can be read (grown where it is too small for the
// cells that carry columns), else the built-in one, which is then written in place of a missing
// file (a failure to write changes nothing).
GridLayout LoadGridLayout(HouseGridKind kind);
// The layout in a file; false when it cannot be read or describes no grid.
bool ReadGridLayout(const QString &path, GridLayout *layout);
bool WriteGridLayout(const QString &path, const GridLayout &layout);

// Before a save, on the cells as shown: empty funding amounts become "0.00", the empty value
// cells (1, 0) and (3, 0) take the value's text, an empty value type "原值"; empty use areas and
// values become "0.00" (the texts (5, 8) and (5, 9) stay). A cell holding a text that is no amount
// is left as typed: the save refuses it naming the cell.
//
// A breakdown the operator did not give (the whole value under the fiscal appropriation, as the
// value rule put it, and no other fund) is the card's source of funds (经费来源): the value moves
// to the row of that source (事业收入 (1, 3), 其他资金 (1, 5); 预算外收入 is part of 事业收入 and
// 财政结余资金 of 其他资金, so they fill their row and the row they belong to). Another source, or
// none, leaves it under the fiscal appropriation.
void PrepareFundingCells(GridCells &funding, const QString &valueText, const QString &source = {});
void PrepareOtherCells(GridCells &other);

// The cells that carry house columns, by column.
QHash<QString, QString> GridColumnTexts(HouseGridKind kind, const GridCells &cells);
// The cells of the house columns' texts (the columns the grid does not carry are left out).
GridCells GridCellsOf(HouseGridKind kind, const QHash<QString, QString> &texts);
// The cells of the grid the operator fills (those that carry columns and, for the funding grid,
// the copy of the value (1, 0)).
QList<GridCell> EditableCells(HouseGridKind kind);

// The value typed (previous -> value): (1, 0) repeats it; the fiscal appropriation (1, 2) takes it
// while the other funds (1, 5) are none ("", "0", "0.00"); the value under the value type (3, 0)
// takes it while it is none or still the previous value (an amount typed there stays).
void FollowValue(GridCells &funding, const QString &previous, const QString &value);

}  // namespace quorin::buildings
