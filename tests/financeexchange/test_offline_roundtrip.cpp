// The world's package as the package run writes it, received into a second database: the units,
// the cards of every kind the package carries (disposed ones with their disposal rows) and the
// report tables come back. What the package does not carry, or the import does not take back, is
// listed in the test: intangible assets (counted in the closing note), accessories, expansions and
// change records; cards whose catalogue entry the package leaves empty are told by their card sort
// alone (books come back as relics, clothing and animals and plants as furniture); a building's
// value comes back with its expansions in service; the disposed part of a batch card comes back
// as a disposed card of its own; units come back under the cover's own codes, below the package's
// root cover.
#include <gtest/gtest.h>

#include "DiskFull.h"
#include "LostConnection.h"
#include "SeedCards.h"
#include "SeedReports.h"
#include "WorldPackage.h"
#include "core/data/AssetKinds.h"
#include "core/data/Refusal.h"
#include "core/db/Failures.h"
#include "financeexchange/logic/OfflineReceive.h"

namespace quorin::financeexchange::test {

using namespace Qt::StringLiterals;

namespace {

class OfflineRoundTrip : public WorldPackage {
protected:
    static int cards(const db::Database &db, const QString &key)
    {
        const AssetKind &k = KindOf(key);
        return db.scalar(u"select count(*) from %1 where %2 <> ''"_s.arg(k.table, k.identifierColumn)).toInt();
    }
    // identifier|name|value of the kind's cards (held ones only: `held`), by identifier
    static QStringList cardsOf(const db::Database &db, const QString &key, bool held = false)
    {
        const AssetKind &k = KindOf(key);
        QStringList found;
        for (const QVariantMap &r :
             db.rows(u"select %1 as i, %2 as n, %3 as v from %4 a where %1 <> ''"_s.arg(k.identifierColumn, k.nameColumn,
                                                                                      k.value, k.table) +
                     (held ? k.heldCondition(u"a"_s) : QString()) + u" order by 1"_s))
            found << u"%1|%2|%3"_s.arg(r.value(u"i"_s).toString(), r.value(u"n"_s).toString())
                         .arg(r.value(u"v"_s).toDouble());
        return found;
    }
    // biaoshi|unit's level code|date|rows of the report tables
    static QStringList reportsOf(const db::Database &db, const QString &units)
    {
        QStringList found;
        for (const QVariantMap &r :
             db.rows(u"select g.biaoshi, u.xx_1, g.times, count(*) as c from n_czb_gzbb g join %1 u on u.dwdm = g.dwbm "
                     u"group by g.biaoshi, u.xx_1, g.times order by 1, 2"_s.arg(units)))
            found << u"%1|%2|%3|%4"_s.arg(r.value(u"biaoshi"_s).toString(), r.value(u"xx_1"_s).toString(),
                                          r.value(u"times"_s).toString())
                         .arg(r.value(u"c"_s).toInt());
        return found;
    }
};

}  // namespace

TEST_F(OfflineRoundTrip, Package)
{
    SeedPackageCards(db(), 3);
    SeedWorldReports(db(), ProgramPath(u"lsexcel/data"_s));
    const PackageResult built = BuildFinancePackage(db(), session, packageOf(prepared()));

    quorin::test::TestDatabase target(true);
    const OfflinePackage package = FetchOfflinePackage(built.path);
    QStringList statuses;   // the run's own status lines, each once, in order
    const ReceiveResult received = ReceiveOfflinePackage(target.db(), session, package, [&](const ReceiveProgress &p) {
        if (p.position == 0 && p.hint.isEmpty() && (statuses.isEmpty() || statuses.last() != p.caption))
            statuses << p.caption;
    });
    EXPECT_EQ(statuses, (QStringList{u"正在接收单位"_s, u"正在准备部门信息"_s, u"正在准备人员信息"_s,
                                     u"正在准备行政单位负债表"_s, u"正在准备事业单位负债表"_s, u"正在准备人员机构情况表"_s,
                                     u"正在准备资产卡片库"_s, u"正在准备资产报废库"_s, u"完成！"_s}));
    SCOPED_TRACE(received.notes.join(u'\n').toStdString());
    EXPECT_TRUE(received.notes.contains(u"未导入的记录：无形资产1条、其他类型0条、处置标志有误0条"_s));

    // the units under the cover's codes, their parents linked
    QStringList units;
    for (const QVariantMap &r : target.db().rows(u"select u.xx_1, u.a1, p.xx_1 as up from hzfmb u left join hzfmb p "
                                                 u"on p.dwdm = u.updwdm where u.xx_1 like '001%' order by u.xx_1"_s))
        units << u"%1 %2<%3"_s.arg(r.value(u"xx_1"_s).toString(), r.value(u"a1"_s).toString(), r.value(u"up"_s).toString());
    EXPECT_EQ(units, (QStringList{u"001 第一中学<000"_s, u"001001 第二中学<001"_s, u"001002 第三中学<001"_s}));

    // the cards: every kind the package carries, by identifier, name and value
    for (const char *key : {"equipment", "land"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(cardsOf(target.db(), QString::fromLatin1(key)), cardsOf(db(), QString::fromLatin1(key)));
    }
    const QStringList building = cardsOf(db(), u"buildings"_s);
    ASSERT_EQ(building.size(), 1);
    EXPECT_TRUE(building.first().endsWith(u"|1000"_s));   // and 150 of expansions in service
    EXPECT_EQ(cardsOf(target.db(), u"buildings"_s), QStringList{building.first().chopped(4) + u"1150"_s});
    // the batch cards in service by identifier and value
    for (const char *key : {"furniture", "relics"})
        for (const QString &card : cardsOf(db(), QString::fromLatin1(key), true))
            EXPECT_TRUE(cardsOf(target.db(), QString::fromLatin1(key)).contains(card)) << card.toStdString();
    for (const char *key : {"books", "clothing", "things"})
        EXPECT_EQ(cards(target.db(), QString::fromLatin1(key)), 0) << key;
    EXPECT_EQ(received.cards, 16);

    // a disposed card comes back with its disposal row, completed by the disposal documents
    int disposed = 0;
    for (const AssetKind &k : AssetKinds::instance().all())
        if (k.hasDisposals() && !k.identifierColumn.isEmpty())
            disposed += target.db()
                            .scalar(u"select count(*) from %1 where %2=?"_s.arg(k.table, k.stateColumn), {k.disposedState})
                            .toInt();
    EXPECT_EQ(received.disposals, disposed);
    EXPECT_GT(disposed, 0);
    EXPECT_EQ(received.confirmations, disposed);

    // each report table of a unit and date once, as many rows as its form has lines
    EXPECT_EQ(reportsOf(target.db(), u"hzfmb"_s),
              (QStringList{u"事业单位资产负债表|001001|2023-12-31|29"_s, u"机构人员情况表|001001|2023-12-31|18"_s,
                           u"行政资产负债表|001|2023-12-31|21"_s}));
}

// The connection lost in the middle of each step of the sequence in turn: the library stays
// exactly as it was (the units' former cards, disposal rows and report rows too, which the covers
// step removes first), and the message says that nothing of the package was received.
TEST_F(OfflineRoundTrip, ALostConnectionInAnyStepReceivesNothing)
{
    SeedPackageCards(db(), 3);
    SeedWorldReports(db(), ProgramPath(u"lsexcel/data"_s));
    const PackageResult built = BuildFinancePackage(db(), session, packageOf(prepared()));
    quorin::test::TestDatabase target(true);
    const db::Database &library = target.db();
    const OfflinePackage package = FetchOfflinePackage(built.path);
    const ReceiveResult first = ReceiveOfflinePackage(library, session, package);
    ASSERT_GT(first.cards, 0);
    ASSERT_GT(first.confirmations, 0);
    const QStringList before = quorin::test::DatabaseContents(library);

    struct Case {
        QString table;
        QString event;
        QString when;
        QString step;
    };
    const QString disposals = KindOf(u"furniture"_s).disposals.table;   // the package disposes of furniture
    const QList<Case> cases = {
        {u"hzfmb"_s, u"insert"_s, {}, u"接收单位封面"_s},
        {u"n_czb_gzbb"_s, u"insert"_s, u"new.biaoshi='行政资产负债表'"_s, u"接收行政单位负债表"_s},
        {u"n_czb_gzbb"_s, u"insert"_s, u"new.biaoshi='事业单位资产负债表'"_s, u"接收事业单位负债表"_s},
        {u"n_czb_gzbb"_s, u"insert"_s, u"new.biaoshi='机构人员情况表'"_s, u"接收人员机构情况表"_s},
        {disposals, u"insert"_s, {}, u"接收资产卡片"_s},
        {disposals, u"update"_s, {}, u"接收处置确认"_s},
    };
    // the failure's own sentence first (the server gone; the file gone, for SQLite)
    const QString lost = library.engine() == db::Engine::PostgreSQL ? db::connectionLostText() : u"读写数据库文件时出错"_s;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.step.toStdString());
        {
            quorin::test::LostConnection loss(library, c.table, c.event, c.when);
            try {
                ReceiveOfflinePackage(library, session, package);
                ADD_FAILURE() << "received with the connection lost";
            } catch (const Refusal &e) {
                // the failure and the step in Chinese; the database's own text only below them,
                // marked as what it returned
                const auto [told, detail] = db::splitFailureText(e.message());
                EXPECT_TRUE(told.startsWith(lost)) << e.message().toStdString();
                EXPECT_TRUE(told.endsWith(u"\n%1时出错，数据包的数据都没有导入，单位库保持原样。"_s.arg(c.step)))
                    << e.message().toStdString();
                EXPECT_TRUE(detail.startsWith(db::replyMark())) << e.message().toStdString();
            }
        }
        EXPECT_EQ(quorin::test::DatabaseContents(library), before);
    }
    // with the connection kept the package comes in whole again
    const ReceiveResult again = ReceiveOfflinePackage(library, session, package);
    EXPECT_EQ(again.cards, first.cards);
    EXPECT_EQ(again.confirmations, first.confirmations);
}

}  // namespace quorin::financeexchange::test
