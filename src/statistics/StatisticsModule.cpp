/*
 * Plugs the statistics area into the program: its result tables go into the schema and its forms
 * into the command registry. The module holds no data; it is one shared object whose methods only
 * pass declarations on. Forms are registered as factories, so a dialog is built when its command
 * is opened and not at registration. The asset class forms are listed directly, while the
 * distribution charts are assembled by a helper that ties each menu item to a chart mode and its
 * texts.
 */
#include "statistics/StatisticsModule.h"

#include "statistics/forms/ChartForms.h"
#include "statistics/forms/DistributionForm.h"
#include "statistics/forms/ElevenClassForms.h"
#include "statistics/forms/ClassTableForms.h"
#include "statistics/forms/Frm_tjt.h"
#include "statistics/forms/Frm_zc16tj.h"
#include "statistics/forms/SituationForms.h"
#include "statistics/logic/ElevenClassTables.h"
#include "statistics/logic/ResultTables.h"
#include "statistics/logic/StatisticsUnits.h"
#include "ui/commands/CommandRegistry.h"

namespace quorin::statistics {

namespace {

// the side-panel group of the class statistics
const QString kGroup = QStringLiteral("资产分类统计");

// Without fields and with const methods only, so the single instance can be shared freely.
class StatisticsModule : public Module {
public:
    QString name() const override { return QStringLiteral("statistics"); }
    void declareSchema(db::SchemaRegistry &schema) const override
    {
        // Three separate declarations: the result tables, the chosen summary units and the
        // eleven-class table of the quick report. A new statistics table needs its declaration
        // reached from here.
        DeclareStatisticsResultTables(schema);
        DeclareChosenSummaryUnits(schema);
        DeclareQuickReportElevenClass(schema);
    }
    // The values of an entry are matched by position. The fourth is the side-panel group and the
    // sixth the group in the rights list: the chart entry leaves the fourth empty and sets the
    // sixth, whereas most others do the reverse. Trailing values left out take their defaults, so
    // a value inserted in the middle would shift the meaning of those after it.
    void registerCommands(ui::CommandRegistry &commands) const override
    {
        // the chart is opened by the statistics forms on their run, with no side-panel item; the
        // rights list names it under the asset class statistics
        commands.add(QList<ui::FormCommand>{
            {TFrm_tjt::commandName(), TFrm_tjt::commandName(), ui::formOf<TFrm_tjt>(), QString(), false, kGroup},
            {TFrm_gztj::commandName(), TFrm_gztj::commandName(), ui::formOf<TFrm_gztj>(), kGroup, false, QString(),
             QStringLiteral("进入十一类统计表")},
            {TFrm_gzjj::commandName(), TFrm_gzjj::commandName(), ui::formOf<TFrm_gzjj>(), kGroup, false, QString(),
             QStringLiteral("进入十一类增减表")},
            {TFrm_zc16tj::commandName(), TFrm_zc16tj::commandName(), ui::formOf<TFrm_zc16tj>(), kGroup},
            {TFrm_gzjj6::commandName(), TFrm_gzjj6::commandName(), ui::formOf<TFrm_gzjj6>(), kGroup, false, QString(),
             QStringLiteral("进入六类增减表")},
            {TFrm_gztj4::commandName(), TFrm_gztj4::commandName(), ui::formOf<TFrm_gztj4>(), kGroup, false, QString(),
             QStringLiteral("进入四类统计表")},
            {TFrm_gzjj4::commandName(), TFrm_gzjj4::commandName(), ui::formOf<TFrm_gzjj4>(), kGroup},
            {TFrm_bmb::commandName(), TFrm_bmb::commandName(), ui::formOf<TFrm_bmb>(), kGroup, false,
             QStringLiteral("固定资产分布情况表"), QStringLiteral("进入资产单位分布情况表")},
            {TFrm_tj::commandName(), TFrm_tj::commandName(), ui::formOf<TFrm_tj>(), kGroup},
            {TFrm_gzbd::commandName(), TFrm_gzbd::commandName(), ui::formOf<TFrm_gzbd>(), kGroup},
        });
        // Added to the same registry as the entries above, so command names must stay distinct
        // across both lists.
        commands.add(distributionChartCommands());
    }

private:
    // The distribution charts of the equipment, furniture and building menus: each opens its
    // chart on a mode, with the caption (and chart title) and option texts of its menu item.
    static QList<ui::FormCommand> distributionChartCommands()
    {
        using ui::FormContext;
        // The inner function copies the asset kind and caption, because it runs long after this
        // helper has returned; capturing by reference would leave it with dead variables.
        // FormContext::program() is called inside it, hence at opening time.
        const auto funding = [](ChartAssets assets, const QString &caption) -> ui::FormFactory {
            return [=](QWidget *parent) -> QDialog * { return new TFrm_jftj(FormContext::program(), parent, assets, caption); };
        };
        // Works like the funding helper, with one more text for the quantity axis, since the unit
        // differs by asset: pieces for equipment and furniture, square metres for buildings and
        // rooms.
        const auto byUnit = [](ChartAssets assets, const QString &caption, const QString &quantity) -> ui::FormFactory {
            return [=](QWidget *parent) -> QDialog * {
                return new TFrm_bmtj(FormContext::program(), parent, assets, caption, quantity);
            };
        };
        // Already a factory and not a maker of factories, as a single menu item uses it. It passes
        // two axis texts, one for the amount and one for the floor area.
        const ui::FormFactory byUse = [](QWidget *parent) -> QDialog * {
            return new TFrm_fxtj(FormContext::program(), parent, QStringLiteral("房屋用途分布图"),
                                 QStringLiteral("x轴--->用途，y轴--->金额(元)"), QStringLiteral("x轴--->用途，y轴--->建筑面积(平方米)"));
        };
        const QString equipment = QStringLiteral("设备管理"), furniture = QStringLiteral("家具管理"),
                      buildings = QStringLiteral("房屋管理");
        // The rights list places these charts one level below their menu, written as a path with "
        // / ". Furniture has no such level, so its entry uses the plain menu name in both places.
        const QString equipmentCharts = QStringLiteral("设备管理 / 图形分析"), buildingCharts = QStringLiteral("房屋管理 / 图形分析");
        // The first text of an entry must be unique, the second need not be: "经费来源分布图" stands for
        // both equipment and buildings. The caption given to each chart repeats the entry's first
        // text, so the two should be changed together.
        return {
            {QStringLiteral("仪器设备经费分布图"), QStringLiteral("经费来源分布图"),
             funding(ChartAssets::Equipment, QStringLiteral("仪器设备经费分布图")), equipment, false, equipmentCharts},
            {QStringLiteral("房屋经费分布图"), QStringLiteral("经费来源分布图"),
             funding(ChartAssets::Buildings, QStringLiteral("房屋经费分布图")), buildings, false, buildingCharts},
            {QStringLiteral("仪器设备部门分布图"), QStringLiteral("按部门分布图"),
             byUnit(ChartAssets::Equipment, QStringLiteral("仪器设备部门分布图"), QStringLiteral("x轴--->部门，y轴--->数量(台/件)")),
             equipment, false, equipmentCharts},
            {QStringLiteral("家具设备部门分布图"), QStringLiteral("按部门分布图"),
             byUnit(ChartAssets::Furniture, QStringLiteral("家具设备部门分布图"), QStringLiteral("x轴--->部门,y轴--->数量(台/件)")),
             furniture, false, furniture},
            {QStringLiteral("房屋部门分布图"), QStringLiteral("房屋部门分布图"),
             byUnit(ChartAssets::Buildings, QStringLiteral("房屋部门分布图"), QStringLiteral("x轴--->部门,y轴--->建筑面积(平方米)")),
             buildings, false, buildingCharts},
            {QStringLiteral("房间部门分布图"), QStringLiteral("房间部门分布图"),
             byUnit(ChartAssets::Rooms, QStringLiteral("房间部门分布图"), QStringLiteral("x轴--->部门,y轴--->使用面积(平方米)")),
             buildings, false, buildingCharts},
            {QStringLiteral("房屋用途分布图"), QStringLiteral("房屋用途分布图"), byUse, buildings, false, buildingCharts},
        };
    }
};

}  // namespace

const Module &statisticsModule()
{
    // A local static is built once, on the first call, even if threads race for it, and lives
    // until the program ends, so callers may keep the reference.
    static const StatisticsModule module;
    return module;
}

}  // namespace quorin::statistics
