/*
 * Gives each period analysis its window layout and its calculation, while the base form handles
 * the period picker, the grid, printing and the scratch run. The analysis value goes two ways:
 * designOf turns it into names, titles and headings before the base constructor builds the
 * widgets, and m_analysis keeps it for compute, which runs when the lines are built.
 */
#include "ledgers/depreciation/forms/PeriodAnalysisForm.h"

namespace quorin::ledgers {

using namespace Qt::StringLiterals;

namespace {

PeriodReportDesign designOf(PeriodAnalysis analysis)
{
    PeriodReportDesign d;
    // The headings set in the cases below are paired with these fields by position, so a column
    // added to or moved in PeriodAnalysisColumns needs the same change in the captions here.
    d.fields = PeriodAnalysisColumns(analysis);
    switch (analysis) {
    case PeriodAnalysis::ValueStructure:
    case PeriodAnalysis::Composition: {
        const bool structure = analysis == PeriodAnalysis::ValueStructure;
        d.objectName = structure ? u"Frm_jzjg"_s : u"Frm_gcfx"_s;
        d.windowTitle = d.caption = d.printTitle = structure ? u"固定资产价值结构分析表"_s : u"固定资产构成分析表"_s;
        d.periodLabelName = u"Label5"_s;
        d.unitLabelName = u"Label1"_s;
        d.captions = structure ? QStringList{u"类别"_s, u"编号"_s, u"名称"_s, u"期末原值"_s, u"期末累计折旧"_s, u"期末净值"_s,
                                             u"折旧占原值%"_s, u"净值率%"_s}
                               : QStringList{u"类别"_s, u"编号"_s, u"名称"_s, u"期末原值"_s, u"占该类别%"_s, u"占总资产%"_s};
        d.exitName = u"BitBtn1"_s;
        // Returning here keeps the design's default period label, unit text, grid name and printed
        // period; the over-age cases break instead and have those replaced after the switch.
        return d;
    }
    case PeriodAnalysis::OverAgeByClass:
        d.objectName = u"frm_ylzy"_s;
        d.windowTitle = d.caption = u"逾龄在用财产统计表"_s;
        d.printTitle = u"逾龄在用财产统计表"_s;
        d.captions = {u"资产类别"_s, u"数量"_s, u"原值"_s, u"其中:逾龄资产(原值)|1年(含)以内"_s,
                      u"其中:逾龄资产(原值)|2年(含)以内"_s, u"其中:逾龄资产(原值)|3年(含)以内"_s,
                      u"其中:逾龄资产(原值)|3-5年(含)以内"_s, u"其中:逾龄资产(原值)|5年以上"_s};
        break;
    case PeriodAnalysis::OverAgeAndIdle:
        d.objectName = u"Frm_zyxz"_s;
        d.windowTitle = d.caption = u"逾龄在用和闲置财产分析表"_s;
        d.printTitle = u"逾龄在用和闲置财产分析表"_s;
        d.captions = {u"部门"_s, u"财产总值"_s, u"逾龄在用资产|原值"_s, u"逾龄在用资产|占百份比%"_s, u"闲置资产|原值"_s,
                      u"闲置资产|占百份比%"_s};
        break;
    case PeriodAnalysis::OverAgeByDepartment:
        d.objectName = u"frm_ylbm1"_s;
        d.windowTitle = d.caption = u"逾龄在用财产分类统计表"_s;
        d.printTitle = u"逾龄在用财产分类统计表"_s;
        d.captions = {u"部门"_s, u"房屋及构筑物|数量"_s, u"房屋及构筑物|原值"_s, u"设备类|数量"_s, u"设备类|原值"_s,
                      u"家具类|数量"_s, u"家具类|原值"_s};
        break;
    }
    // the over-age statistics: the period is the date of the statistic
    d.periodLabelName = u"Label1"_s;
    d.periodLabelText = u"统计日期："_s;
    d.unitLabelName = u"Label2"_s;
    d.unitLabelText = u"单位：(元)"_s;
    d.gridName = u"DBGridEh1"_s;
    d.printedPeriod = u"统计日期："_s;
    return d;
}

}  // namespace

PeriodAnalysisForm::PeriodAnalysisForm(const ui::FormContext &context, QWidget *parent, PeriodAnalysis analysis)
    : PeriodReportForm(context, parent, designOf(analysis)), m_analysis(analysis)
{
}

// Called from buildLines, not from the base constructor, so m_analysis is already set when it is
// read here.
ScratchRun PeriodAnalysisForm::compute(const QString &period, const ScratchRun &replaced)
{
    return ComputePeriodAnalysis(db(), session(), unitScopeOfVisibleUnits(), m_analysis, period, replaced);
}

}  // namespace quorin::ledgers

#include "moc_PeriodAnalysisForm.cpp"
