#pragma once
// The database of the property-rights tests: every register's cards (the transfer tests' database)
// with the annual-report workbench's tables and the registration's own, emptied before each test.

#include "TransferDb.h"
#include "annualworkbench/AnnualWorkbenchModule.h"
#include "rights/RightsModule.h"

namespace quorin::rights::test {

class RightsDb : public transfer::test::TransferDb {
public:
    // Before the program's shared database is made by whichever test comes first.
    static void addRightsModules()
    {
        TransferDb::addTransferModules();
        ModuleList &modules = assets::test::ProgramModules();
        for (const Module *module : {&annualworkbench::annualworkbenchModule(), &rightsModule()})
            if (!modules.modules().contains(module))
                modules.add(*module);
        QStringList &tables = assets::test::ProgramTables();
        for (const char *table : {"ndjc", "n_tassetreg", "fzj", "hzfmb", "hzfmb_nb", "n_zcfzb", "n_gdzcb", "lsh"})
            if (!tables.contains(QString::fromLatin1(table)))
                tables << QString::fromLatin1(table);
    }

protected:
    void SetUp() override
    {
        addRightsModules();
        TransferDb::SetUp();
        for (const char *table : {"apparatus", "accessory", "fixlose", "earth", "qtlose", "house", "houselose",
                                  "houseexpand", "bdk", "base", "books", "bookslose", "relic", "clothing", "things",
                                  "fitment", "fitlose"})
            db().execute(QStringLiteral("delete from ") + QString::fromLatin1(table));
    }
};

}  // namespace quorin::rights::test
