#include "financereports/logic/PriorYearFigures.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <optional>

#include "annualworkbench/logic/ForeignAccountSet.h"
#include "core/data/Refusal.h"
#include "financereports/logic/AnalysisGrid.h"
#include "financereports/logic/ReportPeriods.h"
#include "financereports/logic/UnitRows.h"

using namespace Qt::StringLiterals;

namespace quorin::financereports {

namespace {

using annualworkbench::ForeignAccountSet;

// How deep below the chosen unit its units are counted.
constexpr int kPriorYearLevels = 10;

struct PriorUnit {
    QString code;
    QString parent;
    QString type;
    QString mark;   // hzbz / tblx
};

// The chosen unit and its units down to kPriorYearLevels levels below it, among `units`.
QList<PriorUnit> PriorUnitsBelow(const QList<PriorUnit> &units, const QString &top)
{
    QHash<QString, QList<int>> children;
    QHash<QString, int> byCode;
    for (int i = 0; i < units.size(); ++i) {
        children[units.at(i).parent].append(i);
        byCode.insert(units.at(i).code, i);
    }
    QSet<QString> seen{top};
    QStringList level{top};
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
    for (const QString &code : std::as_const(seen))
        if (byCode.contains(code))
            out << units.at(byCode.value(code));
    return out;
}

QList<PriorUnit> PriorUnits(ForeignAccountSet &set, const QString &sql, const QVariantList &params)
{
    QList<PriorUnit> units;
    set.each(sql, params, [&](const QSqlQuery &q) {
        units << PriorUnit{q.value(0).toString().trimmed(), q.value(1).toString().trimmed(),
                           q.value(2).toString().trimmed(), q.value(3).toString().trimmed()};
    });
    return units;
}

void FromFinanceSet(ForeignAccountSet &set, const QString &unit, const QString &year, QHash<QPoint, QString> &cells)
{
    QStringList figures;
    for (int f = 1; f <= 11; ++f)
        figures << u"f%1"_s.arg(f);
    set.require({u"n_czb_hzbb"_s, figures + QStringList{u"dwbm"_s, u"biaoshi"_s, u"pxl"_s, u"times"_s}});
    set.require({u"hzfmb"_s, {u"dwdm"_s, u"updwdm"_s, u"a12"_s, u"hzbz"_s}});

    const auto row = [&](const QString &sheet) {
        std::optional<QStringList> texts;
        set.each(u"select "_s + figures.join(u',') + u" from n_czb_hzbb where dwbm=? and biaoshi=? and pxl=7 and times=?"_s,
                 {unit, sheet, AnnualReportDate(year)}, [&](const QSqlQuery &q) {
                     if (texts)
                         return;
                     texts = QStringList();
                     for (int f = 0; f < 11; ++f)
                         *texts << (q.value(f).isNull() ? QString() : SheetFigure(q.value(f).toDouble()));
                 });
        return texts.value_or(QStringList(11, QString()));
    };
    // each line from 资产总额 on from the stored field of the asset row's column named as the line,
    // as the bureau's asset rows name their columns (a stored row's F<n> is its grid column n + 2)
    const std::pair<AnalysisHalf, QString> sheets[] = {{AnalysisHalf::Administrative, u"Z1-1"_s},
                                                       {AnalysisHalf::Institution, u"Z2-1"_s}};
    for (const auto &[half, sheet] : sheets) {
        const QStringList stored = row(sheet);
        const report::Sheet &columns = UnitRowSheet(
            half == AnalysisHalf::Administrative ? u"adv_2_1"_s : u"adv_3_1"_s, UnitRowFormat::Bureau);
        for (const QString &line : AnalysisLines(half).mid(1))
            cells.insert(AnalysisPlace(half, kAnalysisPriorYear, line), stored.at(columns.cell(line)->gridColumn - 3));
    }

    int administrativeUnits = 0;
    int institutions = 0;
    const QList<PriorUnit> all = PriorUnits(set, u"select dwdm, updwdm, a12, hzbz from hzfmb"_s, {});
    for (const PriorUnit &u : PriorUnitsBelow(all, unit)) {
        if (u.mark != u"填报"_s)
            continue;
        administrativeUnits += u.type.startsWith(u"01"_s);
        institutions += u.type.startsWith(u"02"_s);
    }
    cells.insert(AnalysisPlace(AnalysisHalf::Administrative, kAnalysisPriorYear, u"单位户数"_s),
                 QString::number(administrativeUnits));
    cells.insert(AnalysisPlace(AnalysisHalf::Institution, kAnalysisPriorYear, u"单位户数"_s), QString::number(institutions));
}

// One line of a balance sheet row: its line numbers and amounts of the three column groups.
struct PriorLine {
    int line[3];
    double amount[3];
};

void FromBureauBalanceSheet(ForeignAccountSet &set, const QString &unit, const QString &year, QHash<QPoint, QString> &cells)
{
    const annualworkbench::ForeignTable sheet{u"n_zcfzb"_s, {u"comid"_s, u"sb_year"_s, u"arow_1"_s, u"arow_2"_s, u"arow_3"_s,
                                                        u"ends_1"_s, u"ends_2"_s, u"ends_3"_s}};
    const annualworkbench::ForeignTable units{u"hzfmb_nb"_s, {u"dwdm"_s, u"updwdm"_s, u"a12"_s, u"tblx"_s, u"nd"_s}};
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
    // the amount of group `take` on the first row whose group `by` line is one of `numbers`
    const auto amount = [&](int by, QList<int> numbers, int take) {
        for (const PriorLine &l : std::as_const(lines))
            if (numbers.contains(l.line[by - 1]))
                return l.amount[take - 1];
        return 0.0;
    };
    const auto put = [&](AnalysisHalf half, const QString &line, double yuan) {
        cells.insert(AnalysisPlace(half, kAnalysisPriorYear, line), SheetFigure(yuan / 10000));
    };
    const AnalysisHalf a = AnalysisHalf::Administrative;
    put(a, u"资产总额"_s, amount(1, {1}, 1));
    put(a, u"流动资产"_s, amount(1, {2}, 1) + amount(1, {3}, 1) + amount(1, {7}, 1));
    put(a, u"固定资产"_s, amount(1, {9}, 1));
    put(a, u"对外投资"_s, amount(1, {5}, 1));
    put(a, u"其他资产"_s, amount(1, {8, 10}, 1));
    const AnalysisHalf i = AnalysisHalf::Institution;
    put(i, u"资产总额"_s, amount(2, {38}, 2) + amount(3, {75}, 3));
    put(i, u"流动资产"_s, amount(2, {39}, 2) + amount(3, {76}, 3));
    put(i, u"固定资产"_s, amount(2, {45}, 2) + amount(3, {82}, 3));
    put(i, u"对外投资"_s, amount(2, {44}, 2) + amount(3, {81}, 3));
    put(i, u"无形资产"_s, amount(2, {48}, 2) + amount(2, {87}, 3));
    double last = 0;
    for (const PriorLine &l : std::as_const(lines))
        if (l.line[2] == 88 || l.line[1] == 89) {
            last = l.amount[2];
            break;
        }
    put(i, u"其他资产"_s, amount(2, {50}, 2) + last);

    int administrativeUnits = 0;
    int others = 0;
    const QList<PriorUnit> all = PriorUnits(set, u"select dwdm, updwdm, a12, tblx from hzfmb_nb where nd=?"_s, {year});
    for (const PriorUnit &u : PriorUnitsBelow(all, unit)) {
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
    return answer.trimmed() == u"1"_s ? PriorYearSource::FinanceSet : PriorYearSource::BureauBalanceSheet;
}

void FetchPriorYearFigures(const db::Database &main, const PriorYearRequest &request, ReportGrids &grids)
{
    const QString unit = request.unit.trimmed();
    if (unit.isEmpty())
        throw Refusal(u"请先选择单位！"_s);
    const QString reportYear = ReportYear(request.reportDate.trimmed());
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
    report::GridTemplate &grid = grids[QString::fromLatin1(kAnalysisGrid)];
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        grid.texts.insert(it.key(), it.value());
}

}  // namespace quorin::financereports
