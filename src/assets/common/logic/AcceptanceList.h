#pragma once
// The printed lists the registers' acceptance forms share: the fixed-asset acceptance list
// "固定资产验收清单" (A4 landscape, one line per card, the sums of quantity and value, the
// signature captions) and the label sheet (one ruled label per card, stacked). Each register
// names its number column, its unit price and its label lines.

#include <QList>
#include <QMarginsF>
#include <QPageSize>
#include <QPair>
#include <QString>

#include "report/ReportLayout.h"

namespace quorin::assets {

struct AcceptanceListColumns {
    QString numberCaption = QStringLiteral("设备编号");
    QString numberField = QStringLiteral("fixtureno");
    QString unitPriceField = QStringLiteral("price");   // printed under "单  价"
    QString modelSeparator = QStringLiteral(" ");       // between model and specification
    QMarginsF margins{10, 10, 10, 10};                  // mm: left, top, right, bottom
};

// The list under the unit line ("单位：…" or blank) and the blank date line.
report::ReportLayout AcceptanceListLayout(const AcceptanceListColumns &columns, const QString &unitLabel);

struct LabelSheet {
    QString name;
    QPageSize::PageSizeId size = QPageSize::A4;
    QMarginsF margins{10, 10, 10, 10};
    double lineHeight = 7;   // mm
    // The label's lines: a caption and the field printed after it.
    QList<QPair<QString, QString>> lines;
};

report::ReportLayout LabelSheetLayout(const LabelSheet &sheet);

}  // namespace quorin::assets
