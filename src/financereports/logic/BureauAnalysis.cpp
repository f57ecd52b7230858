/*
 * Replaces a year's analysis and comparison reports with ones derived from the bureau's stored
 * analysis. FetchBureauAnalysis reads the bureau rows once into a map by unit, and both reports
 * draw on that map: the analysis report rearranges its texts, while the comparison sets them
 * against subtotals computed from each unit's own report set. Deleting and writing share one
 * transaction under a run lock for the year, so the old reports and the new ones change over
 * together.
 */
#include "financereports/logic/BureauAnalysis.h"

#include <QMap>
#include <QPoint>
#include <QSet>

#include "core/data/Refusal.h"
#include "core/data/RunLock.h"
#include "core/util/Text.h"
#include "financereports/logic/AnalysisRecount.h"
#include "financereports/logic/AnalysisReports.h"
#include "financereports/logic/ReportCatalogue.h"
#include "financereports/logic/ReportPeriods.h"
#include "financereports/logic/ReportSetSave.h"
#include "report/Sheet.h"

using namespace Qt::StringLiterals;

namespace quorin::financereports {

namespace {

// A unit's bureau analysis of the year by line: its texts a1..a19, its name and parent.
struct BureauRows {
    // Keyed by pxl and holding the whole database row; of two rows with the same pxl, the one read
    // last stays.
    QMap<int, QVariantMap> lines;
    QString name;
    QString parent;

    double figure(int line, int column) const
    {
        return FigureOrZero(lines.value(line).value(u"a%1"_s.arg(column)).toString());
    }
    QString text(int line, int column) const { return lines.value(line).value(u"a%1"_s.arg(column)).toString(); }
};

QMap<QString, BureauRows> BureauAnalysisOf(const db::Database &db, const UnitScope &scope, const QString &year)
{
    QStringList columns;
    for (int k = 1; k <= 19; ++k)
        columns << u"a%1"_s.arg(k);
    const SqlCondition inScope = scope.condition(u"dwbm"_s);
    QMap<QString, BureauRows> units;
    const QList<QVariantMap> rows = db.rows(
        u"select dwbm, dwname, updwdm, pxl, %1 from n_czb_gzbb where biaoshi=? and times=? and coalesce(dwbm,'')<>''"_s
                .arg(columns.join(u", "_s)) +
            inScope.text + u" order by dwbm, pxl"_s,
        QVariantList{kBureauAnalysisReport, year} + inScope.params);
    for (const QVariantMap &row : rows) {
        BureauRows &unit = units[row.value(u"dwbm"_s).toString()];
        unit.lines.insert(row.value(u"pxl"_s).toInt(), row);
        // Name and parent are each taken from the first line, in pxl order, that has one, so a
        // blank on an early line does no harm.
        if (unit.name.isEmpty())
            unit.name = row.value(u"dwname"_s).toString();
        if (unit.parent.isEmpty())
            unit.parent = row.value(u"updwdm"_s).toString();
    }
    return units;
}

QStringList TextColumns(int count)
{
    QStringList columns;
    for (int k = 1; k <= count; ++k)
        columns << u"a%1"_s.arg(k);
    return columns;
}

// The analysis report of a unit from its bureau lines up to 16: each half's first figure as the
// base and the analysis column, 0 as the change, the second to sixth figures after them.
int WriteAnalysisReports(const db::Database &db, const QMap<QString, BureauRows> &bureau, const QString &year)
{
    const QStringList columns = TextColumns(16) + QStringList{u"pxl"_s,  u"biaoshi"_s, u"times"_s, u"dwbm"_s,
                                                              u"dwname"_s, u"updwdm"_s, u"vrk_guid"_s};
    db::BatchInsert batch = db.batchInsert(u"n_czb_gzbb"_s, columns);
    int units = 0;
    for (auto it = bureau.cbegin(); it != bureau.cend(); ++it) {
        const BureauRows &b = it.value();
        if (!(b.figure(6, 2) > 1 || b.figure(6, 10) > 1))
            continue;
        ++units;
        const QString guid = NewGuidStr();
        for (auto line = b.lines.cbegin(); line != b.lines.cend(); ++line) {
            if (line.key() > 16)
                continue;
            QVariantList row;
            // Each half yields eight cells, sixteen in all, matching a1 to a16. The first half
            // takes bureau a1, "0", a1, a2 to a6; the second takes a9, "0", a9, a10 to a14. Bureau
            // a7 and a15 are left out here and serve the comparison instead.
            for (int half : {0, 8}) {
                row << b.text(line.key(), half + 1) << u"0"_s << b.text(line.key(), half + 1);
                for (int k = 2; k <= 6; ++k)
                    row << b.text(line.key(), half + k);
            }
            // These values must keep the order of the column list above, because the batch matches
            // them by position.
            row << line.key() << kAnalysisReport << year << it.key() << b.name << b.parent << guid;
            batch.add(row);
        }
    }
    batch.finish();
    return units;
}

// A stored row of the comparison: each half's first value, second value and their difference
// (a3 = a1 − a2, a9 = a7 − a8), figures as stored (a text that is no figure counts 0), the
// differences written "0.00".
const QStringList kComparisonCells{u"a1"_s, u"a2"_s, u"a3"_s, u"a7"_s, u"a8"_s, u"a9"_s};

const report::Sheet &ComparisonRowSums()
{
    static const report::Sheet sheet = [] {
        report::Sheet s = report::StoredFigureSheet(u"财务决算对比分析报告"_s);
        s.sums << report::CrossSum{u"a3"_s, {u"a1"_s}, false, {}, {}, {u"a2"_s}}
               << report::CrossSum{u"a9"_s, {u"a7"_s}, false, {}, {}, {u"a8"_s}};
        return s;
    }();
    return sheet;
}

// The comparison of a unit: the first values of its report set of the year, the bureau's second
// values where its line 6 shows assets, the differences.
QMap<int, report::SheetCells> ComparisonRows(const report::GridTemplate &first, const BureauRows *bureau)
{
    QMap<int, report::SheetCells> rows;
    for (int r = 5; r <= 19; ++r)
        rows[r] = {};
    // The key is a grid position: y is the line, x the column. Column 3 goes to a1 and any other
    // column to a7.
    for (auto it = first.texts.cbegin(); it != first.texts.cend(); ++it)
        if (rows.contains(it.key().y()))
            rows[it.key().y()].insert(it.key().x() == 3 ? u"a1"_s : u"a7"_s, it.value());
    // The pointer is null for a unit that has a report set but no bureau analysis. Here a19 is
    // tested beside a2, against 0.1; when neither exceeds it, a2 and a8 stay unfilled.
    if (bureau && (bureau->figure(6, 2) > 0.1 || bureau->figure(6, 19) > 0.1)) {
        for (const auto &[line, from] : kComparisonRowsOfBureauLines) {
            rows[line].insert(u"a2"_s, line == 18 ? u"0"_s : bureau->text(from, 7));
            rows[line].insert(u"a8"_s, bureau->text(from, 15));
        }
    }
    // The differences come last because they need both values of a half: a1 of 120 and a2 of 100
    // give an a3 of "20.00".
    for (report::SheetCells &r : rows)
        r.insert(report::RunSumsInOrder(ComparisonRowSums(), r));
    return rows;
}

}  // namespace

QString FetchBureauAnalysisQuestion()
{
    return u"确定要提取管理局年报分析表吗？系统将先清除现有分析表数据"_s;
}

FetchedBureauAnalysis FetchBureauAnalysis(const db::Database &db, const UnitScope &scope, const QString &reportDate)
{
    const QString year = ReportYear(reportDate.trimmed());
    // The check stands before the transaction, so a refusal changes nothing. It also guards the
    // deletion by year prefix below, where an empty year would match the comparisons of every year
    // in the scope.
    if (year.size() != 4)
        throw Refusal(u"请先选择报表日期！"_s);
    FetchedBureauAnalysis result;
    db::Transaction transaction(db, db::TransactionStart::Writing);
    // every unit's analysis reports of the year: waits for each unit's save and they for it
    LockRun(db, RunKey{AnalysisRunKey({}, year).operation, {}, year});
    const SqlCondition inScope = scope.condition(u"dwbm"_s);
    const QMap<QString, BureauRows> bureau = BureauAnalysisOf(db, scope, year);

    db.execute(u"delete from n_czb_gzbb where biaoshi=? and times=?"_s + inScope.text,
               QVariantList{kAnalysisReport, year} + inScope.params);
    result.analysisReports = WriteAnalysisReports(db, bureau, year);

    // The prefix removes comparisons stored under the bare year as well as under a date in it,
    // such as "2014" and "2014-12-31"; the new ones are stored under the bare year.
    db.execute(u"delete from n_czb_gzbb where biaoshi=? and times like ?"_s + inScope.text,
               QVariantList{kComparisonReport, db::likePrefix(year)} + inScope.params);
    const QString annualDate = AnnualReportDate(year);
    // The union of both sources: a unit with only a bureau analysis or only a report set still
    // gets a comparison, and one with both gets a single one.
    QSet<QString> units(bureau.keyBegin(), bureau.keyEnd());
    for (const QVariantMap &row : db.rows(u"select distinct dwbm from n_czb_hzbb where times=?"_s + inScope.text,
                                          QVariantList{annualDate} + inScope.params))
        units.insert(row.value(u"dwbm"_s).toString());
    // A set has no dependable order, so the units are sorted to be worked through and written by
    // code.
    QStringList ordered(units.cbegin(), units.cend());
    ordered.sort();
    const QStringList columns = kComparisonCells + QStringList{u"pxl"_s, u"biaoshi"_s, u"times"_s, u"dwbm"_s, u"vrk_guid"_s};
    QList<QVariantList> comparisons;
    const ReportGrids templates = LoadReportGrids(annualDate, false);
    for (const QString &unit : ordered) {
        // Each unit starts from a fresh copy of the empty grids; filling the shared templates
        // would carry one unit's figures into the next.
        ReportGrids grids = templates;
        PlaceStoredReportSet(LoadStoredReportSet(db, scope, unit, annualDate), grids);
        const ReportGrids summaries = SummarySheets(grids);
        const report::GridTemplate first = ComparisonFirstValues(summaries.value(u"adv_h_1"_s), summaries.value(u"adv_h_2"_s));
        const auto found = bureau.constFind(unit);
        const QMap<int, report::SheetCells> rows = ComparisonRows(first, found == bureau.cend() ? nullptr : &*found);
        const QString guid = NewGuidStr();
        for (auto r = rows.cbegin(); r != rows.cend(); ++r) {
            QVariantList row;
            for (const QString &cell : kComparisonCells)
                row << r->value(cell);
            comparisons.append(row + QVariantList{r.key(), kComparisonReport, year, unit, guid});
        }
        ++result.comparisonReports;
    }
    // The rows were gathered in memory, so the batch opens only after the last unit's report set
    // has been read. It is finished before the commit, so that its rows belong to the same
    // transaction as the deletions.
    db::BatchInsert batch = db.batchInsert(u"n_czb_gzbb"_s, columns);
    for (const QVariantList &row : comparisons)
        batch.add(row);
    batch.finish();
    transaction.commit();
    return result;
}

}  // namespace quorin::financereports
