/*
 * Adds a tab holding a unit list to a form and opens it on the session's current unit.
 */
#include "inventory/forms/UnitPage.h"

#include <QPushButton>
#include <QTabWidget>

#include "core/data/Session.h"
#include "ui/forms/Form.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::inventory {

ui::UnitListPanel *AddUnitPage(ui::Form &form, QTabWidget *pages, const UnitPageNames &names)
{
    auto *units = new ui::UnitListPanel(form.db(), form.session(), pages);
    units->setObjectName(QStringLiteral("TabSheet1"));
    units->setSerialField(names.serialField);
    units->grid()->setObjectName(names.grid);
    // An empty name leaves the panel's own object name in place, as for a form that names neither
    // button.
    if (!names.up.isEmpty())
        units->upButton()->setObjectName(names.up);
    if (!names.down.isEmpty())
        units->downButton()->setObjectName(names.down);
    pages->addTab(units, names.caption);
    // Opening goes through the form's run, and the panel is returned whether or not it succeeds.
    form.run([&] { units->openUnit(form.session().CurUnitCode); });
    return units;
}

}  // namespace quorin::inventory
