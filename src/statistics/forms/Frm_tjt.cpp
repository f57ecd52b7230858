/*
 * Draws the rows of one stored distribution run as a bar chart. The run's id comes from the
 * window's arguments, and refresh() reads the rows and replaces the chart's data as a whole, so
 * nothing is kept between two readings.
 */
#include "statistics/forms/Frm_tjt.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "statistics/logic/ResultTables.h"
#include "ui/common/ChartView.h"
#include "ui/forms/Widgets.h"

namespace quorin::statistics {

TFrm_tjt::TFrm_tjt(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(QStringLiteral("Frm_tjt"));
    setWindowTitle(QStringLiteral("资产按部门分部图"));
    build();
}

void TFrm_tjt::build()
{
    auto *layout = new QVBoxLayout(this);
    DBChart1 = new ui::ChartView(this);
    DBChart1->setObjectName(QStringLiteral("DBChart1"));
    DBChart1->setMinimumSize(640, 400);
    layout->addWidget(DBChart1, 1);
    auto *bar = new QHBoxLayout;
    bar->addStretch(1);
    QPushButton *exit = ui::CommandButton(QStringLiteral("BitBtn1"), QStringLiteral("退出(&X)"), this);
    bar->addWidget(exit);
    layout->addLayout(bar);
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
    ui::RefreshWhenShownOrActivated(this, [this] { refresh(); });
    // The first drawing does not wait for the window to be shown. It needs DBChart1, so it comes
    // after the widgets are made.
    refresh();
}

bool TFrm_tjt::refresh()
{
    QList<DistributionBar> bars;
    const QString runId = args().value(runArgument()).toString();
    // A failed read returns before setData(), which leaves the previous bars on screen.
    if (!run([&] { bars = DistributionBars(db(), session(), runId); }))
        return false;
    ui::ChartData chart;
    chart.kind = ui::ChartData::Kind::Bar;
    chart.title = QStringLiteral("资产按部门分部图");
    chart.legend = false;
    ui::ChartSeries totals{QStringLiteral("合计金额"), {}};
    for (const DistributionBar &bar : bars) {
        // Name and value are appended together, so both lists stay equally long and match by
        // position.
        chart.categories << bar.name;
        totals.values << bar.total;
    }
    chart.series << totals;
    DBChart1->setData(chart);
    return true;
}

}  // namespace quorin::statistics

#include "moc_Frm_tjt.cpp"
