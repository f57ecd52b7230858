/*
 * Describes small detail grids in two halves, captions in a GridLayout and a list of cells that
 * each carry a card column, and moves texts between the two. LoadGridLayoutFile takes the captions
 * from a layout file or from the built-in defaults, then clears the cells that belong to card
 * columns. GridCellsOf turns column texts into cells, the prepare functions fill the empty ones,
 * and GridColumnTexts turns cells back into column texts. A cell is always the pair column, row,
 * counted from 0, so the built-in captions and the column lists must agree on positions.
 */
#include "assets/common/logic/FundingGrid.h"

#include <QFileInfo>
#include <cmath>
#include <optional>

#include "core/data/Refusal.h"
#include "core/settings/Settings.h"

namespace quorin::assets {

namespace {

// A grid larger than this is no layout of ours.
constexpr int kGridLimit = 100;

// The text put into empty figure cells. HoldsNoAmount recognises it, so a cell filled this way
// still counts as having no amount.
const QString kNoAmount = QStringLiteral("0.00");

const QString kGridSection = QStringLiteral("grid");
const QString kHeadersSection = QStringLiteral("headers");
const QString kCellsSection = QStringLiteral("cells");

// The grid reaches every cell that carries a column.
void coverColumnCells(GridLayout &layout, const QList<GridCellColumn> &cells, const QList<GridCell> &extraCells)
{
    // Positions count from 0 and sizes from 1, hence the + 1: a cell at column 3, row 6 needs at
    // least 4 columns and 7 rows. The grid only grows here.
    for (const GridCellColumn &c : cells) {
        layout.columns = qMax(layout.columns, c.column + 1);
        layout.rows = qMax(layout.rows, c.row + 1);
    }
    for (const GridCell &extra : extraCells) {
        layout.columns = qMax(layout.columns, extra.first + 1);
        layout.rows = qMax(layout.rows, extra.second + 1);
    }
    // Each column needs a header entry, so columns gained above get an empty one.
    while (layout.headers.size() < layout.columns)
        layout.headers << QString();
}

// Parses a key of the cells section, column first: "3,6" is column 3, row 6. "3", "3,6,1", "a,6",
// "-1,0" and "100,0" give nothing, since positions run from 0 to 99.
std::optional<GridCell> cellKey(const QString &key)
{
    const QStringList parts = key.split(QLatin1Char(','));
    if (parts.size() != 2)
        return std::nullopt;
    bool columnOk = false;
    bool rowOk = false;
    const int column = parts.at(0).trimmed().toInt(&columnOk);
    const int row = parts.at(1).trimmed().toInt(&rowOk);
    if (!columnOk || !rowOk || column < 0 || row < 0 || column >= kGridLimit || row >= kGridLimit)
        return std::nullopt;
    return GridCell{column, row};
}

// The funding grid's cell of a card column.
GridCell fundingCell(const QString &cardColumn)
{
    for (const GridCellColumn &c : FundingCellColumns())
        if (c.cardColumn == cardColumn)
            return {c.column, c.row};
    // With assertions compiled out, an unlisted name would yield cell 0,0, which is a caption.
    // Callers must pass only names found in FundingCellColumns.
    Q_ASSERT_X(false, "fundingCell", "no funding cell of that column");
    return {};
}

// The funds besides the fiscal appropriation: operating income, its part outside the budget,
// other funds and their part of fiscal balances.
const QStringList kOtherFunds{QStringLiteral("syjfly"), QStringLiteral("syyswjfly"), QStringLiteral("qitjfly"),
                              QStringLiteral("caizjyjfly")};

// The funds a source of funds fills with the whole value: its own and, for a part of another fund
// ("其中"), that fund.
QStringList fundsOf(const QString &source)
{
    const QString s = source.trimmed();
    if (s.isEmpty())
        return {};
    if (s == QStringLiteral("事业收入"))
        return {QStringLiteral("syjfly")};
    // A part fills its parent fund as well, because the parent's amount includes it: "其中：预算外收入"
    // gives both syjfly and syyswjfly.
    if (s.contains(QStringLiteral("预算外")))
        return {QStringLiteral("syjfly"), QStringLiteral("syyswjfly")};
    // Tested before the "其他" prefix, so a text such as "其他资金结余" fills the part and its parent
    // rather than the parent alone.
    if (s.contains(QStringLiteral("结余")))
        return {QStringLiteral("qitjfly"), QStringLiteral("caizjyjfly")};
    if (s.startsWith(QStringLiteral("其他")))
        return {QStringLiteral("qitjfly")};
    // Any other source, the fiscal appropriation among them, gives no funds, and
    // PrepareFundingCells then moves nothing.
    return {};
}

}  // namespace

// Compares texts and parses nothing: "", "0" and "0.00" hold no amount, while "0.0" counts as one.
bool HoldsNoAmount(const QString &text)
{
    const QString t = text.trimmed();
    return t.isEmpty() || t == QLatin1String("0") || t == kNoAmount;
}

const QList<GridCellColumn> &FundingCellColumns()
{
    // Funds sit in column 1 and values in column 3, each to the right of its caption in
    // DefaultFundingLayout. The cells beside the headings "其中：" and "其他价值：" carry no card column.
    static const QList<GridCellColumn> cells{
        {1, 2, QStringLiteral("caizxjfly")}, {1, 3, QStringLiteral("syjfly")},   {1, 4, QStringLiteral("syyswjfly")},
        {1, 5, QStringLiteral("qitjfly")},   {1, 6, QStringLiteral("caizjyjfly")}, {3, 0, QStringLiteral("price_jz")},
        {3, 1, QStringLiteral("jiazlx")},    {3, 3, QStringLiteral("price_fs")}, {3, 4, QStringLiteral("price_az")},
        {3, 5, QStringLiteral("price_tr")},  {3, 6, QStringLiteral("price_jf")},
    };
    return cells;
}

GridLayout DefaultFundingLayout(const QString &valueCaption)
{
    GridLayout l;
    l.columns = 4;
    l.rows = 7;
    l.headers = {QStringLiteral("资金来源"), QStringLiteral("金额(元)"), QStringLiteral("价值"), QStringLiteral("金额(元)")};
    // The position in each list is the grid row, so both need seven entries in the row order of
    // FundingCellColumns. Row 4, for instance, puts "其中：预算外收入" beside syyswjfly.
    const QStringList sources{valueCaption,               QStringLiteral("其中："),   QStringLiteral("财政拨款"),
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

QString FundingLayoutFile()
{
    return ProgramPath(QStringLiteral("lsexcel/grd/经费来源明细.grd"));
}

const QList<GridCellColumn> &ShortFundingCellColumns()
{
    // The same five funds one column further right, as column 0 holds the group captions here. Of
    // the value columns only the value type remains.
    static const QList<GridCellColumn> cells{
        {2, 2, QStringLiteral("caizxjfly")}, {2, 3, QStringLiteral("syjfly")},    {2, 4, QStringLiteral("syyswjfly")},
        {2, 5, QStringLiteral("qitjfly")},   {2, 6, QStringLiteral("caizjyjfly")}, {3, 1, QStringLiteral("jiazlx")},
    };
    return cells;
}

GridLayout DefaultShortFundingLayout()
{
    GridLayout l;
    l.columns = 4;
    l.rows = 7;
    l.headers = {QStringLiteral("项目"), QStringLiteral("资金来源"), QStringLiteral("金额(元)"), QStringLiteral("价值类型")};
    const QStringList sources{QStringLiteral("金额"),     QStringLiteral("其中："),           QStringLiteral("财政拨款"),
                              QStringLiteral("事业收入"), QStringLiteral("其中：预算外收入"), QStringLiteral("其他资金"),
                              QStringLiteral("其中：财政结余资金")};
    for (int row = 0; row < l.rows; ++row)
        l.cells.insert({1, row}, sources.at(row));
    l.cells.insert({0, 0}, QStringLiteral("经费来源"));
    l.cells.insert({0, 2}, QStringLiteral("财政性资金"));
    l.cells.insert({0, 3}, QStringLiteral("其他资金"));
    l.cells.insert({3, 0}, QStringLiteral("价值类型："));
    return l;
}

QString ShortFundingLayoutFile()
{
    return ProgramPath(QStringLiteral("lsexcel/grd/经费来源简.grd"));
}

const QList<GridCellColumn> &OtherInformationCellColumns()
{
    static const QList<GridCellColumn> cells = [] {
        QList<GridCellColumn> list;
        // Each use gives two cells in its row: usezy is the area at 2,0 and usezy_p the value at
        // 5,0. The order must match the captions in DefaultOtherInformationLayout, or figures
        // would stand beside the wrong use.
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

GridLayout DefaultOtherInformationLayout()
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

QString OtherInformationLayoutFile()
{
    return ProgramPath(QStringLiteral("lsexcel/grd/房屋其他信息.grd"));
}

bool OtherInformationFigure(const GridCellColumn &cell)
{
    // Column 5 holds values in rows 0 to 7, but in rows 8 and 9 the units rented or lent to, which
    // are texts and must not be filled with "0.00".
    return !(cell.column == 5 && cell.row >= 8);
}

void PrepareOtherInformationCells(GridCells &other)
{
    for (const GridCellColumn &c : OtherInformationCellColumns()) {
        const GridCell cell{c.column, c.row};
        if (OtherInformationFigure(c) && other.value(cell).trimmed().isEmpty())
            other[cell] = kNoAmount;
    }
}

bool ReadGridLayout(const QString &path, GridLayout *layout)
{
    IniFile file(path);
    if (!file.load())
        return false;
    // Filled apart from the caller's layout, which stays untouched when the file is refused.
    GridLayout read;
    // A missing or non-numeric size reads as 0 and is refused by the check below, so a file
    // without a usable grid section falls back to the built-in layout.
    read.columns = file.value(kGridSection, QStringLiteral("columns")).toInt();
    read.rows = file.value(kGridSection, QStringLiteral("rows")).toInt();
    if (read.columns <= 0 || read.rows <= 0 || read.columns > kGridLimit || read.rows > kGridLimit)
        return false;
    for (int c = 0; c < read.columns; ++c)
        read.headers << file.value(kHeadersSection, QString::number(c));
    // A key that names no valid cell is skipped; the rest of the file still counts.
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
    // Keys are written column first, the form cellKey reads back.
    for (auto it = layout.cells.cbegin(); it != layout.cells.cend(); ++it)
        file.setValue(kCellsSection, QStringLiteral("%1,%2").arg(it.key().first).arg(it.key().second), it.value());
    return file.save();
}

GridLayout LoadGridLayoutFile(const QString &path, const GridLayout &builtIn, const QList<GridCellColumn> &columns,
                              const QList<GridCell> &extraCells)
{
    GridLayout layout;
    if (!ReadGridLayout(path, &layout)) {
        layout = builtIn;
        // The built-in layout is written out only where no file exists. A file that is there but
        // cannot be read is left as it is, and the built-in captions serve for this load.
        if (!QFileInfo::exists(path))
            WriteGridLayout(path, layout);
    }
    // the cells that carry columns are never captions
    for (const GridCellColumn &c : columns)
        layout.cells.remove({c.column, c.row});
    for (const GridCell &extra : extraCells)
        layout.cells.remove(extra);
    // A file may declare a smaller grid than the card columns need; growing it here keeps each of
    // their cells reachable.
    coverColumnCells(layout, columns, extraCells);
    return layout;
}

// Fills the funding cells before they are shown or saved. With value "5000", source "事业收入" and an
// otherwise empty grid, syjfly and price_jz become "5000", the value type "原值", and the fiscal
// appropriation and the remaining figures "0.00".
void PrepareFundingCells(GridCells &funding, const QString &valueText, const QString &source)
{
    // the whole value under the fiscal appropriation and no other fund: no breakdown was given
    bool noBreakdown = true;
    // One amount in any other fund is enough to count as a breakdown, which is then kept whatever
    // the source says.
    for (const QString &fund : kOtherFunds)
        noBreakdown = noBreakdown && HoldsNoAmount(funding.value(fundingCell(fund)));
    const GridCell fiscalCell = fundingCell(QStringLiteral("caizxjfly"));
    const QString fiscal = funding.value(fiscalCell).trimmed();
    // The match is by text: "5000" against "5000.00" differs and is left as a given breakdown.
    noBreakdown = noBreakdown && (HoldsNoAmount(fiscal) || fiscal == valueText.trimmed());
    const QStringList sourceFunds = fundsOf(source);
    if (noBreakdown && !sourceFunds.isEmpty() && !HoldsNoAmount(valueText)) {
        funding[fiscalCell] = kNoAmount;
        for (const QString &fund : sourceFunds)
            funding[fundingCell(fund)] = valueText;
    }

    // Runs after the source's funds are set, because it would otherwise have to overwrite its own
    // "0.00" defaults.
    FillEmptyFundingCells(funding, FundingCellColumns(), valueText);
    if (funding.value(kFundingValueCell).trimmed().isEmpty())
        funding[kFundingValueCell] = valueText;
}

void FillEmptyFundingCells(GridCells &funding, const QList<GridCellColumn> &columns, const QString &valueText)
{
    // Only empty cells take a default: a cell that holds a text that is no amount stays as typed,
    // and the save refuses it naming the cell rather than storing 0.
    for (const GridCellColumn &c : columns) {
        const GridCell cell{c.column, c.row};
        const bool empty = funding.value(cell).trimmed().isEmpty();
        // The value type and price_jz have defaults of their own; other columns get "0.00". A list
        // without price_jz, such as the short grid's, simply never reaches that branch.
        if (c.cardColumn == QLatin1String("jiazlx")) {
            if (empty)
                funding[cell] = QStringLiteral("原值");
        } else if (c.cardColumn == QLatin1String("price_jz")) {
            if (empty)
                funding[cell] = valueText;
        } else if (empty) {
            funding[cell] = kNoAmount;
        }
    }
}

void RequireFundsMakeUp(double fiscal, double income, double other, double value, const QString &checked)
{
    // Only the three main funds are added, since the "其中" parts are already inside them: 1000 +
    // 2000 + 500 must make 3500. The tolerance absorbs binary rounding, as 0.1 + 0.2 is not
    // exactly 0.3, yet is far below 0.01.
    if (std::fabs(fiscal + income + other - value) > 0.0001)
        throw Refusal(checked + QStringLiteral("应等于财政性资金+其他资金之和！"), QStringLiteral("caizxjfly"));
}

// Carries a changed card value into the grid without overwriting what was entered separately;
// previous is the value text before the change.
void FollowValue(GridCells &funding, const QString &previous, const QString &value)
{
    funding[kFundingValueCell] = value;
    // The fiscal appropriation takes the whole value only while qitjfly holds no amount.
    if (HoldsNoAmount(funding.value(fundingCell(QStringLiteral("qitjfly")))))
        funding[fundingCell(QStringLiteral("caizxjfly"))] = value;
    const GridCell underTypeCell = fundingCell(QStringLiteral("price_jz"));
    const QString underType = funding.value(underTypeCell);
    // A text still equal to the old value is taken as following it. When the value goes from
    // "1000" to "1200", "1000" becomes "1200" but "900" stays.
    if (HoldsNoAmount(underType) || underType == previous)
        funding[underTypeCell] = value;
}

// Each listed column gets an entry, with an empty text where its cell is absent, so callers can
// look up any of them.
QHash<QString, QString> GridColumnTexts(const QList<GridCellColumn> &columns, const GridCells &cells)
{
    QHash<QString, QString> texts;
    for (const GridCellColumn &c : columns)
        texts.insert(c.cardColumn, cells.value({c.column, c.row}));
    return texts;
}

// The reverse of GridColumnTexts: a column without a text gives an empty cell, and texts of
// columns not listed are dropped.
GridCells GridCellsOf(const QList<GridCellColumn> &columns, const QHash<QString, QString> &texts)
{
    GridCells cells;
    for (const GridCellColumn &c : columns)
        cells.insert({c.column, c.row}, texts.value(c.cardColumn));
    return cells;
}

}  // namespace quorin::assets
