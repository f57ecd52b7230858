#pragma once
// The database of the annual-report workbench's tests: the asset tests' database (the core's
// tables) with the annual report tables.

#include "AssetsDb.h"
#include "annualworkbench/AnnualWorkbenchModule.h"
#include "ui/CoreModule.h"

namespace quorin::annualworkbench::test {

class AnnualWorkbenchDb : public assets::test::AssetsDb {
public:
    static void addAnnualWorkbenchModules()
    {
        ModuleList &modules = assets::test::ProgramModules();
        if (!modules.modules().contains(&ui::coreModule()))
            modules.add(ui::coreModule());
        if (!modules.modules().contains(&annualworkbenchModule()))
            modules.add(annualworkbenchModule());
    }

protected:
    void SetUp() override
    {
        addAnnualWorkbenchModules();
        AssetsDb::SetUp();
    }
};

}  // namespace quorin::annualworkbench::test
