#include "annualworkbench/logic/QueryList.h"

#include <QSqlQuery>

#include "annualworkbench/logic/AnnualViews.h"
#include "annualworkbench/logic/FinanceSetTables.h"
#include "core/data/Refusal.h"
#include "core/data/Units.h"
#include "core/db/Dialect.h"
#include "core/db/Schema.h"
#include "core/util/Text.h"

using namespace Qt::StringLiterals;

namespace quorin::annualworkbench {

namespace {

// The value columns of a finance-format sheet: F1..F26, grid columns 3..28.
constexpr int kFinanceColumns = 26;

// The sections of the trading grid: the cells they take, the cells of their title, row labels and
// headings, and how a cell becomes column aN and row pxl of the stored set (the right part's rows
// are kept 50 further down).
struct TradingSection {
    int firstColumn;
    int lastColumn;
    int firstRow;
    int lastRow;
    int titleColumn;
    int titleRow;
    int labelColumn;
    int h1;
    int h2;   // -1: the title has no second heading part
    int columnOffset;
    int rowAdd;
};
constexpr TradingSection kTradingSections[] = {
    {2, 5, 12, 14, 1, 10, 1, 10, 11, 1, 0},  {2, 5, 17, 19, 1, 15, 1, 15, 16, 1, 0},
    {2, 5, 22, 24, 1, 20, 1, 20, 21, 1, 0},  {7, 11, 7, 9, 7, 5, 7, 5, 6, 7, 50},
    {7, 11, 12, 14, 7, 10, 7, 10, 11, 7, 50}, {7, 11, 17, 19, 7, 15, 7, 15, 16, 7, 50},
    {7, 11, 21, 25, 7, 20, 7, 20, -1, 7, 50},
};
const QString kTradingSet = u"进场交易自查总表"_s;

QString JoinTitle(const QStringList &parts)
{
    QStringList trimmed;
    for (const QString &p : parts)
        trimmed << p.trimmed();
    return trimmed.join(u'|');
}

PickedCell ByLevelCode(const QString &table, const QString &column, int arow)
{
    PickedCell pick;
    pick.table = table;
    pick.column = column;
    pick.rowConditions = {{u"arow_1"_s, arow}};
    pick.unitColumn = u"xx_1"_s;
    pick.listColumn = u"xx_1"_s;
    pick.yearColumn = u"sb_year"_s;
    return pick;
}

// An amount of the annual balance sheet or fixed-asset table: its stored field on the line of
// the row, titled by the sheet, the column's heading and the line's name in its group.
std::optional<PickedCell> AnnualSheetCell(const AnnualSheetColumns &sheet, int column, int row, const GridTexts &texts)
{
    const AnnualSheetColumn *c = sheet.at(column);
    if (!c || c->kind != AnnualSheetColumn::Amount || sheet.lineOfRow(row) < 1)
        return std::nullopt;
    PickedCell pick = ByLevelCode(sheet.table, c->field, sheet.lineOfRow(row));
    pick.title = JoinTitle({sheet.title, texts(column, 1), texts(c->nameColumn, row)});
    return pick;
}

std::optional<PickedCell> FinanceCell(const FinanceGrid &grid, int column, int row, const GridTexts &texts)
{
    if (row < grid.firstRow || column < 3 || column - 2 > kFinanceColumns)
        return std::nullopt;
    PickedCell pick;
    pick.title = JoinTitle({QString::fromUtf16(grid.word), texts(column, grid.h1).trimmed() + texts(column, grid.h2).trimmed(),
                            texts(1, row)});
    pick.table = u"n_czb_hzbb"_s;
    pick.column = u"f%1"_s.arg(column - 2);
    pick.rowConditions = {{u"pxl"_s, row}, {u"biaoshi"_s, QString::fromLatin1(grid.set)}};
    pick.unitColumn = u"yl2"_s;
    pick.listColumn = u"yl2"_s;
    pick.yearColumn = u"times"_s;
    pick.yearEnd = true;
    return pick;
}

std::optional<PickedCell> TradingCell(int column, int row, const GridTexts &texts)
{
    for (const TradingSection &s : kTradingSections) {
        if (column < s.firstColumn || column > s.lastColumn || row < s.firstRow || row > s.lastRow)
            continue;
        // the right part's first column holds the row labels: no value of the set stands behind it
        if (column - s.columnOffset < 1)
            return std::nullopt;
        PickedCell pick;
        QStringList parts = {u"进场交易总表"_s, texts(s.titleColumn, s.titleRow), texts(s.labelColumn, row), texts(column, s.h1)};
        if (s.h2 >= 0)
            parts << texts(column, s.h2);
        pick.title = JoinTitle(parts);
        pick.table = u"n_czb_gzbb"_s;
        pick.column = u"a%1"_s.arg(column - s.columnOffset);
        pick.rowConditions = {{u"pxl"_s, row + s.rowAdd}, {u"biaoshi"_s, kTradingSet}};
        pick.unitColumn = u"dwbm"_s;
        pick.listColumn = u"dwdm"_s;
        pick.yearColumn = u"times"_s;
        return pick;
    }
    return std::nullopt;
}

// A figure kept as text (FigureIn) counts as its number; other text stays as it is.
QVariant AsNumberWhereItIsOne(const QVariant &value)
{
    if (value.isNull() || value.typeId() != QMetaType::QString)
        return value;
    const std::optional<double> figure = FigureIn(value.toString());
    return figure ? QVariant(*figure) : value;
}

}  // namespace

std::optional<PickedCell> PickGridCell(const QString &gridName, int column, int row, const GridTexts &texts,
                                       bool labelCell, bool queryPanelShown)
{
    if (labelCell)
        return std::nullopt;
    const QString name = gridName.toLower();
    if (name == u"adv_fzb"_s)
        return AnnualSheetCell(AnnualBalanceColumns(), column, row, texts);
    if (name == u"adv_zcqk"_s)
        return AnnualSheetCell(AnnualFixedAssetColumns(), column, row, texts);
    if (name == u"adv_jcjy_zb"_s)
        return TradingCell(column, row, texts);
    for (const FinanceGrid &g : kFinanceGrids)
        if (name == QLatin1String(g.name))
            return queryPanelShown ? FinanceCell(g, column, row, texts) : std::nullopt;
    return std::nullopt;
}

void RequireKnownPick(const PickedCell &pick)
{
    db::requireKnown(pick.table, pick.column);
    for (const auto &[column, value] : pick.rowConditions)
        db::requireKnown(pick.table, column);
    db::requireKnown(pick.table, pick.unitColumn);
    db::requireKnown(pick.table, pick.yearColumn);
    db::requireKnown(u"hzfmb_nb"_s, pick.listColumn);
}

QueryListResult ListPickedCells(const db::Database &db, const UnitScope &scope, const QueryListRequest &request)
{
    if (request.picks.isEmpty())
        throw Refusal(u"请先双击报表中的单元格，选择要查询的项目！"_s);
    QueryListResult out;
    out.fields = QStringList{u"xh"_s, u"dwdm"_s, u"dwmc"_s};
    out.titles = QStringList{u"序号"_s, u"单位编码"_s, u"单位名称"_s};

    QString columns;
    QVariantList params;
    QList<bool> textColumn;
    for (int i = 0; i < request.picks.size(); ++i) {
        const PickedCell &pick = request.picks[i];
        RequireKnownPick(pick);
        const db::TableDef *def = db::SchemaRegistry::instance().find(pick.table);
        const db::ColumnDef *valueColumn = def ? def->column(pick.column) : nullptr;
        textColumn << (valueColumn && valueColumn->type == db::ColumnType::Text);
        // one row per unit, row and year is the rule; should a table hold two, the larger value answers
        QString where;
        for (const auto &[column, value] : pick.rowConditions) {
            where += u"t.%1=? and "_s.arg(column);
            params << value;
        }
        where += u"t.%1=? and t.%2=my_T.%3"_s.arg(pick.yearColumn, pick.unitColumn, pick.listColumn);
        params << (pick.yearEnd ? request.year + u"-12-31"_s : request.year);
        const QString alias = u"c%1"_s.arg(i + 1);
        columns += u",\n(select max(t.%1) from %2 t where %3) as %4"_s.arg(pick.column, pick.table, where, alias);
        out.fields << alias;
        out.titles << pick.title;
    }

    SqlCondition units = scope.condition(u"my_T.dwdm"_s);
    const QString level = request.levelCode.trimmed();
    switch (request.scope) {
    case QueryListScope::Own:
        units += SqlCondition{u" and my_T.xx_1=?"_s, {level}};
        break;
    case QueryListScope::Children:
        if (level == u"000"_s)
            units += SqlCondition{u" and len(my_T.xx_1)=3"_s, {}};
        else
            units += SqlCondition{u" and my_T.xx_1 like ? and len(my_T.xx_1)=?"_s,
                                  {db::Dialect::likePattern(level, db::Dialect::LikeMatch::Exact) + u"___"_s, int(level.size()) + 3}};
        break;
    case QueryListScope::Tree:
        if (request.checkedUnits)
            units += ChosenUnitsCondition(request.chosen, u"my_T.dwdm"_s);
        break;
    }
    params << request.year;
    params += units.params;
    QSqlQuery q = db.exec(u"select my_T.xx_1, my_T.dwdm, my_T.a1%1\nfrom hzfmb_nb my_T where my_T.nd=?%2 order by my_T.xx_1, my_T.dwdm"_s
                              .arg(columns, units.text),
                          params);
    while (q.next()) {
        QVariantList row;
        for (int c = 0; c < out.fields.size(); ++c) {
            // a unit without the row has an empty cell on both engines (not a typed null that reads as 0)
            const QVariant value = q.isNull(c) ? QVariant() : q.value(c);
            row << (c >= kQueryListFooterFrom && textColumn[c - kQueryListFooterFrom] ? AsNumberWhereItIsOne(value) : value);
        }
        out.rows << row;
    }
    return out;
}

}  // namespace quorin::annualworkbench
