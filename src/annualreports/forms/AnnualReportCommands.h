#pragma once
// The main-window commands of the annual report tables, one function per group of forms.

namespace quorin::ui {
class CommandRegistry;
}

namespace quorin::annualreports {

// The ten viewers of the 2007 annual detail tables.
void RegisterDetailTableCommands(ui::CommandRegistry &commands);
// The university-run industry report.
void RegisterIndustryReportCommands(ui::CommandRegistry &commands);
// The bureau annual report and its property-rights registration report.
void RegisterBureauReportCommands(ui::CommandRegistry &commands);
// The bureau annual report's audit window.
void RegisterBureauAuditCommands(ui::CommandRegistry &commands);
// The inventory balance-sheet summary and the enterprise balance-sheet form.
void RegisterBalanceSheetCommands(ui::CommandRegistry &commands);

}  // namespace quorin::annualreports
