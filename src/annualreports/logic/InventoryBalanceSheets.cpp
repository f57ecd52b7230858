/*
 * Lays out the administrative and the institution sheet as grids of 12 columns, decides the colour
 * of their cells and turns stored figures into grid cells. Both layouts are built once, on first
 * use, and then shared by reference, so a caller reads them and never changes them. A layout keeps
 * the sheet it was built for, and shade() uses that to pick the marks of the right sheet. Figures
 * reach the grid separately: they are read per unit from zcfzb_hz, shifted from template to grid
 * positions and returned as texts for the caller to place.
 */
#include "annualreports/logic/InventoryBalanceSheets.h"

#include <tuple>

#include "core/data/UnitScope.h"
#include "core/module/Module.h"
#include "core/util/Text.h"

namespace quorin::annualreports {

namespace {

using namespace Qt::StringLiterals;

// The rows of the amount columns of each half that the sheet marks.
struct AmountShades {
    // Grid rows counted from 0, for the amount columns only: 2 to 5 in the left half and 8 to 11
    // in the right. Within each half no row stands in both the silver and the green list, so the
    // order in which shade() asks them does not matter; a row added to both would come out green.
    QList<int> leftSilver, leftGreen, rightSilver, rightGreen;
};

const AmountShades &amountShades(InventorySheet sheet)
{
    static const AmountShades administrative{{16, 17}, {5, 9, 11, 13, 19}, {12, 16, 18}, {5, 8, 13, 19}};
    static const AmountShades institution{{25, 26, 28, 30, 31},
                                          {5, 10, 11, 12, 17, 18, 19, 20, 21, 23, 32},
                                          {18, 28, 30},
                                          {5, 6, 8, 9, 10, 19, 31}};
    return sheet == InventorySheet::Administrative ? administrative : institution;
}

InventorySheetLayout layout(InventorySheet sheet)
{
    const bool administrative = sheet == InventorySheet::Administrative;
    // Both sheets share the column widths, the spans and the heading texts; the row count, the
    // height of the first row and the names differ. The row count has to reach the marks in
    // amountShades: 20 rows end at index 19 and 33 rows at index 32, the highest rows marked
    // there.
    InventorySheetLayout l;
    l.sheet = sheet;
    l.gridName = administrative ? u"adv_xzfzb"_s : u"ADV_SYFZB"_s;
    l.page = administrative ? u"行政单位负债表"_s : u"事业单位负债表"_s;
    l.title = administrative ? u"行政单位资产负债清查表"_s : u"事业单位资产负债清查表"_s;
    l.rows = administrative ? 20 : 33;
    l.columnWidths = {197, 32, 86, 80, 85, 78, 212, 31, 94, 94, 93, 90};
    l.firstRowHeight = administrative ? 56 : 52;
    l.centredRows = {0, 2, 3, 4};
    l.spans << CellSpan{0, 0, 1, 12} << CellSpan{1, 0, 1, 12};
    l.texts << InventorySheetText{0, 0, l.title} << InventorySheetText{1, 0, u"填报单位："_s};
    // the headings twice, over the left and the right half
    for (const int half : {0, 6}) {
        // The first three headings of a half and its last one are two rows high, while the fourth
        // spans two columns in row 2 and leaves row 3 for its two subheadings. For half 6 that
        // puts 变动数 over columns 9 and 10, with 增加 in column 9 and 减少 in column 10, and 清查数 in
        // column 11.
        for (int c = 0; c < 3; ++c)
            l.spans << CellSpan{2, half + c, 2, 1};
        l.spans << CellSpan{2, half + 3, 1, 2} << CellSpan{2, half + 5, 2, 1};
        l.texts << InventorySheetText{2, half, u"项目"_s} << InventorySheetText{2, half + 1, u"序号"_s}
                << InventorySheetText{2, half + 2, u"帐面数"_s} << InventorySheetText{2, half + 3, u"变动数"_s}
                << InventorySheetText{3, half + 3, u"增加"_s} << InventorySheetText{3, half + 4, u"减少"_s}
                << InventorySheetText{2, half + 5, u"清查数"_s};
    }
    return l;
}

}  // namespace

// The first rule that matches decides, so the order of the tests is the precedence. On the
// administrative sheet, row 16 in column 5 is silver through its amount mark although column 5 is
// otherwise green, and row 6 in column 5 has no mark and falls through to green. Rows have no
// upper check against the layout; past row 50 no column rule applies.
CellShade InventorySheetLayout::shade(int row, int column) const
{
    if (row < 0 || column < 0 || column >= columns)
        return CellShade::None;
    const AmountShades &amounts = amountShades(sheet);
    const bool left = column >= 2 && column <= 5;
    const bool right = column >= 8 && column <= 11;
    // the amount marks are set last and win over the column marks
    if ((left && amounts.leftGreen.contains(row)) || (right && amounts.rightGreen.contains(row)))
        return CellShade::Green;
    if ((left && amounts.leftSilver.contains(row)) || (right && amounts.rightSilver.contains(row)))
        return CellShade::Silver;
    if (row <= 4)
        return CellShade::Silver;
    if (row <= 50) {
        if (column == 0 || column == 1 || column == 6 || column == 7)
            return CellShade::Silver;
        if (column == 5 || column == 11)
            return CellShade::Green;
    }
    return CellShade::None;
}

const QList<InventorySheetLayout> &InventorySheetLayouts()
{
    static const QList<InventorySheetLayout> layouts{layout(InventorySheet::Administrative),
                                                     layout(InventorySheet::Institution)};
    return layouts;
}

const InventorySheetLayout &InventorySheetLayoutOf(InventorySheet sheet)
{
    // The positions 0 and 1 rely on the order in which InventorySheetLayouts lists the sheets;
    // change both together.
    return InventorySheetLayouts().at(sheet == InventorySheet::Administrative ? 0 : 1);
}

bool IsClearedAmountCell(int row, int column)
{
    // The limit of 50 lies beyond the last row of either sheet, so one test serves both.
    return row >= 5 && row <= 50 && ((column >= 2 && column <= 5) || (column >= 8 && column <= 11));
}

QList<InventorySheetCell> InventorySheetCells(const db::Database &db, const UnitScope &scope, const QString &unitCode)
{
    const SqlCondition units = scope.condition(u"dwbm"_s);
    // The unit code is bound before the scope's parameters because its placeholder comes first in
    // the statement; the scope's condition must stay behind it. Only rsid 1 and 2 are let through,
    // which is why the mapping below can take everything that is not 1 for the institution sheet.
    const QList<QVariantMap> rows =
        db.rows(u"select rsid, rowpos, colpos, datavalue from zcfzb_hz"
                " where dwbm=? and (rsid=2 or rsid=1) and datavalue<>0 and rowpos>=2 and colpos>=1"_s
                    + units.text + u" order by rsid, colpos, rowpos"_s,
                QVariantList{unitCode} + units.params);
    QList<InventorySheetCell> cells;
    cells.reserve(rows.size());
    for (const QVariantMap &row : rows)
        cells << InventorySheetCell{row.value(u"rsid"_s).toInt() == 1 ? InventorySheet::Administrative
                                                                        : InventorySheet::Institution,
                                    row.value(u"rowpos"_s).toInt() - 2, row.value(u"colpos"_s).toInt() - 1,
                                    NumberText(row.value(u"datavalue"_s).toDouble())};
    return cells;
}

void AddDemoInventorySheets(const db::Database &db, const DemoUnits &demo)
{
    // the account and inventory figures of a few lines of both sheets, growing from unit to unit
    for (int u = 0; u < demo.units.size(); ++u) {
        // The first unit has a base of 10000, the second 20000. For the first, row 8 of sheet 1
        // holds 2500 plus an increase of 500, giving 3000, and row 9 of sheet 2 holds 5000 less a
        // decrease of 1000, giving 4000. Positions are template positions: row 7, column 3 appears
        // at grid row 5, column 2.
        const double base = 10000.0 * (u + 1);
        const QList<std::tuple<int, int, int, double>> figures{
            {1, 7, 3, base}, {1, 7, 6, base}, {1, 8, 3, base / 4}, {1, 8, 4, base / 20}, {1, 8, 6, base / 4 + base / 20},
            {2, 7, 3, base * 2}, {2, 7, 6, base * 2}, {2, 9, 3, base / 2}, {2, 9, 5, base / 10}, {2, 9, 6, base / 2 - base / 10}};
        for (const auto &[sheet, row, column, value] : figures)
            db.execute(u"insert into zcfzb_hz (dwbm, rsid, rowpos, colpos, datavalue) values (?, ?, ?, ?, ?)"_s,
                       {demo.units.at(u).code, sheet, row, column, value});
    }
}

}  // namespace quorin::annualreports
