/*
 * Reads, checks and writes the accessories of one equipment card. A change starts with
 * ReadAccessory, whose result holds both the row as stored and the editable entry; the Check
 * functions test the input without writing, and the write functions run the same checks again
 * before asking the scope for the card's unit. Changes and deletions then lock and compare the row
 * inside the transaction that writes it, so an accessory altered or disposed of since it was read
 * is refused. Column lists and value lists are matched by position.
 */
#include "assets/equipment/logic/Accessories.h"
#include "assets/equipment/logic/StoreErrors.h"

#include "assets/common/logic/LoadedRows.h"
#include "assets/common/logic/RowWrites.h"
#include "assets/equipment/logic/CardStore.h"
#include "assets/equipment/logic/ChangeRecord.h"
#include "assets/equipment/logic/Depreciation.h"
#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/SqlCondition.h"
#include "core/util/Text.h"

namespace quorin::equipment {

namespace {

const QString kAccessoryGone = QStringLiteral("该附件已不存在或已经处置，请重新查询！");
// A write reaches only an accessory of the card's unit that is not disposed of.
const QString kChangeableAccessory = QStringLiteral("id=? and isnull(dwbm,'')=? and isnull(sign,'')<>'1'");

// The columns the operator types, in the order of typedAccessoryValues().
const QStringList &typedAccessoryColumns()
{
    // Sixteen columns; one added here needs its value at the same place in typedAccessoryValues(),
    // or the values after it land in the wrong columns.
    static const QStringList columns{
        QStringLiteral("accessoryno"), QStringLiteral("name"),    QStringLiteral("specify"),    QStringLiteral("specs"),
        QStringLiteral("num"),         QStringLiteral("units"),   QStringLiteral("price"),      QStringLiteral("total"),
        QStringLiteral("factory"),     QStringLiteral("buydate"), QStringLiteral("optiondate"), QStringLiteral("voucher"),
        QStringLiteral("invoice"),     QStringLiteral("state"),   QStringLiteral("dutyman"),    QStringLiteral("abstract"),
    };
    return columns;
}

// What the accessory form's labels call the columns.
const FieldCaptions &accessoryCaptions()
{
    static const FieldCaptions captions{
        {QStringLiteral("accessoryno"), QStringLiteral("附件编号")}, {QStringLiteral("name"), QStringLiteral("附件名称")},
        {QStringLiteral("specify"), QStringLiteral("型号")},         {QStringLiteral("specs"), QStringLiteral("规格")},
        {QStringLiteral("num"), QStringLiteral("数量")},             {QStringLiteral("units"), QStringLiteral("计量单位")},
        {QStringLiteral("price"), QStringLiteral("单价")},           {QStringLiteral("total"), QStringLiteral("合计金额")},
        {QStringLiteral("factory"), QStringLiteral("厂家")},         {QStringLiteral("buydate"), QStringLiteral("购置日期")},
        {QStringLiteral("optiondate"), QStringLiteral("登记日期")},  {QStringLiteral("voucher"), QStringLiteral("凭证号")},
        {QStringLiteral("invoice"), QStringLiteral("发票号")},       {QStringLiteral("state"), QStringLiteral("现状")},
        {QStringLiteral("dutyman"), QStringLiteral("保管人")},       {QStringLiteral("abstract"), QStringLiteral("备注")},
        {QStringLiteral("fixtureno"), QStringLiteral("设备编号")},   {QStringLiteral("fixname"), QStringLiteral("设备名称")},
    };
    return captions;
}

FieldName accessoryField(const QString &column)
{
    return FieldOf(accessoryCaptions(), column);
}

// An accessory's date as it is written: the calendar day, or empty.
QString accessoryDate(const QString &text, const char *column)
{
    return CheckedDate(text, accessoryField(QString::fromLatin1(column)), EmptyDate::Allowed);
}

// Text that is no number would become a price of 0 here, so checkAccessoryEntry() tests the price
// before it calls this. The total is computed, not typed: 3 pieces at "12.5" store 12.5 as price
// and 37.5 as total.
QVariantList typedAccessoryValues(const AccessoryEntry &e)
{
    const double unitPrice = e.price.trimmed().toDouble();
    return {e.accessoryno.trimmed(), e.name,       e.specify,    e.specs,
            e.num,                   e.units,      unitPrice,    RoundTo(e.num * unitPrice, 2),
            e.factory,               accessoryDate(e.buydate, "buydate"), accessoryDate(e.optiondate, "optiondate"), e.voucher,
            e.invoice,               e.state,      e.dutyman,    e.abstract};
}

bool accessoryNumberTaken(const db::Database &db, const assets::CardValues &card, int id, const QString &number)
{
    // An empty number is never a duplicate, so several accessories of a card may go unnumbered.
    if (number.isEmpty())
        return false;
    // id<>? leaves out the accessory being changed, so it can keep its own number; a new one
    // passes 0. sign is not tested, so the number of a disposed accessory remains taken.
    return db.scalar(QStringLiteral("select count(*) from accessory where fixtureno=? and isnull(dwbm,'')=? "
                                    "and accessoryno=? and id<>?"),
                     {card.code(), SqlText(card.unit()), number, id})
               .toInt()
           > 0;
}

// The first test that fails throws, and the duplicate query comes last, once the entry itself has
// passed.
void checkAccessoryEntry(const db::Database &db, const assets::CardValues &card, int id, const AccessoryEntry &entry)
{
    if (card.id() == 0)
        throw Refusal(QStringLiteral("请先输入设备编号并查询！"), QStringLiteral("fixtureno"));
    if (entry.name.trimmed().isEmpty())
        throw Refusal(QStringLiteral("请输入附件名称！"), QStringLiteral("name"));
    if (entry.price.trimmed().isEmpty())
        throw Refusal(QStringLiteral("请输入单价！"), QStringLiteral("price"));
    CheckedAmount(entry.price, accessoryField(QStringLiteral("price")), kMoneyDecimals, QStringLiteral("输入的单价无效！"));
    CheckRowValues(QStringLiteral("accessory"), typedAccessoryColumns(), typedAccessoryValues(entry), accessoryCaptions());
    if (accessoryNumberTaken(db, card, id, entry.accessoryno.trimmed()))
        throw Refusal(QStringLiteral("该附件编号已经存在，请重新输入！"), QStringLiteral("accessoryno"));
}

void checkAccessoryChosen(const ChosenAccessory &chosen, const QString &none, const QString &disposed)
{
    // An id of 0 means that no accessory is chosen; the caller supplies both messages, since
    // changing and deleting word them differently.
    if (chosen.id == 0)
        throw Refusal(none);
    if (chosen.disposed)
        throw Refusal(disposed);
}

// Runs one write in a transaction; an engine failure is told under the store error.
void writeAccessory(const db::Database &db, const std::function<void()> &write)
{
    // commit() is reached only if write() returns, so an exception from it leaves the transaction
    // uncommitted. Only DbError is turned into a store failure; the refusals raised by
    // requireAccessoryAsLoaded() keep their own text.
    try {
        db::Transaction tx(db);
        write();
        tx.commit();
    } catch (const db::DbError &e) {
        throw StoreFailure(e);
    }
}

// Inside the write's transaction: the chosen accessory, locked, is still there, not disposed and as
// it was read.
void requireAccessoryAsLoaded(const db::Database &db, const assets::CardValues &card, const ChosenAccessory &chosen)
{
    // The condition carries the unit and the disposal state, so a row deleted, disposed of or
    // moved to another unit in the meantime yields nothing.
    const QList<QVariantMap> now =
        assets::ReadStoredRows(db, {QStringLiteral("accessory"), kChangeableAccessory, {chosen.id, SqlText(card.unit())}}, {});
    if (now.isEmpty())
        throw Refusal(kAccessoryGone);
    // loaded must be the whole row as ReadAccessory() took it, because it is compared with the row
    // read now.
    assets::RequireSameRows({chosen.loaded}, now);
}

}  // namespace

QString AccessoryAmountText(int num, const QString &price)
{
    // The rounding is that of the stored total, so the amount shown matches the one saved; text
    // that is not a number gives an empty amount.
    if (!IsNumberStr(price))
        return {};
    return NumberText(RoundTo(num * price.trimmed().toDouble(), 2));
}

ListQuery CardAccessories(const UnitScope &scope, const assets::CardValues &card)
{
    // The card's number and unit must both match, a null unit counting as ''. Disposed accessories
    // are listed too, with sign to tell them apart, and id in the ordering keeps those with equal
    // or no numbers in a fixed order.
    const SqlCondition inScope = scope.conditionWithUnstamped();
    return {QStringLiteral("select id, accessoryno, name, specify, specs, num, units, price, total, optiondate, state, "
                           "dutyman, sign from accessory where fixtureno=? and isnull(dwbm,'')=?")
                + inScope.text + QStringLiteral(" order by accessoryno, id"),
            QVariantList{card.code(), SqlText(card.unit())} + inScope.params};
}

std::optional<StoredAccessory> ReadAccessory(const db::Database &db, const UnitScope &scope, int id)
{
    const SqlCondition inScope = scope.conditionWithUnstamped();
    const QVariantMap stored = db.row(QStringLiteral("select * from accessory where id=?") + inScope.text,
                                      QVariantList{id} + inScope.params);
    // An accessory outside the scope gives the same empty result as one that does not exist.
    if (stored.isEmpty())
        return std::nullopt;
    auto text = [&stored](const char *column) { return stored.value(QString::fromLatin1(column)).toString(); };
    const ChosenAccessory chosen{stored.value(QStringLiteral("id")).toInt(), text("sign") == QStringLiteral("1"), stored};
    // The values follow the member order of AccessoryEntry. A null, zero or negative num becomes 1
    // and a null price is taken as 0 in the entry, while chosen keeps the raw row for the later
    // comparison.
    const AccessoryEntry entry{text("accessoryno"), text("name"),      text("specify"),
                               text("specs"),       qMax(1, stored.value(QStringLiteral("num")).toInt()),
                               text("units"),       NumberText(stored.value(QStringLiteral("price")).toDouble()),
                               text("factory"),     text("buydate"),   text("optiondate"), text("voucher"),
                               text("invoice"),     text("state"),     text("dutyman"),    text("abstract")};
    return StoredAccessory{chosen, entry};
}

void CheckNewAccessory(const db::Database &db, const assets::CardValues &card, const AccessoryEntry &entry)
{
    checkAccessoryEntry(db, card, 0, entry);
}

void CheckAccessoryChange(const db::Database &db, const assets::CardValues &card, const ChosenAccessory &chosen,
                          const AccessoryEntry &entry)
{
    // The choice is judged first, so a missing or disposed accessory is reported before anything
    // about the typed fields.
    checkAccessoryChosen(chosen, QStringLiteral("请选择要修改的附件！"), QStringLiteral("该附件已经处置，不能修改！"));
    checkAccessoryEntry(db, card, chosen.id, entry);
}

void CheckAccessoryDeletion(const ChosenAccessory &chosen)
{
    checkAccessoryChosen(chosen, QStringLiteral("请选择要删除的附件！"), QStringLiteral("该附件已经处置，不能删除！"));
}

void AddAccessory(const db::Database &db, const Session &session, const UnitScope &scope, const assets::CardValues &card,
                  const AccessoryEntry &entry)
{
    CheckNewAccessory(db, card, entry);
    scope.requireWithUnstamped(card.unit());
    // the accessory follows its card: number, name, classes, department and unit
    const QStringList cardColumns{QStringLiteral("fixtureno"), QStringLiteral("fixname"),  QStringLiteral("classifyno"),
                                  QStringLiteral("class11"),   QStringLiteral("class6"),   QStringLiteral("usedirection"),
                                  QStringLiteral("office"),    QStringLiteral("office_2"), QStringLiteral("optioner"),
                                  QStringLiteral("sign"),      QStringLiteral("dwbm"),     QStringLiteral("dwname")};
    // The values must follow typedAccessoryColumns() + cardColumns. Of the eight read from the
    // card, two change their column: its name fills fixname and its field1 fills office_2. The
    // user, the sign "0" for not disposed, and the unit's code and name complete the twelve.
    QVariantList params = typedAccessoryValues(entry);
    for (const char *column : {"fixtureno", "name", "classifyno", "class11", "class6", "usedirection", "office", "field1"})
        params << SqlText(card.value(QString::fromLatin1(column)));
    params << SqlText(session.CurUserName) << QStringLiteral("0") << SqlText(card.unit()) << UnitNameFor(session, card.unit());
    writeAccessory(db, [&] { assets::InsertRecord(db, QStringLiteral("accessory"), typedAccessoryColumns() + cardColumns, params); });
}

void ModifyAccessory(const db::Database &db, const UnitScope &scope, const assets::CardValues &card,
                     const ChosenAccessory &chosen, const AccessoryEntry &entry)
{
    CheckAccessoryChange(db, card, chosen, entry);
    scope.requireWithUnstamped(card.unit());
    writeAccessory(db, [&] {
        requireAccessoryAsLoaded(db, card, chosen);
        // Only the typed columns and the recomputed total are written, so the number, unit and
        // department taken from the card at creation stay as they are.
        assets::UpdateRecords(db, QStringLiteral("accessory"), typedAccessoryColumns(), typedAccessoryValues(entry),
                              kChangeableAccessory, {chosen.id, SqlText(card.unit())});
    });
}

void DeleteAccessory(const db::Database &db, const UnitScope &scope, const assets::CardValues &card,
                     const ChosenAccessory &chosen)
{
    CheckAccessoryDeletion(chosen);
    scope.requireWithUnstamped(card.unit());
    writeAccessory(db, [&] {
        // The comparison locks the row first; the delete repeats its condition, so both reach the
        // same row.
        requireAccessoryAsLoaded(db, card, chosen);
        db.execute(QStringLiteral("delete from accessory where ") + kChangeableAccessory, {chosen.id, SqlText(card.unit())});
    });
}

}  // namespace quorin::equipment
