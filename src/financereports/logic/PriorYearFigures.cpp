/*
 * Fills the prior-year columns of the analysis grid from another account set. The request is
 * checked, the set opened, and one of two readers, for the finance report set or the bureau's
 * balance sheet, collects its figures in a map of cells. Both readers take the balance lines
 * first, derive the rests from them, and count the units below the chosen one. The map is copied
 * into the grid only after the reader has returned, so a refusal on the way leaves the grid as it
 * was.
 */
#include "financereports/logic/PriorYearFigures.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <optional>

#include "annualworkbench/logic/ForeignAccountSet.h"
#include "core/data/Refusal.h"
#include "financereports/logic/AnalysisGrid.h"
#include "financereports/logic/AnalysisRecount.h"
#include "financereports/logic/ReportPeriods.h"
#include "financereports/logic/UnitRows.h"
#include "report/BalanceSheets.h"
#include "report/Sheet.h"

using namespace Qt::StringLiterals;

namespace quorin::financereports {

namespace {

using annualworkbench::ForeignAccountSet;

// How deep below the chosen unit its units are counted.
constexpr int kPriorYearLevels = 10;

// One row of a unit table; PriorUnits fills the fields in this order from the first four columns
// of its query.
struct PriorUnit {
    QString code;
    QString parent;
    QString type;
    QString mark;   // hzbz / tblx
};

// The chosen unit and its units down to kPriorYearLevels levels below it, among `units`.
QList<PriorUnit> PriorUnitsBelow(const QList<PriorUnit> &units, const QString &top)
{
    // Rows are indexed by parent so that each level is found without searching the whole list
    // again. When a code occurs twice, byCode keeps the later row.
    QHash<QString, QList<int>> children;
    QHash<QString, int> byCode;
    for (int i = 0; i < units.size(); ++i) {
        children[units.at(i).parent].append(i);
        byCode.insert(units.at(i).code, i);
    }
    // Codes already reached are not followed again, so a unit that is its own ancestor ends the
    // walk instead of repeating, and a duplicate row is counted once.
    QSet<QString> seen{top};
    QStringList level{top};
    // One pass goes one level down: the first finds the direct children of the chosen unit, the
    // tenth the last units that count.
    for (int depth = 0; depth < kPriorYearLevels && !level.isEmpty(); ++depth) {
        QStringList next;
        for (const QString &code : std::as_const(level))
            for (int i : children.value(code))
                if (!seen.contains(units.at(i).code)) {
                    seen.insert(units.at(i).code);
                    next << units.at(i).code;
                }
        level = next;
    }
    QList<PriorUnit> out;
    // The chosen unit is in the set too and counts if the table has a row for it. A set has no
    // fixed order, which is enough for the callers, as they only count.
    for (const QString &code : std::as_const(seen))
        if (byCode.contains(code))
            out << units.at(byCode.value(code));
    return out;
}

// The query must select code, parent, type and mark in this order. All four are trimmed, because
// codes are compared exactly when parents are matched to children.
QList<PriorUnit> PriorUnits(ForeignAccountSet &set, const QString &sql, const QVariantList &params)
{
    QList<PriorUnit> units;
    set.each(sql, params, [&](const QSqlQuery &q) {
        units << PriorUnit{q.value(0).toString().trimmed(), q.value(1).toString().trimmed(),
                           q.value(2).toString().trimmed(), q.value(3).toString().trimmed()};
    });
    return units;
}

// The rests of the 上年数 whose parts were fetched.
void FetchedRests(AnalysisHalf half, const QList<AnalysisSource> &fetched, QHash<QPoint, QString> &cells)
{
    // Only the rests of this half's prior-year column are run, and they read the figures already
    // in the map, so the lines must be inserted first.
    report::RunGridSums(AnalysisRestSheet(half, {kAnalysisPriorYear}, fetched), cells);
}

void FromFinanceSet(ForeignAccountSet &set, const QString &unit, const QString &year, QHash<QPoint, QString> &cells)
{
    QStringList figures;
    for (int f = 1; f <= 11; ++f)
        figures << u"f%1"_s.arg(f);
    // The tables and columns the queries below use are required before the first of them runs.
    set.require({u"n_czb_hzbb"_s, figures + QStringList{u"dwbm"_s, u"biaoshi"_s, u"pxl"_s, u"times"_s}});
    set.require({u"hzfmb"_s, {u"dwdm"_s, u"updwdm"_s, u"a12"_s, u"hzbz"_s}});

    // a sheet's total row as stored (a stored row's F<n> is its grid column n + 2), none when the
    // set has no row
    const auto totalRow = [&](const QString &grid) {
        const ReportSheet &sheet = *SheetOfGrid(grid);
        std::optional<QStringList> texts;
        set.each(u"select "_s + figures.join(u',') + u" from n_czb_hzbb where dwbm=? and biaoshi=? and pxl=? and times=?"_s,
                 {unit, QString::fromLatin1(sheet.code), sheet.totalRow, AnnualReportDate(year)}, [&](const QSqlQuery &q) {
                     // Should several rows match, the first one read stands.
                     if (texts)
                         return;
                     // From here on the row counts as found, even if all its figures are null; a
                     // null figure stays empty rather than becoming 0.00.
                     texts = QStringList();
                     for (int f = 0; f < 11; ++f)
                         *texts << (q.value(f).isNull() ? QString() : SheetFigure(q.value(f).toDouble()));
                 });
        return texts;
    };
    // each line of the analysis from the column of the asset or fixed-asset sheet that closes it;
    // the rests from the lines fetched
    for (const AnalysisHalf half : {AnalysisHalf::Administrative, AnalysisHalf::Institution}) {
        const std::optional<QStringList> assets = totalRow(AnalysisAssetGrid(half));
        const std::optional<QStringList> fixedAssets = totalRow(AnalysisFixedAssetGrid(half));
        const auto figure = [&](const QString &grid, const QString &column) {
            // Grid column 3 holds f1, which is entry 0 of the list, hence the 3 taken off: a cell
            // in grid column 8 reads entry 5, which is f6. A missing row or an unknown column
            // gives an empty text.
            const std::optional<QStringList> &stored = grid == AnalysisAssetGrid(half) ? assets : fixedAssets;
            const report::SheetCell *cell = UnitRowSheet(grid).cell(column);
            return stored && cell ? stored->value(cell->gridColumn - 3) : QString();
        };
        const auto closing = ClosingOfSheets(half, figure);
        for (const AnalysisLine &line : AnalysisLineDefinitions(half)) {
            // The unit count comes from the unit table at the end, not from a sheet.
            if (line.source == AnalysisSource::Units)
                continue;
            // Every line needs the asset row, and a line kept on the fixed-asset sheet needs that
            // row as well. A rest is inserted empty here and filled by FetchedRests where its
            // parts were fetched. Inserting the empty texts matters: they replace what the grid
            // held before.
            const bool stored = assets && (line.source == AnalysisSource::Rest || !line.fixedAssetSheet || fixedAssets);
            cells.insert(AnalysisPlace(half, kAnalysisPriorYear, line.caption),
                         stored && line.source != AnalysisSource::Rest ? closing(line) : QString());
        }
        // without its row a sheet leaves its lines empty, and the rests over them
        if (assets)
            FetchedRests(half, fixedAssets ? QList{AnalysisSource::Balance, AnalysisSource::Cards} : QList{AnalysisSource::Balance},
                         cells);
    }

    int administrativeUnits = 0;
    int institutions = 0;
    const QList<PriorUnit> all = PriorUnits(set, u"select dwdm, updwdm, a12, hzbz from hzfmb"_s, {});
    for (const PriorUnit &u : PriorUnitsBelow(all, unit)) {
        // Units with another mark are still walked through to reach the ones below them, but are
        // not counted themselves.
        if (u.mark != u"填报"_s)
            continue;
        // The comparison adds 1 or 0. A type that begins with neither "01" nor "02" enters neither
        // count.
        administrativeUnits += u.type.startsWith(u"01"_s);
        institutions += u.type.startsWith(u"02"_s);
    }
    cells.insert(AnalysisPlace(AnalysisHalf::Administrative, kAnalysisPriorYear, u"单位户数"_s),
                 QString::number(administrativeUnits));
    cells.insert(AnalysisPlace(AnalysisHalf::Institution, kAnalysisPriorYear, u"单位户数"_s), QString::number(institutions));
}

// One line of a balance sheet row: its line numbers and amounts of the three column groups.
struct PriorLine {
    // -1 where the stored row has no line number in that group.
    int line[3];
    double amount[3];
};

void FromBureauBalanceSheet(ForeignAccountSet &set, const QString &unit, const QString &year, QHash<QPoint, QString> &cells)
{
    const annualworkbench::ForeignTable sheet{u"n_zcfzb"_s, {u"comid"_s, u"sb_year"_s, u"arow_1"_s, u"arow_2"_s, u"arow_3"_s,
                                                        u"ends_1"_s, u"ends_2"_s, u"ends_3"_s}};
    const annualworkbench::ForeignTable units{u"hzfmb_nb"_s, {u"dwdm"_s, u"updwdm"_s, u"a12"_s, u"tblx"_s, u"nd"_s}};
    // Asked with holds instead of require so that the refusal can name the year.
    if (!set.holds(sheet) || !set.holds(units))
        throw Refusal(u"该套帐中无%1年管理局年报数据！"_s.arg(year));

    QList<PriorLine> lines;
    set.each(u"select arow_1, arow_2, arow_3, ends_1, ends_2, ends_3 from n_zcfzb where comid=? and sb_year=? order by id"_s,
             {unit, year}, [&](const QSqlQuery &q) {
                 PriorLine l{};
                 for (int g = 0; g < 3; ++g) {
                     l.line[g] = q.value(g).isNull() ? -1 : q.value(g).toInt();
                     l.amount[g] = q.value(3 + g).toDouble();
                 }
                 lines << l;
             });
    // the figures of the sheet's definition over its cells, in yuan, written in ten thousand;
    // the analysis's rests from them
    const report::Sheet &definition = report::AnnualBalanceAssetFigures();
    report::SheetCells amounts;
    // A cell name joins a line number from one group with an amount column from any group, so each
    // row is tried in all nine pairings: byGroup 2 with amountGroup 3 takes the second line number
    // and ends_3. Names the definition lacks are dropped. The first row that supplies a name keeps
    // it, which is why the query is ordered by id.
    for (const PriorLine &l : std::as_const(lines))
        for (int byGroup = 1; byGroup <= 3; ++byGroup)
            for (int amountGroup = 1; amountGroup <= 3; ++amountGroup) {
                const QString name = report::AnnualBalanceCellName(byGroup, l.line[byGroup - 1], amountGroup);
                if (definition.cell(name) && !amounts.contains(name))
                    amounts.insert(name, report::SheetNumberText(l.amount[amountGroup - 1]));
            }
    // The sums read the stored amounts, so they run once all rows are in, and their results join
    // the same map for the lookup by figure name below.
    amounts.insert(report::RunSumsInOrder(definition, amounts));
    const std::pair<AnalysisHalf, report::AnnualBalanceRegime> regimes[] = {
        {AnalysisHalf::Administrative, report::AnnualBalanceRegime::Administrative},
        {AnalysisHalf::Institution, report::AnnualBalanceRegime::Institution}};
    for (const auto &[half, regime] : regimes) {
        // Yuan become ten thousand yuan only here, after the summing: 1234567 gives 123.4567 and
        // is written as 123.46. A figure that is missing counts as 0.
        for (const AnalysisLine &line : AnalysisLineDefinitions(half))
            if (line.source == AnalysisSource::Balance)
                cells.insert(AnalysisPlace(half, kAnalysisPriorYear, line.caption),
                             SheetFigure(FigureOrZero(amounts.value(report::AnnualBalanceFigureName(regime, line.caption))) /
                                         10000));
        FetchedRests(half, {AnalysisSource::Balance}, cells);
    }
    const AnalysisHalf a = AnalysisHalf::Administrative;
    const AnalysisHalf i = AnalysisHalf::Institution;

    int administrativeUnits = 0;
    int others = 0;
    // The table holds units by year, so the tree is built from the rows of the prior year alone.
    const QList<PriorUnit> all = PriorUnits(set, u"select dwdm, updwdm, a12, tblx from hzfmb_nb where nd=?"_s, {year});
    for (const PriorUnit &u : PriorUnitsBelow(all, unit)) {
        // Here every reporting unit that is not administrative goes to the institution column,
        // whatever its type, unlike the finance set's count.
        if (u.mark != u"填报单位"_s)
            continue;
        // the year's unit type is kept as "01      行政单位" or as its name alone
        const bool administrative = u.type.startsWith(u"01"_s) || u.type == u"行政单位"_s;
        (administrative ? administrativeUnits : others) += 1;
    }
    cells.insert(AnalysisPlace(a, kAnalysisPriorYear, u"单位户数"_s), QString::number(administrativeUnits));
    cells.insert(AnalysisPlace(i, kAnalysisPriorYear, u"单位户数"_s), QString::number(others));
}

}  // namespace

PriorYearSource PriorYearSourceOfAnswer(const QString &answer)
{
    // Blanks around the answer are ignored, so " 1 " still means the finance set.
    return answer.trimmed() == u"1"_s ? PriorYearSource::FinanceSet : PriorYearSource::BureauBalanceSheet;
}

void FetchPriorYearFigures(const db::Database &main, const PriorYearRequest &request, ReportGrids &grids)
{
    const QString unit = request.unit.trimmed();
    if (unit.isEmpty())
        throw Refusal(u"请先选择单位！"_s);
    const QString reportYear = ReportYear(request.reportDate.trimmed());
    // toInt gives 0 for a text that is no number, so that is refused too. The bound of 1 keeps the
    // year before above zero; "2014" leads to "2013".
    if (reportYear.size() != 4 || reportYear.toInt() <= 1)
        throw Refusal(u"请先选择报表日期！"_s);
    const QString year = QString::number(reportYear.toInt() - 1);

    ForeignAccountSet set(request.accountSet, request.accountSetName, request.limits, u"套帐"_s, main.engine());
    // the cells change only once everything was read
    QHash<QPoint, QString> cells;
    if (request.source == PriorYearSource::FinanceSet)
        FromFinanceSet(set, unit, year, cells);
    else
        FromBureauBalanceSheet(set, unit, year, cells);
    // Only the positions collected above are overwritten; other texts of the grid stay.
    report::GridTemplate &grid = grids[QString::fromLatin1(kAnalysisGrid)];
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        grid.texts.insert(it.key(), it.value());
}

}  // namespace quorin::financereports
