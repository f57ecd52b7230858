// One operator on two workstations: ledgers and the increase/decrease table run at the same
// moment, round after round, each on its own connection, and each lists exactly its own result.
#include <gtest/gtest.h>

#include <latch>
#include <thread>

#include "ReportsFixture.h"
#include "assets/buildings/logic/BuildingChangeTable.h"
#include "assets/buildings/logic/PropertyLedger.h"

namespace quorin::buildings::test {

namespace {

constexpr int kRounds = 25;

// Runs the two workstations' work side by side, each on a connection of its own opened in its own
// thread, and returns what each reported wrong.
QStringList runSideBySide(const db::ConnectionConfig &config, const std::function<QString(const db::Database &, int)> &first,
                          const std::function<QString(const db::Database &, int)> &second)
{
    QStringList wrong[2];
    std::latch opened(2);
    auto workstation = [&](int which) {
        db::Database db = db::Database::open(config);
        opened.arrive_and_wait();
        for (int round = 0; round < kRounds; ++round) {
            try {
                const QString problem = (which == 0 ? first : second)(db, round);
                if (!problem.isEmpty())
                    wrong[which] << QStringLiteral("round %1: %2").arg(round).arg(problem);
            } catch (const std::exception &e) {
                wrong[which] << QStringLiteral("round %1: %2").arg(round).arg(QString::fromUtf8(e.what()));
            }
        }
        db.close();
    };
    std::thread a(workstation, 0);
    std::thread b(workstation, 1);
    a.join();
    b.join();
    return wrong[0] + wrong[1];
}

}  // namespace

TEST_F(ReportsDb, OneOperatorOnTwoWorkstationsGetsTwoResults)
{
    storeHouse("B1", "U1", {{"optiondate", "2023-02-01"}, {"uses", "办公"}});
    storeHouse("B2", "U1", {{"optiondate", "2023-03-01"}, {"uses", "教学"}});
    storeHouse("B3", "U1", {{"optiondate", "2022-03-01"}, {"uses", "宿舍"}});
    storeExpansionForReports("E1", "U1", {{"optiondate", "2023-04-01"}});
    const Session operatorSession = session;

    // the first workstation runs the ledger of 2023; the second, by turns, the ledger of every
    // year (into the same table) and the increase/decrease table
    const auto ledgerCodes = [](const db::Database &db, const ScratchRun &run) {
        QStringList codes;
        for (const QVariantMap &row : LedgerList(run, LedgerMode::Buildings).rows(db))
            codes << row.value(QStringLiteral("code")).toString();
        return codes;
    };
    ScratchRun firstLedger, secondLedger, secondTable;
    const auto first = [&](const db::Database &db, int) -> QString {
        RunPropertyLedger(db, operatorSession, operatorSession.unitScopeOfVisibleUnits(), {LedgerMode::Buildings, "2023-01-01", "2023-12-31", false, {}}, firstLedger);
        const QStringList codes = ledgerCodes(db, firstLedger);
        return codes == QStringList{"B1", "B2", ""} ? QString() : QStringLiteral("ledger lists ") + codes.join(QLatin1Char(','));
    };
    const auto second = [&](const db::Database &db, int round) -> QString {
        if (round % 2 == 0) {
            RunPropertyLedger(db, operatorSession, operatorSession.unitScopeOfVisibleUnits(), {LedgerMode::Buildings, "2000-01-01", "2023-12-31", false, {}}, secondLedger);
            const QStringList codes = ledgerCodes(db, secondLedger);
            return codes == QStringList{"B1", "B2", "B3", ""} ? QString()
                                                                : QStringLiteral("ledger of every year lists ") + codes.join(QLatin1Char(','));
        }
        const QList<ChangeRow> rows =
            RunBuildingChangeTable(db, operatorSession, operatorSession.unitScopeOfVisibleUnits(), QStringLiteral("2023-01-01"), QStringLiteral("2023-12-31"), secondTable);
        const QList<QVariantMap> listed = ChangeTableList(secondTable).rows(db);
        if (listed.size() != rows.size() || listed.last().value(QStringLiteral("classify")).toString() != ChangeTotalsLabel())
            return QStringLiteral("change table lists %1 rows").arg(listed.size());
        return {};
    };
    EXPECT_EQ(runSideBySide(database().config(), first, second), QStringList());

    // each workstation's next run replaced its last one: two ledgers and one table are left
    EXPECT_EQ(db().scalar(QStringLiteral("select count(distinct runid) from housels")).toInt(), 2);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(distinct runid) from tempaddsub")).toInt(), 1);
}

// A run replaces the caller's previous run and the operator's runs begun two days ago or more
// (and rows from before run ids); the other runs of the operator, and other operators' runs, stay.
TEST_F(ReportsDb, ARunClearsOnlyWhatIsDoneWith)
{
    const auto storeRun = [&](const QString &runid, const QString &djh, const QVariant &made) {
        storeRowForReports(QStringLiteral("tempaddsub"),
                           {{"runid", runid.isEmpty() ? QVariant() : QVariant(runid)}, {"djh", djh}, {"made", made},
                            {"xh", 1}, {"classify", runid}});
    };
    const QString now = db().scalar(QStringLiteral("select getdate()")).toString();
    const QString old = db().scalar(QStringLiteral("select dateadd(day, -3, getdate())")).toString();
    storeRun(QStringLiteral("MINE_EARLIER"), session.CurUserID, now);
    storeRun(QStringLiteral("MINE_OTHER_WORKSTATION"), session.CurUserID, now);
    storeRun(QStringLiteral("MINE_OLD"), session.CurUserID, old);
    storeRun(QString(), session.CurUserID, QVariant());   // written before run ids
    storeRun(QStringLiteral("THEIRS_OLD"), otherSession().CurUserID, old);

    ScratchRun earlier{QStringLiteral("tempaddsub"), QStringLiteral("MINE_EARLIER"), now, session.CurUserID};
    RunBuildingChangeTable(db(), session, session.unitScopeOfVisibleUnits(), QStringLiteral("2023-01-01"), QStringLiteral("2023-12-31"), earlier);
    QStringList left;
    for (const QVariantMap &row : db().rows(QStringLiteral("select distinct runid from tempaddsub where runid<>? order by runid"),
                                            {earlier.id}))
        left << row.value(QStringLiteral("runid")).toString();
    EXPECT_EQ(left, (QStringList{"MINE_OTHER_WORKSTATION", "THEIRS_OLD"}));
    EXPECT_EQ(RunRowCount(db(), earlier), 4);   // the three uses, the totals

    EndScratchRun(db(), earlier);
    EXPECT_EQ(RunRowCount(db(), earlier), 0);
    EXPECT_EQ(count(QStringLiteral("tempaddsub")), 2);
}

}  // namespace quorin::buildings::test
