/*
 * Describes the eighteen-class change table to the shared industry form and passes the work on to
 * the table's logic. compute() reads the pickers, has the run written and then remembers the
 * period, and document() combines that period with the run shown. The constructor also attaches
 * the note that explains the row "其他".
 */
#include "industry/forms/Tfrm_dk_zj18.h"

#include "industry/logic/EighteenClassTable.h"
#include "report/LaidOutDocument.h"

namespace quorin::industry {

using namespace Qt::StringLiterals;

namespace {

IndustryFormDesign eighteenClassDesign()
{
    IndustryFormDesign d;
    d.objectName = u"Tfrm_dk_zj18"_s;
    d.caption = u"固定资产十八类增减统计"_s;
    d.banner = u"固定资产十八类增减表"_s;
    d.bannerNotes = {u"金额：元"_s};
    d.gridNotes = {u"*  注：(15构筑类)包含在(14房屋类)之内"_s};
    // This assignment replaces every date setting, so the heading and note must follow it.
    d.dates = IndustryFormDesign::ThisYear();
    d.dates.heading = u"统计时间："_s;
    d.dates.note = u"注：不能跨年度统计"_s;
    d.fields = {u"classify"_s, u"name"_s,     u"startnum"_s, u"starttotal"_s, u"addnum"_s,
                u"addtotal"_s, u"subnum"_s,   u"subtotal"_s, u"endnum"_s,     u"endtotal"_s};
    d.captions = {{u"classify"_s, u"类别"_s},       {u"name"_s, u"类名"_s},
                  {u"startnum"_s, u"期初数"_s},     {u"starttotal"_s, u"期初金额"_s},
                  {u"addnum"_s, u"本期增加数"_s},   {u"addtotal"_s, u"本期增加金额"_s},
                  {u"subnum"_s, u"本期减少数"_s},   {u"subtotal"_s, u"本期减少金额"_s},
                  {u"endnum"_s, u"期末数"_s},       {u"endtotal"_s, u"期末金额"_s}};
    // Only the four money columns are listed; the "num" columns are quantities and get no fixed
    // two decimals.
    d.amountFields = {u"starttotal"_s, u"addtotal"_s, u"subtotal"_s, u"endtotal"_s};
    d.notice = u"正在生成资产十八类增减表"_s;
    return d;
}

}  // namespace

Tfrm_dk_zj18::Tfrm_dk_zj18(const ui::FormContext &context, QWidget *parent)
    : IndustryTableForm(context, parent, eighteenClassDesign())
{
    // the equipment no class of the list takes is counted, and the row that holds it says so
    addOthersNote(u"“其他”：行业分类号的前两位不是十八类中的设备类别（01～13、17、18）的设备及其附件。"
                  "设备按行业分类号的前两位归入十八类。"_s);
}

// The command name differs from the window caption and the banner set in the design, so changing
// one leaves the others as they are.
QString Tfrm_dk_zj18::commandName()
{
    return u"地堪十八类增减表"_s;
}

ListQuery Tfrm_dk_zj18::compute(ScratchRun &run)
{
    // Both dates are read before the run starts, so a picker without a date refuses before the
    // table logic is entered.
    const QString start = startText(), end = endText();
    RunEighteenClassChanges(db(), session(), unitScopeOfVisibleUnits(), start, end, chosenUnits(), run);
    // Reached only when the run did not throw, which keeps the stored period in step with the
    // figures.
    m_start = start;
    m_end = end;
    return EighteenClassList(run);
}

report::LaidOutDocument Tfrm_dk_zj18::document() const
{
    return EighteenClassDocument(db(), shownRun(), printedUnit(), m_start, m_end);
}

}  // namespace quorin::industry

#include "moc_Tfrm_dk_zj18.cpp"
