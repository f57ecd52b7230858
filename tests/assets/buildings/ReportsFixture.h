#pragma once
// The building ledgers, the increase/decrease table and the search list on the buildings test
// database: the uses 办公, 教学, 宿舍 of "房屋用途", the second-level departments 总务处 and 后勤处,
// helpers that store expansions and disposals directly, and the forms driven as the operator does.

#include <QVariantMap>

#include "BuildingsDb.h"
#include "core/data/ScratchRuns.h"
#include "FormDriver.h"

namespace quorin::buildings::test {

class ReportsDb : public BuildingsDb, public assets::test::FormDriver {
protected:
    void SetUp() override;
    void TearDown() override { stopForms(); }

    // The result the test's operator shows now, and another operator's.
    ScratchRun run;
    ScratchRun otherRun;

    // An expansion of a building: code, unit, use "办公", areas 10/50/40, value 1000, state "0",
    // registered 2022-05-01, build year 2022-05-01; extra overrides or adds columns.
    static void storeExpansionForReports(const QString &code, const QString &unit, const QVariantMap &extra = {});
    // A disposal row of a card: code, unit, use "办公", area 800, value 10000, dated 2023-06-01.
    static void storeDisposalForReports(const QString &code, const QString &unit, const QVariantMap &extra = {});
    // Any row of a table, by column name.
    static void storeRowForReports(const QString &table, const QVariantMap &row);
    // The rows of the run in a result table, in their order (the columns asked for).
    QList<QVariantMap> operatorRows(const QString &table, const QString &columns) const;
    // The card numbers of rows, in order.
    static QStringList codesOf(const QList<QVariantMap> &rows);
};

}  // namespace quorin::buildings::test
