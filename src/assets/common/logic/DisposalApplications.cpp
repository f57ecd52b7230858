/*
 * Produces the application forms for scrapping, disposing of and transferring assets.
 * DisposalApplicationDocument fills a TableDesign whose columns depend on the form, lets
 * tableReport turn it into a layout, then replaces that layout's page footer and summary with the
 * signature blocks and the caller's totals text. The rows go into a ReportTable with the same
 * fields for every form, and the shared kApp names tie a column to its field, so a form prints
 * just the fields its columns name.
 */
#include "assets/common/logic/DisposalApplications.h"

#include <QDateTime>

#include "report/LayoutEngine.h"
#include "report/ReportData.h"
#include "report/TableReport.h"

namespace quorin::assets {

using report::Band;
using report::Element;
using report::TableColumn;

// Transfer leaves the switch and takes the return below, which also gives a result for a value
// outside the enum. With no default label, compilers that check enum switches can report a newly
// added form.
QString DisposalApplicationTitle(DisposalApplication kind)
{
    switch (kind) {
    case DisposalApplication::Scrapping:
        return QStringLiteral("行政事业单位国有资产报废（损）申报审批表");
    case DisposalApplication::Disposal:
        return QStringLiteral("行政事业单位国有资产处置申报审批表");
    case DisposalApplication::Transfer:
        break;
    }
    return QStringLiteral("行政事业单位国有资产有（无）偿转让申报审核表");
}

QString DisposalApplicationCommand(DisposalApplication kind)
{
    switch (kind) {
    case DisposalApplication::Scrapping:
        return QStringLiteral("报废（损）申报审批表");
    case DisposalApplication::Disposal:
        return QStringLiteral("处置申报审批表");
    case DisposalApplication::Transfer:
        break;
    }
    return QStringLiteral("转让申报审核表");
}

// Only the calendar year counts: "2015-11-30" with a day in 2024 gives 9, whatever the months. A
// year later than today's gives a negative number.
QString YearsInUse(const QString &acquired, const QDate &today)
{
    const QString year = acquired.trimmed().left(4);
    // left(4) returns fewer characters for a shorter text, so the length is checked as well as the
    // digits; an empty date already fails here.
    bool ok = year.size() == 4;
    for (const QChar c : year)
        ok = ok && c.isDigit();
    if (!ok)
        return {};
    return QString::number(today.year() - year.toInt());
}

namespace {

const QString kAppCode = QStringLiteral("code");
const QString kAppName = QStringLiteral("name");
const QString kAppModel = QStringLiteral("model");
const QString kAppMeasure = QStringLiteral("measure");
const QString kAppQuantity = QStringLiteral("quantity");
const QString kAppAcquired = QStringLiteral("acquired");
const QString kAppValue = QStringLiteral("value");
const QString kAppYears = QStringLiteral("years");


// The empty field name binds the column to no data, so its cells keep room for handwriting under
// the caption.
TableColumn appEmptyColumn(const QString &caption, double width)
{
    return report::tableColumn(caption, QString(), width);
}

TableColumn appModelColumn(const ApplicationColumns &names, double width)
{
    return names.printsModel ? report::tableColumn(QStringLiteral("型号规格"), kAppModel, width)
                             : appEmptyColumn(QStringLiteral("型号规格"), width);
}

// The widths add up to 277, the same as in both variants of appDisposalColumns, so a change to one
// column has to be made up in another.
QList<TableColumn> appScrappingColumns(const ApplicationColumns &names)
{
    // Works on a copy so that the bar is taken out for this form alone: "建筑|面积" becomes "建筑面积".
    QString quantity = names.quantity;
    quantity.remove(QLatin1Char('|'));
    return {report::tableColumn(QStringLiteral("固定资产名称"), kAppName, 40),
            appModelColumn(names, 25),
            report::tableColumn(QStringLiteral("计量|单位"), kAppMeasure, 14),
            report::tableColumn(quantity, kAppQuantity, 22, Qt::AlignRight),
            appEmptyColumn(QStringLiteral("规定使|用年限"), 16),
            report::tableColumn(QStringLiteral("已使用年限"), kAppYears, 18, Qt::AlignRight),
            report::tableColumn(QStringLiteral("原始价值"), kAppValue, 25, Qt::AlignRight, 2),
            appEmptyColumn(QStringLiteral("已提折旧"), 22),
            appEmptyColumn(QStringLiteral("净值"), 22),
            appEmptyColumn(QStringLiteral("预计残值"), 22),
            appEmptyColumn(QStringLiteral("报废（损）原因"), 51)};
}

// The transfer form has no 处置价值 column; its 18 goes to the name, 54 instead of 36, which keeps
// both variants at 277.
QList<TableColumn> appDisposalColumns(const ApplicationColumns &names, bool transfer)
{
    const QString value = QStringLiteral("价　　　值|");
    QList<TableColumn> columns{report::tableColumn(QStringLiteral("序  号"), kAppCode, 22),
                               report::tableColumn(QStringLiteral("名     称"), kAppName, transfer ? 54 : 36),
                               appModelColumn(names, 22),
                               report::tableColumn(QStringLiteral("计量|单位"), kAppMeasure, 12),
                               report::tableColumn(names.quantity, kAppQuantity, 18, Qt::AlignRight),
                               report::tableColumn(names.acquired, kAppAcquired, 20),
                               report::tableColumn(value + QStringLiteral("帐面原值"), kAppValue, 20, Qt::AlignRight, 2),
                               appEmptyColumn(value + QStringLiteral("已折旧额"), 18),
                               appEmptyColumn(value + QStringLiteral("评估价值"), 18)};
    if (!transfer)
        columns << appEmptyColumn(value + QStringLiteral("处置价值"), 18);
    columns << appEmptyColumn(QStringLiteral("处置形式"), 20)
            << appEmptyColumn(transfer ? QStringLiteral("转让|价格") : QStringLiteral("处置收|入用途"), 18)
            << appEmptyColumn(QStringLiteral("主管部门|审核数"), 18) << appEmptyColumn(QStringLiteral("财政部门|审核数"), 17);
    return columns;
}

// Lines of text stacked from the top of a band; returns the height used.
double appAddLines(Band &band, double top, double width, const QList<QStringList> &lines)
{
    constexpr double kLine = 6;
    for (const QStringList &cells : lines) {
        // The cells of a line share the width equally, four of them getting a quarter each. qMax
        // keeps a line without cells from dividing by zero; such a line adds just its height.
        const double cellWidth = width / qMax<qsizetype>(1, cells.size());
        for (int i = 0; i < cells.size(); ++i)
            band.add(Element::label(QRectF(i * cellWidth, top, cellWidth, kLine), cells.at(i)).withFont(9));
        top += kLine;
    }
    // This is the next free y, with the starting top included: one line begun at 1 returns 7.
    return top;
}

// Each branch leaves top at the first free y, where the page line goes. For the disposal form that
// is 1 + 6 + 3 * 5 + 6 = 28, giving a height of 35; for the other two it is 1 + 6 + 5 * 6 = 37,
// giving 44.
Band appSignatureFooter(DisposalApplication kind, double width)
{
    Band band;
    double top = 1;
    if (kind == DisposalApplication::Disposal) {
        band.add(Element::label(QRectF(0, top, width, 6), QStringLiteral("说明：")).withFont(9));
        top += 6;
        for (const QString &line :
             {QStringLiteral("1、处置形式包括：①归还政府或政府指定的部门、机构；②划转给其他或更名的行政事业单位；③出售给其他行政事业单位；④出售给外商；"),
              QStringLiteral("⑤出售给个人；⑥报废；⑦报损；⑧其他."),
              QStringLiteral("2、处置收入用途包括：①上交财政部门或政府指定的部门、机构；②由行政事业单位占用；③由行政事业单位上级主管部门占用；④用于安置本单位职工；⑤其他。")}) {
            band.add(Element::label(QRectF(0, top, width, 5), line).withFont(8));
            top += 5;
        }
        top = appAddLines(band, top, width,
                       {{QStringLiteral("单位负责人："), QStringLiteral("资产或财务部门负责人："), QStringLiteral("经办人："),
                         QStringLiteral("联系单位：")}});
    } else {
        top = appAddLines(band, top, width,
                       {{QStringLiteral("单位负责人："), QStringLiteral("资产或财务部门负责人："), QStringLiteral("经办人：")}});
        // three approval blocks side by side, one column each
        const QList<QStringList> blocks{
            {QStringLiteral("主管部门审核意见："), QStringLiteral("经办人："), QStringLiteral("主管领导："),
             QStringLiteral("年  月   日（公章）")},
            {QStringLiteral("主管部门审核意见："), QStringLiteral("经办人："), QStringLiteral("主管领导:"),
             QStringLiteral("年  月   日")},
            {QStringLiteral("财政行资管理部门意见："), QStringLiteral("经办人："), QStringLiteral("处（科、股）领导："),
             QStringLiteral("厅（局）领导："), QStringLiteral("年  月   日（公章）")}};
        const double blockWidth = width / blocks.size();
        double bottom = top;
        for (int b = 0; b < blocks.size(); ++b) {
            double y = top;
            for (const QString &text : blocks.at(b)) {
                band.add(Element::label(QRectF(b * blockWidth, y, blockWidth, 6), text).withFont(9));
                y += 6;
            }
            // The blocks have four, four and five lines, so the page line has to start below the
            // longest.
            bottom = qMax(bottom, y);
        }
        top = bottom;
    }
    band.add(Element::label(QRectF(0, top, width, 6), QStringLiteral("第{page}页")).aligned(Qt::AlignHCenter).withFont(9));
    band.height = top + 7;
    return band;
}

}  // namespace

report::LaidOutDocument DisposalApplicationDocument(DisposalApplication kind, const ApplicationColumns &columns,
                                                    const QList<ApplicationRow> &rows, const QString &unitName,
                                                    const QString &totals, const QDate &today)
{
    report::TableDesign design;
    design.title = DisposalApplicationTitle(kind);
    // The orientation must be set before tableReport and contentWidth use the paper, or the footer
    // would be measured for an upright page.
    design.paper.orientation = QPageLayout::Landscape;
    design.titleOnEveryPage = true;
    design.titleSize = 15;
    design.unitLeft = QStringLiteral("申报单位：（公章）") + unitName;
    design.unitRight = QStringLiteral("申报日期：%1　　金额单位：元  ").arg(today.toString(QStringLiteral("yyyy-MM-dd")));
    design.columns = kind == DisposalApplication::Scrapping ? appScrappingColumns(columns)
                                                            : appDisposalColumns(columns, kind == DisposalApplication::Transfer);
    report::ReportLayout layout = report::tableReport(design);
    const double width = design.paper.contentWidth();
    layout.pageFooter = appSignatureFooter(kind, width);
    // The summary made by tableReport is dropped whole, leaving the totals text as the only thing
    // in that band.
    layout.summary = Band{};
    layout.summary.height = 7;
    layout.summary.add(Element::label(QRectF(0, 1, width, 6), totals).withFont(9));

    // Rows are appended by position, so the values below must follow this order of names. The code
    // and the acquisition date have no column in the scrapping form, and the years have none in
    // the other two.
    report::ReportTable data({kAppCode, kAppName, kAppModel, kAppMeasure, kAppQuantity, kAppAcquired, kAppValue, kAppYears});
    for (const ApplicationRow &r : rows)
        data.appendRow({r.code, r.name, r.modelSpec, r.measure, r.quantity, r.acquired, r.value,
                        YearsInUse(r.acquired, today)});
    return report::layoutReport(layout, data, QDateTime(today, QTime::currentTime()));
}

}  // namespace quorin::assets
