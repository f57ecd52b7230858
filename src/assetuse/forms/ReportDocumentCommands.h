#pragma once
// The commands of the report document store.

namespace quorin::ui {
class CommandRegistry;
}

namespace quorin::assetuse {

void RegisterReportDocumentCommands(ui::CommandRegistry &commands);

}  // namespace quorin::assetuse
