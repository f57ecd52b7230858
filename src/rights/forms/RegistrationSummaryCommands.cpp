#include "rights/forms/RegistrationSummaryCommands.h"

#include <QToolButton>

#include "rights/forms/Tfrm_cqdj.h"
#include "rights/logic/RegistrationSummary.h"

namespace quorin::rights {

namespace {

void SumSelectedSummaryUnit(Tfrm_cqdj &form)
{
    const QVariantMap unit = form.selectedUnit();
    const QString year = form.year().trimmed();
    QString done;
    if (!form.run([&] { done = SumRegistrationOfChildren(form.db(), form.session(), unit, year); }))
        return;
    // the summed row on the sheet, and the sheet's next save against it rather than the old row
    form.reloadSheet();
    form.showCounts();
    form.inform(done);
}

// The sheet is not loaded again: the operator reloads it by choosing the unit.
void RepairDeclaredTotals(Tfrm_cqdj &form)
{
    if (!form.confirm(ui::Question::Change, registrationsummary::repairQuestion()))
        return;
    const QString year = form.year().trimmed();
    QString done;
    if (form.run([&] { done = RepairRegistrationTotals(form.db(), form.session(), year); }))
        form.inform(done);
}

}  // namespace

void ConnectSummaryCommands(Tfrm_cqdj &form)
{
    QObject::connect(form.ToolButton4, &QToolButton::clicked, &form, [&form] { SumSelectedSummaryUnit(form); });
    QObject::connect(form.ToolButton2, &QToolButton::clicked, &form, [&form] { RepairDeclaredTotals(form); });
}

}  // namespace quorin::rights
