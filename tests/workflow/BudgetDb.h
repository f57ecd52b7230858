#pragma once
// The budget tests' database: the workflows' database with the budget tables emptied before each
// test.

#include "WorkflowDb.h"

namespace quorin::workflow::test {

class BudgetDb : public WorkflowDb {
protected:
    void SetUp() override
    {
        QStringList &tables = assets::test::ProgramTables();
        for (const char *table : {"budget_detail", "budget_number", "budget_auditing", "budget_check",
                                  "budget_import_file", "budget_filetemp", "budget_subject", "budget_goods",
                                  "budget_item", "budget_department", "payment"})
            if (!tables.contains(QString::fromLatin1(table)))
                tables << QString::fromLatin1(table);
        WorkflowDb::SetUp();
    }
};

}  // namespace quorin::workflow::test
