/*
 * Makes the shared workbench window into the operating-asset one by configuration alone: a filled
 * WorkbenchKind goes to Tfrm_cqnb's protected constructor, and nothing is overridden here.
 */
#include "annualworkbench/forms/Tfrm_jyxbbhz.h"

namespace quorin::annualworkbench {

using namespace Qt::StringLiterals;

WorkbenchKind Tfrm_jyxbbhz::operatingAssetKind()
{
    WorkbenchKind kind;
    kind.objectName = u"frm_jyxbbhz"_s;
    kind.title = u"岭东省直行政机关单位经营性资产清查统计表"_s;
    kind.pages = MakeOperatingAssetPages;
    kind.actions = [] {
        // of the validation and repair commands the window has 数据验证, 自动修复, 代码整理 and 修改层次码
        static const QStringList kept{u"N1"_s, u"N15"_s, u"N9"_s, u"N17"_s};
        QList<WorkbenchAction> actions = SummaryActions(true);
        // The kept commands come in the order RepairActions lists them, not that of `kept`; a name
        // it does not list adds nothing.
        for (const WorkbenchAction &action : RepairActions())
            if (kept.contains(action.objectName))
                actions << action;
        // 查询分析, 收益导出 and 修改单位名称 carry no command here
        const QList<WorkbenchAction> idle{{u"N7"_s, u"查询分析"_s, u"工具"_s, {}, {}},
                                          {u"N_syexport"_s, u"收益导出"_s, u"工具"_s, {}, {}},
                                          {u"N_xgdwmc"_s, u"修改单位名称"_s, u"单位列表"_s, {}, {}}};
        // The idle items go last, after the summary, repair and finance-format commands.
        return actions + FinanceFormatActions() + idle;
    };
    kind.annualReport = false;
    kind.treeByFinanceCode = true;
    kind.operatingAssetSummary = true;
    kind.reportSet = {OperatingAssetPrintLines(), OperatingAssetExportLines()};
    return kind;
}

// The kind is built before the base window exists, which works because operatingAssetKind is
// static and touches no member.
Tfrm_jyxbbhz::Tfrm_jyxbbhz(const ui::FormContext &context, QWidget *parent)
    : Tfrm_cqnb(context, operatingAssetKind(), parent)
{
}

}  // namespace quorin::annualworkbench

#include "moc_Tfrm_jyxbbhz.cpp"
