#pragma once
// The ledgers' tests' database: the asset tests' database (AssetsDb) with the schema of every
// register the books read and of the ledgers, emptied of the cards, disposals and ledger runs
// before each test, and small writers of the rows a book is made of.

#include <QVariantMap>

#include "AssetsDb.h"
#include "core/data/ScratchRuns.h"

namespace quorin::ledgers::test {

class LedgersDb : public assets::test::AssetsDb {
protected:
    void SetUp() override;
    void TearDown() override;

    // A row of the table with these columns (dwbm U1 unless given).
    static void add(const QString &table, QVariantMap row);

    ScratchRun run;
};

}  // namespace quorin::ledgers::test
