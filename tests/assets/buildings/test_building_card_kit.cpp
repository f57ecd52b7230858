// Building cards on the card kit: a new code takes every row that hangs on the card along, a
// disposal reaches the rows the forms list as the unit's, its undo writes back what it changed and
// nothing else, two workstations cannot store one code or room number twice, and every value is
// checked by its column's kind before anything is written.
#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <thread>

#include "DisposalDb.h"
#include "Refusals.h"
#include "assets/buildings/logic/BuildingDisposal.h"
#include "assets/buildings/logic/DisposalQuery.h"
#include "assets/buildings/logic/HouseCards.h"
#include "assets/buildings/logic/HouseGrids.h"
#include "assets/buildings/logic/Rooms.h"
#include "assets/buildings/logic/StructureCards.h"
#include "assets/common/logic/CardStore.h"

namespace quorin::buildings::test {

namespace {

using quorin::test::RefusalOf;

class BuildingCardKit : public DisposalDb {
protected:
    // The card of the code as the editor shows it, with another code typed, as a new card's values.
    static assets::CardValues copyOf(const QString &code, const QString &newCode)
    {
        HouseTexts texts = editedHouse(code);
        texts.insert(QStringLiteral("code"), newCode);
        return TypedHouse(texts, HouseCommand::New);
    }
    static QVariant valueWhere(const QString &sql, const QVariantList &params = {}) { return db().scalar(sql, params); }
    // The rows hanging on a card, stamped with the unit or not yet stamped with one, as the room,
    // expansion and condition forms list them.
    static void seedUnstampedRows(const QString &code)
    {
        db().execute(QStringLiteral("insert into houseexpand (code,name,buildyear,buildarea,total,state,dwbm) "
                                    "values (?,'扩建二','2019-05-01',30,300,'0','')"),
                     {code});
        db().execute(QStringLiteral("insert into room (housecode,roomcode,state,dwbm) values (?,'201','0',null)"), {code});
        db().execute(QStringLiteral("insert into housestates (housecode,states,state,dwbm) values (?,'好','0','')"), {code});
        db().execute(QStringLiteral("insert into vrk_tpgl (dwbm,classify,code,tpname) values ('U1','房屋',?,'正面')"), {code});
    }

    // Every row of the tables, each as its values' text, in a fixed order.
    static QStringList everythingOf(const QStringList &tables)
    {
        QStringList rows;
        for (const QString &table : tables) {
            for (const QVariantMap &row : db().rows(QStringLiteral("select * from ") + table)) {
                QStringList values{table};
                for (auto it = row.cbegin(); it != row.cend(); ++it)
                    values << it.key() + QLatin1Char('=') + it.value().toString();
                rows << values.join(QLatin1Char('|'));
            }
        }
        rows.sort();
        return rows;
    }
};

}  // namespace

TEST_F(BuildingCardKit, ANewCodeTakesEverythingThatHangsOnTheCardOfItsUnitAlong)
{
    seedTwoUnits();
    seedUnstampedRows(kCode);
    db().execute(QStringLiteral("insert into vrk_tpgl (dwbm,classify,code,tpname) values ('U2','房屋',?,'正面')"), {kCode});
    const assets::CardValues loaded = *LoadHouse(db(), session.unitScope(), storedHouse(kCode).value("id").toInt());
    HouseTexts typed = editedHouse(loaded);
    typed.insert(QStringLiteral("code"), QStringLiteral("20209999"));
    UpdateHouse(db(), session, loaded, TypedHouse(typed, HouseCommand::Modify, loaded));

    const struct {
        const char *table;
        const char *codeColumn;
        int moved;   // rows of U1 and those of no unit
    } tables[] = {{"houseexpand", "code", 2}, {"room", "housecode", 2}, {"housestates", "housecode", 2},
                  {"zjbase", "drinum", 1},     {"bdk", "code", 1},        {"vrk_tpgl", "code", 1}};
    for (const auto &t : tables) {
        SCOPED_TRACE(t.table);
        const QString sql = QStringLiteral("select count(*) from %1 where %2=?").arg(QString::fromLatin1(t.table), QString::fromLatin1(t.codeColumn));
        EXPECT_EQ(valueWhere(sql + QStringLiteral(" and isnull(dwbm,'')<>'U2'"), {QStringLiteral("20209999")}).toInt(),
                  t.moved + (QLatin1String(t.table) == QLatin1String("bdk") ? 1 : 0));   // bdk: the new record too
        EXPECT_EQ(valueWhere(sql + QStringLiteral(" and dwbm='U2'"), {kCode}).toInt(), 1) << "the other unit's rows stay";
        EXPECT_EQ(valueWhere(sql + QStringLiteral(" and isnull(dwbm,'')<>'U2'"), {kCode}).toInt(), 0);
    }

    // disposed of later, the rooms, expansions and condition records under the new code go too
    HouseDisposal d{QStringLiteral("报损"), QStringLiteral("办公室"), QStringLiteral("F-1"), QStringLiteral("2024-06-30")};
    DisposeHouse(db(), session, session.unitScope(), *LoadPickedHouse(db(), session.unitScope(), storedHouse(QStringLiteral("20209999")).value("id").toInt()), d);
    for (const char *table : {"houseexpand", "room", "housestates"}) {
        EXPECT_EQ(valueWhere(QStringLiteral("select count(*) from %1 where isnull(state,'')<>'1' and isnull(dwbm,'')<>'U2'")
                                 .arg(QString::fromLatin1(table)))
                      .toInt(),
                  0)
            << table;
    }
}

// The undo is the inverse of its disposal: what the disposal changed comes back as it was, and
// what it did not change (a room retired before, a base at 停提) stays as it is.
TEST_F(BuildingCardKit, UndoWritesBackWhatItsDisposalChangedAndNothingElse)
{
    seedTwoUnits();
    seedUnstampedRows(kCode);
    db().execute(QStringLiteral("insert into room (housecode,roomcode,state,dwbm) values (?,'102','1','U1')"), {kCode});
    db().execute(QStringLiteral("update zjbase set zjstate='停提' where dwbm='U1'"));
    const QStringList before = everythingOf({QStringLiteral("house"), QStringLiteral("houseexpand"), QStringLiteral("room"),
                                             QStringLiteral("housestates"), QStringLiteral("zjbase"), QStringLiteral("bdk")});

    HouseDisposal d{QStringLiteral("报损"), QStringLiteral("办公室"), QStringLiteral("F-1"), QStringLiteral("2024-06-30")};
    DisposeHouse(db(), session, session.unitScope(), *LoadPickedHouse(db(), session.unitScope(), storedHouse(kCode).value("id").toInt()), d);
    // the expansion not yet stamped with a unit is taken off the books with the card
    EXPECT_EQ(valueWhere(QStringLiteral("select state from houseexpand where isnull(dwbm,'')=''")).toString(), QStringLiteral("1"));
    EXPECT_EQ(valueWhere(QStringLiteral("select count(*) from houseexpand where state='0' and dwbm='U1'")).toInt(), 0);
    EXPECT_EQ(valueWhere(QStringLiteral("select buildyear from houseexpand where isnull(dwbm,'')=''")).toString(),
              QStringLiteral("2024-06-30"));

    const int disposal = valueWhere(QStringLiteral("select id from houselose where dwbm='U1'")).toInt();
    EXPECT_GT(valueWhere(QStringLiteral("select count(*) from cardtrail where losetable='houselose' and loseid=?"), {disposal}).toInt(), 0);
    UndoHouseDisposal(db(), session, disposal);
    EXPECT_EQ(everythingOf({QStringLiteral("house"), QStringLiteral("houseexpand"), QStringLiteral("room"),
                            QStringLiteral("housestates"), QStringLiteral("zjbase"), QStringLiteral("bdk")}),
              before);
    EXPECT_EQ(valueWhere(QStringLiteral("select count(*) from cardtrail where losetable='houselose' and loseid=?"), {disposal}).toInt(), 0);
}

// Two workstations propose the same next code and save at the same moment, many times over: the
// code is stored once; the other save writes nothing and offers the next free code.
TEST_F(BuildingCardKit, TwoWorkstationsSavingOneProposedCodeStoreItOnce)
{
    storeHouse(QStringLiteral("19990001"), QStringLiteral("U1"));

    constexpr int kRounds = 12;
    for (int round = 0; round < kRounds; ++round) {
        const QString code = QStringLiteral("1999%1").arg(round + 2, 4, 10, QLatin1Char('0'));
        const assets::CardValues entry = copyOf(QStringLiteral("19990001"), code);
        std::atomic<int> stored{0}, offered{0}, other{0};
        std::barrier start(2);
        auto workstation = [&] {
            db::Database own = database().openAnother();
            start.arrive_and_wait();
            try {
                InsertHouse(own, session, entry, true);
                ++stored;
            } catch (const assets::ProposedCodeTaken &taken) {
                EXPECT_NE(taken.nextCode(), code);
                ++offered;
            } catch (...) {
                ++other;
            }
        };
        std::thread a(workstation), b(workstation);
        a.join();
        b.join();
        SCOPED_TRACE(round);
        EXPECT_EQ(stored, 1);
        EXPECT_EQ(offered, 1);
        EXPECT_EQ(other, 0);
        EXPECT_EQ(valueWhere(QStringLiteral("select count(*) from house where code=?"), {code}).toInt(), 1);
    }
}

TEST_F(BuildingCardKit, TwoWorkstationsAddingOneRoomNumberStoreItOnce)
{
    const int id = storeHouse(kCode, QStringLiteral("U1"));
    const std::optional<PickedHouse> house = ReadPickedHouse(db(), session.unitScope(), id);
    ASSERT_TRUE(house);
    constexpr int kRounds = 12;
    for (int round = 0; round < kRounds; ++round) {
        RoomEntry room;
        room.roomcode = QString::number(100 + round);
        room.uses = QStringLiteral("教室");
        room.buildarea = QStringLiteral("50");
        room.usearea = QStringLiteral("40");
        room.office = QStringLiteral("办公室");
        std::atomic<int> stored{0}, refused{0};
        std::barrier start(2);
        auto workstation = [&] {
            db::Database own = database().openAnother();
            start.arrive_and_wait();
            try {
                AddRoom(own, session, session.unitScope(), house, room);
                ++stored;
            } catch (const Refusal &r) {
                if (r.message() == QStringLiteral("该房间编号已经存在，请重新输入！"))
                    ++refused;
                else
                    ADD_FAILURE() << r.message().toStdString();
            } catch (const std::exception &e) {
                ADD_FAILURE() << e.what();
            }
        };
        std::thread a(workstation), b(workstation);
        a.join();
        b.join();
        SCOPED_TRACE(round);
        EXPECT_EQ(stored, 1);
        EXPECT_EQ(refused, 1);
        EXPECT_EQ(valueWhere(QStringLiteral("select count(*) from room where roomcode=?"), {room.roomcode}).toInt(), 1);
    }
}

// A database that already holds one code twice keeps working: the upgrade names the rows instead
// of failing, and makes the key once they are put right.
TEST_F(BuildingCardKit, TheUniqueKeyNamesCodesAlreadyDuplicated)
{
    db().execRaw(QStringLiteral("drop index ux_house_code"));
    storeHouse(QStringLiteral("20200007"), QStringLiteral("U1"));
    storeHouse(QStringLiteral("20200007"), QStringLiteral("U1"));
    auto ensure = [] {
        assets::EnsureUniqueCodes(db(), QStringLiteral("house"), {QStringLiteral("dwbm"), QStringLiteral("code")},
                                  QStringLiteral("ux_house_code"), QStringLiteral("房屋及构筑物编号"),
                                  QStringLiteral("coalesce(state,'') <> '1'"));
    };
    try {
        ensure();
        ADD_FAILURE() << "the duplicated code was not named";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("U1/20200007（2条）"))) << e.message().toStdString();
    }
    db().execute(QStringLiteral("update house set code='20200008' where id=(select max(id) from house)"));
    EXPECT_NO_THROW(ensure());
    EXPECT_THROW(storeHouse(QStringLiteral("20200007"), QStringLiteral("U1")), db::DbError);
}

// The column's kind decides: amounts and areas are not negative, counts are whole, dates are
// calendar dates, and a grid cell that is no amount is refused naming the cell.
TEST_F(BuildingCardKit, EveryValueIsCheckedByItsColumnsKind)
{
    storeHouse(QStringLiteral("20200001"), QStringLiteral("U1"));
    const struct {
        const char *column;
        const char *text;
        const char *message;
    } fields[] = {
        {"engrossarea", "-1", "占地面积不能为负数：-1"},
        {"total", "-5", "房屋造价不能为负数：-5"},
        {"floor", "-2", "层数不能为负数：-2"},
        {"ts", "-1", "套数不能为负数：-1"},
        {"ts", "1.5", "套数不是有效的整数：1.5"},
        {"fzrq", "2024-02-30", "发证日期不是有效的日期：2024-02-30（2024年2月没有30日）"},
        {"service_nx", "abc", "使用年限不是有效的整数：abc"},
        {"office", "99999.不存在", "该部门号不存在，请重新输入!"},
    };
    for (const auto &f : fields) {
        HouseTexts e = editedHouse(QStringLiteral("20200001"));
        e.insert(QStringLiteral("code"), QStringLiteral("20200002"));
        e.insert(QString::fromLatin1(f.column), QString::fromUtf8(f.text));
        const Refusal r = RefusalOf([&] { InsertHouse(db(), session, TypedHouse(e, HouseCommand::New)); });
        EXPECT_EQ(r.message(), QString::fromUtf8(f.message)) << f.column;
        EXPECT_EQ(r.field(), QString::fromLatin1(f.column)) << f.column;
    }
    const struct {
        bool funding;
        GridCell cell;
        const char *text;
        const char *column;
    } cells[] = {
        {true, {1, 2}, "12,5", "caizxjfly"}, {true, {1, 3}, "1e309", "syjfly"}, {false, {2, 0}, "abc", "usezy"},
        {false, {2, 9}, "x", "builsy"},
    };
    for (const auto &c : cells) {
        HouseTexts e = editedHouse(QStringLiteral("20200001"));
        e.insert(QStringLiteral("code"), QStringLiteral("20200002"));
        e.insert(QString::fromLatin1(c.column), QString::fromLatin1(c.text));
        prepareGrids(e);
        const Refusal r = RefusalOf([&] { InsertHouse(db(), session, TypedHouse(e, HouseCommand::New)); });
        EXPECT_TRUE(r.message().startsWith(HouseCardTable().field(QString::fromLatin1(c.column)).caption)) << r.message().toStdString();
        EXPECT_TRUE(r.message().endsWith(QString::fromLatin1(c.text))) << r.message().toStdString();
        EXPECT_EQ(r.field(), QString::fromLatin1(c.column));
    }
    EXPECT_EQ(valueWhere(QStringLiteral("select count(*) from house")).toInt(), 1) << "nothing was stored";
    const DisposalCard picked = *LoadPickedHouse(db(), session.unitScope(), storedHouse(QStringLiteral("20200001")).value("id").toInt());
    EXPECT_EQ(RefusalOf([&] {
                  ChangeHouseDepartment(db(), session, session.unitScope(), picked, {QStringLiteral("99999.不存在"), {}, QStringLiteral("2024-05-01")});
              }).message(),
              QStringLiteral("该部门号不存在，请重新输入!"));
    EXPECT_EQ(storedHouse(QStringLiteral("20200001")).value("office").toString(), QStringLiteral("00001.办公室"));

    // the structure's storeys and the rooms' seats
    StructureTexts structure{{"code", QStringLiteral("S1")},          {"name", QStringLiteral("围墙")},
                             {"uses", QStringLiteral("围护")},        {"office", QStringLiteral("00001")},
                             {"engrossarea", QStringLiteral("10")}, {"usearea", QStringLiteral("1")},
                             {"total", QStringLiteral("100")},      {"floor", QStringLiteral("abc")}};
    EXPECT_EQ(RefusalOf([&] { CheckStructureInput(db(), structure, StructureCommand::New); }).message(),
              QStringLiteral("层数不是有效的整数：abc"));
    RoomEntry room{QStringLiteral("101"), QStringLiteral("教室"), {}, -3, {}, {}, QStringLiteral("50"), QStringLiteral("40"),
                   QStringLiteral("办公室")};
    const std::optional<PickedHouse> house = ReadPickedHouse(db(), session.unitScope(), storedHouse(QStringLiteral("20200001")).value("id").toInt());
    EXPECT_EQ(RefusalOf([&] { AddRoom(db(), session, session.unitScope(), house, room); }).message(), QStringLiteral("病床数不能为负数：-3"));
    room.zw = 2;
    room.buildarea = QStringLiteral("-50");
    EXPECT_EQ(RefusalOf([&] { AddRoom(db(), session, session.unitScope(), house, room); }).message(), QStringLiteral("输入的面积无效！"));
}

}  // namespace quorin::buildings::test
