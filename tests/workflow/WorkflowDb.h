#pragma once
// The database of the approval workflows' tests: every register's cards (the transfer tests'
// database) with the annual-report workbench's tables and the workflows' own, emptied before each
// test.

#include "TransferDb.h"
#include "annualworkbench/AnnualWorkbenchModule.h"
#include "workflow/WorkflowModule.h"

namespace quorin::workflow::test {

class WorkflowDb : public transfer::test::TransferDb {
public:
    // Before the program's shared database is made by whichever test comes first. A test file that
    // needs more of its tables emptied adds them to ProgramTables before its first test.
    static void addWorkflowModules()
    {
        TransferDb::addTransferModules();
        ModuleList &modules = assets::test::ProgramModules();
        for (const Module *module : {&annualworkbench::annualworkbenchModule(), &workflowModule()})
            if (!modules.modules().contains(module))
                modules.add(*module);
        QStringList &tables = assets::test::ProgramTables();
        for (const char *table : {"dfixlose", "hzfmb", "hzfmb_nb", "lsh", "pzlcspjs"})
            if (!tables.contains(QString::fromLatin1(table)))
                tables << QString::fromLatin1(table);
    }

protected:
    void SetUp() override
    {
        addWorkflowModules();
        TransferDb::SetUp();
    }
};

}  // namespace quorin::workflow::test
