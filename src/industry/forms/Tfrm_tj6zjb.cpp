#include "industry/forms/Tfrm_tj6zjb.h"

#include "core/data/Session.h"
#include "ui/grid/DataGrid.h"
#include "industry/logic/SevenClassTable.h"
#include "report/LaidOutDocument.h"

namespace quorin::industry {

using namespace Qt::StringLiterals;

namespace {

IndustryFormDesign sevenClassDesign()
{
    IndustryFormDesign d;
    d.objectName = u"Tfrm_tj6zjb"_s;
    d.caption = u"固定资产七类(内部分类)增减表"_s;
    d.banner = d.caption;
    // the page spells its title with full-width brackets: the words that say whether the units
    // below are in go there as they go into the banner
    d.pageHeading = u"固定资产七类（内部分类）增减表"_s;
    d.dates = IndustryFormDesign::ThisYear();
    d.allUnitsBox = true;
    d.upperCodePrologue = true;
    d.gridName = u"DBGrid2"_s;
    d.fields = SevenClassFields();
    d.captions = {{u"y11"_s, u"类别"_s},           {u"name"_s, u"类名"_s},
                  {u"startnum"_s, u"期初数"_s},     {u"starttotal"_s, u"期初金额"_s},
                  {u"addnum"_s, u"本期增加数"_s},   {u"addtotal"_s, u"本期增加金额"_s},
                  {u"subnum"_s, u"本期减少数"_s},   {u"subtotal"_s, u"本期减少金额"_s},
                  {u"endnum"_s, u"期末数"_s},       {u"endtotal"_s, u"期末金额"_s}};
    d.amountFields = {u"starttotal"_s, u"addtotal"_s, u"subtotal"_s, u"endtotal"_s};
    d.groupedAmounts = true;
    d.notice = u"正在生成六类增减表"_s;
    return d;
}

}  // namespace

Tfrm_tj6zjb::Tfrm_tj6zjb(const ui::FormContext &context, QWidget *parent) : IndustryTableForm(context, parent, sevenClassDesign())
{
    // the class label is a sign or two: the ten columns fit the grid of a form opened full width on
    // a 1366-pixel screen, the amounts with room for tens of millions and their separators
    DBGrid1->setColumnWidth(u"y11"_s, 44);
    DBGrid1->setColumnWidth(u"name"_s, 120);
    const QStringList figures = SevenClassFields().mid(2);
    for (int i = 0; i < figures.size(); ++i)
        DBGrid1->setColumnWidth(figures.at(i), i % 2 == 0 ? 62 : 100);
}

ListQuery Tfrm_tj6zjb::compute(ScratchRun &run)
{
    const QString start = startText();
    const QString end = endText();
    RunSevenClassChanges(db(), session(), unitScopeOfVisibleUnits(), {start, end, allUnits(), chosenUnits()}, run);
    m_start = start;
    m_end = end;
    return SevenClassList(run);
}

report::LaidOutDocument Tfrm_tj6zjb::document() const
{
    return SevenClassDocument(db(), shownRun(), printedUnit(), m_start, m_end);
}

}  // namespace quorin::industry

#include "moc_Tfrm_tj6zjb.cpp"
