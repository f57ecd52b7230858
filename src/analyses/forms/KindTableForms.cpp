/*
 * Shows vehicle and building tables on the shared statistics frame, either as holdings at a date
 * or as changes over a period. kindDefinition describes the variant, four small subclasses choose
 * it, and the definition's date mode then steers both computing and printing. compute fills the
 * scratch run and keeps the matching date line in m_period, and document prints the shown run with
 * that line.
 */
#include "analyses/forms/KindTableForms.h"

#include "core/data/Refusal.h"
#include "report/LaidOutDocument.h"
#include "statistics/logic/ClassTablePrints.h"

namespace quorin::analyses {

namespace {

using namespace Qt::StringLiterals;
using statistics::FrameDefinition;

FrameDefinition kindDefinition(const QString &objectName, const QString &caption, const QString &heading, bool changes,
                               KindBreakdown breakdown)
{
    FrameDefinition d;
    d.objectName = objectName;
    d.caption = caption;
    d.heading = heading;
    d.notice = breakdown == KindBreakdown::Vehicles ? u"正在生成交通运输设备统计表"_s : u"正在生成房屋统计表"_s;
    d.selection = FrameDefinition::Selection::Lsh;
    d.unitSearch = false;
    d.unitLists = false;
    d.invertButton = changes;
    if (changes) {
        d.dates = FrameDefinition::Dates::Period;
        // The period opens on the whole current calendar year, so its end normally lies ahead of
        // today.
        const int year = QDate::currentDate().year();
        d.start = QDate(year, 1, 1);
        d.end = QDate(year, 12, 31);
        d.fields = KindChangesFields();
        d.captions = {{u"code"_s, u"类别"_s},         {u"name"_s, u"类名"_s},
                      {u"startnum"_s, u"期初数"_s},   {u"starttotal"_s, u"期初金额"_s},
                      {u"addnum"_s, u"本期增加数"_s}, {u"addtotal"_s, u"本期增加金额"_s},
                      {u"subnum"_s, u"本期减少数"_s}, {u"subtotal"_s, u"本期减少金额"_s},
                      {u"endnum"_s, u"期末数"_s},     {u"endtotal"_s, u"期末金额"_s}};
    } else {
        d.dates = FrameDefinition::Dates::AsOf;
        // Holdings reuse startnum and starttotal, which are opening figures in the changes table,
        // so they are captioned here as plain quantity and amount.
        d.fields = KindHoldingsFields();
        d.captions = {{u"code"_s, u"类别"_s},
                      {u"name"_s, u"资产分类名"_s},
                      {u"startnum"_s, u"数量（或面积）"_s},
                      {u"starttotal"_s, u"金  额"_s}};
    }
    return d;
}

}  // namespace

KindTableForm::KindTableForm(const ui::FormContext &context, QWidget *parent,
                             const statistics::FrameDefinition &definition, KindBreakdown breakdown)
    : StatisticsFrame(context, parent, definition), m_breakdown(breakdown)
{
}

ListQuery KindTableForm::compute(const statistics::UnitChoice &units, ScratchRun &run)
{
    // the units of a click in this form, never a choice another form left
    if (clickedUnit().isEmpty())
        throw Refusal(u"请先选择单位"_s);
    // The dates are read once into locals, so the figures and the line printed with them come from
    // the same texts. m_period is set after the run, so a run that throws leaves the previous line
    // in place.
    if (definition().dates == FrameDefinition::Dates::Period) {
        const QString start = startText(), end = endText();
        RunKindChanges(db(), session(), unitScopeOfVisibleUnits(), units, m_breakdown, start, end, run);
        m_period = statistics::PeriodLine(start, end);
    } else {
        const QString asOf = asOfText();
        RunKindHoldings(db(), session(), unitScopeOfVisibleUnits(), units, m_breakdown, asOf, run);
        m_period = u"截止时间："_s + asOf;
    }
    return KindRowsList(run, definition().fields);
}

// Uses the stored m_period, not the date inputs, so editing a date after computing doesn't relabel
// figures already shown.
report::LaidOutDocument KindTableForm::document() const
{
    return KindTableDocument(db(), shownRun(), m_breakdown, definition().dates == FrameDefinition::Dates::Period,
                             definition().heading, printedUnit(), m_period);
}

// The breakdown is given twice, first for the notice text and then for the run and the print, and
// the two must match. The false selects a single closing date.
TFrm_jthzb::TFrm_jthzb(const ui::FormContext &context, QWidget *parent)
    : KindTableForm(context, parent,
                    kindDefinition(u"frm_jthzb"_s, u"交通运输设备汇总表"_s, u"固定资产十一类(交通运输设备)统计表"_s, false,
                                   KindBreakdown::Vehicles),
                    KindBreakdown::Vehicles)
{
}

TFrm_fwtjb::TFrm_fwtjb(const ui::FormContext &context, QWidget *parent)
    : KindTableForm(context, parent,
                    kindDefinition(u"frm_fwtjb"_s, u"十一类房屋统计表"_s, u"固定资产十一类(房屋)统计表"_s, false,
                                   KindBreakdown::Buildings),
                    KindBreakdown::Buildings)
{
}

// With true the buildings breakdown runs over a period, with ten captioned columns and the invert
// button.
TFrm_fwzjb::TFrm_fwzjb(const ui::FormContext &context, QWidget *parent)
    : KindTableForm(context, parent,
                    kindDefinition(u"frm_fwzjb"_s, u"十一类房屋构筑物增减表"_s, u"固定资产十一类（房屋）增减表"_s, true,
                                   KindBreakdown::Buildings),
                    KindBreakdown::Buildings)
{
}

TFrm_jtzjb::TFrm_jtzjb(const ui::FormContext &context, QWidget *parent)
    : KindTableForm(context, parent,
                    kindDefinition(u"frm_jtzjb"_s, u"固定资产十一类（交通运输设备）增减表"_s,
                                   u"固定资产十一类（交通运输设备）增减表"_s, true, KindBreakdown::Vehicles),
                    KindBreakdown::Vehicles)
{
}

}  // namespace quorin::analyses

#include "moc_KindTableForms.cpp"
