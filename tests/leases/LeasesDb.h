#pragma once
// The database of the lease tests: every register's cards (the transfer tests' database) with the
// lease tables, emptied before each test.

#include "TransferDb.h"
#include "leases/LeasesModule.h"

namespace quorin::leases::test {

class LeasesDb : public transfer::test::TransferDb {
public:
    // Before the program's shared database is made by whichever test comes first.
    static void addLeasesModules()
    {
        TransferDb::addTransferModules();
        ModuleList &modules = assets::test::ProgramModules();
        if (!modules.modules().contains(&leasesModule()))
            modules.add(leasesModule());
        QStringList &tables = assets::test::ProgramTables();
        for (const char *table : {"ry_zdd", "zd_xmmx", "zdzjmx", "zdqtbzmx", "zdtsbz", "zjskmx", "fzjhzb", "zlk"})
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
