#pragma once
// The database of the report tests: the transfer tests' database (every register and the class
// statistics) with the ledgers, the summary analyses and the quick reports, whose runs the reports
// write. Every fixture of the program adds the modules before its first database is made.

#include "TransferDb.h"
#include "analyses/AnalysesModule.h"
#include "ledgers/LedgersModule.h"
#include "quickreports/QuickReportsModule.h"

namespace quorin::reports::test {

class ReportsDb : public transfer::test::TransferDb {
public:
    static void addReportModules()
    {
        addTransferModules();
        ModuleList &modules = assets::test::ProgramModules();
        for (const Module *module : {&ledgers::ledgersModule(), &analyses::analysesModule(), &quickreports::quickreportsModule()})
            if (!modules.modules().contains(module))
                modules.add(*module);
    }

protected:
    void SetUp() override
    {
        addReportModules();
        TransferDb::SetUp();
    }
};

}  // namespace quorin::reports::test
