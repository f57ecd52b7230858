/*
 * Supplies the shared industry table form with the texts, columns and buttons of the fixed-asset
 * summary and connects it to the summary's logic. compute() fills the run and keeps the class
 * count and period, computed() then reads the count, and document() prints with the kept period.
 */
#include "industry/forms/Tdk_zchz_frm.h"

#include "industry/logic/FixedAssetSummary.h"

namespace quorin::industry {

using namespace Qt::StringLiterals;

namespace {

IndustryFormDesign summaryDesign()
{
    IndustryFormDesign d;
    d.objectName = u"Tdk_zchz_frm"_s;
    d.caption = u"固定资产汇总表"_s;
    d.banner = u"固定资产汇总表"_s;
    d.bannerNotes = {u"单位："_s, u"（万元）"_s};
    // ThisYear() replaces the whole Dates value, so the picker names and labels below have to be
    // set after it.
    d.dates = IndustryFormDesign::ThisYear();
    d.dates.startName = u"DateTimePicker2"_s;
    d.dates.endName = u"DateTimePicker1"_s;
    d.dates.startLabel = u"统计日期："_s;
    d.dates.endLabel = u"到"_s;
    d.dates.startCaption = u"开始日期"_s;
    d.dates.endCaption = u"结束日期"_s;
    // The button captioned "打印" carries the Preview action, and this form has no button that
    // prints directly.
    d.buttons = {{u"BitBtn1"_s, u"统计"_s, IndustryFormDesign::Action::Compute},
                 {u"BitBtn2"_s, u"打印"_s, IndustryFormDesign::Action::Preview},
                 {u"BitBtn3"_s, u"退出"_s, IndustryFormDesign::Action::Close}};
    d.buttonsAtBottom = true;
    d.gridName = u"DBGridEh1"_s;
    d.fields = FixedAssetSummaryFields();
    d.captions = FixedAssetSummaryCaptions();
    // addnum and subnum hold amounts in this table, so they take two decimals; startnum is the
    // quantity and stays out.
    d.amountFields = {u"starttotal"_s, u"addnum"_s, u"addtotal"_s, u"subnum"_s, u"subtotal"_s, u"endtotal"_s};
    d.notice = u"正在生成固定资产汇总表"_s;
    return d;
}

}  // namespace

Tdk_zchz_frm::Tdk_zchz_frm(const ui::FormContext &context, QWidget *parent) : IndustryTableForm(context, parent, summaryDesign()) {}

ListQuery Tdk_zchz_frm::compute(ScratchRun &run)
{
    const QString start = startText(), end = endText();
    m_classes = RunFixedAssetSummary(db(), session(), unitScopeOfVisibleUnits(), start, end, chosenUnits(), run);
    // Kept only once the run has succeeded, so a refusal leaves the earlier period in place.
    m_start = start;
    m_end = end;
    return FixedAssetSummaryList(run);
}

void Tdk_zchz_frm::computed()
{
    // a class list with no class leaves the total row alone: the clerk is told why
    if (m_classes == 0)
        inform(NoSummaryClassesText());
}

report::LaidOutDocument Tdk_zchz_frm::document() const
{
    return FixedAssetSummaryDocument(db(), shownRun(), printedUnit(), m_start, m_end);
}

}  // namespace quorin::industry

#include "moc_Tdk_zchz_frm.cpp"
