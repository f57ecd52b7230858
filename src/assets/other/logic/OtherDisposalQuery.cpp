/*
 * Lists the disposals of one kind, adds them up, undoes one and lays out two printed documents.
 * The rows OtherDisposals returns are the common input: the totals, the list report and the
 * write-off sheets work on the rows they are given and do not query qtlose themselves. The kind
 * decides the classify filter, the title and whether a row counts by quantity or as one plot.
 */
#include "assets/other/logic/OtherDisposalQuery.h"

#include "assets/common/logic/DisposalPrints.h"
#include "core/data/Session.h"
#include "core/data/SqlCondition.h"
#include "core/util/Text.h"
#include "report/LayoutEngine.h"
#include "report/ReportData.h"
#include "report/TableReport.h"

namespace quorin::other {

using namespace Qt::StringLiterals;

QList<QVariantMap> OtherDisposals(const db::Database &db, const UnitScope &scope, OtherAsset kind)
{
    SqlCondition where{u" where classify=?"_s, {DisposalCodeOf(kind)}};
    where += scope.condition();
    return db.rows(u"select * from qtlose"_s + where.text + u" order by id"_s, where.params);
}

QString OtherDisposalTotals::text() const
{
    // The amount is rounded here, after the adding up, so the sum itself is built from the
    // unrounded row values.
    return u" 总报损数： %1  总报损金额：%2元"_s.arg(QString::number(count), DecimalText(RoundTo(amount, 2), 2));
}

OtherDisposalTotals OtherDisposalTotalsOf(const QList<QVariantMap> &rows, OtherAsset kind)
{
    OtherDisposalTotals t;
    for (const QVariantMap &r : rows) {
        // A plot goes whole, so each land row counts as 1; for the other kinds, rows with
        // quantities 3 and 5 give 8.
        t.count += kind == OtherAsset::Land ? 1 : r.value(u"num"_s).toDouble();
        t.amount += r.value(u"total"_s).toDouble();
    }
    return t;
}

void UndoOtherDisposal(const db::Database &db, const Session &session, OtherAsset kind, int disposalId)
{
    // The scope is taken from the session at the time of the undo, not from the list the disposal
    // was picked in.
    assets::UndoDisposal(db, session.unitScopeWithSubunits(db), CardTableOf(kind), disposalId);
}

report::LaidOutDocument OtherDisposalListReport(OtherAsset kind, const QList<QVariantMap> &rows)
{
    const bool land = kind == OtherAsset::Land;
    report::TableDesign design;
    switch (kind) {
    case OtherAsset::Land: design.title = u"土地报损清单"_s; break;
    case OtherAsset::Thing: design.title = u"牲畜报损清单"_s; break;
    case OtherAsset::Clothing: design.title = u"被服装具报损清单"_s; break;
    case OtherAsset::Relic: design.title = u"文物及陈列品报损清单"_s; break;
    }
    design.unitRight = u"金额：（元）"_s;
    design.fontSize = 10;
    design.footerCenter = u"第 {page} 页"_s;
    design.footerRight = u"打印时间：{date}"_s;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // Land shows its area where the other kinds show a quantity; the remaining columns are shared.
    design.columns = {
        report::tableColumn(u"编  号"_s, u"code"_s, 30),
        report::tableColumn(u"名  称"_s, u"name"_s, 50),
        report::tableColumn(land ? u"面积"_s : u"数量"_s, land ? u"area"_s : u"num"_s, 20, right),
        report::tableColumn(u"原值"_s, u"total"_s, 25, right, 2),
        report::tableColumn(u"凭证号"_s, u"voucher"_s, 35),
        report::tableColumn(u"报损时间"_s, u"optiondate"_s, 30),
    };
    report::ReportLayout layout = report::tableReport(design);
    const double width = layout.paper.contentWidth();
    // The height must hold the label below: an offset of 2 plus its own 7 makes 9.
    layout.summary.height = 9;
    layout.summary.add(report::Element::label(QRectF(0, 2, width, 7), OtherDisposalTotalsOf(rows, kind).text()).withFont(10));
    // Both area and num are handed over for any kind, and the column chosen above decides which
    // one is printed.
    return report::layoutReport(layout, report::ReportTable::fromMaps(rows, {u"code"_s, u"name"_s, u"area"_s, u"num"_s,
                                                                             u"total"_s, u"voucher"_s, u"optiondate"_s}));
}

report::LaidOutDocument OtherWriteOffSheets(const db::Database &db, const Session &session, OtherAsset kind,
                                            const QList<QVariantMap> &rows)
{
    // The callback fills in what depends on the kind. Land leaves the quantity unset, which keeps
    // that box blank on the sheet.
    const QList<assets::WriteOffSlip> sheets =
        assets::WriteOffSlipsOfRows(db, session.CurUnitCode, rows, [kind](const QVariantMap &d, assets::WriteOffSlip &s) {
            s.specify = u"/"_s;
            if (kind != OtherAsset::Land)
                s.quantity = d.value(u"num"_s).toDouble();
            s.total = d.value(u"total"_s).toDouble();
        });
    // the unit's box stays empty; the value follows it on the quantity's line
    assets::WriteOffDesign design = assets::ItemWriteOffDesign(db, session.CurUnitCode, QString());
    design.totalBesideQuantity = true;
    return assets::WriteOffSlips(design, sheets);
}

}  // namespace quorin::other
