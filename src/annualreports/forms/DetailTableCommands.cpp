/*
 * Registers 17 commands that open the ten kinds of detail table through one form factory. A
 * command pairs a table kind with a caption and menu path, and for receivables and payables also
 * with a row kind, so several commands can share one kind.
 */
#include "annualreports/forms/AnnualReportCommands.h"

#include "annualreports/forms/DetailTableForm.h"
#include "ui/commands/CommandRegistry.h"

namespace quorin::annualreports {

using namespace Qt::StringLiterals;

void RegisterDetailTableCommands(ui::CommandRegistry &commands)
{
    // The side-panel group is separate from the menu path: an entry with an empty group, like
    // N326, still has a menu path.
    const QString group = u"国资年报表"_s;
    const QString annual = u"国资年报表 / 2007年国资年报"_s;
    // The submenu paths extend the annual path, so renaming that level in one place moves all
    // three.
    const QString state = annual + u" / 国有资产年报表"_s;
    const QString administrative = annual + u" / 行政单位国资年报表"_s;
    const QString institution = annual + u" / 事业单位国资年报表"_s;
    const QString nonOperating = u"资产基础管理 / 非转经管理"_s;
    // Wraps the factory so that the row kind can be left out; it is then an empty string, as for
    // every table here except receivables and payables.
    const auto form = [](DetailTable kind, const QString &rowKind = {}) { return DetailTableFormOf(kind, rowKind); };
    // Investments appears under three command names that differ only in caption, group and menu.
    // The receivables viewer serves three commands with row kinds 8 to 10, and the payables viewer
    // four with 12 to 15. The row kind is what tells these apart, so a wrong one would open the
    // right form on another command's rows.
    commands.add(QList<ui::FormCommand>{
        {u"N296"_s, u"单位担保情况表"_s, form(DetailTable::Guarantees), group, false, state},
        {u"N297"_s, u"单位对外投资情况表"_s, form(DetailTable::Investments), group, false, state},
        {u"N400"_s, u"对外投资管理"_s, form(DetailTable::Investments), group, false, nonOperating},
        // a hidden item of the same menu
        {u"N326"_s, u"对外投资报表管理"_s, form(DetailTable::Investments), QString(), false, u"非转经管理"_s},
        {u"N298"_s, u"单位有价证券清查明细表"_s, form(DetailTable::Securities), group, false, state},
        {u"N301"_s, u"单位暂付款（其他应收款）明细表"_s, form(DetailTable::TemporaryAdvances), group, false, state},
        {u"N302"_s, u"单位暂存款（其他应付款）明细表"_s, form(DetailTable::TemporaryDeposits), group, false, state},
        {u"N304"_s, u"行政单位附属后勤服务单位基本情况表"_s, form(DetailTable::ServiceUnits), group, false,
         administrative},
        {u"N305"_s, u"行政单位未脱钩经济实体基本情况表"_s, form(DetailTable::AttachedEntities), group, false,
         administrative},
        {u"N307"_s, u"事业单位应收账款清查明细表"_s, form(DetailTable::Receivables, u"8"_s), group, false, institution},
        {u"N308"_s, u"事业单位预付账款清查明细表"_s, form(DetailTable::Receivables, u"9"_s), group, false, institution},
        {u"N309"_s, u"事业单位其他应收款清查明细表"_s, form(DetailTable::Receivables, u"10"_s), group, false,
         institution},
        {u"N311"_s, u"事业单位应付账款清查明细表"_s, form(DetailTable::Payables, u"12"_s), group, false, institution},
        {u"N312"_s, u"事业单位预收账款清查明细表"_s, form(DetailTable::Payables, u"13"_s), group, false, institution},
        {u"N313"_s, u"事业单位其他应付账款清查明细表"_s, form(DetailTable::Payables, u"14"_s), group, false,
         institution},
        {u"N314"_s, u"事业单位其他负债清查明细表"_s, form(DetailTable::Payables, u"15"_s), group, false, institution},
        {u"N300"_s, u"已使用未转固定资产房屋及构筑物明细表"_s, form(DetailTable::UnconvertedBuildings), group, false,
         u"资产基础管理 / 在建工程管理"_s, u"进入已使用未转固定资产情况表"_s},
    });
}

}  // namespace quorin::annualreports
