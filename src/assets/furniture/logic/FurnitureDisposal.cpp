/*
 * Looks up furniture cards and carries out the commands on a picked one: disposal, value
 * adjustment, change of user and taking items into use. Disposal is checked here and then left to
 * the shared card code with the furniture card table. The other three take the row as it was
 * picked, check its stored unit against the scope, and inside one transaction require that the row
 * is still unchanged, update it and write a change record. The picked row therefore has to hold
 * all the card's columns as loaded, and must be loaded again once a command has changed the card.
 * Database errors in these transactions are rethrown under a common heading.
 */
#include "assets/furniture/logic/FurnitureDisposal.h"

#include "assets/common/logic/CardStore.h"
#include "assets/common/logic/ChangeRecord.h"
#include "assets/common/logic/CodeLists.h"
#include "assets/common/logic/Departments.h"
#include "assets/common/logic/Depreciation.h"
#include "assets/common/logic/LoadedRows.h"
#include "assets/furniture/logic/FurnitureCards.h"
#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/db/Schema.h"
#include "core/data/SqlCondition.h"
#include "core/util/Text.h"

namespace quorin::furniture {

namespace {

const QString kNoFurniturePicked = QStringLiteral("请先定位要处置的家具！");
const QString kBadAdjustmentAmount = QStringLiteral("金额输入有误!");

// Column names are given as plain literals; a name the row does not hold reads as an invalid
// value, without an error.
QString cardText(const QVariantMap &card, const char *column)
{
    return SqlText(card.value(QString::fromLatin1(column)));
}

// A row without an id gives 0, which the commands treat as no card picked.
int cardIdOf(const QVariantMap &card)
{
    return card.value(QStringLiteral("id")).toInt();
}

// Refuses without a picked card, and a picked card stored under a unit outside the scope.
void requirePickedInScope(const db::Database &db, const UnitScope &scope, const QVariantMap &card)
{
    if (cardIdOf(card) == 0)
        throw Refusal(kNoFurniturePicked, QStringLiteral("fitmentno"));
    // The unit is read from the stored card, not from the picked row, so the row handed in cannot
    // decide its own scope. A null result passes here; a card that no longer exists is refused
    // later by requireAsPicked.
    const QVariant unit = db.scalar(QStringLiteral("select dwbm from fitment where id=?"), {cardIdOf(card)});
    if (!unit.isNull())
        scope.requireWithUnstamped(SqlText(unit));
}

// Inside the transaction: the card must be stored as it was picked (and stays locked), and live.
void requireAsPicked(const db::Database &db, const QVariantMap &card)
{
    // Existence is asked first so that a deleted card gets its own message instead of being
    // reported as a changed one.
    if (!db.row(QStringLiteral("select id from fitment where id=?"), {cardIdOf(card)}).isEmpty())
        assets::RequireRowAsLoaded(db, QStringLiteral("fitment"), QStringLiteral("id=?"), {cardIdOf(card)}, card);
    else
        throw Refusal(FurnitureCardTable().goneMessage);
    // The picked values can be tested here because they have just been matched with the stored
    // row.
    if (cardText(card, "sign") == QLatin1String("1"))
        throw Refusal(QStringLiteral("该家具已经处置，不能调整！"));
}

// The change record of the card as picked, with what the command adds.
assets::CardChangeRow changeRowOf(const Session &session, const QVariantMap &card, const QString &classify, const QString &date)
{
    // Describes the card before the command, so code, name and olddate are the picked card's own.
    // The callers add the fields of their command, such as totals, offices or the quantity taken.
    assets::CardChangeRow r;
    r.date = date;
    r.kind = FurnitureKind();
    r.classify = classify;
    r.code = cardText(card, "fitmentno");
    r.name = cardText(card, "name");
    r.classifyno = cardText(card, "classifyno");
    r.specify = cardText(card, "specify");
    r.units = cardText(card, "units");
    r.olddate = cardText(card, "optiondate");
    const QString unit = cardText(card, "dwbm");
    // A card without a unit is recorded under the session's unit, code and name alike. A card of
    // another unit keeps its own code and the unit name stored on it.
    r.dwbm = unit.isEmpty() ? SqlText(session.CurUnitCode) : unit;
    r.dwname = unit.isEmpty() || unit == session.CurUnitCode ? SqlText(session.CurUnitName) : cardText(card, "dwname");
    return r;
}

// An empty date is refused. The commands go on with the returned text, not with the text typed.
QString adjustmentDate(const QString &text)
{
    return CheckedDate(text, {QStringLiteral("DateTimePicker1"), QStringLiteral("调整时间")}, EmptyDate::Refused);
}

double adjustmentAmount(const QString &text, const QString &field, const QString &caption)
{
    // Text that is no valid amount and a negative amount get the same message and name the same
    // field; zero is accepted.
    const double value = CheckedAmount(text, {field, caption}, kMoneyDecimals, kBadAdjustmentAmount);
    if (value < 0)
        throw Refusal(kBadAdjustmentAmount, field);
    return value;
}

// Never returns, so each caller's success message is reached only after a commit.
[[noreturn]] void storageFailure(const db::DbError &e)
{
    throw e.withHead(QStringLiteral("数据存储错误，请重试"));
}

}  // namespace

// The column is one of four literals, with office for any remaining lookup value, and only the
// typed text is bound as a parameter. It is matched as a prefix, so "12" finds numbers that begin
// with 12.
QList<QVariantMap> FurnitureDisposalCandidates(const db::Database &db, const UnitScope &scope, DisposalLookup search,
                                               const QString &text)
{
    const QString column = search == DisposalLookup::Classifyno ? QStringLiteral("classifyno")
                           : search == DisposalLookup::Number   ? QStringLiteral("fitmentno")
                           : search == DisposalLookup::Name     ? QStringLiteral("name")
                                                                 : QStringLiteral("office");
    // A card whose sign is null counts as not disposed and is listed. Signs other than '1' are
    // listed too, although CheckFurnitureDisposal later accepts only "0".
    SqlCondition where{QStringLiteral(" where ") + column + QStringLiteral(" like ? and isnull(sign,'')<>'1'"),
                       {db::likePrefix(text)}};
    where += scope.condition();
    return db.rows(QStringLiteral("select * from fitment") + where.text + QStringLiteral(" order by fitmentno, id"), where.params);
}

QList<QVariantMap> FurnitureDeclarations(const db::Database &db, const UnitScope &scope, DisposalLookup search,
                                         const QString &text)
{
    // Declarations are searched by name or by number only; every lookup other than Name, class and
    // department included, searches the number.
    const assets::DeclarationSearch by =
        search == DisposalLookup::Name ? assets::DeclarationSearch::Name : assets::DeclarationSearch::Number;
    return assets::PendingDeclarations(db, scope, FurnitureKind(), by, text);
}

// Returns every column, because the commands compare this row with the stored one and copy from
// it. A missing card and one outside the scope both give nullopt, so the caller cannot tell them
// apart.
std::optional<QVariantMap> LoadPickedFurniture(const db::Database &db, const UnitScope &scope, int id)
{
    const SqlCondition inScope = scope.conditionWithUnstamped();
    const QVariantMap row = db.row(QStringLiteral("select * from fitment where id=?") + inScope.text, QVariantList{id} + inScope.params);
    if (row.isEmpty())
        return std::nullopt;
    return row;
}

// The checks run in a fixed order, picked card, receiving department, approval number, then sign,
// and the first failure is the one reported. Only the sign "0" passes, so an empty sign is refused
// as well.
void CheckFurnitureDisposal(const QVariantMap &card, const assets::DisposalInput &input)
{
    if (cardIdOf(card) == 0)
        throw Refusal(kNoFurniturePicked, QStringLiteral("fitmentno"));
    if (input.account.trimmed().isEmpty())
        throw Refusal(QStringLiteral("请选择回收部门！"), QStringLiteral("account"));
    if (input.fileno.trimmed().isEmpty())
        throw Refusal(QStringLiteral("请输入批文号！"), QStringLiteral("fileno"));
    if (cardText(card, "sign") != QLatin1String("0"))
        throw Refusal(QStringLiteral("盘盈/盘亏资产，不能作处置！"));
}

int DisposeFurniture(const db::Database &db, const Session &session, const UnitScope &scope, const QVariantMap &card,
                     int count, const assets::DisposalInput &input)
{
    // The form checks come first, so their messages win over those of the shared input check.
    CheckFurnitureDisposal(card, input);
    assets::CheckedDisposal checked =
        assets::CheckDisposalInput(FurnitureCardTable(), input, QStringLiteral("请选择处置方式：报损、报废、调拨或出售！"));
    // The count is a separate argument and not part of the checked input, so it has to be set
    // before the card is disposed of. DisposeCard gets the id of the card, not the picked row.
    checked.count = count;
    return assets::DisposeCard(db, session, scope, FurnitureCardTable(), cardIdOf(card), checked, input);
}

// Sets a new value on a card holding a single item. The year test compares the registration date
// with the entered adjustment date, not with today: a card registered in 2020 can be adjusted with
// a date in 2021 but not with one in 2020.
QString AdjustFurnitureValue(const db::Database &db, const Session &session, const UnitScope &scope, const QVariantMap &card,
                             const FurnitureValueAdjustment &adjustment)
{
    requirePickedInScope(db, scope, card);
    const QString date = adjustmentDate(adjustment.date);
    // a card registered this year is corrected in the register instead
    if (cardText(card, "optiondate").left(4) == date.left(4))
        throw Refusal(QStringLiteral("本年度录入的数据,不能调整,只要修改即可!"));
    try {
        db::Transaction tx(db);
        requireAsPicked(db, card);
        // The new value is written to the unit price and the total alike, which is right only for
        // one item, so a card of two or more is refused.
        if (card.value(QStringLiteral("num")).toInt() >= 2)
            throw Refusal(QStringLiteral("批量管理不许调整"));
        const double newValue = adjustmentAmount(adjustment.newValueText, QStringLiteral("tz_newtotal"), QStringLiteral("金额调为"));
        // The reason goes into the memo column of the change record, so its length is checked
        // against bdk before the first write.
        CheckRowValues(QStringLiteral("bdk"), {QStringLiteral("memo")}, {SqlText(adjustment.reason)},
                       {{QStringLiteral("memo"), QStringLiteral("调整原因")}});
        const double oldValue = card.value(QStringLiteral("price")).toDouble();
        assets::CardChangeRow r = changeRowOf(session, card, QStringLiteral("调整"), date);
        // The record holds both values and their signed difference: going from 1000 to 800 gives a
        // total of -200.
        r.oldTotal = oldValue;
        r.newTotal = newValue;
        r.total = newValue - oldValue;
        r.memo = adjustment.reason;
        assets::InsertCardChange(db, r);
        db.execute(QStringLiteral("update fitment set price=?, dj=?, startprice=? where id=?"),
                   {newValue, newValue, newValue, cardIdOf(card)});
        // The depreciation base is addressed by kind, number, name and unit, taken from the change
        // record, so a card without a unit is looked for under the session's unit. It is in the
        // same transaction, so the card's value and its base change together.
        assets::RebaseDepreciation(db, {FurnitureKind(), r.code, r.name, r.dwbm}, newValue);
        tx.commit();
    } catch (const db::DbError &e) {
        storageFailure(e);
    }
    return QStringLiteral("完成调整");
}

// Writes the new department and keeper and records the old pair beside the new one. Both texts are
// trimmed, and an empty one clears its column.
QString ChangeFurnitureUser(const db::Database &db, const Session &session, const UnitScope &scope, const QVariantMap &card,
                            const FurnitureUserChange &change)
{
    requirePickedInScope(db, scope, card);
    const QString date = adjustmentDate(change.date);
    const QString newOffice = change.newOffice.trimmed();
    const QString newMan = change.newMan.trimmed();
    const FieldCaptions captions{{QStringLiteral("office"), QStringLiteral("新使用单位")},
                                 {QStringLiteral("dutyman"), QStringLiteral("新责任人")},
                                 {QStringLiteral("newoffice"), QStringLiteral("新使用单位")},
                                 {QStringLiteral("newman"), QStringLiteral("新责任人")}};
    // The same two texts are stored in the card and in the change record, under different column
    // names and perhaps different lengths, so they must fit both tables.
    CheckRowValues(QStringLiteral("fitment"), {QStringLiteral("office"), QStringLiteral("dutyman")}, {newOffice, newMan}, captions);
    CheckRowValues(QStringLiteral("bdk"), {QStringLiteral("newoffice"), QStringLiteral("newman")}, {newOffice, newMan}, captions);
    QString officeCode;
    if (!newOffice.isEmpty()) {
        // a department of the card's unit (or of none), as the register requires
        const QString unit = cardText(card, "dwbm");
        if (!assets::FindDepartment(db, unit.isEmpty() ? session.CurUnitCode : unit, newOffice))
            throw Refusal(QStringLiteral("该部门号不存在，请重新输入!"), QStringLiteral("newoffice"));
        // The code is the fixed-length start of the department text. With no department it stays
        // empty, so office and officecode are always cleared or set together.
        officeCode = newOffice.left(assets::kDepartmentCodeLength);
    }
    try {
        db::Transaction tx(db);
        requireAsPicked(db, card);
        db.execute(QStringLiteral("update fitment set office=?, officecode=?, dutyman=? where id=?"),
                   {newOffice, officeCode, newMan, cardIdOf(card)});
        assets::CardChangeRow r = changeRowOf(session, card, QStringLiteral("变更"), date);
        // The old holder is read from the picked row; it still equals what was stored, as
        // requireAsPicked compared the two before the update.
        r.oldOffice = cardText(card, "office");
        r.oldMan = cardText(card, "dutyman");
        r.newOffice = newOffice;
        r.newMan = newMan;
        assets::InsertCardChange(db, r);
        tx.commit();
    } catch (const db::DbError &e) {
        storageFailure(e);
    }
    return QStringLiteral("完成变更!");
}

// Splits a card: the items taken leave the picked card and form a new card under their own number,
// and the change record is written against the old one. All typed input is checked before the
// transaction starts, while the checks that depend on stored data, the unchanged row and the free
// number, run inside it.
QString TakeFurnitureIntoUse(const db::Database &db, const Session &session, const UnitScope &scope, const QVariantMap &card,
                             const FurnitureTakeIntoUse &take)
{
    requirePickedInScope(db, scope, card);
    const QString date = adjustmentDate(take.date);
    const double countValue = CheckedAmount(take.countText, {QStringLiteral("ly_num"), QStringLiteral("领用数量")}, 0,
                                            kBadAdjustmentAmount);
    const int count = int(countValue);
    // A count below 1 and one above the stock share this message. Taking the whole stock is
    // allowed and leaves the old card with quantity 0.
    if (count < 1 || count > card.value(QStringLiteral("num")).toInt())
        throw Refusal(QStringLiteral("领用数量不能大于库存数量！"), QStringLiteral("ly_num"));
    const double unitPrice = adjustmentAmount(take.unitPriceText, QStringLiteral("ly_price"), QStringLiteral("参考价"));
    // The amount is optional and goes only into the change record; the values of the two cards are
    // computed from the unit price.
    const double amount = take.amountText.trimmed().isEmpty()
                              ? 0.0
                              : adjustmentAmount(take.amountText, QStringLiteral("ly_total"), QStringLiteral("领用金额"));
    const QString number = take.newNumber.trimmed();
    if (number.isEmpty())
        throw Refusal(QStringLiteral("请输入领用家具编号！"), QStringLiteral("ly_fitmentno"));
    const FieldCaptions captions{{QStringLiteral("fitmentno"), QStringLiteral("领用家具编号")},
                                 {QStringLiteral("office"), QStringLiteral("领用单位")},
                                 {QStringLiteral("username"), QStringLiteral("领用人")},
                                 {QStringLiteral("depotno"), QStringLiteral("存放仓库")}};
    // The number, department, person and store are checked against the fitment columns in which
    // the new card will keep them.
    CheckRowValues(QStringLiteral("fitment"),
                   {QStringLiteral("fitmentno"), QStringLiteral("office"), QStringLiteral("username"), QStringLiteral("depotno")},
                   {number, SqlText(take.office), SqlText(take.man), SqlText(take.store)}, captions);
    const QString unit = cardText(card, "dwbm");
    const QString office = take.office.trimmed();
    // the receiving department is one of the card's unit (or of none), as the register requires
    if (!office.isEmpty()
        && !assets::FindDepartment(db, unit.isEmpty() ? session.CurUnitCode : unit, office))
        throw Refusal(QStringLiteral("该部门号不存在，请重新输入!"), QStringLiteral("office"));
    const int held = card.value(QStringLiteral("num")).toInt();
    // Both parts are valued at the typed unit price. With 10 items held, 3 taken and a price of
    // 120.50, the old card keeps 7 x 120.50 = 843.50 and the new one gets 361.50.
    const double keptValue = RoundTo((held - count) * unitPrice, kMoneyDecimals);
    const double takenValue = RoundTo(count * unitPrice, kMoneyDecimals);
    try {
        db::Transaction tx(db);
        requireAsPicked(db, card);
        // The new number is tested within the card's own unit and inside the transaction, before
        // either card is written.
        assets::RequireCodeFree(db, FurnitureCardTable(), unit, number);
        // The quantities are reduced relative to the stored ones, with a null startnum counted as
        // 0, whereas the values are overwritten with the amount computed above.
        db.execute(QStringLiteral("update fitment set startnum=coalesce(startnum,0)-?, num=num-?, startprice=?, price=? where id=?"),
                   {count, count, keptValue, keptValue, cardIdOf(card)});
        // the new card: the old card's columns, the items taken and who holds them, in its unit
        QStringList columns{QStringLiteral("fitmentno"), QStringLiteral("office"),     QStringLiteral("officecode"), QStringLiteral("depotno"),
                            QStringLiteral("username"),  QStringLiteral("startnum"),   QStringLiteral("num"),
                            QStringLiteral("startprice"), QStringLiteral("price"),     QStringLiteral("dj"),
                            QStringLiteral("dwbm"),      QStringLiteral("dwname")};
        // The values stand in the order of the twelve columns named above; a column added to one
        // list needs its value at the same place in the other.
        QVariantList values{number,     office, office.isEmpty() ? QString() : office.left(assets::kDepartmentCodeLength),
                            SqlText(take.store), SqlText(take.man),
                            count,      count,                takenValue,          takenValue,
                            card.value(QStringLiteral("dj")), card.value(QStringLiteral("dwbm")),
                            card.value(QStringLiteral("dwname"))};
        for (const char *copied : {"classifyno", "name", "code", "units", "glclass", "optiondate", "voucher", "invoice",
                                   "usedirection", "factory", "buydate", "state", "account", "dutyman", "optioner",
                                   "abstract", "specify", "specs", "class6", "accountdate", "field1", "field2", "field3",
                                   "field4", "sign", "hdbz", "zd1", "zd2", "zd3"}) {
            // A column the schema registry does not know for fitment is skipped, as naming it
            // would make the whole insert fail. The others are copied unchanged, so the new card
            // keeps, for example, the old registration date, state and keeper.
            const QString column = QString::fromLatin1(copied);
            if (!db::SchemaRegistry::instance().knowsColumn(QStringLiteral("fitment"), column))
                continue;
            columns << column;
            values << card.value(column);
        }
        // One placeholder is made per column, so the statement follows however many columns were
        // copied.
        db.execute(QStringLiteral("insert into fitment (%1) values (%2)")
                       .arg(columns.join(QLatin1Char(',')), QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                   values);
        // The record carries the number and name of the card the items came from, with the
        // receiving department, person, quantity and typed amount.
        assets::CardChangeRow r = changeRowOf(session, card, QStringLiteral("领用"), date);
        r.inOffice = office;
        r.inMan = take.man.trimmed();
        r.inNum = count;
        r.inTotal = amount;
        assets::InsertCardChange(db, r);
        tx.commit();
    } catch (const db::DbError &e) {
        storageFailure(e);
    }
    return QStringLiteral("完成领用!");
}

// A failed read gives an empty list instead of an error, so a database failure looks the same to
// the caller as a unit without departments.
QStringList FurnitureDepartmentItems(const db::Database &db, const Session &session)
{
    try {
        return assets::DepartmentTexts(db, session.CurUnitCode);
    } catch (const db::DbError &) {
        return {};
    }
}

// Works like FurnitureDepartmentItems, with the names alone and the same empty result on a
// database error.
QStringList FurnitureDepartmentNames(const db::Database &db, const Session &session)
{
    try {
        return assets::DepartmentNames(db, session.CurUnitCode);
    } catch (const db::DbError &) {
        return {};
    }
}

// The names come from the code list "领/管员", which is read without a unit, so the choice does not
// depend on the session. A database error again yields an empty list.
QStringList FurnitureKeeperNames(const db::Database &db)
{
    try {
        return assets::CodeListNames(db, QStringLiteral("领/管员"));
    } catch (const db::DbError &) {
        return {};
    }
}

}  // namespace quorin::furniture
