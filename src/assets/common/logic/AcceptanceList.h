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
#include <QStringList>

#include "report/ReportLayout.h"

namespace quorin::assets {

struct AcceptanceListColumns {
    QString title = QStringLiteral("固定资产验收清单");
    QString numberCaption = QStringLiteral("设备编号");
    QString numberField = QStringLiteral("fixtureno");
    // The third column: its caption and the fields it joins (model and size, 型号 and 规格); none
    // without a caption.
    QString modelCaption = QStringLiteral("型号规格");
    QStringList modelFields{QStringLiteral("specify"), QStringLiteral("specs")};
    QString modelSeparator = QStringLiteral(" ");       // between model and size
    // The unit of measure: its caption and field, or one text every line prints ("册").
    QString unitsCaption = QStringLiteral("单   位");
    QString unitsField = QStringLiteral("units");
    QString unitsText;
    // The quantity (or area) column, summed as "合计数量：".
    QString quantityCaption = QStringLiteral("数  量");
    QString quantityField = QStringLiteral("num");
    QString unitPriceField = QStringLiteral("price");   // printed under "单  价"; no such column when empty
    QString amountField = QStringLiteral("price");      // printed under "金 额" and summed
    QString placeField = QStringLiteral("field2");      // printed under "存放地点"; empty: the column is left blank
    QMarginsF margins{10, 10, 10, 10};                  // mm: left, top, right, bottom
    QString footerCaption = QStringLiteral("打印时间：");   // before the date at the page's foot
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
