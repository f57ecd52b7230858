/*
 * Sets up the integrated frame with its smallest equipment: tools, two shortcuts and two ways to
 * fill the detail list. A click on a unit leads to openUnit, the count tool to count(); both end
 * in openDetail, which reads list and totals and sets the status bar.
 */
#include "summary/forms/Frm_wx.h"


#include "summary/logic/CategoryDesigns.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/common/Frm_tjfm.h"

namespace quorin::summary {

using namespace Qt::StringLiterals;

namespace {

// Without the condition panel Panel3 stays null, and without the tree the picker's second page is
// hidden.
IntegratedViews intangibleViews()
{
    IntegratedViews v;
    v.unitTree = false;
    v.conditionPanel = false;
    return v;
}

}  // namespace

TFrm_wx::TFrm_wx(const ui::FormContext &context, QWidget *parent)
    : IntegratedForm(context, parent, u"Frm_wx"_s, u"无形资产管理"_s, IntangibleIntegratedDesign(), intangibleViews())
{
    build({
        {u"ToolButton1"_s, u" 统 计 "_s, [this] { count(); }},
        {u"ToolButton5"_s, u"预览"_s, [this] { previewList(); }},
        {u"ToolButton4"_s, u"打印"_s, [this] { printList(); }},
        {u"ToolButton6"_s, u"退出"_s, [this] { close(); }},
    });
    addShortcut(QKeySequence(u"Ctrl+P"_s), [this] { printList(); });
    addShortcut(QKeySequence(u"Ctrl+Q"_s), [this] { close(); });
}

// Replaces the frame's version: no class filter is passed, and the status bar gets the hover
// wording from the start.
bool TFrm_wx::openUnit(const QString &unitCode)
{
    return openDetail([this, unitCode](const UnitScope &scope) { return UnitCards(scope, design(), unitCode); },
                      [this, unitCode](const UnitScope &scope) { return UnitCardTotals(db(), scope, design(), unitCode); },
                      &HoverStatusText);
}

bool TFrm_wx::count()
{
    bool chosen = false;
    {
        // The block ends the notice's life before the list is opened or the function returns.
        ui::TjfmNotice notice(u"正在统计设备类数据"_s, this);
        chosen = selectListUnit();
    }
    if (!chosen)
        return false;
    // Just the chosen units are filled in, as there are no condition inputs to read.
    IntegratedCriteria criteria;
    criteria.chosen = chosenUnits();
    return openDetail([this, criteria](const UnitScope &scope) { return IntegratedList(db(), session(), scope, design(), criteria); },
                      [this, criteria](const UnitScope &scope) {
                          return IntegratedTotalsOf(db(), session(), scope, design(), criteria);
                      },
                      &HoverStatusText);
}

QList<ui::FormCommand> IntangibleIntegratedCommands()
{
    return {{u"无形资产数据查询统计"_s, u"无形资产数据查询统计"_s, ui::formOf<TFrm_wx>(), {}, false, {}, u"进入无形资产统计查询"_s}};
}

}  // namespace quorin::summary

#include "moc_Frm_wx.cpp"
