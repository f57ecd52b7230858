#pragma once
// The fixture of the inventory check's form tests: the transfer tests' database with the unit
// library (U1 with U2 below it), the data module, an operator who answers and keeps what it was
// told, the documents previewed, and the check that the main window's command opens a form.

#include <gtest/gtest.h>

#include <memory>

#include "FormTestContext.h"
#include "TransferDb.h"
#include "core/data/DataModule.h"
#include "inventory/InventoryModule.h"
#include "ui/commands/CommandRegistry.h"

namespace quorin::inventory::test {

class InventoryFormTest : public transfer::test::TransferDb {
protected:
    void SetUp() override
    {
        TransferDb::SetUp();
        seedUnitLibrary();
        data = std::make_unique<TDataM1>(db());
    }
    ui::FormContext context() { return quorin::test::FormContextOf(*data, session, prompts, &documents); }
    // The command of the inventory module; null when it is not registered.
    static const ui::Command *command(const QString &name)
    {
        static ui::CommandRegistry registry;
        if (!registry.find(name))
            inventoryModule().registerCommands(registry);
        return registry.find(name);
    }

    std::unique_ptr<TDataM1> data;
    quorin::test::PromptRecorder prompts;
    quorin::test::DocumentRecorder documents;
};

}  // namespace quorin::inventory::test
