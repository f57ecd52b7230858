/*
 * Builds the window's grids by name, starting from those of LoadReportGrids and then cutting,
 * adding or replacing some. One pass over the enterprise sheets does two jobs: it shortens each
 * sheet's own grid in place and lays out the summary grid of the same number from that sheet's
 * template. The remaining grids are loaded straight from their templates.
 */
#include "financereports/logic/ReportWindowGrids.h"

#include "annualworkbench/logic/StatisticsViews.h"
#include "financereports/logic/AnalysisReports.h"

using namespace Qt::StringLiterals;

namespace quorin::financereports {

ReportGrids LoadReportWindowGrids(const QString &reportDate, bool sixClass)
{
    ReportGrids grids = LoadReportGrids(reportDate, sixClass);
    for (const ReportSheet &sheet : kReportSheets) {
        if (sheet.type != UnitType::Enterprise)
            continue;
        // The digits after the code's third character are the sheet's number, counted from 1. It
        // indexes kSummaryGrids below as number - 1, so it has to stay within 1 to 7.
        const int number = QString::fromLatin1(sheet.code).mid(3).toInt();
        report::GridTemplate &enterprise = grids[QString::fromLatin1(sheet.grid)];
        // The argument is a count of rows: with a total row of 7 it is 9, which leaves rows 0 to
        // 8, and row 8 takes the caption.
        report::KeepRows(enterprise, sheet.totalRow + 2);
        enterprise.texts.insert(QPoint(1, sheet.totalRow + 1), u"企业单位"_s);
        // the summary sheets take the institution layouts as the enterprise sheets do
        grids.insert(QString::fromLatin1(kSummaryGrids[number - 1]),
                     annualworkbench::SummarySheetLayout(SheetTemplatePath(sheet, reportDate, sixClass),
                                                         sheet.totalRow, true));
    }
    grids.insert(kComparisonGrid, report::LoadGridTemplate(ComparisonTemplatePath()));
    grids.insert(kBureauAnalysisGrid, report::LoadGridTemplate(u"lsexcel\\grd\\资产分析总表.grd"_s));
    grids.insert(QString::fromLatin1(kCoverGrid), report::LoadGridTemplate(CoverTemplatePath()));
    grids.insert(QString::fromLatin1(kInstitutionAppendixGrid),
                 report::LoadGridTemplate(AppendixTemplatePath(AppendixSheet::Institution)));
    grids.insert(QString::fromLatin1(kEnterpriseAppendixGrid),
                 report::LoadGridTemplate(AppendixTemplatePath(AppendixSheet::EnterpriseManaged)));
    return grids;
}

}  // namespace quorin::financereports
