#pragma once
// The world of Dalvent's and Ferrin's tests: a main database with the card registers, the
// inventory report tables and Dalvent's staging tables; a summary database beside it; and the
// inventory packages' databases, stood in for by one PostgreSQL database per run of the program
// (the report package under the schema gyqcuser, the card package under gyqccarduser, SysSet and
// CodeTable in its public schema), reached through an odbc.ini of the test's own folder.
//
// The package needs TEST_PG_CONNINFO: a test that uses it calls RequirePackage() first, which
// skips it without. TEST_PACKAGE_DB names an existing database to hold the package instead of one
// made (and dropped) for the run.

#include <gtest/gtest.h>

#include <QVariantMap>
#include <memory>

#include "TestDb.h"
#include "dalvent/logic/DalventData.h"
#include "dalvent/logic/ReportData.h"

namespace quorin::dalvent::test {

// The package's server and database as a test reaches them: "host", "port", "user", "database".
struct PackageServer {
    QString host;
    int port = 0;
    QString user;
    QString database;
    // "host:port", as the package's system database names a server
    QString address() const { return port ? host + u':' + QString::number(port) : host; }
};

class DalventWorld : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    const db::Database &db() const { return m_main->db(); }
    const db::Database &summaryDb() const;
    // The test's folder: the program folder, where qmr.ini and odbc.ini lie.
    QString dir() const { return m_main->dir(); }
    QString odbcIni() const;

    // RequirePackage() (below) skips a test without a PostgreSQL server for the package, else
    // empties the package's tables and writes its four data sources (sysqc, zcqc, kpgl, crqc)
    // into the test's odbc.ini.
    static bool packageAvailable();
    void preparePackage();
    // Writes the test's odbc.ini afresh with the package's data sources of these names.
    void writeSources(const QStringList &dsns) const;
    static PackageServer packageServer();
    // A connection to the package's database (search path: the public schema).
    const db::Database &package() const;

    // Writes qmr.ini of the program folder: the main database as this test's, and the extra
    // sections' keys given ("设置/计算器" -> value).
    void writeSettings(const QVariantMap &extra = {}) const;
    // The own unit (fmb) and the same unit in the unit library.
    void seedOwnUnit(const QString &code = QStringLiteral("A01"), const QString &name = QStringLiteral("本单位")) const;

    // Rows of the package, each column by its name.
    void addSystemRow(const QVariantMap &row) const;
    void addReportRow(const ReportRow &row) const;
    void addPackageUnit(const QString &unitId, const QString &name, const QString &parent) const;
    void addPackageCard(const QVariantMap &row) const;
    void addPackageDept(const QString &deptId, const QString &name) const;
    void addCodeRow(const QString &code, int grade) const;

    // Dalvent's data module on this test's main and summary databases (made on first use).
    DalventData &dalventData();

private:
    std::unique_ptr<quorin::test::TestDatabase> m_main;
    mutable std::unique_ptr<quorin::test::TestDatabase> m_summary;
    std::unique_ptr<DalventData> m_data;
};

// A macro, as GTEST_SKIP returns from the test itself.
#define RequirePackage()                                                     \
    do {                                                                     \
        if (!packageAvailable())                                             \
            GTEST_SKIP() << "the package " << quorin::test::kNeedsPostgres;  \
        preparePackage();                                                    \
    } while (false)

// The package's one database of the program's run (see above), also for tests of another world:
// false without TEST_PG_CONNINFO; a connection whose search path is the schema given (the card
// package's "gyqccarduser", the report package's "gyqcuser"); every package table emptied.
bool PackageAvailable();
const db::Database &PackageDb(const QString &schema = QStringLiteral("public"));
void EmptyPackage();

// A report row of 111 cells: the cells given by column name ("unitid", "rsid", "str2", "num21"
// ...), the others empty (text) or 0 (number).
ReportRow ReportRowOf(const QVariantMap &cells);

}  // namespace quorin::dalvent::test
