#pragma once
// The database of the summary analyses' tests: the transfer tests' database (every register's
// tables and the class statistics) with the analyses' own tables.

#include "TransferDb.h"
#include "analyses/AnalysesModule.h"

namespace quorin::analyses::test {

class AnalysesDb : public transfer::test::TransferDb {
public:
    // Adds the analyses module after the transfer tests' modules (every fixture of the program
    // calls it before its database is made).
    static void addAnalysesModules()
    {
        addTransferModules();
        ModuleList &modules = assets::test::ProgramModules();
        if (!modules.modules().contains(&analysesModule()))
            modules.add(analysesModule());
    }

protected:
    void SetUp() override
    {
        addAnalysesModules();
        TransferDb::SetUp();
    }
};

}  // namespace quorin::analyses::test
