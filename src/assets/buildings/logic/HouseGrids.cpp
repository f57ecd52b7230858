/*
 * Binds the card kit's grid functions to the two grids of a building card. The grid kind selects
 * the cell columns, the built-in layout and the layout file, and the kit does the reading and
 * converting with them.
 */
#include "assets/buildings/logic/HouseGrids.h"

namespace quorin::buildings {

namespace {

// The one place that maps a kind to its columns, so converting cells to texts, converting them
// back and sizing the layout agree.
const QList<GridCellColumn> &columnsOf(HouseGridKind kind)
{
    return kind == HouseGridKind::Funding ? FundingCellColumns() : OtherCellColumns();
}

}  // namespace

const QList<GridCellColumn> &OtherCellColumns()
{
    return assets::OtherInformationCellColumns();
}

GridLayout DefaultGridLayout(HouseGridKind kind)
{
    return kind == HouseGridKind::Funding ? assets::DefaultFundingLayout(QStringLiteral("房屋造价"))
                                          : assets::DefaultOtherInformationLayout();
}

QString GridLayoutFile(HouseGridKind kind)
{
    if (kind == HouseGridKind::Funding)
        return assets::FundingLayoutFile();
    return assets::OtherInformationLayoutFile();
}

GridLayout LoadGridLayout(HouseGridKind kind)
{
    // The funding value cell carries no house column, so it is named separately for the layout to
    // have room for it.
    return assets::LoadGridLayoutFile(GridLayoutFile(kind), DefaultGridLayout(kind), columnsOf(kind),
                                      kind == HouseGridKind::Funding ? QList<GridCell>{kFundingValueCell} : QList<GridCell>{});
}

void PrepareOtherCells(GridCells &other)
{
    assets::PrepareOtherInformationCells(other);
}

QHash<QString, QString> GridColumnTexts(HouseGridKind kind, const GridCells &cells)
{
    return assets::GridColumnTexts(columnsOf(kind), cells);
}

GridCells GridCellsOf(HouseGridKind kind, const QHash<QString, QString> &texts)
{
    return assets::GridCellsOf(columnsOf(kind), texts);
}

QList<GridCell> EditableCells(HouseGridKind kind)
{
    QList<GridCell> cells;
    for (const GridCellColumn &c : columnsOf(kind))
        cells << GridCell{c.column, c.row};
    // Added by hand because the loop above finds only cells that carry columns.
    if (kind == HouseGridKind::Funding)
        cells << kFundingValueCell;
    return cells;
}

}  // namespace quorin::buildings
