/*
 * Supplies the shared period report form with the layout of the change table and, for the period
 * it passes to compute(), the run that fills it, with no grouping or other choice of its own.
 */
#include "ledgers/depreciation/forms/Frm_bdb2.h"

#include "ledgers/depreciation/logic/DepreciationTable.h"

namespace quorin::ledgers {

using namespace Qt::StringLiterals;

namespace {

PeriodReportDesign design()
{
    PeriodReportDesign d;
    d.objectName = u"Frm_bdb2"_s;
    d.windowTitle = d.caption = d.printTitle = u"固定资产变动情况表"_s;
    d.periodLabelName = u"Label5"_s;
    d.gridName = u"DBGridEh1"_s;
    d.fields = ChangeTableColumns();
    // Thirteen captions in the order of ChangeTableColumns(); the text before the bar names the
    // group, repeated in full on each column of that group, so keep its spelling identical.
    d.captions = {u"类别"_s,          u"编号"_s,          u"名称"_s,          u"原值|期初余额"_s,     u"原值|借方"_s,
                  u"原值|贷方"_s,     u"原值|期末余额"_s, u"累计折旧|期初余额"_s, u"累计折旧|借方"_s, u"累计折旧|贷方"_s,
                  u"累计折旧|期末余额"_s, u"净值|期初净值"_s, u"净值|期末净值"_s};
    d.exitName = u"BitBtn1"_s;
    d.printedPeriod = u"会计期间:"_s;
    d.landscape = true;
    d.width = 1200;
    return d;
}

}  // namespace

TFrm_bdb2::TFrm_bdb2(const ui::FormContext &context, QWidget *parent) : PeriodReportForm(context, parent, design())
{
    DBGridEh1 = grid;
    BitBtn3 = printButton;
}

ScratchRun TFrm_bdb2::compute(const QString &period, const ScratchRun &replaced)
{
    return ComputeChangeTable(db(), session(), unitScopeOfVisibleUnits(), period, replaced);
}

}  // namespace quorin::ledgers

#include "moc_Frm_bdb2.cpp"
