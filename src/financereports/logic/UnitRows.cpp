/*
 * Declares the one-row layout of the report grids as data and holds a unit's figures against it.
 * The layout builders give named cells their grid columns and declare the rests, cells worked out
 * as a whole less its parts; two static tables keep the layouts, one per format. A UnitRow stores
 * its cells as text by name and throws on a name its layout lacks. A rest runs on what is stored
 * at that moment, so the whole and its parts have to be set first. WriteKindRows finally moves the
 * cells to the unit kind's grid row and puts them into the report grids.
 */
#include "financereports/logic/UnitRows.h"

#include <QHash>
#include <stdexcept>

#include "core/util/Text.h"

using namespace Qt::StringLiterals;

namespace quorin::financereports {

namespace {

using report::CrossSum;
using report::Sheet;

// A cell's name and its grid column. A negative column marks a cell that takes part in the sums
// but has no place in the grid.
struct Column {
    QString name;
    int column;
};

// The two columns under one heading: its count or area ("<heading>数量") and its amount
// ("<heading>金额").
QList<Column> Pair(const QString &heading, int column)
{
    // Pair("房屋", 5) puts 房屋数量 in column 5 and 房屋金额 in column 6.
    return {{heading + u"数量"_s, column}, {heading + u"金额"_s, column + 1}};
}

// Flattens the groups into one list of cells. The number of decimals is that of the whole sheet
// and is used whenever a figure is stored as text.
Sheet RowSheet(const QString &title, const QList<QList<Column>> &groups, int decimals = 2)
{
    Sheet s = report::StoredFigureSheet(title, decimals);
    for (const QList<Column> &group : groups)
        for (const Column &c : group) {
            report::SheetCell cell;
            cell.name = c.name;
            cell.column = c.column;
            cell.gridColumn = c.column;
            // Row 0 is a placeholder that WriteKindRows replaces; -1 keeps a cell without a column
            // off the grid there as well.
            cell.gridRow = c.column < 0 ? -1 : 0;
            s.cells << cell;
        }
    return s;
}

// Declares total = whole - less without computing anything. With a whole of 100 and parts of 60,
// 25 and 5, running it later gives 10.
CrossSum Rest(const QString &total, const QString &whole, const QStringList &less)
{
    CrossSum sum;
    sum.total = total;
    sum.parts = {whole};
    sum.less = less;
    return sum;
}

// The rests of both columns of a pair: the count of the whole less the parts' counts, the amount
// alike.
QList<CrossSum> PairRests(const QString &total, const QString &whole, const QStringList &parts)
{
    QList<CrossSum> sums;
    for (const QString &suffix : {u"数量"_s, u"金额"_s}) {
        QStringList less;
        for (const QString &p : parts)
            less << p + suffix;
        sums << Rest(total + suffix, whole + suffix, less);
    }
    return sums;
}

// The administrative asset sheet (1-1) and the institution one (2-1): the balance sheet's lines
// as headed, the fixed assets and their parts; the rest of the fixed assets and the other assets.
Sheet AdministrativeAssets()
{
    Sheet s = RowSheet(u"行政单位资产情况表"_s,
                       {{{u"负债表第5行"_s, 3}, {u"负债表第6行"_s, 4}, {u"固定资产"_s, 5}, {u"房屋"_s, 6}, {u"车辆"_s, 7},
                         {u"大型设备"_s, 8}, {u"其他固定资产"_s, 9}, {u"负债表第17行"_s, 10}, {u"负债表第18行"_s, 11},
                         {u"其他资产"_s, 12}}});
    // The second rest subtracts the fixed assets as a whole, not their parts, so 其他固定资产 is not
    // taken off twice and the two rests can run in either order.
    s.sums << Rest(u"其他固定资产"_s, u"固定资产"_s, {u"房屋"_s, u"车辆"_s, u"大型设备"_s})
           << Rest(u"其他资产"_s, u"负债表第5行"_s,
                   {u"负债表第6行"_s, u"固定资产"_s, u"负债表第17行"_s, u"负债表第18行"_s});
    return s;
}

// Also the layout of the enterprise asset sheet. It has one balance line more than the
// administrative sheet, which moves 其他资产 from column 12 to 13.
Sheet InstitutionAssets(const QString &title)
{
    Sheet s = RowSheet(title, {{{u"负债表第5行"_s, 3}, {u"负债表第6行"_s, 4}, {u"固定资产"_s, 5}, {u"房屋"_s, 6},
                                {u"车辆"_s, 7}, {u"大型设备"_s, 8}, {u"其他固定资产"_s, 9}, {u"负债表第17行"_s, 10},
                                {u"负债表第21行"_s, 11}, {u"负债表第22行"_s, 12}, {u"其他资产"_s, 13}}});
    s.sums << Rest(u"其他固定资产"_s, u"固定资产"_s, {u"房屋"_s, u"车辆"_s, u"大型设备"_s})
           << Rest(u"其他资产"_s, u"负债表第5行"_s,
                   {u"负债表第6行"_s, u"固定资产"_s, u"负债表第17行"_s, u"负债表第21行"_s, u"负债表第22行"_s});
    return s;
}

Sheet Staffing(const QString &title)
{
    QList<Column> columns;
    // 指标1 stands in column 3 and 指标8 in column 10. The sheet has no decimals.
    for (int k = 1; k <= 8; ++k)
        columns << Column{u"指标%1"_s.arg(k), 2 + k};
    return RowSheet(title, {columns}, 0);
}

// The fixed assets by class; the other value is the asset sheet's fixed assets (a cell of no
// column here) less the classes' amounts.
Sheet FixedAssets(const QString &title)
{
    // Furniture has a count in column 17 but no amount cell, so its amount is not subtracted and
    // stays within 其他价值. The column of -1 makes 固定资产 available to the sum without printing it.
    Sheet s = RowSheet(title, {Pair(u"土地"_s, 3), Pair(u"房屋"_s, 5), Pair(u"通用设备"_s, 7), Pair(u"车辆"_s, 9),
                               Pair(u"专用设备"_s, 11), Pair(u"文物和陈列品"_s, 13), Pair(u"图书档案"_s, 15),
                               {{u"家具用具数量"_s, 17}, {u"其他价值"_s, 18}, {u"固定资产"_s, -1}}});
    s.sums << Rest(u"其他价值"_s, u"固定资产"_s,
                   {u"土地金额"_s, u"房屋金额"_s, u"通用设备金额"_s, u"车辆金额"_s, u"专用设备金额"_s,
                    u"文物和陈列品金额"_s, u"图书档案金额"_s});
    return s;
}

// Land or buildings: the whole, the part in own use and the parts put to other uses; the part in
// own use is the rest.
Sheet Uses(const QString &title, const QString &whole, const QStringList &uses)
{
    QList<QList<Column>> groups{Pair(whole, 3), Pair(u"自用"_s, 5)};
    // The first use takes columns 7 and 8, the second 9 and 10, the third 11 and 12.
    for (int i = 0; i < uses.size(); ++i)
        groups << Pair(uses.at(i), 7 + 2 * i);
    Sheet s = RowSheet(title, groups);
    s.sums << PairRests(u"自用"_s, whole, uses);
    return s;
}

// Vehicles by class and by use: the other class and the other use are the rests of the total.
Sheet Vehicles(const QString &title, const QStringList &uses, const QString &after)
{
    const QStringList classes{u"2030401类"_s, u"20305类"_s, u"2030402类"_s};
    QList<QList<Column>> groups{Pair(u"车辆合计"_s, 3)};
    int column = 5;
    // The pairs follow one another from column 5, so the number of uses decides where the last
    // ones land. With four uses 其他用途 stands in 21 and 22 and the closing pair in 23 and 24; with
    // two uses they stand in 17 to 20.
    for (const QString &c : classes + QStringList{u"其他类"_s} + uses + QStringList{u"其他用途"_s, after}) {
        groups << Pair(c, column);
        column += 2;
    }
    Sheet s = RowSheet(title, groups);
    // Classes and uses are two separate splits of the same total, so each has its own rest. The
    // closing pair enters neither.
    s.sums << PairRests(u"其他类"_s, u"车辆合计"_s, classes) << PairRests(u"其他用途"_s, u"车辆合计"_s, uses);
    return s;
}

// The report set's vehicle sheets. The institution layout heads columns 23 and 24 事业其他用途
// and the cards in 25 and 26; the set writes the cards into 23 and 24 of both sheets alike.
Sheet SetVehicles(const QString &title)
{
    return Vehicles(title, {u"领导用车"_s, u"公务用车"_s, u"执(勤)法用车"_s, u"专业用车"_s}, u"车辆卡片"_s);
}

// The bureau's: official and special vehicles, the rest, and the total repeated.
Sheet BureauVehicles(const QString &title)
{
    return Vehicles(title, {u"公务用车"_s, u"专业用车"_s}, u"合计复列"_s);
}

Sheet Intangibles()
{
    const QStringList kinds{u"专利权"_s, u"非专利技术"_s, u"商标权"_s, u"土地使用权"_s, u"特许权"_s, u"商誉"_s};
    // 其他 sits between the third and the fourth kind, which is why the pairs are placed one by one.
    // Its rest still subtracts all six kinds, those to its right included.
    Sheet s = RowSheet(u"事业单位无形资产情况表"_s,
                       {{{u"数量"_s, 3}, {u"负债表金额"_s, 4}},
                        Pair(kinds.at(0), 5), Pair(kinds.at(1), 7), Pair(kinds.at(2), 9), Pair(u"其他"_s, 11),
                        Pair(kinds.at(3), 13), Pair(kinds.at(4), 15), Pair(kinds.at(5), 17),
                        {{u"复列数量"_s, 19}, {u"复列负债表金额"_s, 20}}});
    QStringList counts;
    QStringList amounts;
    for (const QString &k : kinds) {
        counts << k + u"数量"_s;
        amounts << k + u"金额"_s;
    }
    // Written as two single rests because the wholes, 数量 and 负债表金额, do not share a heading as
    // PairRests expects.
    s.sums << Rest(u"其他数量"_s, u"数量"_s, counts) << Rest(u"其他金额"_s, u"负债表金额"_s, amounts);
    return s;
}

QHash<QString, Sheet> SetSheets()
{
    const QStringList institutionUses{u"出租出借"_s, u"对外投资"_s, u"其他"_s};
    QHash<QString, Sheet> sheets;
    sheets.insert(u"adv_2_1"_s, AdministrativeAssets());
    sheets.insert(u"adv_2_2"_s, Staffing(u"行政单位机构人员情况表"_s));
    sheets.insert(u"adv_2_3"_s, FixedAssets(u"行政单位固定资产情况表"_s));
    sheets.insert(u"adv_2_4"_s, Uses(u"行政单位土地情况表"_s, u"土地"_s, {u"出租出借"_s, u"其他"_s}));
    sheets.insert(u"adv_2_5"_s, Uses(u"行政单位房屋情况表"_s, u"房屋"_s, {u"业务用房"_s, u"办公用房"_s}));
    sheets.insert(u"adv_2_6"_s, SetVehicles(u"行政单位车辆情况表"_s));
    sheets.insert(u"adv_3_1"_s, InstitutionAssets(u"事业单位资产情况表"_s));
    sheets.insert(u"adv_3_2"_s, Staffing(u"事业单位机构人员情况表"_s));
    sheets.insert(u"adv_3_3"_s, FixedAssets(u"事业单位固定资产情况表"_s));
    sheets.insert(u"adv_3_4"_s, Uses(u"事业单位土地情况表"_s, u"土地"_s, institutionUses));
    sheets.insert(u"adv_3_5"_s, Uses(u"事业单位房屋情况表"_s, u"房屋"_s, institutionUses));
    sheets.insert(u"adv_3_6"_s, SetVehicles(u"事业单位车辆情况表"_s));
    sheets.insert(u"adv_3_7"_s, Intangibles());
    sheets.insert(u"adv_4_1"_s, InstitutionAssets(u"企业单位资产情况表"_s));
    sheets.insert(u"adv_4_5"_s, Uses(u"企业单位房屋情况表"_s, u"房屋"_s, institutionUses));
    sheets.insert(u"adv_4_6"_s, SetVehicles(u"企业单位车辆情况表"_s));
    return sheets;
}

QHash<QString, Sheet> BureauSheets()
{
    // Starts from the report set's layouts; inserting under an existing key replaces the sheet, so
    // the bureau differs in these three grids and follows the set in the others.
    QHash<QString, Sheet> sheets = SetSheets();
    sheets.insert(u"adv_2_5"_s, Uses(u"行政单位房屋情况表"_s, u"房屋"_s, {u"出租出借"_s, u"其他"_s}));
    sheets.insert(u"adv_2_6"_s, BureauVehicles(u"行政单位车辆情况表"_s));
    sheets.insert(u"adv_3_6"_s, BureauVehicles(u"事业单位车辆情况表"_s));
    return sheets;
}

}  // namespace

const QList<std::pair<QString, int>> &AssetRowBalanceLines(const QString &grid)
{
    static const QList<std::pair<QString, int>> administrative{
        {u"负债表第5行"_s, 1}, {u"负债表第6行"_s, 2}, {u"固定资产"_s, 10}, {u"负债表第17行"_s, 13}, {u"负债表第18行"_s, 14}};
    static const QList<std::pair<QString, int>> institution{{u"负债表第5行"_s, 1},   {u"负债表第6行"_s, 2},
                                                            {u"固定资产"_s, 14},     {u"负债表第17行"_s, 13},
                                                            {u"负债表第21行"_s, 17}, {u"负债表第22行"_s, 18}};
    static const QList<std::pair<QString, int>> none;
    if (grid == u"adv_2_1"_s)
        return administrative;
    if (grid == u"adv_3_1"_s || grid == u"adv_4_1"_s)
        return institution;
    return none;
}

int AssetRowBalanceLine(const QString &grid, const QString &column)
{
    for (const auto &[name, line] : AssetRowBalanceLines(grid))
        if (name == column)
            return line;
    // 0 stands for no line: the grid has no list, or the column is not in it, as with the rests.
    return 0;
}

const report::Sheet &UnitRowSheet(const QString &grid, UnitRowFormat format)
{
    // Static, so the returned reference stays good for the whole run and rows can be built on it.
    // The tables are built at the first call. An unknown grid gets an empty sheet.
    static const QHash<QString, Sheet> set = SetSheets();
    static const QHash<QString, Sheet> bureau = BureauSheets();
    static const Sheet none;
    const QHash<QString, Sheet> &sheets = format == UnitRowFormat::Bureau ? bureau : set;
    const auto it = sheets.constFind(grid);
    return it == sheets.cend() ? none : *it;
}

// A wrong name is a mistake in the program, not in the data, hence the logic error. A row without
// a sheet refuses every name.
void UnitRow::require(const QString &name) const
{
    if (!m_sheet || !m_sheet->cell(name))
        throw std::logic_error("no such cell in the unit row: " + name.toStdString());
}

double UnitRow::operator[](const QString &name) const
{
    require(name);
    return FigureOrZero(m_cells.value(name));
}

void UnitRow::set(const QString &name, double value)
{
    require(name);
    // The figure is stored as text in the sheet's decimals, so later reads and rests work from
    // that text and not from the value passed in.
    m_cells.insert(name, SheetFigure(value, m_sheet->totalDecimals));
}

void UnitRow::rest(const QString &total)
{
    require(total);
    for (const CrossSum &sum : m_sheet->sums)
        if (sum.total == total) {
            // When the sum yields nothing, the cells stay as they are and no error is raised.
            // Otherwise its result overwrites the total's earlier text.
            const std::optional<report::SheetCells> ran = report::RunSum(*m_sheet, sum, m_cells);
            if (ran)
                m_cells.insert(*ran);
            return;
        }
    // Reached for a cell that exists but is not declared as a rest, such as 固定资产.
    throw std::logic_error("no rest declared for the unit row's cell " + total.toStdString());
}

void UnitRow::take(const UnitRow &other, const QStringList &names)
{
    // An empty list of names takes every cell the other row has set. A cell the other row has not
    // set leaves this row's own value alone. A taken cell must exist in this row's layout too, or
    // the call throws.
    for (auto it = other.m_cells.cbegin(); it != other.m_cells.cend(); ++it)
        if (names.isEmpty() || names.contains(it.key())) {
            require(it.key());
            m_cells.insert(it.key(), it.value());
        }
}

QString UnitRow::text(const QString &name) const
{
    require(name);
    // A cell that was never set shows as zero in the sheet's decimals, so the caller gets a figure
    // either way.
    if (m_cells.contains(name))
        return m_cells.value(name);
    return SheetFigure(0, m_sheet ? m_sheet->totalDecimals : 2);
}

QString UnitRow::textOnColumn(int column) const
{
    // Unlike the access by name, an unknown column does not throw: it gives zero, as does a column
    // whose cell has not been set.
    if (m_sheet)
        for (const report::SheetCell &c : m_sheet->cells)
            if (c.gridColumn == column && m_cells.contains(c.name))
                return m_cells.value(c.name);
    return SheetFigure(0, m_sheet ? m_sheet->totalDecimals : 2);
}

// Asking for a grid creates its row in the format of this set when it is missing, so even a mere
// look adds it to the rows WriteKindRows goes through.
UnitRow &UnitRows::operator[](const QString &grid)
{
    auto it = m_rows.find(grid);
    if (it == m_rows.end())
        it = m_rows.insert(grid, UnitRow(UnitRowSheet(grid, m_format)));
    return *it;
}

void WriteKindRows(const UnitRows &rows, int kindIndex, ReportGrids &grids)
{
    for (auto it = rows.rows().cbegin(); it != rows.rows().cend(); ++it) {
        const ReportSheet *sheet = SheetOfGrid(it.key());
        auto grid = grids.find(it.key());
        // Rows are passed over without an error when their grid is no known sheet or is not among
        // the grids given, and below when the sheet has no row for this kind.
        if (!sheet || grid == grids.end())
            continue;
        const std::optional<int> r = KindRow(*sheet, kindIndex);
        if (!r)
            continue;
        // the row's cells stand on the unit's kind row
        report::Sheet placed = it->sheet();
        // The change is made on a copy, because the layout is shared by the rows of its grid and
        // must keep its placeholder row. Cells at -1 stay off the grid.
        for (report::SheetCell &c : placed.cells)
            if (c.gridRow >= 0)
                c.gridRow = *r;
        report::PutGridCells(placed, it->cells(), *grid);
    }
}

}  // namespace quorin::financereports
