#pragma once
// The database of the annual report tables' tests: the asset tests' database (the core's tables)
// with the annual report tables.

#include "AssetsDb.h"
#include "annualreports/AnnualReportsModule.h"
#include "ui/CoreModule.h"

namespace quorin::annualreports::test {

class AnnualReportsDb : public assets::test::AssetsDb {
public:
    static void addAnnualReportsModules()
    {
        ModuleList &modules = assets::test::ProgramModules();
        if (!modules.modules().contains(&ui::coreModule()))
            modules.add(ui::coreModule());
        if (!modules.modules().contains(&annualreportsModule()))
            modules.add(annualreportsModule());
    }

protected:
    void SetUp() override
    {
        addAnnualReportsModules();
        AssetsDb::SetUp();
    }
};

}  // namespace quorin::annualreports::test
