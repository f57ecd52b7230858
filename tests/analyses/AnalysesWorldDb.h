#pragma once
// The database of the analyses tests: the transfer tests' database (every register's tables, the
// class statistics' result tables) with the analyses' own tables, which are emptied before each test.

#include "TransferDb.h"
#include "analyses/AnalysesModule.h"

namespace quorin::analyses::test {

class AnalysesWorldDb : public transfer::test::TransferDb {
protected:
    void SetUp() override
    {
        addTransferModules();
        ModuleList &modules = assets::test::ProgramModules();
        if (!modules.modules().contains(&analysesModule()))
            modules.add(analysesModule());
        // emptied before each test whichever fixture of the program added the module
        QStringList &tables = assets::test::ProgramTables();
        for (const char *t : {"gzhbtj", "gzhbjj", "classifycl", "fztj", "ghzb", "xmname"})
            if (!tables.contains(QLatin1String(t)))
                tables << QString::fromLatin1(t);
        TransferDb::SetUp();
    }
};

}  // namespace quorin::analyses::test
