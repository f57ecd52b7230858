// The download from the network edition: a server unit's rows replace a local unit's, category by
// category, read whole before anything local changes.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "Bounded.h"
#include "NetworkFixture.h"
#include "core/data/AssetKinds.h"
#include "core/data/Refusal.h"
#include "core/data/DataModule.h"
#include "core/data/DbSettings.h"
#include "networkexchange/logic/NetworkDownload.h"
#include "networkexchange/logic/NetworkEdition.h"

namespace quorin::networkexchange::test {
namespace {

using namespace Qt::StringLiterals;

// The default for request(). Vehicles is among the boxes on purpose: even with it ticked, the
// tests expect no vehicle row to be replaced or brought over.
const QSet<Box> kEveryBox{Box::Equipment, Box::Furniture, Box::Houses, Box::Books,
                          Box::Land,      Box::Relics,    Box::Structures, Box::Vehicles};

// Holds the two sides of a download: db() from the base is the local database, net() the network
// edition built afresh for each test. The tests fill both, call DownloadFromNetwork and compare
// the local side through dump() or direct queries.
class NetworkDownloadTest : public NetworkDb {
protected:
    void SetUp() override
    {
        // The base goes first, because the second database is made from its database().
        NetworkDb::SetUp();
        m_net = std::make_unique<SecondDatabase>(database(), u"net"_s);
        CreateNetworkTables(net());
        AddServerUnit(net(), u"A01"_s, u"101"_s, u"网络一中"_s);
        // Unit 102 is there to show that rows are chosen by server unit: its one equipment card,
        // X1, must not turn up locally.
        AddServerUnit(net(), u"A02"_s, u"102"_s, u"网络二中"_s);
    }
    void TearDown() override { m_net.reset(); }

    const db::Database &net() const { return m_net->db(); }

    // A row of a network table, the server unit's id in its unit column.
    void put(const QString &table, QVariantMap row, const QString &server = u"101"_s)
    {
        // The row is taken by value, so adding the unit column leaves the caller's map alone. It
        // has to be added before the marks are counted, or the statement would have one mark too
        // few.
        row.insert(u"comid"_s, server);
        QStringList marks;
        for (int i = 0; i < row.size(); ++i)
            marks << u"?"_s;
        // A QVariantMap gives keys() and values() in the same ascending key order, so names and
        // values pair up. A row of classno and dvcode becomes "insert into tdevice
        // (classno,comid,dvcode) values (?,?,?)".
        net().execute(u"insert into %1 (%2) values (%3)"_s.arg(table, row.keys().join(u','), marks.join(u',')),
                      row.values());
    }

    // Copies from server unit 101 into local unit U2, whose parent is U1. The parent matters
    // because every downloaded row is later checked for it.
    static DownloadRequest request(const QSet<Box> &boxes = kEveryBox)
    {
        return {{u"101"_s, u"网络一中"_s}, {u"U2"_s, u"第二中学"_s, u"U1"_s}, boxes};
    }

    // The unit's rows of every exchanged kind's card and disposal tables, as sorted text lines
    // (their identifiers, new at each download, left out).
    QStringList dump(const QString &unit) const
    {
        // The dump is the measure of "nothing changed": the tests take it before and after a
        // download and compare the two lists whole. A null and an empty text both print as nothing
        // after the equals sign, so it does not tell them apart.
        QStringList lines;
        for (const QString &key : exchangedKinds()) {
            const AssetKind &k = KindOf(key);
            // Reads one table for the unit and adds a line per row. The identifier column is a
            // parameter because cards and disposals name theirs differently; removing a key the
            // row does not have does nothing.
            const auto add = [&](const QString &table, const QString &unitColumn, const QString &identifier) {
                for (QVariantMap row : db().rows(u"select * from %1 where %2=?"_s.arg(table, unitColumn), {unit})) {
                    row.remove(identifier);
                    row.remove(u"id"_s);
                    if (k.hasDisposals())
                        row.remove(k.disposals.rowKey);
                    // The map is walked in key order, so two equal rows give the same text
                    // whatever order the table declares its columns in.
                    QStringList values;
                    for (auto it = row.cbegin(); it != row.cend(); ++it)
                        values << it.key() + u'=' + it.value().toString();
                    lines << table + u": "_s + values.join(u',');
                }
            };
            add(k.table, k.unitColumn, k.identifierColumn);
            if (k.hasDisposals())
                add(k.disposals.table, k.disposals.unitColumn, k.disposals.identifierColumn);
        }
        // With the identifiers gone, two rows equal in all other columns also become one line, so
        // the dump compares which rows exist, not how many times.
        lines.removeDuplicates();   // a disposal table two kinds share is read twice
        // The query has no order by, so without sorting the same rows could come back in another
        // order and look like a change.
        lines.sort();
        return lines;
    }

    // The server unit's rows of every category but relics, two structures of one number.
    void putServerRows()
    {
        // The rows are chosen so that each rule of the download has one row that shows it, and the
        // codes tell them apart: a code ending in 0, such as E0 or H0, is a disposal, the others
        // are cards.
        put(u"tdevice"_s, {{u"classno"_s, u"060101"_s}, {u"dvcode"_s, u"E1"_s}, {u"dvname"_s, u"电脑"_s},
                           {u"dvprice"_s, 5000.0}, {u"dvnum"_s, 2}, {u"states"_s, u"0"_s}, {u"regdate"_s, u"2024-01-05"_s}});
        // a count of a half comes whole (the network edition's own column may round it first); a day
        // with its time gives the day
        put(u"tdevice"_s, {{u"classno"_s, u"060102"_s}, {u"dvcode"_s, u"E2"_s}, {u"dvname"_s, u"打印机"_s},
                           {u"dvnum"_s, 3.5}, {u"regdate"_s, u"2024-01-06 00:00:00"_s}});
        // A vehicle lying in the equipment table, told from equipment by its class alone. The full
        // download must leave it out, as it must the disposal V0 of class 521000 below.
        put(u"tdevice"_s, {{u"classno"_s, u"520000"_s}, {u"dvcode"_s, u"V9"_s}, {u"dvname"_s, u"网络车"_s}});
        put(u"tdevice"_s, {{u"classno"_s, u"060101"_s}, {u"dvcode"_s, u"X1"_s}}, u"102"_s);
        put(u"tdevicedeal"_s, {{u"classno"_s, u"060101"_s}, {u"dvcode"_s, u"E0"_s}, {u"moneyjudge"_s, 10.0},
                               {u"dealdate"_s, u"2024-02-01"_s}});
        put(u"tdevicedeal"_s, {{u"classno"_s, u"521000"_s}, {u"dvcode"_s, u"V0"_s}});
        put(u"tfitment"_s, {{u"classno"_s, u"1001"_s}, {u"fmcode"_s, u"F1"_s}, {u"fmnum"_s, 3}, {u"moneys"_s, 300.0}});
        put(u"tfitmentdeal"_s, {{u"classno"_s, u"1001"_s}, {u"fmcode"_s, u"F0"_s}, {u"fmdnum"_s, 1}, {u"moneys"_s, 50.0}});
        // The floor is a text without digits, which the download has to turn into a number; the
        // expected result is 1.
        put(u"thouse"_s, {{u"classno"_s, u"020101"_s}, {u"hscode"_s, u"H1"_s}, {u"floor"_s, u"三层"_s},
                          {u"buildarea"_s, 100.0}});
        put(u"thousedeal"_s, {{u"classno"_s, u"020101"_s}, {u"hscode"_s, u"H0"_s}});
        // Houses and structures share this disposal table and differ by class: 020101 for the
        // house H0, 030101 for the structure S0, the same class as a card in thousetag.
        put(u"thousedeal"_s, {{u"classno"_s, u"030101"_s}, {u"hscode"_s, u"S0"_s}});
        put(u"tbooks"_s, {{u"classno"_s, u"8601"_s}, {u"bkcode"_s, u"B1"_s}, {u"bknum"_s, 10.0}, {u"bkprice"_s, u"12.5"_s}});
        put(u"tbookdeal"_s, {{u"classno"_s, u"B0"_s}, {u"bkdnum"_s, u"2"_s}});
        put(u"tground"_s, {{u"classno"_s, u"010101"_s}, {u"gdcode"_s, u"L1"_s}, {u"states"_s, u"0"_s},
                           {u"proportion"_s, u"9"_s}, {u"grounduser"_s, u"不详"_s}, {u"useby"_s, 120}});
        put(u"tgrounddeal"_s, {{u"classno"_s, u"010101"_s}, {u"gddcode"_s, u"L0"_s}});
        // A class outside the land classes used here. The code L9 must not appear among U2's rows
        // in the shared disposal table, where L0 does.
        put(u"tgrounddeal"_s, {{u"classno"_s, u"990000"_s}, {u"gddcode"_s, u"L9"_s}});
        // A relic disposal with no relic card anywhere for the unit, so the download has to report
        // that there are no relic records and still bring R0.
        put(u"texhibitdeal"_s, {{u"classno"_s, u"040101"_s}, {u"ebdcode"_s, u"R0"_s}});
        // Both structures have the number S1. The first is written; the second, 车棚, is passed
        // over, and the notice names it.
        put(u"thousetag"_s, {{u"classno"_s, u"030101"_s}, {u"hstcode"_s, u"S1"_s}, {u"hstname"_s, u"围墙"_s}});
        put(u"thousetag"_s, {{u"classno"_s, u"030102"_s}, {u"hstcode"_s, u"S1"_s}, {u"hstname"_s, u"车棚"_s}});
    }

    std::unique_ptr<SecondDatabase> m_net;
};

// The full run with every box ticked. U1 is the control that must stay untouched, U2 the target;
// U2's own cards are numbered from 2 and the server's codes start with a letter, so a code shows
// where a row came from.
TEST_F(NetworkDownloadTest, ServerRowsReplaceTheLocalUnitsCategoryByCategory)
{
    addCardsOfEveryKind(u"U1"_s, u"1"_s);
    addCardsOfEveryKind(u"U2"_s, u"2"_s);
    const AssetKind &equipment = KindOf(u"equipment"_s);
    // Card 2900 lies in the equipment table but has class 520100, next to the server's vehicle
    // class 520000. Replacing the equipment must not delete it.
    addCard(u"equipment"_s, u"2900"_s, u"U2"_s, {{equipment.nationalClass, u"520100"_s}});
    // a relic disposal of U2 known by its kind mark alone goes too
    const AssetKind &relics = KindOf(u"relics"_s);
    const AssetDisposals &shared = relics.disposals;
    // R7 has a class of its own, 950000, and only the kind column ties it to relics. The shared
    // table is expected to hold just L0 and R0 for U2 afterwards, so R7 must have been deleted.
    db().execute(u"insert into %1 (%2, %3, %4, %5) values ('U2', 'R7', '950000', ?)"_s.arg(
                     shared.table, shared.unitColumn, shared.codeColumn, shared.classColumn, shared.kindColumn),
                 {shared.kindValue});
    putServerRows();
    // Taken after all local rows are in place and before the download, so any difference later is
    // the download's doing.
    const QStringList untouched = dump(u"U1"_s);

    QStringList progress;
    const DownloadResult result = DownloadFromNetwork(
        db(), m_net->edition(), session, request(),
        [&](const QString &text, int, int) { progress << text; });

    EXPECT_TRUE(result.notices.contains(u"数据库无文物记录"_s)) << result.notices.join(u'|').toStdString();
    EXPECT_TRUE(result.notices.contains(u"房屋编号记录为S1房屋名称为车棚"_s)) << result.notices.join(u'|').toStdString();
    // The total is 2 because only E1 and E2 count: V9 is a vehicle and X1 belongs to unit 102. The
    // two spaces before the 1 are part of the expected text.
    EXPECT_TRUE(progress.contains(u"总共2条记录导入设备库第  1条记录"_s));
    EXPECT_EQ(dump(u"U1"_s), untouched);
    EXPECT_FALSE(result.lastNetworkRows.isEmpty());

    // Lists U2's codes in one table, ordered by code so that they can be compared with a fixed
    // list.
    const auto codes = [&](const QString &table, const QString &codeColumn, const QString &unitColumn) {
        QStringList out;
        for (const QVariantMap &row :
             db().rows(u"select %1 as c from %2 where %3='U2' order by %1"_s.arg(codeColumn, table, unitColumn)))
            out << row.value(u"c"_s).toString();
        return out;
    };
    // the vehicle card stays, the server's vehicle does not come; a card of no class is neither
    // equipment nor vehicle to the exchange and stays too
    EXPECT_EQ(codes(equipment.table, equipment.codeColumn, equipment.unitColumn),
              (QStringList{u"2001"_s, u"2900"_s, u"E1"_s, u"E2"_s}));
    // The server has no relic card for the unit, and the category still ends up empty locally:
    // having nothing to bring does not keep the old cards.
    EXPECT_EQ(codes(relics.table, relics.codeColumn, relics.unitColumn), QStringList());
    EXPECT_EQ(codes(shared.table, shared.codeColumn, shared.unitColumn), (QStringList{u"L0"_s, u"R0"_s}));

    const QVariantMap e2 = db().row(u"select * from %1 where %2='E2'"_s.arg(equipment.table, equipment.codeColumn));
    // The server's count of 3.5 is rounded up to 4, not cut to 3.
    EXPECT_EQ(e2.value(equipment.count).toInt(), 4);
    EXPECT_EQ(e2.value(equipment.dateColumn).toString(), u"2024-01-06"_s);

    // every row written carries the local unit's name and parent, the marks of what it is
    for (const QString &key : exchangedKinds()) {
        const AssetKind &k = KindOf(key);
        // Counts the downloaded rows with a wrong stamp and expects none. The coalesce is needed
        // because a null compared with <> gives null, so a row with no name or parent at all would
        // otherwise not be counted.
        const auto stamped = [&](const QString &table, const QString &unit, const QString &code, const QString &name,
                                 const QString &parent) {
            SCOPED_TRACE(table.toStdString());
            // the local unit's own rows that stayed are numbered from 2
            const QString downloaded = u"%1='U2' and %2 not like '2%'"_s.arg(unit, code);
            // An empty column name means the table keeps no unit name, so there is nothing to
            // check; the parent is checked for every table.
            if (!name.isEmpty())
                EXPECT_EQ(count(table, downloaded + u" and coalesce(%1,'')<>'第二中学'"_s.arg(name)), 0);
            EXPECT_EQ(count(table, downloaded + u" and coalesce(%1,'')<>'U1'"_s.arg(parent)), 0);
        };
        stamped(k.table, k.unitColumn, k.codeColumn, k.unitNameColumn, k.parentUnitColumn);
        if (k.hasDisposals())
            stamped(k.disposals.table, k.disposals.unitColumn, k.disposals.codeColumn, k.disposals.unitNameColumn,
                    k.disposals.parentUnitColumn);
    }
    const AssetKind &land = KindOf(u"land"_s);
    // Land and relic disposals lie in one table, so each row must carry the mark of its own kind:
    // L0 that of land, R0 that of relics.
    EXPECT_EQ(count(shared.table, u"%1='L0' and %2=?"_s.arg(shared.codeColumn, shared.kindColumn), {land.disposals.kindValue}), 1);
    EXPECT_EQ(count(shared.table, u"%1='R0' and %2=?"_s.arg(shared.codeColumn, shared.kindColumn), {shared.kindValue}), 1);
    const AssetKind &buildings = KindOf(u"buildings"_s);
    // Structures are kept in the buildings table under a mark of their own. One row, not two,
    // shows that the second S1 was passed over.
    EXPECT_EQ(count(buildings.table, u"%1='S1' and %2=?"_s.arg(buildings.codeColumn, buildings.exchange.kindMark),
                    {buildings.exchange.structureMark}),
              1);
    const QVariantMap h1 = db().row(u"select * from %1 where %2='H1'"_s.arg(buildings.table, buildings.codeColumn));
    EXPECT_EQ(h1.value(buildings.exchange.floor).toDouble(), 1.0);   // no number: one floor
    const QVariantMap l1 = db().row(u"select * from %1 where %2='L1'"_s.arg(land.table, land.codeColumn));
    EXPECT_EQ(l1.value(land.exchange.status).toString(), u"0"_s);
    EXPECT_EQ(l1.value(land.exchange.sharedArea).toDouble(), 0.0);

    // a second download leaves the same rows
    const QStringList once = dump(u"U2"_s);
    DownloadFromNetwork(db(), m_net->edition(), session, request());
    EXPECT_EQ(dump(u"U2"_s), once);
}

// One bad row in a category refuses the whole download, and U2 keeps its rows even in the
// categories whose server rows are good. The message must name the table and the row.
TEST_F(NetworkDownloadTest, AServerRowThatDoesNotFitLeavesTheLocalUnitAsItWas)
{
    addCardsOfEveryKind(u"U2"_s, u"2"_s);
    putServerRows();
    // In TGROUND and TBOOKDEAL the bad row is the second because putServerRows has put one before
    // it. In TGROUNDDEAL it is also the second, so L9 with class 990000 is not counted ahead of
    // it.
    const struct {
        const char *name;
        QString table;
        QVariantMap row;
        QString says;
    } cases[] = {
        {"a text longer than its local column", u"tgrounddeal"_s,
         {{u"classno"_s, u"010102"_s}, {u"gddcode"_s, QString(120, u'码')}}, u"表TGROUNDDEAL第2行"_s},
        {"a day that is no calendar day", u"tground"_s, {{u"gdcode"_s, u"L2"_s}, {u"regdate"_s, u"2024-02-30"_s}},
         u"表TGROUND第2行"_s},
        {"a number that is no number", u"tbookdeal"_s, {{u"classno"_s, u"B2"_s}, {u"bkdnum"_s, u"两本"_s}},
         u"表TBOOKDEAL第2行"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        put(c.table, c.row);
        const QStringList before = dump(u"U2"_s);
        try {
            DownloadFromNetwork(db(), m_net->edition(), session, request());
            // ADD_FAILURE does not end the test, so the comparison and the clean-up below still
            // run and the next case starts as it should.
            ADD_FAILURE() << "not refused";
        } catch (const Refusal &e) {
            EXPECT_TRUE(e.message().contains(c.says)) << e.message().toStdString();
        }
        EXPECT_EQ(dump(u"U2"_s), before);
        // The bad row must go, or the next case would be refused because of this one. The classes
        // 010102 and B2 occur in these tables only in the bad rows, so the good ones stay.
        net().execute(u"delete from %1 where comid='101' and classno=?"_s.arg(c.table), {c.row.value(u"classno"_s)});
        // The land case has no class, so the delete above compares with a null and matches
        // nothing; this one finds the row by its missing class.
        if (!c.row.contains(u"classno"_s))
            net().execute(u"delete from %1 where classno is null"_s.arg(c.table));
    }
}

// Structures are treated differently from the other categories: a row that does not fit costs only
// itself and gives a notice, and the rest of the download goes on.
TEST_F(NetworkDownloadTest, AStructureThatDoesNotFitIsPassedOverWithItsNotice)
{
    putServerRows();
    const struct {
        const char *name;
        QVariantMap row;
        QString notice;
    } cases[] = {
        {"a text longer than its local column", {{u"hstcode"_s, u"S2"_s}, {u"hstname"_s, u"院墙"_s},
                                                 {u"structure"_s, QString(60, u'砖')}},
         u"房屋编号记录为S2房屋名称为院墙"_s},
        {"a day that is no calendar day", {{u"hstcode"_s, u"S3"_s}, {u"hstname"_s, u"旗台"_s}, {u"regdate"_s, u"2024-13-01"_s}},
         u"房屋编号记录为S3房屋名称为旗台"_s},
    };
    for (const auto &c : cases) {
        QVariantMap row = c.row;
        row.insert(u"classno"_s, u"030103"_s);
        put(u"thousetag"_s, row);
    }
    // A good row put in after the bad ones, to show that the download carries on past them.
    put(u"thousetag"_s, {{u"classno"_s, u"030104"_s}, {u"hstcode"_s, u"S5"_s}, {u"hstname"_s, u"大门"_s}});

    const DownloadResult result = DownloadFromNetwork(db(), m_net->edition(), session, request({Box::Structures}));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(result.notices.contains(c.notice)) << result.notices.join(u'|').toStdString();
    }
    const AssetKind &buildings = KindOf(u"buildings"_s);
    QStringList written;
    for (const QVariantMap &r : db().rows(u"select %1 as c from %2 where %3='U2' order by %1"_s.arg(
             buildings.codeColumn, buildings.table, buildings.unitColumn)))
        written << r.value(u"c"_s).toString();
    // This test puts no local cards, so the list is what was written: S1 once although the server
    // has it twice, S2 and S3 left out, S5 kept. H1 belongs in the same table but is missing
    // because only the structures were ticked.
    EXPECT_EQ(written, (QStringList{u"S1"_s, u"S5"_s}));
}

// A request without a server unit or without a local unit is refused with the same message, and a
// request with nothing to replace comes back with no steps, although the server does hold vehicle
// rows.
TEST_F(NetworkDownloadTest, GuardsAndNoBox)
{
    addCardsOfEveryKind(u"U2"_s, u"2"_s);
    putServerRows();
    const QStringList before = dump(u"U2"_s);
    DownloadRequest noServer = request(), noLocal = request();
    noServer.server.id.clear();
    noLocal.local.code.clear();
    for (const DownloadRequest &r : {noServer, noLocal}) {
        try {
            DownloadFromNetwork(db(), m_net->edition(), session, r);
            ADD_FAILURE() << "not refused";
        } catch (const Refusal &e) {
            EXPECT_EQ(e.message(), u"请选择要导入的单位"_s);
        }
    }
    // the vehicles alone, or nothing ticked: nothing changes
    for (const QSet<Box> &boxes : {QSet<Box>{Box::Vehicles}, QSet<Box>{}})
        EXPECT_TRUE(DownloadFromNetwork(db(), m_net->edition(), session, request(boxes)).rowsByStep.isEmpty());
    // One comparison covers all four calls above, the two refused and the two that had nothing to
    // do.
    EXPECT_EQ(dump(u"U2"_s), before);
}

TEST_F(NetworkDownloadTest, HostileNetworkRowsAreRefusedWithinBounds)
{
    // the child process's bounds are those of a file; a server's work is bounded by its time-out
    if (db().engine() != db::Engine::SQLite)
        GTEST_SKIP() << "a file's bounds";
    // The two cases are refused in different terms: the oversized text by a message naming the
    // network edition, the text in a number column by one naming the table and row.
    const struct {
        const char *name;
        QVariantMap row;
        QString says;
    } cases[] = {
        {"a text of 2 MB", {{u"classno"_s, u"060101"_s}, {u"dvcode"_s, u"E1"_s}, {u"dvname"_s, QString(2 * 1024 * 1024, u'x')}}, NetworkEditionLabel()},
        {"a number column holding text", {{u"classno"_s, u"060101"_s}, {u"dvcode"_s, u"E2"_s}, {u"dvprice"_s, u"很贵"_s}}, u"表TDEVICE第1行"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the table for all units, so each case's row is the only one and the expected row
        // number is 1.
        net().execute(u"delete from tdevice"_s);
        put(u"tdevice"_s, c.row);
        // Stays empty if nothing is refused, and then the check for the expected words fails.
        QString message;
        try {
            DownloadFromNetwork(db(), m_net->edition(), session, request({Box::Equipment}));
        } catch (const Refusal &e) {
            message = e.message();
        }
        EXPECT_TRUE(message.contains(c.says)) << message.toStdString();
        // The same download again, this time measured. The closure hands back only a code, which
        // is why the message was read in the run before.
        const quorin::test::BoundedRun bounded = quorin::test::runBounded([&] {
            try {
                DownloadFromNetwork(db(), m_net->edition(), session, request({Box::Equipment}));
            } catch (const Refusal &) {
                return quorin::test::kBoundedRefused;
            }
            return quorin::test::kBoundedRead;
        });
        EXPECT_TRUE(bounded.refused()) << bounded.describe();
        EXPECT_TRUE(bounded.withinBounds()) << bounded.describe();
    }
}

// A network edition of a few kilobytes whose unit name is computed by a printf of 300 million
// characters (once 2.3 GB and 19 s as its units were listed), or whose cards' table checks each
// row written by one, is refused as it is opened, by the check every file from elsewhere passes,
// within the bounds of a reader, and neither side changes.
TEST_F(NetworkDownloadTest, ANetworkEditionThatRunsExpressionsOfItsOwnIsRefusedWithinBounds)
{
    if (db().engine() != db::Engine::SQLite)
        GTEST_SKIP() << "a file's bounds";
    // the network table made again from its own statement with the column or constraint added
    const auto remake = [](const db::Database &net, const QString &table, const QString &column, const QString &added) {
        QString sql = net.scalar(u"select sql from sqlite_master where name = ?"_s, {table}).toString();
        net.execRaw(u"drop table "_s + table);
        if (!column.isEmpty())
            sql.replace(column + u" varchar(200)"_s, added);
        else
            sql.insert(sql.lastIndexOf(u')'), u", "_s + added);
        net.execRaw(sql);
    };
    // The computed column costs nothing until it is read, the check nothing until a row is
    // written, so the first would strike as units are listed and the second at an insert.
    const struct {
        const char *name;
        QString table, column, added, says;
    } cases[] = {
        {"a computed unit name", u"tcompany"_s, u"comname"_s, u"comname varchar(200) as (printf('%.*c', 300000000, 'x'))"_s,
         u"中的数据表 TCOMPANY 的字段comname是计算字段"_s},
        {"a check calling a function", u"tdevice"_s, QString(), u"check (length(printf('%.*c', 300000000, dvname)) > 0)"_s,
         u"中的数据表 TDEVICE 的约束调用函数length"_s},
    };
    const QStringList before = dump(u"U2"_s);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a database of its own, so the altered table of one does not reach the next
        // or the fixture's net().
        SecondDatabase edition(database(), u"hostile"_s);
        CreateNetworkTables(edition.db());
        remake(edition.db(), c.table, c.column, c.added);
        // The name is left out because SQLite does not accept a value for a computed column.
        edition.db().execute(u"insert into tcompany (comid0, comid) values ('A01', '101')"_s);
        const QString file = edition.config().database;
        const QByteArray bytes = [&] {
            QFile f(file);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        // Shows that the cost lies in the expression and not in the size of the file, so a limit
        // on size would not catch it.
        EXPECT_LT(bytes.size(), 128 * 1024);
        TDataM1 data(db());
        // Registers the file under the network edition's role, so that OpenNetworkEdition(data) is
        // tried on this database.
        data.useDatabase(QString::fromLatin1(kRoleNetworkEdition), edition.db());
        QString message;
        const quorin::test::BoundedRun bounded = quorin::test::runBounded([&] {
            try {
                // as the download form goes: the edition opened, its units listed, the unit's rows read
                const db::Database net = OpenNetworkEdition(data);
                ServerUnits(net, ServerIdColumn::Comid);
                DownloadFromNetwork(db(), net, session, request({Box::Equipment}));
            } catch (const Refusal &e) {
                // A refusal in other words gives 98, so being refused for some other reason does
                // not pass. Case is ignored because the expected table names are in capitals.
                return e.message().contains(NetworkEditionLabel() + c.says, Qt::CaseInsensitive) ? quorin::test::kBoundedRefused
                                                                                                  : 98;
            }
            return quorin::test::kBoundedRead;
        });
        // Only for the failure report: the measured run gives back a code without text, so the
        // opening is repeated here to get the message.
        if (!bounded.refused()) {
            try {
                OpenNetworkEdition(data);
            } catch (const Refusal &e) {
                message = e.message();
            }
        }
        EXPECT_TRUE(bounded.refused()) << bounded.describe() << " " << message.toStdString();
        EXPECT_TRUE(bounded.withinBounds()) << bounded.describe();
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Compared byte for byte with the copy read before the run, so opening the edition may not
        // write to it either.
        EXPECT_EQ(f.readAll(), bytes);
        EXPECT_EQ(dump(u"U2"_s), before);
    }
}

}  // namespace
}  // namespace quorin::networkexchange::test
