#include "assets/buildings/logic/HouseGrids.h"

#include "core/settings/Settings.h"

namespace quorin::buildings {

namespace {

const QString kNoAmount = QStringLiteral("0.00");

GridLayout otherLayout()
{
    GridLayout l;
    l.columns = 6;
    l.rows = 10;
    l.headers = {QStringLiteral("使用方向"), QStringLiteral(""), QStringLiteral("面积(平方米)"),
                 QStringLiteral("使用方向"), QStringLiteral(""), QStringLiteral("价值(元)")};
    const QStringList uses{QStringLiteral("自用"), QStringLiteral("后勤"), QStringLiteral("出租"), QStringLiteral("出借"),
                           QStringLiteral("投资"), QStringLiteral("担保"), QStringLiteral("闲置"), QStringLiteral("其他")};
    for (int row = 0; row < uses.size(); ++row) {
        l.cells.insert({0, row}, uses.at(row) + QStringLiteral("面积"));
        l.cells.insert({3, row}, uses.at(row) + QStringLiteral("价值"));
    }
    l.cells.insert({0, 8}, QStringLiteral("地下面积"));
    l.cells.insert({0, 9}, QStringLiteral("地上面积"));
    l.cells.insert({3, 8}, QStringLiteral("出租单位"));
    l.cells.insert({3, 9}, QStringLiteral("出借单位"));
    return l;
}

const QList<GridCellColumn> &columnsOf(HouseGridKind kind)
{
    return kind == HouseGridKind::Funding ? FundingCellColumns() : OtherCellColumns();
}

}  // namespace

const QList<GridCellColumn> &OtherCellColumns()
{
    static const QList<GridCellColumn> cells = [] {
        QList<GridCellColumn> list;
        const QStringList uses{QStringLiteral("usezy"), QStringLiteral("usehq"), QStringLiteral("usecz"),
                               QStringLiteral("usecj"), QStringLiteral("usetz"), QStringLiteral("usedb"),
                               QStringLiteral("usexz"), QStringLiteral("useqt")};
        for (int row = 0; row < uses.size(); ++row)
            list.append({2, row, uses.at(row)});
        for (int row = 0; row < uses.size(); ++row)
            list.append({5, row, uses.at(row) + QStringLiteral("_p")});
        list.append({2, 8, QStringLiteral("buildx")});
        list.append({2, 9, QStringLiteral("builsy")});
        list.append({5, 8, QStringLiteral("usecz_dw")});
        list.append({5, 9, QStringLiteral("usecj_dw")});
        return list;
    }();
    return cells;
}

GridLayout DefaultGridLayout(HouseGridKind kind)
{
    return kind == HouseGridKind::Funding ? assets::DefaultFundingLayout(QStringLiteral("房屋造价")) : otherLayout();
}

QString GridLayoutFile(HouseGridKind kind)
{
    if (kind == HouseGridKind::Funding)
        return assets::FundingLayoutFile();
    return ProgramPath(QStringLiteral("lsexcel/grd/房屋其他信息.grd"));
}

GridLayout LoadGridLayout(HouseGridKind kind)
{
    return assets::LoadGridLayoutFile(GridLayoutFile(kind), DefaultGridLayout(kind), columnsOf(kind),
                                      kind == HouseGridKind::Funding ? QList<GridCell>{kFundingValueCell} : QList<GridCell>{});
}

void PrepareOtherCells(GridCells &other)
{
    for (const GridCellColumn &c : OtherCellColumns()) {
        const GridCell cell{c.column, c.row};
        // the two units' names are free text
        if (c.column == 5 && c.row >= 8)
            continue;
        if (other.value(cell).trimmed().isEmpty())
            other[cell] = kNoAmount;
    }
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
    if (kind == HouseGridKind::Funding)
        cells << kFundingValueCell;
    return cells;
}

}  // namespace quorin::buildings
