#pragma once
// The printed inventory-check and increase/decrease tables by category (the books', the assets' by
// class): a ruled table whose first columns are labels and the others figures sharing the rest of
// the width, the unit line at the left and a line (the date, the period) at the right over it, and
// signature lines spread under it.

#include <QHash>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>

#include "report/ReportLayout.h"

namespace quorin::assets {

struct CheckTableDesign {
    QString title;
    QString rightLine;            // the period or the check date, at the right of the unit line
    QStringList heads;            // one per field: "上|中|下" headings spanning like columns
    QStringList fields;           // the labels first, then the figures
    double labelWidth = 25;       // mm, of the one label column when labelWidths is empty
    QList<double> labelWidths;    // mm, of each leading label column
    double headerRowHeight = 7;   // mm per heading row
    QMarginsF margins{10, 10, 10, 10};
    QPageSize::PageSizeId paper = QPageSize::A3;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QString families;             // preferred font families; empty: the report's
    double fontSize = 9;
    int figureDecimals = -1;      // -1: the shortest form
    QHash<QString, int> fieldDecimals;   // a figure's own decimals where they differ (counts among amounts)
    QStringList signatures;       // spread over the line under the table ({date} is the print date)
};

report::ReportLayout CheckTableLayout(const CheckTableDesign &design, const QString &unitLine);

}  // namespace quorin::assets
