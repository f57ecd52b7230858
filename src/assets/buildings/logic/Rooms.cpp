/*
 * Searches, checks and writes rows of table room. A search row gives the code, number and unit by
 * which ReadRoom fetches the full stored row; the caller holds that row and passes it back, where
 * it serves as the key of the write and as the snapshot the table is compared with. Form input
 * runs through one routine that validates it and returns it in column order, so a check made
 * beforehand and the write itself refuse the same entries. No state is kept here between calls.
 */
#include "assets/buildings/logic/Rooms.h"

#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/util/Text.h"

namespace quorin::buildings {

namespace {

// The placeholders are bound in the order housecode, roomcode, dwbm. The isnull lets a room whose
// dwbm is null match an empty string; a plain dwbm=? would not match null.
const QString kRoomKey = QStringLiteral("housecode=? and roomcode=? and isnull(dwbm,'')=?");

const FieldCaptions &roomCaptions()
{
    static const FieldCaptions captions{
        {QStringLiteral("roomcode"), QStringLiteral("房间编号")}, {QStringLiteral("uses"), QStringLiteral("用途")},
        {QStringLiteral("xz"), QStringLiteral("房间性质")},       {QStringLiteral("hx"), QStringLiteral("房间户型")},
        {QStringLiteral("zw"), QStringLiteral("病床数")},         {QStringLiteral("usedate"), QStringLiteral("使用日期")},
        {QStringLiteral("buildarea"), QStringLiteral("建筑面积")}, {QStringLiteral("usearea"), QStringLiteral("使用面积")},
        {QStringLiteral("office"), QStringLiteral("使用部门")},   {QStringLiteral("username"), QStringLiteral("使用者")},
        {QStringLiteral("abstract"), QStringLiteral("摘要")},
    };
    return captions;
}

// Supplies the parameters of kRoomKey in its order, from a stored row and not from the typed
// entry, so what the operator types cannot redirect a write to another room.
QVariantList roomKey(const QVariantMap &room)
{
    return {SqlText(room.value(QStringLiteral("housecode"))), SqlText(room.value(QStringLiteral("roomcode"))),
            SqlText(room.value(QStringLiteral("dwbm")))};
}

// The checks 2 to 6 of a save; the written values of the typed fields, in roomColumns() order.
const QStringList &roomColumns()
{
    // Positions matter: checkedRoomValues returns its values in this order, so the fifth name,
    // buildarea, receives the fifth value. A new column goes at the same place in both lists. The
    // room number is left out, which keeps ModifyRoom from writing it.
    static const QStringList columns{QStringLiteral("usedate"), QStringLiteral("uses"),     QStringLiteral("office"),
                                     QStringLiteral("username"), QStringLiteral("buildarea"), QStringLiteral("usearea"),
                                     QStringLiteral("abstract"), QStringLiteral("hx"),       QStringLiteral("zw"),
                                     QStringLiteral("xz")};
    return columns;
}

// The first failing check throws, so the order of the statements decides which message the
// operator sees when several fields are wrong.
QVariantList checkedRoomValues(const RoomEntry &e)
{
    RequireText(e.roomcode, QStringLiteral("roomcode"), QStringLiteral("请输入房间编号！"));
    RequireText(e.uses, QStringLiteral("uses"), QStringLiteral("请选择房间用途！"));
    const double buildarea = CheckedArea(e.buildarea, QStringLiteral("buildarea"), QStringLiteral("请输入建筑面积！"));
    const double usearea = CheckedArea(e.usearea, QStringLiteral("usearea"), QStringLiteral("请输入使用面积！"));
    RequireText(e.office, QStringLiteral("office"), QStringLiteral("请选择使用部门！"));
    const QString usedate =
        CheckedDate(e.usedate, FieldOf(roomCaptions(), QStringLiteral("usedate")), EmptyDate::Allowed);
    // Zero beds pass; -1 is refused.
    if (e.zw < 0)
        throw Refusal(QStringLiteral("病床数不能为负数：%1").arg(e.zw), QStringLiteral("zw"));
    const QVariantList values{usedate, e.uses,     e.office, e.username, buildarea,
                              usearea, e.abstract, e.hx,     e.zw,       e.xz};
    CheckRowValues(QStringLiteral("room"), roomColumns(), values, roomCaptions());
    // The room number is not in roomColumns, so the row check above does not see it and its length
    // is limited here.
    CheckLength(e.roomcode, FieldOf(roomCaptions(), QStringLiteral("roomcode")), 50);
    return values;
}

// There is no test of state, so a room with state '1', which RoomSearch hides, still occupies its
// number.
bool roomNumberTaken(const db::Database &db, const UnitScope &scope, const QString &housecode, const QString &roomcode)
{
    const SqlCondition inScope = RecordUnitScope(scope);
    return db.scalar(QStringLiteral("select count(*) from room where housecode=? and roomcode=?") + inScope.text,
                     QVariantList{housecode, roomcode} + inScope.params)
               .toInt()
           > 0;
}

// Returns a reference into the caller's optional, which must outlive its use.
const QVariantMap &requireLoadedRoom(const std::optional<QVariantMap> &loaded)
{
    if (!loaded)
        throw Refusal(QStringLiteral("请先定位房间所属房屋！"), QStringLiteral("housecode"));
    return *loaded;
}

}  // namespace

ListQuery RoomSearch(const UnitScope &scope, RecordHouseSearch by, const QString &text)
{
    // A column name cannot be a bound parameter, so it is picked from two fixed names; the typed
    // text itself is bound.
    const QString column = by == RecordHouseSearch::Code ? QStringLiteral("housecode") : QStringLiteral("housename");
    const SqlCondition inScope = RecordUnitScope(scope);
    // The pattern comes first in the parameters because its placeholder precedes those of the unit
    // condition. A null state counts as live.
    return {QStringLiteral("select housecode, roomcode, housename, office_2, dwbm from room where %1 like ? "
                           "and isnull(state,'')<>'1'%2 order by housecode, roomcode")
                .arg(column, inScope.text),
            QVariantList{StartsWith(text)} + inScope.params};
}

std::optional<QVariantMap> ReadRoom(const db::Database &db, const UnitScope &scope, const QString &housecode, const QString &roomcode,
                                    const QVariant &dwbm)
{
    const SqlCondition inScope = RecordUnitScope(scope);
    const QVariantMap row = db.row(QStringLiteral("select * from room where ") + kRoomKey + inScope.text,
                                   QVariantList{SqlText(housecode), SqlText(roomcode), SqlText(dwbm)} + inScope.params);
    // An empty map means that no row matched.
    if (row.isEmpty())
        return std::nullopt;
    return row;
}

RoomEntry RoomEntryOf(const QVariantMap &room)
{
    auto text = [&room](const char *column) { return SqlText(room.value(QString::fromLatin1(column))); };
    auto number = [&room](const char *column) { return StoredNumberText(room.value(QString::fromLatin1(column))); };
    // The values are positional and follow the declaration order of RoomEntry, which differs from
    // roomColumns. A null zw becomes 0.
    return {text("roomcode"), text("uses"),     text("xz"),       room.value(QStringLiteral("zw")).toInt(),
            text("usedate"),  text("hx"),       number("buildarea"), number("usearea"),
            text("office"),   text("username"), text("abstract")};
}

void CheckNewRoom(const db::Database &db, const UnitScope &scope, const std::optional<PickedHouse> &house,
                  const RoomEntry &entry)
{
    // Must come first: the building's code is read through the optional below.
    if (!house)
        throw Refusal(QStringLiteral("请先定位房间所属房屋"), QStringLiteral("housecode"));
    // Only the refusals matter here; the values are built again when the room is written.
    checkedRoomValues(entry);
    if (roomNumberTaken(db, scope, house->code, entry.roomcode))
        throw Refusal(QStringLiteral("该房间编号已经存在，请重新输入！"), QStringLiteral("roomcode"));
}

void CheckRoomChange(const std::optional<QVariantMap> &loaded, const RoomEntry &entry)
{
    requireLoadedRoom(loaded);
    // The number must be filled in but is not looked up for duplicates, since a change does not
    // write it.
    checkedRoomValues(entry);
}

void CheckRoomDeletion(const std::optional<QVariantMap> &loaded)
{
    requireLoadedRoom(loaded);
}

void AddRoom(const db::Database &db, const Session &session, const UnitScope &scope, const std::optional<PickedHouse> &house,
             const RoomEntry &entry)
{
    // Also guarantees that a building is present, which the dereferences below rely on.
    CheckNewRoom(db, scope, house, entry);
    // Ten typed columns and eight stamped ones; the value list below must keep the same eighteen
    // in the same order.
    const QStringList columns = roomColumns()
                                + QStringList{QStringLiteral("housecode"), QStringLiteral("housename"),
                                              QStringLiteral("roomcode"),  QStringLiteral("office_2"),
                                              QStringLiteral("optioner"),  QStringLiteral("optiondate"),
                                              QStringLiteral("state"),     QStringLiteral("dwbm")};
    const QVariantList values = checkedRoomValues(entry)
                                + QVariantList{house->code,         house->name,  entry.roomcode,       QStringLiteral(""),
                                               SqlText(session.CurUserName), TodayText(), QStringLiteral("0"),
                                               RecordUnit(scope)};
    try {
        // The transaction starts with its write: the unique key of the room number keeps two
        // workstations apart, and a write waits for the other's on every engine instead of failing.
        WriteRecord(db, QStringLiteral("数据存储错误，请重试"),
                    [&] {
                        InsertRecord(db, QStringLiteral("room"), columns, values);
                        // after the write, which must come first: a house of a unit outside the
                        // scope takes the room back with the refusal
                        RequireHouseInScope(db, scope, *house);
                    });
    } catch (const db::DbError &) {
        // the unique key refused a number another workstation stored at the same moment
        bool taken = false;
        // If this lookup fails too, its error is dropped, so the rethrow below reports the
        // original one.
        try {
            taken = roomNumberTaken(db, scope, house->code, entry.roomcode);
        } catch (const db::DbError &) {
        }
        if (taken)
            throw Refusal(QStringLiteral("该房间编号已经存在，请重新输入！"), QStringLiteral("roomcode"));
        throw;
    }
}

void ModifyRoom(const db::Database &db, const UnitScope &scope, const std::optional<QVariantMap> &loaded,
                const RoomEntry &entry)
{
    CheckRoomChange(loaded, entry);
    RequireRowInScope(scope, *loaded);
    const QStringList columns = roomColumns() + QStringList{QStringLiteral("dwbm")};
    // The unit is written as well, while the key in the update still carries the unit the row was
    // loaded with.
    const QVariantList values = checkedRoomValues(entry) + QVariantList{RecordUnit(scope)};
    WriteRecord(db, QStringLiteral("数据存储错误，请重试！"), [&] {
        // Runs inside the write, directly before the update, so a row changed since loading is
        // refused instead of overwritten.
        RequireRowAsLoaded(db, QStringLiteral("room"), kRoomKey, roomKey(*loaded), *loaded);
        UpdateRecords(db, QStringLiteral("room"), columns, values, kRoomKey, roomKey(*loaded));
    });
}

void DeleteRoom(const db::Database &db, const UnitScope &scope, const std::optional<QVariantMap> &loaded)
{
    // The presence check is the inner call, so it runs before the scope check reads the row.
    const QVariantMap &room = RequireRowInScope(scope, requireLoadedRoom(loaded));
    WriteRecord(db, QStringLiteral("数据删除错误，请重试！"), [&] {
        RequireRowAsLoaded(db, QStringLiteral("room"), kRoomKey, roomKey(room), room);
        // The row is removed outright; state is not used to mark it deleted.
        db.execute(QStringLiteral("delete from room where ") + kRoomKey, roomKey(room));
    });
}

}  // namespace quorin::buildings
