#pragma once
// The world of Dalvent's and Ferrin's tests: a main database with the program's card registers,
// inventory report tables and Dalvent's staging tables; the packages' databases beside it.

#include <gtest/gtest.h>

#include <memory>

#include "TestDb.h"

namespace quorin::dalvent::test {

class DalventWorld : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    const db::Database &db() const { return m_main->db(); }
    // A temporary folder of the test (also the program folder).
    QString dir() const { return m_main->dir(); }

private:
    std::unique_ptr<quorin::test::TestDatabase> m_main;
};

}  // namespace quorin::dalvent::test
