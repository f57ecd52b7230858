#include "financereports/logic/AnalysisGrid.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace quorin::financereports {

namespace {

// The first value column of each half and the row of its first line; the columns follow in the
// order of their headings, the lines in the order of their captions.
constexpr int kAdministrativeFirstColumn = 3;
constexpr int kInstitutionFirstColumn = 12;
constexpr int kFirstLineRow = 5;

int FirstColumn(AnalysisHalf half)
{
    if (half == AnalysisHalf::None)
        throw std::logic_error("the analysis report has no half of no unit type");
    return half == AnalysisHalf::Administrative ? kAdministrativeFirstColumn : kInstitutionFirstColumn;
}

}  // namespace

const QStringList &AnalysisHeadings()
{
    static const QStringList headings{kAnalysisPriorYear, kAnalysisDifference, kAnalysisOpening, kAnalysisClosing,
                                      kAnalysisChange,    kAnalysisRate,       kAnalysisColumn7, kAnalysisColumn8};
    return headings;
}

const QStringList &AnalysisLines(AnalysisHalf half)
{
    static const QStringList administrative{u"单位户数"_s, u"资产总额"_s, u"流动资产"_s,     u"固定资产"_s,
                                            u"土地"_s,     u"房屋"_s,     u"车辆"_s,         u"大型设备"_s,
                                            u"其他固定资产"_s, u"对外投资"_s, u"其他资产"_s};
    static const QStringList institution{u"单位户数"_s, u"资产总额"_s,     u"流动资产"_s, u"固定资产"_s,
                                         u"土地"_s,     u"房屋"_s,         u"车辆"_s,     u"大型设备"_s,
                                         u"其他固定资产"_s, u"对外投资"_s, u"无形资产"_s, u"其他资产"_s};
    FirstColumn(half);
    return half == AnalysisHalf::Administrative ? administrative : institution;
}

QPoint AnalysisPlace(AnalysisHalf half, const QString &heading, const QString &line)
{
    const int column = AnalysisHeadings().indexOf(heading);
    const QStringList &lines = AnalysisLines(half);
    const int row = line == kAnalysisBelowLines ? lines.size() : lines.indexOf(line);
    if (column < 0 || row < 0)
        throw std::logic_error("the analysis report has no cell " + AnalysisCell(heading, line).toStdString());
    return {FirstColumn(half) + column, kFirstLineRow + row};
}

QString AnalysisCell(const QString &heading, const QString &line)
{
    return heading + u"/"_s + line;
}

report::Sheet AnalysisHalfSheet(AnalysisHalf half)
{
    report::Sheet s = report::StoredFigureSheet(u"资产统计分析报告"_s);
    for (const QString &heading : AnalysisHeadings())
        for (const QString &line : AnalysisLines(half) + QStringList{kAnalysisBelowLines}) {
            const QPoint at = AnalysisPlace(half, heading, line);
            report::SheetCell cell = report::GridPlacedCell(AnalysisCell(heading, line), at.x(), at.y());
            cell.entry = report::CellEntry::Decimal;
            s.cells << cell;
        }
    return s;
}

}  // namespace quorin::financereports
