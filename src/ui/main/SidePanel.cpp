/*
 * Supplies the fixed groups and items of the side panel as plain data, in the order they are
 * shown. The window's buildSidePanel copies them into its tree before adding commands of its own
 * from the registry.
 */
#include "ui/main/SidePanel.h"

namespace quorin::ui {

namespace {
// Without a second argument the caption is also the command name: item(u"担保查询") runs "担保查询", while
// item(u"无形资产", u"无形资产数据查询统计") shows the first text and runs the second.
SidePanelItem item(const char16_t *caption, const char16_t *command = nullptr)
{
    const QString c = QString::fromUtf16(caption);
    return {c, command ? QString::fromUtf16(command) : c};
}
}  // namespace

// Builds a new list on each call. A group title is also a key: a registered command whose group
// has exactly the same title is added to that group, so changing a title here would split the two.
// Captions may be changed freely only where a separate command name is given.
QList<SidePanelGroup> standardSidePanel()
{
    // The groups 资产评估, 质监专用报表 and 地勘专用报表 are never shown; their commands are
    // reached by name only.
    return {
        {QStringLiteral("固定资产管理"),
         {item(u"设备综合管理"), item(u"交通综合管理"), item(u"设备单位分布图"), item(u"交通单位分布图"),
          item(u"家具综合管理"), item(u"家具单位分布图", u"家具图形分析"), item(u"家具处置查询", u"N50"),
          item(u"图书处置查询", u"N114"), item(u"图书综合管理", u"N111"), item(u"其他资产管理", u"N49"),
          item(u"土地综合管理", u"N531"), item(u"土地查询", u"N531"), item(u"无形资产", u"无形资产数据查询统计"),
          item(u"在建工程分布表", u"在建工程数据查询统计"), item(u"在建工程分布图", u"在建工程建设情况表")}},
        {QStringLiteral("资产汇总分析"),
         {item(u"十一类统计表"), item(u"十一类增减表"), item(u"六类增减表"), item(u"新国标六类增减表"),
          item(u"四类统计表", u"预算单位四类统计表"), item(u"资产调整汇总", u"资产调整变更明细表"),
          item(u"十一类统计环比表", u"十一类环比统计表")}},
        {QStringLiteral("年报管理"),
         {item(u"快报管理", u"N426"), item(u"年报管理", u"N20081"), item(u"年报汇总", u"N20081"),
          item(u"财政年报", u"N20091")}},
        {QStringLiteral("产权管理"),
         {item(u"产权登记年检表", u"N447"), item(u"产权明细数据", u"N448"), item(u"产权证影像文档", u"N449")}},
        {QStringLiteral("相关报表"), {item(u"公车清查表", u"RzGroup1Items22")}},
        {QStringLiteral("核实管理"),
         {item(u"事业核实汇总分析", u"事业核实查询分析"), item(u"行政核实汇总分析", u"行政核实查询分析")}},
        {QStringLiteral("经营管理"),
         {item(u"资产有偿使用业务查询", u"有偿使用业务情况"), item(u"出租出借查询"), item(u"对外投资查询"),
          item(u"担保查询"), item(u"有偿使用资产情况", u"有偿使用资产查询"),
          item(u"资产有偿使用审批查询", u"有偿使用审批查询"), item(u"资产有偿使用审批备案", u"有偿使用审批查询")}},
        {QStringLiteral("收益管理"),
         {item(u"使用收益上缴查询", u"使用收益上缴情况"), item(u"处置收益上缴查询", u"处置收益上缴情况"),
          item(u"资产收益情况查询", u"资产收益情况表")}},
        {QStringLiteral("资产报告"), {item(u"资产报告管理", u"资产报告文件管理")}},
        {QStringLiteral("教育专用报表"),
         {item(u"十六类统计表"), item(u"十六类增减表"), item(u"十六类增减环比表")}},
    };
}

}  // namespace quorin::ui
