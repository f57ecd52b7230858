/*
 * Sets up the shared period report form as one of two depreciation reports, the table or the
 * summary, chosen once at construction. The choice goes two ways: designOf() turns it into the
 * names, titles and columns the base class is built with, and m_report keeps it so that compute()
 * asks for the same report. The grouping buttons are added to the base form's choice row and read
 * when compute() runs.
 */
#include "ledgers/depreciation/forms/DepreciationReportForm.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

namespace quorin::ledgers {

using namespace Qt::StringLiterals;

namespace {

PeriodReportDesign designOf(DepreciationReport report)
{
    const bool table = report == DepreciationReport::Table;
    PeriodReportDesign d;
    d.objectName = table ? u"Frm_zczjb"_s : u"Frm_zjfz"_s;
    d.windowTitle = table ? u"固定资产折旧表"_s : u"固定资产折旧汇总表"_s;
    d.caption = table ? u"资产折旧表"_s : u"资产折旧汇总表"_s;
    d.periodLabelName = u"Label1"_s;
    d.unitLabelName = u"Label2"_s;
    d.fields = DepreciationReportColumns(report);
    // Captions follow the order of d.fields, nine for the table and five for the summary, so a
    // change to DepreciationReportColumns needs the matching change here.
    d.captions = table ? QStringList{u"类别/部门"_s, u"编号"_s, u"名称"_s, u"原值"_s, u"预计使用年限"_s, u"年折旧率%"_s,
                                     u"本期折旧"_s, u"累计折旧"_s, u"期末净值"_s}
                       : QStringList{u"类别/部门"_s, u"资产原值"_s, u"本期折旧额"_s, u"累计折旧额"_s, u"期末净值"_s};
    d.printName = table ? u"BitBtn3"_s : u"BitBtn1"_s;
    d.printTitle = d.windowTitle;
    return d;
}

}  // namespace

DepreciationReportForm::DepreciationReportForm(const ui::FormContext &context, QWidget *parent, DepreciationReport report)
    : PeriodReportForm(context, parent, designOf(report)), m_report(report)
{
    DBGrid1 = grid;
    auto *grouping = new QGroupBox(u"统计方式："_s, this);
    grouping->setObjectName(u"GroupBox1"_s);
    auto *groupingLayout = new QHBoxLayout(grouping);
    rb_lb = new QRadioButton(u"资产类别"_s, grouping);
    rb_lb->setObjectName(u"rb_lb"_s);
    // One button starts checked, and buttons under one parent exclude each other, so a grouping is
    // chosen at any time.
    rb_lb->setChecked(true);
    rb_bm = new QRadioButton(u"部门"_s, grouping);
    rb_bm->setObjectName(u"rb_bm"_s);
    groupingLayout->addWidget(rb_lb);
    groupingLayout->addWidget(rb_bm);
    choiceRow()->addWidget(grouping);
}

ScratchRun DepreciationReportForm::compute(const QString &period, const ScratchRun &replaced)
{
    const DepreciationGrouping grouping = rb_bm->isChecked() ? DepreciationGrouping::Department : DepreciationGrouping::Class;
    return ComputeDepreciationReport(db(), session(), unitScopeOfVisibleUnits(), m_report, period, grouping, replaced);
}

}  // namespace quorin::ledgers

#include "moc_DepreciationReportForm.cpp"
