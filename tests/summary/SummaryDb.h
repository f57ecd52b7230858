#pragma once
// The database of the summary tests: the transfer tests' database (every register's tables) with
// the summary database's own tables, and helpers for the unit library.

#include "TransferDb.h"

namespace quorin::summary::test {

class SummaryDb : public transfer::test::TransferDb {
public:
    // Adds the summary module after the transfer tests' modules and its tables to those emptied
    // before each test (every fixture of the program calls it before its database is made).
    static void addSummaryModules();
    // A past-years database of the same tables, made once for the program; the tables given are
    // emptied.
    static const db::Database &pastYears(const QStringList &emptied = {});

protected:
    void SetUp() override;
    // Empties the tables (the summary's own are emptied before each test).
    static void clear(const QStringList &tables);
    // A unit of the library hzfmb.
    static void libraryUnit(const QString &code, const QString &parent, const QString &name, const QString &level = {});
    // Bars the unit for the session's operator.
    void bar(const QString &unitCode);
};

}  // namespace quorin::summary::test
