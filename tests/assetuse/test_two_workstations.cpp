// Two workstations on one database: two operators clicking units at the same moment keep each their
// own selection, a document deleted from both at once is deleted once, the other refused, and
// documents stored from both at once are both kept.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <atomic>

#include "AssetUseDb.h"
#include "AtOnce.h"
#include "assetuse/logic/ReportDocuments.h"
#include "assetuse/logic/UnitSelection.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/UnitScope.h"

namespace quorin::assetuse {
namespace {

using namespace Qt::StringLiterals;

using AssetUseWorkstations = test::AssetUseDb;

constexpr int kRounds = 6;

TEST_F(AssetUseWorkstations, TwoOperatorsClickingAtOnceKeepTheirOwnSelections)
{
    seedUnitLibrary();
    // Builds two small trees, A with A1 and B with B1, so that a click on A with its descendants
    // must select exactly A and A1.
    for (const char *unit : {"A", "B"}) {
        addUnit(QString::fromLatin1(unit), u"U2"_s);
        addUnit(QString::fromLatin1(unit) + u"1"_s, QString::fromLatin1(unit));
    }
    // two operators, then one operator in two windows
    for (const Session &second : {otherSession(), session}) {
        SCOPED_TRACE(second.CurUserID.toStdString());
        const Session sessions[] = {session, second};
        ScratchRun chosen[2];
        // One list per workstation, so the two never write to the same list while they run at
        // once.
        QStringList failures[2];
        quorin::test::AtOnce(
            database(), kRounds,
            [&](int which, int round, const db::Database &own) {
                try {
                    // in turn the same unit and different ones
                    const QString unit = (round + which * (round % 2)) % 2 ? u"B"_s : u"A"_s;
                    SelectClickedUnit(own, sessions[which], unit, SelectionDepth::Descendants, chosen[which]);
                } catch (const std::exception &e) {
                    failures[which] << QString::fromUtf8(e.what());
                }
            },
            [&](int round) {
                SCOPED_TRACE(round);
                EXPECT_EQ(failures[0] + failures[1], QStringList());
                for (int which : {0, 1}) {
                    const QString unit = (round + which * (round % 2)) % 2 ? u"B"_s : u"A"_s;
                    // The first workstation moves between A and B from round to round, so this
                    // also shows that a new click replaces the earlier selection.
                    EXPECT_EQ(SelectedUnitCodes(db(), chosen[which]), (QStringList{unit, unit + u"1"_s}));
                }
            });
    }
}

TEST_F(AssetUseWorkstations, ADocumentDeletedFromBothAtOnceIsDeletedOnce)
{
    seedUnitLibrary();
    QTemporaryDir dir;
    QFile f(dir.filePath(u"a.pdf"_s));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF");
    // Closed so that the content is on disk before StoreDocument reads the file; fileName() stays
    // valid afterwards.
    f.close();
    const Session sessions[] = {session, otherSession()};
    // Both workstations may count at the same moment, so the counters are atomic.
    std::atomic<int> deleted{0}, refused{0};
    quorin::test::AtOnce(
        database(), kRounds,
        [&](int which, int, const db::Database &own) {
            // Either both read the same id and one loses the deletion, or the slower one finds the
            // table already empty and gets 0. Both ways must end in one deletion and one refusal.
            const qint64 id = own.scalar(u"select max(id) from vrk_wdgl"_s).toLongLong();
            try {
                DeleteDocument(own, sessions[which].unitScopeOfVisibleUnits(), id);
                ++deleted;
            } catch (const Refusal &) {
                // Only a Refusal counts; a database error is not taken for the orderly answer that
                // the loser should get.
                ++refused;
            }
        },
        [&](int round) {
            SCOPED_TRACE(round);
            // This runs after each round. Nothing is stored before round 0, so both are refused
            // there and the counts are not checked. Each call then stores the document for the
            // next round, which makes five real contests out of six rounds.
            if (round > 0) {
                EXPECT_EQ(deleted, 1);
                EXPECT_EQ(refused, 1);
            }
            EXPECT_EQ(count(u"vrk_wdgl"_s), 0);
            deleted = 0;
            refused = 0;
            // the next round's document, stored before the two meet again
            StoreDocument(db(), session.unitScopeOfVisibleUnits(),
                          {f.fileName(), u"合同"_s, u"1"_s, u"合同"_s, {}, u"U1"_s, u"第一中学"_s, {}});
        });
}

TEST_F(AssetUseWorkstations, DocumentsStoredFromBothAtOnceAreBothKept)
{
    seedUnitLibrary();
    QTemporaryDir dir;
    QFile f(dir.filePath(u"b.pdf"_s));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF");
    f.close();
    const Session sessions[] = {session, otherSession()};
    QStringList failures[2];
    quorin::test::AtOnce(
        database(), kRounds,
        [&](int which, int round, const db::Database &own) {
            try {
                // Round and workstation together make each number unique, such as 3-1, so the
                // documents differ in number and name.
                const QString code = u"%1-%2"_s.arg(round).arg(which);
                StoreDocument(own, sessions[which].unitScopeOfVisibleUnits(),
                              {f.fileName(), u"合同"_s, code, u"合同"_s + code, {}, u"U1"_s, u"第一中学"_s, {}});
            } catch (const std::exception &e) {
                failures[which] << QString::fromUtf8(e.what());
            }
        },
        [&](int round) {
            SCOPED_TRACE(round);
            EXPECT_EQ(failures[0] + failures[1], QStringList());
            // Nothing is deleted in between, so the total grows by two per round, from 2 after
            // round 0 to 12 after round 5. A lost document would show in every later round as
            // well.
            EXPECT_EQ(db().scalar(u"select count(*) from vrk_wdgl"_s).toInt(), 2 * (round + 1));
        });
}

}  // namespace
}  // namespace quorin::assetuse
