#include "financereports/logic/ReportWindowGrids.h"

#include "financereports/logic/AppendixSheets.h"

#include "financereports/logic/AnalysisReports.h"

using namespace Qt::StringLiterals;

namespace quorin::financereports {

namespace {

// Keeps the first `rows` rows of a layout and writes the labels into column 1 of its last rows.
void CutRows(report::GridTemplate &grid, int rows, const QStringList &labels)
{
    grid.rows = rows;
    for (auto it = grid.texts.begin(); it != grid.texts.end();)
        it = it.key().y() >= rows ? grid.texts.erase(it) : std::next(it);
    const QRect kept(0, 0, grid.columns, rows);
    for (auto &block : grid.colours)
        block.first = block.first.intersected(kept);
    QList<QRect> spans;
    for (const QRect &span : std::as_const(grid.spans))
        if (kept.contains(span))
            spans << span;
    grid.spans = spans;
    for (int k = 0; k < labels.size(); ++k)
        grid.texts.insert(QPoint(1, rows - labels.size() + k), labels.at(k));
}

bool ShortLayout(int sheet)
{
    return sheet == 1 || sheet == 4 || sheet == 5;
}

}  // namespace

int SummaryGridRows(int sheet)
{
    return ShortLayout(sheet) ? 11 : 12;
}

int EnterpriseGridRows(int sheet)
{
    return ShortLayout(sheet) ? 9 : 10;
}

ReportGrids LoadReportWindowGrids(const QString &reportDate, bool sixClass)
{
    ReportGrids grids = LoadReportGrids(reportDate, sixClass);
    for (const ReportSheet &sheet : kReportSheets) {
        if (sheet.type != UnitType::Enterprise)
            continue;
        const int number = QString::fromLatin1(sheet.code).mid(3).toInt();
        CutRows(grids[QString::fromLatin1(sheet.grid)], EnterpriseGridRows(number), {u"企业单位"_s});
        // the summary sheets take the institution layouts as the enterprise sheets do
        report::GridTemplate summary = report::LoadGridTemplate(SheetTemplatePath(sheet, reportDate, sixClass));
        CutRows(summary, SummaryGridRows(number), {u"行政小计"_s, u"事业小计"_s, u"企业小计"_s});
        grids.insert(QString::fromLatin1(kSummaryGrids[number - 1]), summary);
    }
    grids.insert(kComparisonGrid, report::LoadGridTemplate(u"lsexcel\\grd\\2011_BB_2.grd"_s));
    grids.insert(kBureauAnalysisGrid, report::LoadGridTemplate(u"lsexcel\\grd\\资产分析总表.grd"_s));
    grids.insert(QString::fromLatin1(kCoverGrid), report::LoadGridTemplate(u"lsexcel\\grd\\0-1.grd"_s));
    grids.insert(QString::fromLatin1(kInstitutionAppendixGrid),
                 report::LoadGridTemplate(AppendixTemplatePath(AppendixSheet::Institution)));
    grids.insert(QString::fromLatin1(kEnterpriseAppendixGrid),
                 report::LoadGridTemplate(AppendixTemplatePath(AppendixSheet::EnterpriseManaged)));
    return grids;
}

}  // namespace quorin::financereports
