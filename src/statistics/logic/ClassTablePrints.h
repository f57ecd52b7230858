#pragma once
// The printed class tables every statistic of this kind shares: the table of holdings by class
// (类别, 资产分类名, 数量（或面积）, 金额) and the increase/decrease table by class (opening,
// additions, reductions and end, each in quantity and amount), with the unit line of the unit
// whose rows the page holds. A statistic gives its title, paper and closing lines.

#include <QPageLayout>
#include <QPageSize>
#include <QString>

#include "report/ReportLayout.h"

namespace quorin::statistics {

struct ClassTablePaper {
    QPageSize::PageSizeId size = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
};

// The holdings table over the fields classify, name, price (quantity), total; its summary closes
// with "打印日期：" and the print date.
report::ReportLayout HoldingsTableLayout(const QString &title, const QString &unitLine, const ClassTablePaper &paper);
// The increase/decrease table over classify, name and the eight figures of IncreaseDecreaseFields;
// the summary closes with "审核：", "制表：" and "打印日期：". The first column prints classField (a
// table that labels its classes otherwise than by their code prints its label field).
report::ReportLayout ChangesTableLayout(const QString &title, const QString &unitLine, const QString &periodLine,
                                        const ClassTablePaper &paper,
                                        const QString &classField = QStringLiteral("classify"));
// The period line of a printed period: "时间：" start " 至 " end.
QString PeriodLine(const QString &start, const QString &end);

}  // namespace quorin::statistics
