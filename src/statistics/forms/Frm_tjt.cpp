#include "statistics/forms/Frm_tjt.h"

#include <QHBoxLayout>
#include <QRadioButton>

#include "statistics/logic/ResultTables.h"
#include "statistics/logic/UnitDistribution.h"
#include "ui/forms/Widgets.h"

namespace quorin::statistics {

TFrm_tjt::TFrm_tjt(const ui::FormContext &context, QWidget *parent)
    : ChartWindow(context, parent,
                  {QStringLiteral("Frm_tjt"), QStringLiteral("资产按部门分部图"), QStringLiteral("资产按部门分布图"), 6,
                   QStringLiteral("tjt.BMP")})
{
    // the one axis there is: units along, values up
    auto *axis = new QRadioButton(QStringLiteral("x轴--->部门，y轴--->金额(元)"), this);
    axis->setObjectName(QStringLiteral("RadioButton1"));
    axis->setChecked(true);
    controls()->insertWidget(ownPlace(), axis);
    ui::RefreshWhenShownOrActivated(this, [this] { refresh(); });
    refresh();
}

bool TFrm_tjt::refresh()
{
    QList<DistributionBar> bars;
    const QString runId = args().value(runArgument()).toString();
    if (!run([&] { bars = DistributionBars(db(), session(), runId); }))
        return false;
    QList<ChartBar> drawn;
    for (const DistributionBar &bar : bars)
        drawn.append({bar.name, bar.total, bar.name == DistributionTotalName()});
    DBChart1->setBars(drawn);
    return true;
}

}  // namespace quorin::statistics

#include "moc_Frm_tjt.cpp"
