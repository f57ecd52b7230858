#pragma once
// The database of the check table, gain/loss, cover, profile and base-table tests: the transfer
// tests' database (every register, the statistics) with the inventory check's tables, emptied
// before each test, and forms driven on it. The own unit U1
// (第一中学, its name printed) has U2 (第二中学) below it, U3 (第三小学) below U2 and U4 below U3.

#include <QVariantMap>

#include "FormDriver.h"
#include "TransferDb.h"

namespace quorin::inventory::test {

class CheckTablesDb : public transfer::test::TransferDb, public assets::test::FormDriver {
protected:
    void SetUp() override;
    void TearDown() override;

    // A row of the table with these columns (dwbm U1 unless given).
    static void add(const QString &table, QVariantMap row);
};

}  // namespace quorin::inventory::test
