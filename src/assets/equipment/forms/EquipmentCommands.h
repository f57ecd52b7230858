#pragma once
// The main-window commands of the equipment register: "通用及专用设备登记" (TFrm_sbgl),
// "设备附件管理" (TFrm_sbfj), "设备单项查询" (TFrm_sbdxcx) and "设备处置登记" (TFrm_sbbs). The
// register and the disposal work for the default unit, so they need one chosen. The forms run on
// the program's context (ui::formOf).

#include "core/data/DataModule.h"
#include "core/data/Session.h"
#include "core/ui/commands/CommandRegistry.h"

namespace quorin::equipment {

// A command that opens an equipment form made of the program's data module and session (the forms
// that take those two instead of a FormContext).
template <class Form>
ui::FormFactory formOf()
{
    return [](QWidget *parent) -> QDialog * { return new Form(DataM1(), Session::current(), parent); };
}

void registerEquipmentCommands(ui::CommandRegistry &registry);

}  // namespace quorin::equipment
