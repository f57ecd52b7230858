#pragma once
// The asset statistics analysis (adv_fxbg) as one definition that the generation, the recount, the
// bureau's set and the report's own sums all read: two halves side by side, the administrative
// units' and the institutions', each with the same value columns named by their headings (上年数,
// 差额, 年初数, 年末数, 增减额, 增减率, 第7栏, 第8栏) and its lines named by their captions (单位户数,
// 资产总额, 流动资产 ... 其他资产; the institutions have 无形资产 before 其他资产). Only this
// definition knows where a named cell stands on the layout (AnalysisTemplatePath()).

#include <QPoint>
#include <QString>
#include <QStringList>

#include "financereports/logic/ReportGeneration.h"
#include "report/Sheet.h"

namespace quorin::financereports {

// The value columns of a half, by heading.
inline const QString kAnalysisPriorYear = QStringLiteral("上年数");
inline const QString kAnalysisDifference = QStringLiteral("差额");
inline const QString kAnalysisOpening = QStringLiteral("年初数");
inline const QString kAnalysisClosing = QStringLiteral("年末数");
inline const QString kAnalysisChange = QStringLiteral("增减额");
inline const QString kAnalysisRate = QStringLiteral("增减率");
inline const QString kAnalysisColumn7 = QStringLiteral("第7栏");
inline const QString kAnalysisColumn8 = QStringLiteral("第8栏");
const QStringList &AnalysisHeadings();

// The row just under a half's last line: no line of the layout, but the generation's lines run one
// further than the layout's (the balance sheet's last line lands on 其他资产) and it writes the rest
// of its assets there.
inline const QString kAnalysisBelowLines = QStringLiteral("其他资产之下");

// The lines of a half in the layout's order, by caption (without the layout's "其中：" and
// indents): the first is 单位户数, the second 资产总额.
const QStringList &AnalysisLines(AnalysisHalf half);

// Where a half's cell stands: its value column by heading and its line by caption (or
// kAnalysisBelowLines). A name the half does not have is a fault of the program (std::logic_error).
QPoint AnalysisPlace(AnalysisHalf half, const QString &heading, const QString &line);

// A half's cells as a sheet of stored figures (totals written "0.00"), each named
// AnalysisCell(heading, line) and placed on the layout, kAnalysisBelowLines included; the sums the
// caller declares over it run on the grid's texts (report::RunGridSums).
QString AnalysisCell(const QString &heading, const QString &line);
report::Sheet AnalysisHalfSheet(AnalysisHalf half);

}  // namespace quorin::financereports
