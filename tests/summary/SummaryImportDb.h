#pragma once
// Two small databases for the import of received units: a summary database and a receive
// database, made from a few tables of their own (the unit library, cards with text, number, long
// text and binary columns, a house with use columns, an annual table kept by year, a table keyed by
// F_DWBM, the year's check rows). The summary database holds the own unit TOP (level 001), the unit
// S2 (第二中学, level 001001) with old rows, and S3 (第三中学, level 001002) whose rows no import
// touches. The receive database holds R1 (第一小学, level 001003) and R2 (旧二中, level 001009).

#include <gtest/gtest.h>

#include <memory>

#include "TestDb.h"
#include "core/data/Session.h"
#include "summary/logic/SummaryImport.h"

namespace quorin::summary::test {

class SummaryImportDb : public ::testing::Test {
protected:
    // The two databases are made once for the program under a schema registry of their own, which
    // is in force while a suite of these runs; each test finds them emptied and seeded again.
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    const db::Database &main() const;
    const db::Database &receive() const;
    int count(const db::Database &db, const QString &table, const QString &where = QStringLiteral("1=1"),
              const QVariantList &params = {}) const;
    // The received units with R1 ticked as it came and R2 ticked and mapped onto S2.
    QList<ReceivedUnit> mappedUnits() const;
    Session session;
};

}  // namespace quorin::summary::test
