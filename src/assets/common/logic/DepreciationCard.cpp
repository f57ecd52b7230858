/*
 * Lays out one asset's depreciation card and returns it ready for printing.
 * DepreciationCardDocument sets the margins first, since the title and signature parts place their
 * elements by the paper's content width, then fills the title, column header, detail and summary
 * bands of one ReportLayout. The accrual rows are read from fqzj by a separate query and matched
 * to the detail band by field name. The card's other figures come from the header struct as ready
 * texts, apart from the monthly rate, which is worked out here.
 */
#include "assets/common/logic/DepreciationCard.h"

#include "assets/common/logic/CardPrint.h"
#include "report/LayoutEngine.h"
#include "report/ReportData.h"
#include "core/util/Text.h"

namespace quorin::assets {

namespace {

constexpr double kDepCaptionWidth = 25;
// A caption and a value take 25 + 70 = 95, so the two pairs on a line fill the 190 between the
// margins.
constexpr double kDepValueWidth = 70;
constexpr double kRow = 8;
constexpr double kFiguresTop = 24;   // below the title and the unit and date line

struct PeriodColumn {
    const char16_t *caption;
    const char *field;
    double width;
};

// The period lines after the number: 190 mm with it, the width between the margins.
constexpr double kNumberColumnWidth = 30;
// The five widths of 32 make 160, and with the number column's 30 they reach 190. Each field must
// also be a column selected in periods().
const PeriodColumn kPeriodColumns[] = {
    {u"计算折旧日期", "jsdate", 32},     {u"起始折旧日期", "startdate", 32},
    {u"终止折旧日期", "enddate", 32},  {u"本次执行年折旧率", "nzjl", 32}, {u"本次应计折旧", "bqzj", 32},
};

// Order decides the place: addTitle puts even indexes on the left and odd ones on the right. The
// 14 pairs fill seven lines. Keep the count even, because y moves on only after a right-hand pair,
// and a lone last pair would not be counted in the band's height.
QList<QPair<QString, QString>> figures(const DepreciationCardHeader &h)
{
    const QString percent = QStringLiteral("%");
    const QString today = h.printDate.toString(QStringLiteral("yyyy-MM-dd"));
    const QString monthlyRate = MonthlyRateText(h.annualRate, h.monthlyRateDecimals);
    return {
        {QStringLiteral("建卡日期"), today},
        {h.kind + QStringLiteral("编号"), h.number},
        {h.kind + QStringLiteral("名称"), h.name},
        {QStringLiteral("折旧方法"), h.method},
        {QStringLiteral("入帐原值"), h.bookValue},
        {QStringLiteral("折旧年限"), h.years},
        {QStringLiteral("年折旧率"), h.annualRate + percent},
        {QStringLiteral("月折旧率"), monthlyRate},
        {QStringLiteral("残值率"), h.residualRate + percent},
        {QStringLiteral("残值"), h.residualValue},
        {QStringLiteral("净值"), h.netValue},
        {QStringLiteral("月折旧额"), h.monthlyAmount},
        {QStringLiteral("已提折旧月数"), h.monthsAccrued},
        {QStringLiteral("本期应计折旧"), h.monthlyAmount},
    };
}

report::Element cell(double x, double y, double width, const QString &text, Qt::Alignment alignment)
{
    report::Element e = report::Element::label(QRectF(x, y, width, kRow), text);
    e.ruled().withFont(10).aligned(alignment).shrunk();
    return e;
}

void addTitle(report::ReportLayout &layout, const DepreciationCardHeader &h)
{
    const double width = layout.paper.contentWidth();
    report::Band &band = layout.title;
    band.add(report::Element::label(QRectF(0, 0, width, 12), h.title).withFont(18, true).aligned(Qt::AlignCenter));
    band.add(report::Element::label(QRectF(0, 14, width / 2, 7), QStringLiteral("单位名称:")).withFont(10));
    band.add(report::Element::label(QRectF(width / 2, 14, width / 2, 7),
                                    QStringLiteral("打印日期:") + h.printDate.toString(QStringLiteral("yyyy-MM-dd")))
                 .withFont(10)
                 .aligned(Qt::AlignRight | Qt::AlignVCenter));
    const QList<QPair<QString, QString>> pairs = figures(h);
    double y = kFiguresTop;
    for (int i = 0; i < pairs.size(); ++i) {
        const double x = (i % 2) * (kDepCaptionWidth + kDepValueWidth);
        band.add(cell(x, y, kDepCaptionWidth, pairs.at(i).first, Qt::AlignCenter));
        band.add(cell(x + kDepCaptionWidth, y, kDepValueWidth, QStringLiteral(" ") + pairs.at(i).second, Qt::AlignLeft | Qt::AlignVCenter));
        if (i % 2 == 1)
            y += kRow;
    }
    // Seven lines from 24 end at 24 + 7 * 8 = 80, so the band is 84 high.
    band.height = y + 4;
}

void addPeriodColumn(report::ReportLayout &layout, double x, const QString &caption, const QString &field, double width)
{
    layout.columnHeader.add(cell(x, 0, width, caption, Qt::AlignCenter));
    report::Element value = report::Element::dbField(QRectF(x, 0, width, kRow), field);
    value.ruled().withFont(10).aligned(Qt::AlignCenter).shrunk();
    layout.detail.add(value);
}

void addPeriods(report::ReportLayout &layout, const QString &kind)
{
    layout.columnHeader.height = kRow;
    layout.detail.height = kRow;
    addPeriodColumn(layout, 0, kind + QStringLiteral("编号"), QStringLiteral("drinum"), kNumberColumnWidth);
    double x = kNumberColumnWidth;
    for (const PeriodColumn &c : kPeriodColumns) {
        addPeriodColumn(layout, x, QString::fromUtf16(c.caption), QString::fromLatin1(c.field), c.width);
        x += c.width;
    }
}

void addSignatures(report::ReportLayout &layout, const QString &operatorName)
{
    AddSignatureLine(layout.summary, 4, layout.paper.contentWidth(), operatorName);
    layout.summary.height = 12;
}

report::ReportTable periods(const db::Database &db, const DepreciationCardHeader &h)
{
    QString sql = QStringLiteral("select drinum, jsdate, startdate, enddate, nzjl, bqzj from fqzj "
                                 "where drinum=? and classify=?");
    // Values are bound in the order of the question marks, so the unit, when present, has to come
    // third. The test is whether the optional is set, so a unit that is set but empty still
    // narrows the query.
    QVariantList params{h.number.trimmed(), h.kind};
    if (h.dwbm) {
        sql += QStringLiteral(" and isnull(dwbm,'')=?");
        params << *h.dwbm;
    }
    sql += QStringLiteral(" order by num");
    const QStringList columns{QStringLiteral("drinum"), QStringLiteral("jsdate"), QStringLiteral("startdate"),
                              QStringLiteral("enddate"), QStringLiteral("nzjl"), QStringLiteral("bqzj")};
    return report::ReportTable::fromMaps(db.rows(sql, params), columns);
}

}  // namespace

QString MonthlyRateText(const QString &annualRate, int decimals)
{
    if (!IsNumberStr(annualRate))
        return {};
    return DecimalText(annualRate.trimmed().toDouble() / 12, decimals) + QStringLiteral("%");
}

report::LaidOutDocument DepreciationCardDocument(const db::Database &db, const DepreciationCardHeader &h)
{
    report::ReportLayout layout;
    layout.name = h.title;
    layout.paper.margins = QMarginsF(10, 15, 10, 15);
    addTitle(layout, h);
    addPeriods(layout, h.kind);
    addSignatures(layout, h.operatorName);
    // An invalid print date falls back to today for the document's time stamp; the clock time is
    // the present one in both cases.
    const QDateTime printedAt(h.printDate.isValid() ? h.printDate : QDate::currentDate(), QTime::currentTime());
    return report::layoutReport(layout, periods(db, h), printedAt);
}

}  // namespace quorin::assets
