// Storing equipment cards: new cards, modifications with their change records, deletion.
#include <QElapsedTimer>
#include <QSqlDriver>
#include <atomic>
#include <cmath>
#include <functional>
#include <optional>
#include <sqlite3.h>
#include <thread>

#include "EquipmentDb.h"
#include "Refusals.h"
#include "assets/equipment/logic/CardNumbers.h"
#include "assets/equipment/logic/CardStore.h"
#include "core/util/Text.h"

using namespace quorin;
using namespace quorin::equipment;
using quorin::equipment::test::EquipmentDb;
using quorin::test::RefusalOf;

namespace {

using CardSave = EquipmentDb;

// Notes that a SQLite connection waits for another connection's lock, and lets it go on waiting.
int noteWait(void *waiting, int tries)
{
    // SQLite calls this on the waiting connection's thread while the test thread polls the flag,
    // hence the atomic. The flag is never cleared, so even a short wait is seen later.
    static_cast<std::atomic<bool> *>(waiting)->store(true);
    sqlite3_sleep(5);
    // tries is the number of earlier calls for the same lock. A nonzero result makes SQLite try
    // again; after 2000 sleeps of 5 ms, about ten seconds, zero lets the statement fail as busy.
    return tries < 2000;
}

// Makes the connection tell when one of its statements waits for another connection's lock: on
// SQLite through the busy handler, on PostgreSQL by its server process (see waitsForLock).
void watchLockWaits(const db::Database &db, std::atomic<bool> *waiting, std::atomic<int> *serverProcess)
{
    // Must run on the connection that will do the waiting, and before its save starts, since both
    // the busy handler and the server process belong to one connection.
    if (db.engine() == db::Engine::SQLite) {
        const QVariant handle = db.qdb().driver()->handle();
        // The driver's handle is a QVariant that holds a sqlite3 pointer, so constData() points to
        // that pointer and is dereferenced once. A connection has one busy handler, and this one
        // replaces whatever was set before.
        sqlite3_busy_handler(*static_cast<sqlite3 *const *>(handle.constData()), &noteWait, waiting);
    } else {
        // Asked over the watched connection itself, because pg_backend_pid() names the process
        // that serves the caller.
        serverProcess->store(db.scalar(QStringLiteral("select pg_backend_pid()")).toInt());
    }
}

bool waitsForLock(const db::Database &observer, const std::atomic<bool> &waiting, const std::atomic<int> &serverProcess)
{
    // On SQLite the observer only tells the engine; the answer comes from the flag set by
    // noteWait.
    if (observer.engine() == db::Engine::SQLite)
        return waiting.load();
    // Zero means that the other thread has not stored its process number yet, so there is nothing
    // to look up. After that, an ungranted row in pg_locks for the process shows that it is
    // blocked.
    return serverProcess.load() != 0
           && observer.scalar(QStringLiteral("select count(*) from pg_locks where pid=? and not granted"), {serverProcess.load()})
                      .toInt()
                  > 0;
}

// Another workstation holds an uncommitted card of the number while the save runs on a connection
// of its own; the other commits once the save waits for its lock (the wait is watched, not timed).
// True when the wait was seen.
bool raceAnotherWorkstation(const quorin::test::TestDatabase &database, const QString &number,
                            const std::function<void(const db::Database &own)> &save)
{
    // The transaction stays open until the commit below, so the row is invisible to the save's
    // check of the numbers but blocks its write.
    db::Database other = database.openAnother();
    other.begin();
    other.execute(QStringLiteral("insert into apparatus (fixtureno, name, sign, dwbm) values (?, '他人设备', '0', 'U1')"), {number});

    std::atomic<bool> waiting{false};
    std::atomic<int> serverProcess{0};
    std::atomic<bool> done{false};
    // The connection is opened inside the thread because a Qt SQL connection may only be used by
    // the thread that created it. An exception leaving the thread would end the whole program, so
    // the callers catch refusals inside the function they pass.
    std::thread workstation([&] {
        db::Database own = database.openAnother();
        watchLockWaits(own, &waiting, &serverProcess);
        save(own);
        // Ends the polling when the save finishes without ever waiting; otherwise the loop would
        // run its full 20 seconds.
        done = true;
    });
    QElapsedTimer watch;
    watch.start();
    bool sawWait = false;
    // Three ways out: the wait was seen, the save is over, or 20 seconds have passed. Only the
    // first makes the result true.
    while (!sawWait && !done && watch.elapsed() < 20000)
        sawWait = waitsForLock(database.db(), waiting, serverProcess);
    // The commit has to come before join(): the thread may be waiting for this very lock, and
    // joining first would leave both sides waiting. It also runs when no wait was seen, so the
    // thread can end.
    other.commit();
    workstation.join();
    return sawWait;
}

}  // namespace

TEST_F(CardSave, SeveralCardsGetConsecutiveNumbersAndTheDerivedColumns)
{
    // A0098 with three cards makes the numbering carry from A0099 to A0100 while keeping its
    // width.
    assets::CardValues card = vehicle(QStringLiteral("A0098"));
    card.set(QStringLiteral("state"), QStringLiteral("未验收入库"));
    card.set(QStringLiteral("office"), QStringLiteral("00002"));   // typed by hand: the code is enough
    // A quantity of 3 and a count of 3 are different things: the count makes three rows, and each
    // row is stored with quantity 1 whatever was typed.
    card.set(QStringLiteral("num"), 3);
    // A typed officeno must not survive; the column is expected to be empty below.
    card.set(QStringLiteral("officeno"), QStringLiteral("00002、财务处"));

    const QStringList numbers = InsertCards(db(), session, card, 3);
    EXPECT_EQ(numbers, (QStringList{"A0098", "A0099", "A0100"}));
    EXPECT_EQ(storedNumbers(), numbers);
    EXPECT_EQ(MaxCardNumberHint(db()), QStringLiteral("当前设备库中最大编号为：A0100"));

    // The middle card is read, so the derived columns are shown to be written on a card whose
    // number was generated, not only on the one typed.
    const QVariantMap row = db().row(QStringLiteral("select * from apparatus where fixtureno='A0099'"));
    EXPECT_EQ(row.value("num").toInt(), 1);
    // The bare code 00002 is completed from the department list and stored as code, full stop and
    // name.
    EXPECT_EQ(row.value("office").toString(), QStringLiteral("00002.财务处"));
    EXPECT_EQ(row.value("officeno").toString(), QString());
    // The sign follows the condition: 未验收入库 gives 4 here, while 有帐无物(盘亏) gives 2 in the
    // modification test.
    EXPECT_EQ(row.value("sign").toString(), QStringLiteral("4"));
    EXPECT_EQ(row.value("class11").toString(), QStringLiteral("05"));
    EXPECT_EQ(row.value("class6").toString(), QStringLiteral("03"));
    EXPECT_EQ(row.value("optioner").toString(), QStringLiteral("张三"));
    EXPECT_EQ(row.value("cp").toString(), QStringLiteral("京A12345"));
    EXPECT_DOUBLE_EQ(row.value("price").toDouble(), 100);
    // the vehicle editor writes the current unit but no exchange identifier
    EXPECT_EQ(row.value("dwbm").toString(), QStringLiteral("U1"));
    EXPECT_TRUE(row.value("vrk_guid").toString().isEmpty());
}

TEST_F(CardSave, GeneralRegisterStampsUnitAndIdentifier)
{
    // The true in SaveOptions selects the general register's rules, which add the exchange
    // identifier that the vehicle editor leaves empty.
    InsertCards(db(), session, vehicle(QStringLiteral("G0001")), 2, SaveOptions{true});
    const QList<QVariantMap> rows = db().rows(QStringLiteral("select dwbm, vrk_guid from apparatus order by fixtureno"));
    ASSERT_EQ(rows.size(), 2);
    for (const QVariantMap &row : rows) {
        EXPECT_EQ(row.value("dwbm").toString(), QStringLiteral("U1"));
        // The identifier is 32 upper-case hexadecimal digits without braces or hyphens.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{32}$")).match(row.value("vrk_guid").toString()).hasMatch());
    }
    // Each card of one save needs its own identifier; sharing one across the run would make the
    // cards indistinguishable in an exchange.
    EXPECT_NE(rows.at(0).value("vrk_guid"), rows.at(1).value("vrk_guid"));
}

TEST_F(CardSave, RefusedSavesStoreNothing)
{
    // The only stored card belongs to U2, while the session works for U1. Card numbers are unique
    // across units, so it still blocks B0002.
    storeCard(QStringLiteral("B0002"), QStringLiteral("U2"));
    // Each row spoils one thing. B0001 with three cards runs over B0001 to B0003 and meets B0002
    // in the middle. B9999 itself is free, yet a run of two from it gets the duplicate message as
    // well. 0001A fails because it does not end in digits. Code 0201 is refused only under the
    // general register's rules.
    const struct {
        const char *number;
        int count;
        const char16_t *department;
        const char *classifyno;
        bool general;
        const char16_t *message;
        const char *field;
    } cases[] = {
        {"B0001", 3, u"00001", "5311", false, u"该设备编号已经存在，请重新输入！", "fixtureno"},   // B0002 is another unit's
        {"B9999", 2, u"00001", "5311", false, u"该设备编号已经存在，请重新输入！", "fixtureno"},
        {"0001A", 1, u"00001", "5311", false, u"本系统只支持数字编号!", "fixtureno"},
        {"C0001", 2, u"00009", "5311", false, u"该部门号不存在，请重新输入!", "office"},
        {"C0001", 1, u"00003、教务处", "5311", false, u"该部门号不存在，请重新输入!", "office"},   // another unit's
        {"C0001", 1, u"00001", "5701", false, u"该分类号不在资产分类范围内，无法确定所属类别，请重新选择分类号！", "classifyno"},
        {"C0001", 1, u"00001", "0201", true, u"该分类号属于土地、房屋、图书或文物，请在相应的登记中录入！", "classifyno"},
    };
    for (const auto &c : cases) {
        assets::CardValues card = vehicle(QString::fromLatin1(c.number));
        card.set(QStringLiteral("office"), QString::fromUtf16(c.department));
        card.set(QStringLiteral("classifyno"), QString::fromLatin1(c.classifyno));
        const Refusal r = RefusalOf([&] { InsertCards(db(), session, card, c.count, SaveOptions{c.general}); });
        EXPECT_EQ(r.message(), QString::fromUtf16(c.message)) << c.number;
        EXPECT_EQ(r.field(), QString::fromLatin1(c.field)) << c.number;
        // Comparing the whole list of numbers also catches a run that stored its free numbers
        // before it met the taken one.
        EXPECT_EQ(storedNumbers(), QStringList{"B0002"}) << c.number;
    }
    // the vehicle editor stores land and building codes as its own table derives them
    assets::CardValues land = vehicle(QStringLiteral("C0001"));
    land.set(QStringLiteral("classifyno"), QStringLiteral("0201"));
    EXPECT_EQ(InsertCards(db(), session, land, 1), QStringList{"C0001"});
}

// Two workstations save the same number at once: the one that loses the race is told the number
// exists and stores none of its cards. The other workstation commits only once this one, past its
// check of the numbers, waits for the other's lock to write.
TEST_F(CardSave, RaceOnANumberEndsInTheDuplicateMessage)
{
    // A placeholder that the other thread assigns. It is read only after raceAnotherWorkstation
    // has joined that thread, so it needs no lock.
    Refusal refusal{QString()};
    // The contested number is the second of the run R0001 to R0003, so a save that kept part of
    // its work would leave R0001 or R0003 behind.
    const bool sawWait = raceAnotherWorkstation(database(), QStringLiteral("R0002"), [&](const db::Database &own) {
        refusal = RefusalOf([&] { InsertCards(own, session, vehicle(QStringLiteral("R0001")), 3); });
    });

    EXPECT_TRUE(sawWait) << "the save waited for the other workstation's write";
    EXPECT_EQ(refusal.message(), QStringLiteral("该设备编号已经存在，请重新输入！"));
    EXPECT_EQ(refusal.field(), QStringLiteral("fixtureno"));
    EXPECT_EQ(storedNumbers(), QStringList{"R0002"});
}

TEST_F(CardSave, ModificationWritesTheChangeRecordWithTheCard)
{
    InsertCards(db(), session, vehicle(QStringLiteral("V0001")), 1);
    // The card as it was when the editor opened it. UpdateCard works out the changes by comparing
    // this with the typed values, so it has to be loaded before anything is altered.
    const assets::CardValues stored = *LoadEquipmentCard(db(), db().scalar(QStringLiteral("select id from apparatus")).toInt());

    assets::CardValues typed = stored;
    typed.set(QStringLiteral("name"), QStringLiteral("越野车"));
    typed.set(QStringLiteral("office"), QStringLiteral("00002"));
    typed.set(QStringLiteral("price"), 120.5);
    typed.set(QStringLiteral("dutyman"), QStringLiteral("王五"));
    typed.set(QStringLiteral("field2"), QStringLiteral("北院车库"));
    typed.set(QStringLiteral("state"), QStringLiteral("有帐无物(盘亏)"));
    // A typed quantity has no effect: it appears neither in the memo nor in the card, which keeps
    // 1.
    typed.set(QStringLiteral("num"), 4);

    // The change table sets the wording and order of the memo, not the order of typing: the
    // condition is typed last but is item 4. Items are numbered over the changed fields only, and
    // the amount line adds the difference, 120.5 - 100 = 20.5.
    const QString written = UpdateCard(db(), session, stored, typed, VehicleChangeTable());
    const QString memo = QStringLiteral("操作日期：") + TodayText()
                         + QStringLiteral("类型：设备，方式：修改\r\n修改记录如下:\r\n"
                                          "1.原名称：小轿车 新名称：越野车\r\n"
                                          "2.原使用部门：00001.办公室 新使用部门：00002.财务处\r\n"
                                          "3.原金额：100 新金额：120.5　差额：20.5\r\n"
                                          "4.原现状：在用 新现状：有帐无物(盘亏)\r\n"
                                          "5.原保管人：李四 新保管人：王五\r\n"
                                          "6.原存放地点：车库 新存放地点：北院车库\r\n"
                                          "操作员:张三");
    // The returned text is the same one that is stored as the record's memo below.
    EXPECT_EQ(written, memo);

    const QList<QVariantMap> records = db().rows(QStringLiteral("select * from bdk"));
    ASSERT_EQ(records.size(), 1);
    const QVariantMap &b = records.first();
    EXPECT_EQ(b.value("sj").toString(), TodayText());
    EXPECT_EQ(b.value("type").toString(), QStringLiteral("设备"));
    EXPECT_EQ(b.value("classify").toString(), QStringLiteral("修改"));
    EXPECT_EQ(b.value("code").toString(), QStringLiteral("V0001"));
    // The record carries the name after the change, so it can be found under what the card is
    // called now.
    EXPECT_EQ(b.value("name").toString(), QStringLiteral("越野车"));
    EXPECT_EQ(b.value("classifyno").toString(), QStringLiteral("531101"));
    EXPECT_DOUBLE_EQ(b.value("oldtotal").toDouble(), 100);
    EXPECT_DOUBLE_EQ(b.value("newtotal").toDouble(), 120.5);
    // The difference is new minus old, so a lowered price would give a negative total.
    EXPECT_DOUBLE_EQ(b.value("total").toDouble(), 20.5);
    EXPECT_EQ(b.value("oldoffice").toString(), QStringLiteral("00001.办公室"));
    EXPECT_EQ(b.value("newoffice").toString(), QStringLiteral("00002.财务处"));
    EXPECT_EQ(b.value("oldman").toString(), QStringLiteral("李四"));
    EXPECT_EQ(b.value("newman").toString(), QStringLiteral("王五"));
    // In the change record field1 is the old storage place and field2 the new one; on the card,
    // field2 is the place itself.
    EXPECT_EQ(b.value("field1").toString(), QStringLiteral("车库"));
    EXPECT_EQ(b.value("field2").toString(), QStringLiteral("北院车库"));
    EXPECT_EQ(b.value("oldstate").toString(), QString());   // the vehicle editor leaves the condition out
    EXPECT_EQ(b.value("memo").toString(), memo);
    EXPECT_EQ(b.value("sign").toString(), QStringLiteral("0"));

    const QVariantMap card = db().row(QStringLiteral("select * from apparatus"));
    EXPECT_EQ(card.value("name").toString(), QStringLiteral("越野车"));
    // The sign is derived again on a modification: the new condition 有帐无物(盘亏) moves it to 2.
    EXPECT_EQ(card.value("sign").toString(), QStringLiteral("2"));
    EXPECT_EQ(card.value("num").toInt(), 1);
    EXPECT_EQ(card.value("optioner").toString(), QStringLiteral("张三"));
}

TEST_F(CardSave, AValueWrittenAnotherWayIsNoChange)
{
    const int id = storeCard(QStringLiteral("V0002"), QStringLiteral("U1"));
    // The date is stored with a time of day, a form that a typed date never has, to see that only
    // the day is compared.
    db().execute(QStringLiteral("update apparatus set buydate='2022-05-01 00:00:00', price=100 where id=?"), {id});
    const assets::CardValues stored = *LoadEquipmentCard(db(), id);
    assets::CardValues typed = stored;
    typed.set(QStringLiteral("price"), QStringLiteral("100.00").toDouble());
    typed.set(QStringLiteral("buydate"), QStringLiteral("2022-05-01"));
    // The department list writes 、 between code and name where the card stores a full stop. Only
    // the code decides, so this is the same department.
    typed.set(QStringLiteral("office"), QStringLiteral("00001、办公室"));
    typed.set(QStringLiteral("abstract"), QStringLiteral("更正"));

    // Of four typed fields only the summary counts, and it becomes item 1. The heading's
    // punctuation differs from the vehicle memo because the text belongs to the change table that
    // is passed in.
    EXPECT_EQ(UpdateCard(db(), session, stored, typed, DedicatedChangeTable()), QStringLiteral("操作日期：") + TodayText()
                          + QStringLiteral(" 类型：设备，方式：修改。\r\n修改记录如下：\r\n1.原摘要： 新摘要：更正\r\n操作员:张三"));

    // Loaded again because the first save changed the card; comparing with the old copy would find
    // the summary changed once more.
    typed = *LoadEquipmentCard(db(), id);
    typed.set(QStringLiteral("price"), 100);
    // With nothing changed the returned text is empty and no record is added, so the single record
    // of the first save remains.
    EXPECT_TRUE(UpdateCard(db(), session, *LoadEquipmentCard(db(), id), typed, DedicatedChangeTable()).isEmpty());
    EXPECT_EQ(count(QStringLiteral("bdk")), 1);
}

TEST_F(CardSave, NewNumberTakesTheCardsRowsOfItsUnitAlong)
{
    const int id = storeCard(QStringLiteral("N0001"), QStringLiteral("U1"));
    const QString record = QStringLiteral("insert into bdk (type, classify, code, dwbm, memo) values ('设备', ?, ?, ?, 'x')");
    // Rows refer to a card by its number and unit, not by its id. Every table therefore gets a U1
    // row that must follow the card and a U2 twin under the same number that must stay.
    db().execute(record, {QStringLiteral("修改"), QStringLiteral("N0001"), QStringLiteral("U1")});
    db().execute(record, {QStringLiteral("修改"), QStringLiteral("N0001"), QStringLiteral("U2")});   // another unit's card
    for (const char *table : {"zjbase", "fqzj"}) {
        const QString base = QStringLiteral("insert into %1 (classify, drinum, driname, dwbm) values ('设备', 'N0001', '小轿车', ?)")
                                 .arg(QString::fromLatin1(table));
        db().execute(base, {QStringLiteral("U1")});
        db().execute(base, {QStringLiteral("U2")});
    }

    const assets::CardValues stored = *LoadEquipmentCard(db(), id);
    assets::CardValues typed = stored;
    typed.set(QStringLiteral("fixtureno"), QStringLiteral("N0100"));
    typed.set(QStringLiteral("name"), QStringLiteral("轿车"));
    // Number and name change in one save, because the depreciation rows hold a copy of both.
    UpdateCard(db(), session, stored, typed, VehicleChangeTable());

    EXPECT_EQ(count(QStringLiteral("bdk"), QStringLiteral("code='N0100' and dwbm='U1'")), 2);   // the earlier and the new one
    EXPECT_EQ(count(QStringLiteral("bdk"), QStringLiteral("code='N0001' and dwbm='U2'")), 1);
    for (const char *table : {"zjbase", "fqzj"}) {
        const QString t = QString::fromLatin1(table);
        // The U1 row has to match on number and name together; a row that took only one of them
        // along would not be counted.
        EXPECT_EQ(count(t, QStringLiteral("drinum='N0100' and driname='轿车' and dwbm='U1'")), 1) << table;
        EXPECT_EQ(count(t, QStringLiteral("drinum='N0001' and driname='小轿车' and dwbm='U2'")), 1) << table;
    }
}

TEST_F(CardSave, ModificationIntoAnotherCardsNumberIsRefused)
{
    const int first = storeCard(QStringLiteral("D0001"), QStringLiteral("U1"));
    // The number wanted is held by a card of another unit, which the session may not change but
    // which still blocks it.
    storeCard(QStringLiteral("D0002"), QStringLiteral("U2"));
    const assets::CardValues stored = *LoadEquipmentCard(db(), first);
    assets::CardValues typed = stored;
    typed.set(QStringLiteral("fixtureno"), QStringLiteral("D0002"));
    const Refusal r = RefusalOf([&] { UpdateCard(db(), session, stored, typed, VehicleChangeTable()); });
    EXPECT_EQ(r.message(), QStringLiteral("该设备编号已经存在，请重新输入！"));
    EXPECT_EQ(r.field(), QStringLiteral("fixtureno"));
    // The refusal leaves no trace: no change record, and the card keeps D0001.
    EXPECT_EQ(count(QStringLiteral("bdk")), 0);
    EXPECT_EQ(count(QStringLiteral("apparatus"), QStringLiteral("fixtureno='D0001'")), 1);
}

TEST_F(CardSave, ACardKeepsToItsUnitAndTheDepartmentsOfIt)
{
    // a card of a unit outside the session's scope cannot be changed at all
    const int other = storeCard(QStringLiteral("D0003"), QStringLiteral("U2"));
    assets::CardValues foreign = *LoadEquipmentCard(db(), other);
    assets::CardValues changed = foreign;
    changed.set(QStringLiteral("abstract"), QStringLiteral("改"));
    // The scope check uses the card's own unit, and deletion below must be refused with the same
    // text as modification.
    EXPECT_EQ(RefusalOf([&] { UpdateCard(db(), session, foreign, changed, VehicleChangeTable()); }).message(),
              UnitScope::outOfScopeText());
    EXPECT_EQ(RefusalOf([&] { DeleteCard(db(), session, foreign); }).message(), UnitScope::outOfScopeText());

    const int id = storeCard(QStringLiteral("D0004"), QStringLiteral("U1"));
    // The first row names the department the card already has, in the list's spelling. The second
    // moves it to another department of U1 by code alone. The third exists, but belongs to another
    // unit.
    const struct {
        const char *office;
        bool saved;
    } cases[] = {{"00001、办公室", true}, {"00002", true}, {"00003、教务处", false}};
    for (const auto &c : cases) {
        // Reading the card in each round matters: the second case moves it to 00002, and the third
        // must start from there.
        const assets::CardValues stored = *LoadEquipmentCard(db(), id);   // as each save leaves it
        assets::CardValues typed = stored;
        typed.set(QStringLiteral("office"), QString::fromUtf8(c.office));
        if (c.saved) {
            EXPECT_NO_THROW(UpdateCard(db(), session, stored, typed, VehicleChangeTable())) << c.office;
        } else {
            EXPECT_EQ(RefusalOf([&] { UpdateCard(db(), session, stored, typed, VehicleChangeTable()); }).message(),
                      msg::unknownDepartment())
                << c.office;
        }
    }
}

TEST_F(CardSave, DeletionTakesTheDepreciationRowsOfTheCardsUnitOnly)
{
    const int id = storeCard(QStringLiteral("E0001"), QStringLiteral("U1"));
    // Three rows per table share the number E0001 and differ in kind or unit. Only the one of kind
    // 设备 and unit U1 belongs to the card.
    for (const char *table : {"zjbase", "fqzj"}) {
        const QString base = QStringLiteral("insert into %1 (classify, drinum, dwbm) values (?, 'E0001', ?)").arg(QString::fromLatin1(table));
        db().execute(base, {QStringLiteral("设备"), QStringLiteral("U1")});
        db().execute(base, {QStringLiteral("设备"), QStringLiteral("U2")});
        db().execute(base, {QStringLiteral("家具"), QStringLiteral("U1")});
    }
    // Change records and the bmmore rows outlive the card; both are counted again after the
    // deletion.
    db().execute(QStringLiteral("insert into bdk (type, classify, code, dwbm) values ('设备', '修改', 'E0001', 'U1')"));
    db().execute(QStringLiteral("insert into bmmore (fixtureno, bmbh, dwbm) values ('E0001', '00001', 'U1')"));

    const assets::CardValues card = *LoadEquipmentCard(db(), id);
    DeleteCard(db(), session, card);
    EXPECT_EQ(count(QStringLiteral("apparatus")), 0);
    for (const char *table : {"zjbase", "fqzj"}) {
        const QString t = QString::fromLatin1(table);
        EXPECT_EQ(count(t, QStringLiteral("classify='设备' and dwbm='U1'")), 0) << table;
        // Two rows remain: the one of U2 and the furniture row of U1.
        EXPECT_EQ(count(t), 2) << table;
    }
    EXPECT_EQ(count(QStringLiteral("bdk")), 1);
    EXPECT_EQ(count(QStringLiteral("bmmore")), 1);

    // The same values again, now for a card that is gone. Deleting twice is reported, not passed
    // over in silence.
    EXPECT_EQ(RefusalOf([&] { DeleteCard(db(), session, card); }).message(), QStringLiteral("该设备已不存在，请重新查询！"));
    // A new card that was never stored gets a different text, asking the operator to select a
    // record first.
    EXPECT_EQ(RefusalOf([&] { DeleteCard(db(), session, NewEquipmentCard()); }).message(), QStringLiteral("请选择要删除的记录！"));
}

// The general register keeps a card's depreciation base with the card: one save writes both or
// neither, and a base stored under the number before is replaced only on the operator's yes.
TEST_F(CardSave, TheCardsBaseIsWrittenWithTheCardOrNotAtAll)
{
    // A base without a card: B0002 is free as a card number but already has depreciation data,
    // which the run B0001 to B0002 will meet.
    db().execute(QStringLiteral("insert into zjbase (classify, drinum, dwbm, source, zjstate) values ('设备', 'B0002', 'U1', 5, '在提')"));
    DepreciationBase base;
    base.source = 100;
    // The false is replaceStored: the operator has not agreed to overwrite a stored base.
    NewCards request{vehicle(QStringLiteral("B0001")), 2, SaveOptions{true}, BaseWithCards{base, false}};
    // Asked before the save, so that an editor can put the question to the operator. One number of
    // the run with a stored base is enough for a yes.
    EXPECT_TRUE(StoresOverDepreciation(db(), session, request)) << "B0002 has a base already";

    InsertCards(db(), session, request);
    const QVariantMap written = db().row(QStringLiteral("select * from zjbase where drinum='B0001'"));
    EXPECT_EQ(written.value("dwbm").toString(), QStringLiteral("U1"));
    // The test fills in only the source amount, so start date, department and unit are completed
    // by the save.
    EXPECT_EQ(written.value("qydate").toString(), QStringLiteral("2023-03-01"));
    EXPECT_EQ(written.value("office").toString(), QStringLiteral("00001.办公室"));
    // The save itself goes through and stores card B0002; only its base is left at 5 instead of
    // becoming 100.
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("select source from zjbase where drinum='B0002'")).toDouble(), 5)
        << "kept without the operator's yes";

    // a refused save writes no base either
    request.card.set(QStringLiteral("fixtureno"), QStringLiteral("B0002"));
    request.count = 1;
    // B0002 is a stored card by now, so the save must fail. With replacement allowed, a base
    // written ahead of the card would show as 100 instead of 5.
    request.depreciation->replaceStored = true;
    EXPECT_EQ(RefusalOf([&] { InsertCards(db(), session, request); }).message(), msg::duplicateNumber());
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("select source from zjbase where drinum='B0002'")).toDouble(), 5);

    // a modification to a new number takes the base along and replaces it when told so
    const int id = db().scalar(QStringLiteral("select id from apparatus where fixtureno='B0001'")).toInt();
    // The stored and typed sides are loaded separately and start out equal; only the typed side is
    // changed below.
    CardUpdate update{*LoadEquipmentCard(db(), id), *LoadEquipmentCard(db(), id), VehicleChangeTable(), SaveOptions{true},
                      BaseWithCards{base, true}};
    update.typed.set(QStringLiteral("fixtureno"), QStringLiteral("B0009"));
    update.depreciation->base.source = 300;
    // True although nothing was stored under B0009: the card's own base, written under B0001,
    // moves to the new number and would be overwritten.
    EXPECT_TRUE(StoresOverDepreciation(db(), update));
    UpdateCard(db(), session, update);
    // The base is moved, not copied, so nothing may remain under the old number.
    EXPECT_EQ(count(QStringLiteral("zjbase"), QStringLiteral("drinum='B0001'")), 0);
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("select source from zjbase where drinum='B0009'")).toDouble(), 300);
}

// What a card holds must fit its columns on every engine: a save refuses it before it writes
// anything, with the same text on SQLite and PostgreSQL, and sends the focus to the field.
TEST_F(CardSave, ValuesThatDoNotFitAreRefusedBeforeAnythingIsWritten)
{
    // This card is the target of the modifications; its name and number show afterwards whether
    // any of them got through.
    const int stored = storeCard(QStringLiteral("F0001"), QStringLiteral("U1"));
    // Several rows sit just past a limit: 1e13 is one fen above the largest price, 10.005 has a
    // third decimal, and 51 characters is one too many for a plate. 2024-02-30 fails even in a
    // leap year, and 2023-02-29 because 2023 is none. The date texts also say which part is wrong.
    const struct {
        const char *label;
        std::function<void(assets::CardValues &)> spoil;
        const char *message;
        const char *field;
    } cases[] = {
        {"price inf", [](assets::CardValues &c) { c.set(QStringLiteral("price"), INFINITY); }, "输入的单价无效！", "price"},
        {"price past the range", [](assets::CardValues &c) { c.set(QStringLiteral("price"), 1e13); }, "输入的单价无效！", "price"},
        {"price in tenths of a fen", [](assets::CardValues &c) { c.set(QStringLiteral("price"), 10.005); }, "输入的单价无效！", "price"},
        {"no such day", [](assets::CardValues &c) { c.set(QStringLiteral("buydate"), QStringLiteral("2024-02-30")); },
         "购置日期不是有效的日期：2024-02-30（2024年2月没有30日）", "buydate"},
        {"a word for a date", [](assets::CardValues &c) { c.set(QStringLiteral("optiondate"), QStringLiteral("明天")); },
         "登记日期不是有效的日期：明天（应为YYYY-MM-DD）", "optiondate"},
        {"month and day out of range", [](assets::CardValues &c) { c.set(QStringLiteral("accountdate"), QStringLiteral("2024-13-45")); },
         "启用日期不是有效的日期：2024-13-45（月份应为01至12）", "accountdate"},
        {"factory date", [](assets::CardValues &c) { c.set(QStringLiteral("factorydate"), QStringLiteral("2023-02-29")); },
         "出厂日期不是有效的日期：2023-02-29（2023年2月没有29日）", "factorydate"},
        {"a 10,000-character name", [](assets::CardValues &c) { c.set(QStringLiteral("name"), QString(10000, QChar(u'车'))); },
         "设备名称不能超过200个字符（现有10000个字符）", "name"},
        {"a long plate", [](assets::CardValues &c) { c.set(QStringLiteral("cp"), QString(51, QLatin1Char('A'))); }, "牌照号码不能超过50个字符（现有51个字符）", "cp"},
        {"a long number", [](assets::CardValues &c) { c.set(QStringLiteral("fixtureno"), QString(60, QLatin1Char('1'))); },
         "设备编号不能超过50个字符（现有60个字符）", "fixtureno"},
    };
    for (const auto &c : cases) {
        assets::CardValues card = vehicle(QStringLiteral("F0002"));
        // Starts from a card that would be accepted, so the refusal can only come from the spoiled
        // field.
        c.spoil(card);
        // Two cards and a depreciation base are requested, so a write made before the check would
        // show in the card list or in zjbase.
        const Refusal added = RefusalOf([&] { InsertCards(db(), session, NewCards{card, 2, SaveOptions{true}, BaseWithCards{}}); });
        EXPECT_EQ(added.message(), QString::fromUtf8(c.message)) << c.label;
        EXPECT_EQ(added.field(), QString::fromLatin1(c.field)) << c.label;

        assets::CardValues typed = card;
        // The spoiled card came from a new one, so it is given the stored card's id to stand for
        // an edit of F0001.
        typed.set(QStringLiteral("id"), stored);
        const Refusal modified = RefusalOf([&] {
            UpdateCard(db(), session, CardUpdate{*LoadEquipmentCard(db(), stored), typed, VehicleChangeTable(), {}, BaseWithCards{}});
        });
        EXPECT_EQ(modified.message(), QString::fromUtf8(c.message)) << c.label;

        EXPECT_EQ(storedNumbers(), QStringList{"F0001"}) << c.label;
        EXPECT_EQ(storedCard(QStringLiteral("F0001")).value("name").toString(), QStringLiteral("小轿车")) << c.label;
        EXPECT_EQ(count(QStringLiteral("bdk")), 0) << c.label;
        EXPECT_EQ(count(QStringLiteral("zjbase")), 0) << c.label;
    }
    // what passes is written as the calendar day
    assets::CardValues card = vehicle(QStringLiteral("F0003"));
    // The blanks around the date are dropped, and 29 February is valid in the leap year 2024.
    card.set(QStringLiteral("buydate"), QStringLiteral(" 2024-02-29 "));
    InsertCards(db(), session, card, 1);
    EXPECT_EQ(storedCard(QStringLiteral("F0003")).value("buydate").toString(), QStringLiteral("2024-02-29"));
}

TEST_F(CardSave, ThePriceAnEditorTypedMustBeAnAmountOfMoney)
{
    // The check looks at the text, not only at its value: 1e3 is refused although it equals 1000.
    // 9999999999999.99 is the largest amount and 10000000000000 is one fen more. 1e309 is too
    // large for a double.
    const struct {
        const char *text;
        bool accepted;
    } cases[] = {
        {"1200", true}, {"0.01", true}, {"9999999999999.99", true},
        {"abc", false}, {"1e309", false}, {"1e3", false}, {"100.123", false}, {"10000000000000", false},
        {"9999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999", false},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromLatin1(c.text);
        if (c.accepted) {
            // The card passed in is the same in every round, so the typed text alone decides.
            EXPECT_NO_THROW(CheckCardInput(vehicle(QStringLiteral("P0001")), text, CardCommand::New)) << c.text;
            continue;
        }
        const Refusal r = RefusalOf([&] { CheckCardInput(vehicle(QStringLiteral("P0001")), text, CardCommand::New); });
        EXPECT_EQ(r.message(), QStringLiteral("输入的单价无效！")) << c.text;
        EXPECT_EQ(r.field(), QStringLiteral("price")) << c.text;
    }
}

// Two workstations propose the same next number; the second to save finds it taken. The number
// it did not type gives way to the next free one, and nothing is written; a number the operator
// typed is refused as before.
TEST_F(CardSave, AProposedNumberTakenByAnotherWorkstationGivesWayToTheNextFreeOne)
{
    storeCard(QStringLiteral("G0001"), QStringLiteral("U1"));
    // The proposal is built as an editor would do it: the highest stored number, then its
    // successor. The dereference relies on there being a successor.
    const QString proposal = *NextCardNumber(MaxCardNumber(db()));
    ASSERT_EQ(proposal, QStringLiteral("G0002"));

    // The second workstation saves and finishes first, so this is not a race: the check of the
    // numbers alone finds G0002 taken.
    db::Database other = database().openAnother();
    InsertCards(other, session, vehicle(proposal), 1, SaveOptions{true});

    // The first two rows differ only in the count. A run of three also gets G0003, the first
    // number from which it could start again.
    const struct {
        bool proposed;
        int count;
        const char *message;
    } cases[] = {
        {true, 1, "设备编号 G0002 已被其他操作员使用，已改用 G0003，请确认后再保存。"},
        {true, 3, "设备编号 G0002 已被其他操作员使用，已改用 G0003，请确认后再保存。"},
        {false, 1, "该设备编号已经存在，请重新输入！"},
    };
    for (const auto &c : cases) {
        // The last member says whether the number was proposed by the program or typed by the
        // operator, and so which refusal follows.
        NewCards request{vehicle(proposal), c.count, SaveOptions{true}, BaseWithCards{}, c.proposed};
        try {
            InsertCards(db(), session, request);
            // Reached only when nothing was thrown; without it a save that went through would pass
            // unnoticed.
            ADD_FAILURE() << "the save was not refused";
        } catch (const ProposedNumberTaken &taken) {
            // Each branch checks the flag as well, so the right text in the wrong kind of refusal
            // still fails.
            EXPECT_TRUE(c.proposed);
            EXPECT_EQ(taken.message(), QString::fromUtf8(c.message));
            EXPECT_EQ(taken.field(), QStringLiteral("fixtureno"));
            EXPECT_EQ(taken.nextNumber(), QStringLiteral("G0003"));
        } catch (const Refusal &refused) {
            EXPECT_FALSE(c.proposed);
            EXPECT_EQ(refused.message(), QString::fromUtf8(c.message));
            EXPECT_EQ(refused.field(), QStringLiteral("fixtureno"));
        }
        // Nothing is written, so every round starts from the same two cards and may expect the
        // same next number.
        EXPECT_EQ(storedNumbers(), (QStringList{"G0001", "G0002"})) << c.count;
        EXPECT_EQ(count(QStringLiteral("zjbase")), 0) << c.count;
    }
    // the number offered is free: saved again under it, the cards are stored
    EXPECT_EQ(InsertCards(db(), session, NewCards{vehicle(QStringLiteral("G0003")), 2, SaveOptions{true}, BaseWithCards{}, true}),
              (QStringList{"G0003", "G0004"}));
}

// The other workstation writes the proposed number while this save is under way: this save passes
// its check of the numbers, waits for the other's write, and loses on the unique number. It writes
// nothing and offers the next free number.
TEST_F(CardSave, AProposedNumberTakenDuringTheSaveGivesWayToo)
{
    // Stays empty when the save succeeds or fails in some other way, which the check after the
    // race reports.
    std::optional<ProposedNumberTaken> taken;
    const bool sawWait = raceAnotherWorkstation(database(), QStringLiteral("H0001"), [&](const db::Database &own) {
        try {
            // Anything else thrown is swallowed after this call, because an exception that leaves
            // the thread would end the program.
            InsertCards(own, session, NewCards{vehicle(QStringLiteral("H0001")), 1, SaveOptions{true}, std::nullopt, true});
        } catch (const ProposedNumberTaken &refusal) {
            taken = refusal;
        } catch (...) {
        }
    });

    EXPECT_TRUE(sawWait) << "the save waited for the other workstation's write";
    // ASSERT, because the lines below dereference the optional.
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(taken->message(), QStringLiteral("设备编号 H0001 已被其他操作员使用，已改用 H0002，请确认后再保存。"));
    // H0002 can only be found once the other's commit is visible: before it, H0001 itself still
    // looked free to this save.
    EXPECT_EQ(taken->nextNumber(), QStringLiteral("H0002"));
    // The one stored card is the other workstation's.
    EXPECT_EQ(storedNumbers(), QStringList{"H0001"});
}
