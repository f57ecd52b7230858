#pragma once
// The database of the finance report sets' tests: every register's cards (the transfer tests'
// database) with the annual-report workbench's tables, the finance sets among them, emptied before
// each test.

#include "TransferDb.h"
#include "annualworkbench/AnnualWorkbenchModule.h"
#include "financereports/FinanceReportsModule.h"

namespace quorin::financereports::test {

class FinanceReportsDb : public transfer::test::TransferDb {
public:
    // Before the program's shared database is made by whichever test comes first.
    static void addFinanceReportsModules()
    {
        TransferDb::addTransferModules();
        ModuleList &modules = assets::test::ProgramModules();
        for (const Module *module : {&annualworkbench::annualworkbenchModule(), &financereportsModule()})
            if (!modules.modules().contains(module))
                modules.add(*module);
        QStringList &tables = assets::test::ProgramTables();
        for (const char *table : {"n_czb_hzbb", "n_czb_gzbb", "hzfmb", "shiydwgyzcqkb", "qiyhglsydwgyzcqkb"})
            if (!tables.contains(QString::fromLatin1(table)))
                tables << QString::fromLatin1(table);
    }

protected:
    void SetUp() override
    {
        addFinanceReportsModules();
        TransferDb::SetUp();
        for (const char *table : {"apparatus", "fixlose", "earth", "qtlose", "house", "houselose", "houseexpand", "bdk",
                                  "base"})
            db().execute(QStringLiteral("delete from ") + QString::fromLatin1(table));
    }
};

}  // namespace quorin::financereports::test
