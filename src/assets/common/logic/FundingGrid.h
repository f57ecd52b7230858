#pragma once
// The funding grid of a card ("经费来源明细"): the card's value, how it is funded and the further
// value amounts, in cells of a string grid. Some cells carry card columns; the rest are captions.
// The grid's layout (size, column captions, the caption cells) is a file of the program folder,
// lsexcel/grd/<name>.grd, which an installation may reword; without a readable file the built-in
// layout stands, and the built-in layout is put in place of a missing file. Registers with further
// grids of their own (a building's other information) lay them out the same way.

#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

namespace quorin::assets {

// The texts of a grid's cells by (column, row), both counted from 0; a missing cell is empty.
using GridCell = QPair<int, int>;
using GridCells = QMap<GridCell, QString>;

// A cell that holds a column of the card.
struct GridCellColumn {
    int column;
    int row;
    QString cardColumn;
};

// Funding: (1, 2)..(1, 6) caizxjfly, syjfly, syyswjfly, qitjfly, caizjyjfly; (3, 0) price_jz,
// (3, 1) jiazlx; (3, 3)..(3, 6) price_fs, price_az, price_tr, price_jf. Cell (1, 0) is no column:
// it repeats the card's value.
const QList<GridCellColumn> &FundingCellColumns();
inline const GridCell kFundingValueCell{1, 0};

struct GridLayout {
    int columns = 0;
    int rows = 0;
    QStringList headers;   // column captions
    GridCells cells;       // the preset texts (captions of the rows)
};

// The short funding grid ("经费来源简", of book and land cards): (2, 2)..(2, 6) caizxjfly, syjfly,
// syyswjfly, qitjfly, caizjyjfly and (3, 1) the value type jiazlx; a register may carry further
// cells on it (the land card's value under its value type, (3, 0) price_jz). Its built-in layout
// and its file lsexcel/grd/经费来源简.grd.
const QList<GridCellColumn> &ShortFundingCellColumns();
GridLayout DefaultShortFundingLayout();
QString ShortFundingLayoutFile();

// The other information of a building or a plot of land ("房屋其他信息"): (2, 0)..(2, 7) the use
// areas usezy, usehq, usecz, usecj, usetz, usedb, usexz, useqt, (5, 0)..(5, 7) their values
// usezy_p ... useqt_p, (2, 8), (2, 9) buildx, builsy, (5, 8), (5, 9) the units renting and
// borrowing it, usecz_dw, usecj_dw (texts). Its built-in layout and its file
// lsexcel/grd/房屋其他信息.grd.
const QList<GridCellColumn> &OtherInformationCellColumns();
GridLayout DefaultOtherInformationLayout();
QString OtherInformationLayoutFile();
// True for the cells of figures (all but the renting and borrowing units).
bool OtherInformationFigure(const GridCellColumn &cell);
// Before a save, on the cells as shown: empty use areas and values become "0.00" (the two units'
// texts stay). A cell holding a text that is no amount is left as typed: the save refuses it.
void PrepareOtherInformationCells(GridCells &other);

// The funding grid's built-in layout, its first row captioned with the register's word for the
// value ("房屋造价", "原值"), and its file.
GridLayout DefaultFundingLayout(const QString &valueCaption);
QString FundingLayoutFile();

// The layout in a file; false when it cannot be read or describes no grid.
bool ReadGridLayout(const QString &path, GridLayout *layout);
bool WriteGridLayout(const QString &path, const GridLayout &layout);
// The layout of a grid from its file when it can be read, else the built-in one, which is then
// written in place of a missing file (a failure to write changes nothing). The cells that carry
// columns (and the extra cells the operator fills) are never captions, and the grid is grown to
// reach them.
GridLayout LoadGridLayoutFile(const QString &path, const GridLayout &builtIn, const QList<GridCellColumn> &columns,
                              const QList<GridCell> &extraCells = {});

// True for a cell that holds no amount: empty, "0" or "0.00".
bool HoldsNoAmount(const QString &text);

// Before a save, on the cells as shown: empty funding amounts become "0.00", the empty value
// cells (1, 0) and (3, 0) take the value's text, an empty value type "原值". A cell holding a text
// that is no amount is left as typed: the save refuses it naming the cell.
//
// A breakdown the operator did not give (the whole value under the fiscal appropriation, as the
// value rule put it, and no other fund) is the card's source of funds (经费来源), when one is
// given: the value moves to the row of that source (事业收入 (1, 3), 其他资金 (1, 5); 预算外收入 is
// part of 事业收入 and 财政结余资金 of 其他资金, so they fill their row and the row they belong
// to). Another source, or none, leaves it under the fiscal appropriation.
void PrepareFundingCells(GridCells &funding, const QString &valueText, const QString &source = {});

// The defaults of a save on the cells of a grid's columns: an empty value type (jiazlx) becomes
// "原值", an empty value (price_jz) the value's text, any other empty cell "0.00". A cell holding
// a text that is no amount stays as typed.
void FillEmptyFundingCells(GridCells &funding, const QList<GridCellColumn> &columns, const QString &valueText);

// The funds of a card (the fiscal appropriation caizxjfly, the operating income syjfly and the
// other funds qitjfly) must make up its value within 0.0001, else "<checked>应等于财政性资金+其他资金之和！"
// naming the figure checked (原值, 单价, 金额) and focusing caizxjfly.
void RequireFundsMakeUp(double fiscal, double income, double other, double value, const QString &checked);

// The value typed (previous -> value): (1, 0) repeats it; the fiscal appropriation (1, 2) takes it
// while the other funds (1, 5) are none ("", "0", "0.00"); the value under the value type (3, 0)
// takes it while it is none or still the previous value (an amount typed there stays).
void FollowValue(GridCells &funding, const QString &previous, const QString &value);

// The cells that carry columns, by column; and the cells of the columns' texts (the columns the
// grid does not carry are left out).
QHash<QString, QString> GridColumnTexts(const QList<GridCellColumn> &columns, const GridCells &cells);
GridCells GridCellsOf(const QList<GridCellColumn> &columns, const QHash<QString, QString> &texts);

}  // namespace quorin::assets
