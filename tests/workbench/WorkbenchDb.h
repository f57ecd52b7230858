#pragma once
// The database of the workbench's tests: the quick reports' tests' database (every register's
// tables, the transfer's received tables and the quick reports' own) with the workbench's tables.

#include "QuickReportsDb.h"
#include "workbench/WorkbenchModule.h"

namespace quorin::workbench::test {

class WorkbenchDb : public quickreports::test::QuickReportsDb {
public:
    static void addWorkbenchModules()
    {
        addQuickReportsModules();
        if (!assets::test::ProgramModules().modules().contains(&workbenchModule()))
            assets::test::ProgramModules().add(workbenchModule());
    }

protected:
    void SetUp() override
    {
        addWorkbenchModules();
        QuickReportsDb::SetUp();
    }
};

}  // namespace quorin::workbench::test
