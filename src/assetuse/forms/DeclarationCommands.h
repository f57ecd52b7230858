#pragma once

namespace quorin::ui {
class CommandRegistry;
}

namespace quorin::assetuse {

// "事业核实查询分析" and "行政核实查询分析": the verification declarations of the two report types.
void RegisterDeclarationCommands(ui::CommandRegistry &commands);

}  // namespace quorin::assetuse
