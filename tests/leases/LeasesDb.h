#pragma once
// The database of the lease tests: every register's cards (the transfer tests' database) with the
// lease tables, emptied before each test.

#include "TransferDb.h"
#include "annualreports/AnnualReportsModule.h"
#include "leases/LeasesModule.h"
#include "rights/RightsModule.h"

namespace quorin::leases::test {

class LeasesDb : public transfer::test::TransferDb {
public:
    // Before the program's shared database is made by whichever test comes first.
    static void addLeasesModules()
    {
        TransferDb::addTransferModules();
        ModuleList &modules = assets::test::ProgramModules();
        // before the leases, as in the program: the tables the operating-use contracts and the
        // outside investments share with the rights registration and the annual reports
        for (const Module *module : {&annualreports::annualreportsModule(), &rights::rightsModule(), &leasesModule()})
            if (!modules.modules().contains(module))
                modules.add(*module);
        QStringList &tables = assets::test::ProgramTables();
        for (const char *table : {"ry_zdd", "zd_xmmx", "zdzjmx", "zdqtbzmx", "zdtsbz", "zjskmx", "fzjhzb", "zlk", "fzj", "dwtzqk6", "tempzdd"})
            if (!tables.contains(QString::fromLatin1(table)))
                tables << QString::fromLatin1(table);
    }

protected:
    void SetUp() override
    {
        addLeasesModules();
        TransferDb::SetUp();
    }
};

}  // namespace quorin::leases::test
