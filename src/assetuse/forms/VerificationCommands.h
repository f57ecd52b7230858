#pragma once
// The commands of the verification system views.

namespace quorin::ui {
class CommandRegistry;
}

namespace quorin::assetuse {

void RegisterVerificationCommands(ui::CommandRegistry &commands);

}  // namespace quorin::assetuse
