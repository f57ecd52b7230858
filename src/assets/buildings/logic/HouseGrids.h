#pragma once
// The two grids of the building card: the funding sources ("经费来源明细", the card kit's funding
// grid: the value, how it is funded and the further value amounts) and the other information
// ("房屋其他信息": the use areas and their values). Some of their cells carry house columns; the
// rest are captions. Each grid's layout is a file of the program folder, lsexcel/grd/<name>.grd
// (assets/common/logic/FundingGrid.h).

#include <QHash>
#include <QList>
#include <QString>

#include "assets/common/logic/FundingGrid.h"

namespace quorin::buildings {

using assets::FollowValue;
using assets::FundingCellColumns;
using assets::GridCell;
using assets::GridCellColumn;
using assets::GridCells;
using assets::GridLayout;
using assets::kFundingValueCell;
using assets::PrepareFundingCells;
using assets::ReadGridLayout;
using assets::WriteGridLayout;

// Other information: (2, 0)..(2, 7) the use areas usezy ... useqt, (5, 0)..(5, 7) their values
// usezy_p ... useqt_p, (2, 8), (2, 9) buildx, builsy, (5, 8), (5, 9) usecz_dw, usecj_dw.
const QList<GridCellColumn> &OtherCellColumns();

enum class HouseGridKind { Funding, Other };

// The layout the program brings along, and the file that may replace it.
GridLayout DefaultGridLayout(HouseGridKind kind);
QString GridLayoutFile(HouseGridKind kind);

// The layout of the grid: the file's when it can be read (grown where it is too small for the
// cells that carry columns), else the built-in one, which is then written in place of a missing
// file (a failure to write changes nothing).
GridLayout LoadGridLayout(HouseGridKind kind);

// Before a save, on the cells as shown: empty use areas and values become "0.00" (the texts
// (5, 8) and (5, 9) stay). A cell holding a text that is no amount is left as typed: the save
// refuses it naming the cell. (The funding cells: assets::PrepareFundingCells.)
void PrepareOtherCells(GridCells &other);

// The cells that carry house columns, by column.
QHash<QString, QString> GridColumnTexts(HouseGridKind kind, const GridCells &cells);
// The cells of the house columns' texts (the columns the grid does not carry are left out).
GridCells GridCellsOf(HouseGridKind kind, const QHash<QString, QString> &texts);
// The cells of the grid the operator fills (those that carry columns and, for the funding grid,
// the copy of the value (1, 0)).
QList<GridCell> EditableCells(HouseGridKind kind);

}  // namespace quorin::buildings
