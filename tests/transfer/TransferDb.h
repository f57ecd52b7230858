#pragma once
// The database of the transfer tests: every register's tables and the transfers' own, the
// session of the asset tests (operator 张三 of unit U1).

#include "AssetsDb.h"

namespace quorin::transfer::test {

class TransferDb : public assets::test::AssetsDb {
public:
    // Adds the modules whose tables travel to the program's modules, once (a program that needs
    // more adds its own after them, before its first database is made).
    static void addTransferModules();

protected:
    void SetUp() override;
    // The tables the transfers write, emptied before each test.
    static QStringList transferTables();
    // Inserts a row of named values.
    static void insert(const db::Database &db, const QString &table, const QVariantMap &values);
};

}  // namespace quorin::transfer::test
