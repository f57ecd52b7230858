#include "assets/buildings/logic/HouseGrids.h"

#include <QFileInfo>
#include <optional>

#include "core/settings/Settings.h"
#include "core/util/Text.h"

namespace quorin::buildings {

namespace {

// A grid larger than this is no layout of ours.
constexpr int kHouseGridLimit = 100;

const QString kNoAmount = QStringLiteral("0.00");

bool holdsNone(const QString &text)
{
    const QString t = text.trimmed();
    return t.isEmpty() || t == QLatin1String("0") || t == kNoAmount;
}

const QString kGridSection = QStringLiteral("grid");
const QString kHeadersSection = QStringLiteral("headers");
const QString kCellsSection = QStringLiteral("cells");

GridLayout fundingLayout()
{
    GridLayout l;
    l.columns = 4;
    l.rows = 7;
    l.headers = {QStringLiteral("资金来源"), QStringLiteral("金额(元)"), QStringLiteral("价值"), QStringLiteral("金额(元)")};
    const QStringList sources{QStringLiteral("房屋造价"),     QStringLiteral("其中："),   QStringLiteral("财政拨款"),
                              QStringLiteral("事业收入"),     QStringLiteral("其中：预算外收入"), QStringLiteral("其他资金"),
                              QStringLiteral("其中：财政结余资金")};
    const QStringList values{QStringLiteral("价值"),     QStringLiteral("价值类型"), QStringLiteral("其他价值："),
                             QStringLiteral("附属设施"), QStringLiteral("安装费用"), QStringLiteral("土地费用"),
                             QStringLiteral("其他费用")};
    for (int row = 0; row < l.rows; ++row) {
        l.cells.insert({0, row}, sources.at(row));
        l.cells.insert({2, row}, values.at(row));
    }
    return l;
}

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

// The grid reaches every cell that carries a column.
void coverColumnCells(GridLayout &layout, const QList<GridCellColumn> &cells, const GridCell &extra)
{
    for (const GridCellColumn &c : cells) {
        layout.columns = qMax(layout.columns, c.column + 1);
        layout.rows = qMax(layout.rows, c.row + 1);
    }
    layout.columns = qMax(layout.columns, extra.first + 1);
    layout.rows = qMax(layout.rows, extra.second + 1);
    while (layout.headers.size() < layout.columns)
        layout.headers << QString();
}

std::optional<GridCell> cellKey(const QString &key)
{
    const QStringList parts = key.split(QLatin1Char(','));
    if (parts.size() != 2)
        return std::nullopt;
    bool columnOk = false;
    bool rowOk = false;
    const int column = parts.at(0).trimmed().toInt(&columnOk);
    const int row = parts.at(1).trimmed().toInt(&rowOk);
    if (!columnOk || !rowOk || column < 0 || row < 0 || column >= kHouseGridLimit || row >= kHouseGridLimit)
        return std::nullopt;
    return GridCell{column, row};
}

}  // namespace

const QList<GridCellColumn> &FundingCellColumns()
{
    static const QList<GridCellColumn> cells{
        {1, 2, QStringLiteral("caizxjfly")}, {1, 3, QStringLiteral("syjfly")},   {1, 4, QStringLiteral("syyswjfly")},
        {1, 5, QStringLiteral("qitjfly")},   {1, 6, QStringLiteral("caizjyjfly")}, {3, 0, QStringLiteral("price_jz")},
        {3, 1, QStringLiteral("jiazlx")},    {3, 3, QStringLiteral("price_fs")}, {3, 4, QStringLiteral("price_az")},
        {3, 5, QStringLiteral("price_tr")},  {3, 6, QStringLiteral("price_jf")},
    };
    return cells;
}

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
    return kind == HouseGridKind::Funding ? fundingLayout() : otherLayout();
}

QString GridLayoutFile(HouseGridKind kind)
{
    const QString name = kind == HouseGridKind::Funding ? QStringLiteral("经费来源明细") : QStringLiteral("房屋其他信息");
    return ProgramPath(QStringLiteral("lsexcel/grd/") + name + QStringLiteral(".grd"));
}

bool ReadGridLayout(const QString &path, GridLayout *layout)
{
    IniFile file(path);
    if (!file.load())
        return false;
    GridLayout read;
    read.columns = file.value(kGridSection, QStringLiteral("columns")).toInt();
    read.rows = file.value(kGridSection, QStringLiteral("rows")).toInt();
    if (read.columns <= 0 || read.rows <= 0 || read.columns > kHouseGridLimit || read.rows > kHouseGridLimit)
        return false;
    for (int c = 0; c < read.columns; ++c)
        read.headers << file.value(kHeadersSection, QString::number(c));
    for (const QString &key : file.keys(kCellsSection)) {
        if (const std::optional<GridCell> cell = cellKey(key))
            read.cells.insert(*cell, file.value(kCellsSection, key));
    }
    *layout = read;
    return true;
}

bool WriteGridLayout(const QString &path, const GridLayout &layout)
{
    IniFile file(path);
    file.setValue(kGridSection, QStringLiteral("columns"), QString::number(layout.columns));
    file.setValue(kGridSection, QStringLiteral("rows"), QString::number(layout.rows));
    for (int c = 0; c < layout.headers.size(); ++c)
        file.setValue(kHeadersSection, QString::number(c), layout.headers.at(c));
    for (auto it = layout.cells.cbegin(); it != layout.cells.cend(); ++it)
        file.setValue(kCellsSection, QStringLiteral("%1,%2").arg(it.key().first).arg(it.key().second), it.value());
    return file.save();
}

GridLayout LoadGridLayout(HouseGridKind kind)
{
    const QString path = GridLayoutFile(kind);
    GridLayout layout;
    if (!ReadGridLayout(path, &layout)) {
        layout = DefaultGridLayout(kind);
        if (!QFileInfo::exists(path))
            WriteGridLayout(path, layout);
    }
    // the cells that carry columns are never captions
    const QList<GridCellColumn> &columns = kind == HouseGridKind::Funding ? FundingCellColumns() : OtherCellColumns();
    for (const GridCellColumn &c : columns)
        layout.cells.remove({c.column, c.row});
    layout.cells.remove(kFundingValueCell);
    coverColumnCells(layout, columns, kind == HouseGridKind::Funding ? kFundingValueCell : GridCell{0, 0});
    return layout;
}

namespace {

// The funding rows a source of funds fills with the whole value: its own row and, for a part of
// another fund ("其中"), that fund's row.
QList<int> fundingRowsOf(const QString &source)
{
    const QString s = source.trimmed();
    if (s.isEmpty())
        return {};
    if (s == QStringLiteral("事业收入"))
        return {3};
    if (s.contains(QStringLiteral("预算外")))
        return {3, 4};
    if (s.contains(QStringLiteral("结余")))
        return {5, 6};
    if (s.startsWith(QStringLiteral("其他")))
        return {5};
    return {};
}

}  // namespace

void PrepareFundingCells(GridCells &funding, const QString &valueText, const QString &source)
{
    // the whole value under the fiscal appropriation and no other fund: no breakdown was given
    bool noBreakdown = true;
    for (int row = 3; row <= 6; ++row)
        noBreakdown = noBreakdown && holdsNone(funding.value({1, row}));
    const QString fiscal = funding.value({1, 2}).trimmed();
    noBreakdown = noBreakdown && (holdsNone(fiscal) || fiscal == valueText.trimmed());
    const QList<int> sourceRows = fundingRowsOf(source);
    if (noBreakdown && !sourceRows.isEmpty() && !holdsNone(valueText)) {
        funding[{1, 2}] = kNoAmount;
        for (int row : sourceRows)
            funding[{1, row}] = valueText;
    }

    // Only empty cells take a default: a cell that holds a text that is no amount stays as typed,
    // and the save refuses it naming the cell rather than storing 0.
    for (const GridCellColumn &c : FundingCellColumns()) {
        const GridCell cell{c.column, c.row};
        const bool empty = funding.value(cell).trimmed().isEmpty();
        if (c.houseColumn == QLatin1String("jiazlx")) {
            if (empty)
                funding[cell] = QStringLiteral("原值");
        } else if (c.houseColumn == QLatin1String("price_jz")) {
            if (empty)
                funding[cell] = valueText;
        } else if (empty) {
            funding[cell] = kNoAmount;
        }
    }
    if (funding.value(kFundingValueCell).trimmed().isEmpty())
        funding[kFundingValueCell] = valueText;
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

void FollowValue(GridCells &funding, const QString &previous, const QString &value)
{
    funding[kFundingValueCell] = value;
    if (holdsNone(funding.value({1, 5})))
        funding[{1, 2}] = value;
    const QString underType = funding.value({3, 0});
    if (holdsNone(underType) || underType == previous)
        funding[{3, 0}] = value;
}

QHash<QString, QString> GridColumnTexts(HouseGridKind kind, const GridCells &cells)
{
    QHash<QString, QString> texts;
    for (const GridCellColumn &c : kind == HouseGridKind::Funding ? FundingCellColumns() : OtherCellColumns())
        texts.insert(c.houseColumn, cells.value({c.column, c.row}));
    return texts;
}

GridCells GridCellsOf(HouseGridKind kind, const QHash<QString, QString> &texts)
{
    GridCells cells;
    for (const GridCellColumn &c : kind == HouseGridKind::Funding ? FundingCellColumns() : OtherCellColumns())
        cells.insert({c.column, c.row}, texts.value(c.houseColumn));
    return cells;
}

QList<GridCell> EditableCells(HouseGridKind kind)
{
    QList<GridCell> cells;
    for (const GridCellColumn &c : kind == HouseGridKind::Funding ? FundingCellColumns() : OtherCellColumns())
        cells << GridCell{c.column, c.row};
    if (kind == HouseGridKind::Funding)
        cells << kFundingValueCell;
    return cells;
}

}  // namespace quorin::buildings
