#pragma once
// The database of the enterprise quick reports' tests: only the workbench's enterprise tables (the
// covers, the four sheets, the region and industry codes with their seed rows), made once per test
// suite and emptied of reports before each case, so that a case costs little on PostgreSQL. The
// small group of covers seedGroup() adds, of period "03":
//
//   100000001 总公司 (level 0, report type 9) with 200000001 一分公司 and 200000002 二分公司 under it
//   (level 1, superior mark 100000001...), and 300000001 车间 under the first branch (level 2);
//   400000001 独立企业 (level 0, type 0). One cover of period "04": 100000001 总公司 again.

#include <gtest/gtest.h>

#include "TestDb.h"
#include "core/data/Session.h"
#include "core/db/Schema.h"
#include "workbench/logic/EnterpriseReportTables.h"
#include "workbench/logic/EnterpriseReports.h"

#include <memory>

namespace quorin::workbench::test {

class EnterpriseReportDb : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        s_scope = std::make_unique<quorin::test::SchemaScope>(
            [] { DeclareEnterpriseReportTables(db::SchemaRegistry::instance()); });
        s_db = std::make_unique<quorin::test::TestDatabase>(true);
    }
    static void TearDownTestSuite()
    {
        s_db.reset();
        s_scope.reset();
    }

protected:
    EnterpriseReportDb() { ClearEnterpriseReports(db()); }
    const db::Database &db() const { return s_db->db(); }
    QString dir() const { return s_db->dir(); }

    void addCover(const QString &qydm, const QString &name, const QString &period, const QString &type, int level,
                  const QString &superior) const
    {
        db().execute(QStringLiteral("insert into qyfmdm (sys_zdm, dwmc, qydm, bblx, sq, level, sys_xzbz)"
                                    " values (?, ?, ?, ?, ?, ?, ?)"),
                     {qydm + period + type, name, qydm, type, period, level, superior});
    }
    void seedGroup() const
    {
        addCover(QStringLiteral("100000001"), QStringLiteral("总公司"), QStringLiteral("03"), QStringLiteral("9"), 0, {});
        addCover(QStringLiteral("200000001"), QStringLiteral("一分公司"), QStringLiteral("03"), QStringLiteral("0"), 1,
                 QStringLiteral("100000001X"));
        addCover(QStringLiteral("200000002"), QStringLiteral("二分公司"), QStringLiteral("03"), QStringLiteral("0"), 1,
                 QStringLiteral("100000001X"));
        addCover(QStringLiteral("300000001"), QStringLiteral("车间"), QStringLiteral("03"), QStringLiteral("0"), 2,
                 QStringLiteral("200000001X"));
        addCover(QStringLiteral("400000001"), QStringLiteral("独立企业"), QStringLiteral("03"), QStringLiteral("0"), 0, {});
        addCover(QStringLiteral("100000001"), QStringLiteral("总公司"), QStringLiteral("04"), QStringLiteral("9"), 0, {});
    }
    int count(const QString &sql, const QVariantList &params = {}) const { return db().scalar(sql, params).toInt(); }

    Session session;

private:
    inline static std::unique_ptr<quorin::test::SchemaScope> s_scope;
    inline static std::unique_ptr<quorin::test::TestDatabase> s_db;
};

}  // namespace quorin::workbench::test
