#include "statistics/forms/Frm_zc16tj.h"

#include "statistics/logic/ElevenClassTables.h"
#include "ui/forms/Widgets.h"

namespace quorin::statistics {

TFrm_zc16tj::TFrm_zc16tj(const ui::FormContext &context, QWidget *parent)
    : ChartWindow(context, parent,
                  {QStringLiteral("Frm_zc16tj"), QStringLiteral("十一类资产比较图"), QStringLiteral("十一类资产比较图"), 3,
                   QStringLiteral("zc16tj.BMP")})
{
    ui::RefreshWhenShownOrActivated(this, [this] { refresh(); });
    refresh();
}

bool TFrm_zc16tj::refresh()
{
    QList<HoldingsBar> rows;
    const QString runId = args().value(runArgument()).toString();
    if (!run([&] { rows = HoldingsBars(db(), session(), runId); }))
        return false;
    QList<ChartBar> bars;
    for (const HoldingsBar &row : rows)
        bars.append({row.name, row.total, row.isTotal});
    DBChart1->setBars(bars);
    return true;
}

}  // namespace quorin::statistics

#include "moc_Frm_zc16tj.cpp"
