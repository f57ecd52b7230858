/*
 * Connects pages and commands to the workbench window from outside its class. PlugTrackingSheets
 * creates three pages, registers each under its sheet number and ties them to the statistics step,
 * two tool buttons and the window's signals. PlugReceivingCommands gives two more buttons their
 * work: receiving reports and opening the summary window.
 */
#include "workbench/forms/QuickReportWindowCommands.h"

#include <QTabBar>

#include "workbench/forms/DepartmentStatusPages.h"
#include "workbench/forms/InventoryUnitsPage.h"
#include "workbench/forms/QuickReportSummaryWindow.h"
#include "workbench/forms/Tfrm_gzkb.h"

namespace quorin::workbench {

using namespace Qt::StringLiterals;

void PlugTrackingSheets(Tfrm_gzkb &window, WorkbenchState &state, const QString &ownCode, const QString &ownName)
{
    // The commands and the statistics step below capture these raw pointers, so the pages must
    // live as long as the window can call them.
    auto *unreported = new InventoryUnitsPage(window.context(), state, &window);
    auto *status = new ReportingStatusPage(window.context(), state, &window);
    auto *departments = new DepartmentStatusPage(window.context(), state, &window);
    window.addTrackingPage(QString::number(SheetUnreportedUnits), unreported);
    window.addTrackingPage(QString::number(SheetUnreportedUnits + 1), status);
    window.addTrackingPage(QString::number(SheetDepartments), departments);
    status->setOwnUnit(ownCode, ownName);
    // the statistics count the departments and list the units not reported of the period
    window.addStatisticsStep([departments, unreported] {
        departments->reload();
        unreported->reload();
    });
    window.setToolCommand(u"Button8"_s, [unreported] { unreported->showUnitEditor(); });
    window.setToolCommand(u"ToolButton11"_s, [unreported] { unreported->tidy(); });
    QObject::connect(unreported, &InventoryUnitsPage::departmentCountsChanged, departments, &DepartmentStatusPage::reload);
    QObject::connect(unreported, &InventoryUnitsPage::unitListToOwnRowRequested, &window,
                     [&window] { window.showOwnUnits(); });
    // Activating the window and confirming a period go through reloadTable, whereas the statistics
    // step and departmentCountsChanged use reload.
    QObject::connect(&window, &Tfrm_gzkb::windowActivated, departments, &DepartmentStatusPage::reloadTable);
    QObject::connect(&window, &Tfrm_gzkb::periodConfirmed, departments, &DepartmentStatusPage::reloadTable);
    QObject::connect(window.TabControl1, &QTabBar::currentChanged, unreported, &InventoryUnitsPage::hideNoteEditor);
}

void PlugReceivingCommands(Tfrm_gzkb &window)
{
    window.setToolCommand(u"ToolButton2"_s, [&window] { ReceiveQuickReports(window); });
    window.setToolCommand(u"ToolButton14"_s, [&window] {
        // The summary window is a child of the workbench and its exit button only hides it, so
        // later clicks find the same window with its texts kept.
        auto *summary = window.findChild<QuickReportSummaryWindow *>();
        if (!summary)
            summary = new QuickReportSummaryWindow(window.context(), &window);
        // The current unit is offered at each click, but followUnit ignores it once the operator
        // has typed in the unit box.
        summary->followUnit(window.state().currentUnit, window.state().currentUnitName);
        summary->show();
        summary->raise();
    });
}

}  // namespace quorin::workbench
