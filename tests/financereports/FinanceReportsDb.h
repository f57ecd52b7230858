#pragma once
// The database of the finance report sets' tests: every register's cards (the transfer tests'
// database) with the annual-report workbench's tables, the finance sets among them, emptied before
// each test.

#include "TransferDb.h"
#include "annualworkbench/AnnualWorkbenchModule.h"

namespace quorin::financereports::test {

class FinanceReportsDb : public transfer::test::TransferDb {
protected:
    void SetUp() override
    {
        transfer::test::TransferDb::addTransferModules();
        ModuleList &modules = assets::test::ProgramModules();
        if (!modules.modules().contains(&annualworkbench::annualworkbenchModule()))
            modules.add(annualworkbench::annualworkbenchModule());
        QStringList &tables = assets::test::ProgramTables();
        for (const char *table : {"n_czb_hzbb", "n_czb_gzbb", "hzfmb"})
            if (!tables.contains(QString::fromLatin1(table)))
                tables << QString::fromLatin1(table);
        TransferDb::SetUp();
    }
};

}  // namespace quorin::financereports::test
