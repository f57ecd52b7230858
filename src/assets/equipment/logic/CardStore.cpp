#include "assets/equipment/logic/CardStore.h"

#include <optional>

#include "assets/equipment/logic/CardNumbers.h"
#include "assets/equipment/logic/Derivation.h"
#include "core/data/Session.h"
#include "core/data/SqlCondition.h"
#include "core/util/Text.h"

namespace quorin::equipment {

namespace {

// Department codes are the first five characters of a department text.
constexpr int kDepartmentCodeLength = 5;
// Numbers tested for existence per statement (well under every engine's parameter limit).
constexpr int kNumbersPerQuery = 500;

// The numbers of the list that a card other than excludeId already has.
QStringList existingNumbers(const db::Database &db, const QStringList &numbers, int excludeId = 0)
{
    QStringList found;
    for (int i = 0; i < numbers.size(); i += kNumbersPerQuery) {
        const SqlCondition in = InListCondition(QStringLiteral("fixtureno"), numbers.mid(i, kNumbersPerQuery));
        QVariantList params = in.params;
        params << excludeId;
        const QList<QVariantMap> rows =
            db.rows(QStringLiteral("select fixtureno from apparatus where 1=1") + in.text + QStringLiteral(" and id<>?"), params);
        for (const QVariantMap &row : rows)
            found << row.value(QStringLiteral("fixtureno")).toString();
    }
    return found;
}

// The card as a save writes it: trimmed number, the department's office text, one item, the
// derived sign and classes, no using unit. Empty with the refusal when the card cannot be stored.
std::optional<EquipmentCard> prepareForWrite(const db::Database &db, const Session &session, const EquipmentCard &typed,
                                             const SaveOptions &options, Outcome *refusal)
{
    EquipmentCard card = typed;
    card.fixtureno = typed.fixtureno.trimmed();
    // A card of another unit (the vehicle and dedicated-equipment editors reach every unit) keeps to the
    // departments of its own unit.
    const OfficeLookup office =
        ResolveOffice(db, typed.dwbm.trimmed().isEmpty() ? session.CurUnitCode : typed.dwbm, typed.office);
    if (!office.ok()) {
        *refusal = Outcome::refuse(office.message, QStringLiteral("office"));
        return std::nullopt;
    }
    if (options.generalRegister && !IsGeneralRegisterCode(typed.classifyno)) {
        *refusal = Outcome::refuse(msg::otherRegisterClass(), QStringLiteral("classifyno"));
        return std::nullopt;
    }
    const EquipmentClasses classes = DeriveClasses(typed.classifyno);
    if (!classes.known()) {
        *refusal = Outcome::refuse(msg::unknownClass(), QStringLiteral("classifyno"));
        return std::nullopt;
    }
    card.office = office.office;
    card.num = 1;
    card.sign = DeriveSign(typed.state);
    card.class11 = classes.class11;
    card.class6 = classes.class6;
    card.officeno = QString();
    return card;
}

QString insertStatement(bool stampUnit)
{
    QStringList columns = EquipmentCard::insertColumns();
    if (stampUnit)
        columns << QStringLiteral("dwbm") << QStringLiteral("vrk_guid");
    return QStringLiteral("insert into apparatus (%1) values (%2)").arg(columns.join(QLatin1Char(',')), QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(',')));
}

QVariantList insertValues(const EquipmentCard &card, bool stampUnit)
{
    QVariantList values;
    for (const QString &c : EquipmentCard::insertColumns())
        values << card.value(c);
    if (stampUnit)
        values << SqlText(card.dwbm) << SqlText(card.vrk_guid);
    return values;
}

QString updateStatement()
{
    QStringList sets;
    for (const QString &c : EquipmentCard::updateColumns())
        sets << c + QStringLiteral("=?");
    return QStringLiteral("update apparatus set %1 where id=?").arg(sets.join(QLatin1Char(',')));
}

QVariantList updateValues(const EquipmentCard &card)
{
    QVariantList values;
    for (const QString &c : EquipmentCard::updateColumns())
        values << card.value(c);
    values << card.id;
    return values;
}

// Earlier change records, the depreciation base and its periods follow a new number or name.
void followNumberAndName(const db::Database &db, const EquipmentCard &stored, const EquipmentCard &card)
{
    const QString unit = SqlText(stored.dwbm);
    if (card.fixtureno != stored.fixtureno) {
        db.execute(QStringLiteral("update bdk set code=? where type='设备' and classify='修改' and code=? "
                                  "and isnull(dwbm,'')=?"),
                   {SqlText(card.fixtureno), SqlText(stored.fixtureno), unit});
    }
    const QString oldNumber = SqlText(stored.fixtureno.trimmed());
    if (card.fixtureno == oldNumber && card.name == stored.name)
        return;
    for (const char *table : {"zjbase", "fqzj"}) {
        db.execute(QStringLiteral("update %1 set drinum=?, driname=? where classify='设备' and drinum=? "
                                  "and isnull(dwbm,'')=?")
                       .arg(QString::fromLatin1(table)),
                   {SqlText(card.fixtureno), SqlText(card.name), oldNumber, unit});
    }
}

void insertChangeRecord(const db::Database &db, const Session &session, const EquipmentCard &stored,
                        const EquipmentCard &card, const ChangeRecord &change)
{
    db.execute(QStringLiteral("insert into bdk (sj,type,classify,code,name,classifyno,specify,units,oldtotal,newtotal,"
                              "office_2,total,memo,oldoffice,newoffice,oldman,newman,field1,field2,newstate,oldstate,"
                              "dwbm,dwname,sign) "
                              "values (?,'设备','修改',?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,'0')"),
               {TodayText(), SqlText(card.fixtureno), SqlText(card.name), SqlText(stored.classifyno),
                SqlText(card.specify), SqlText(card.units), change.oldTotal, change.newTotal, SqlText(card.field1), change.total, change.memo, SqlText(change.oldOffice),
                SqlText(change.newOffice), SqlText(change.oldMan), SqlText(change.newMan), SqlText(change.oldPlace),
                SqlText(change.newPlace), SqlText(change.newState), SqlText(change.oldState), SqlText(stored.dwbm),
                UnitNameFor(session, stored.dwbm)});
}

template <class Result>
Result resultOf(const Outcome &outcome)
{
    Result result;
    static_cast<Outcome &>(result) = outcome;
    return result;
}

Outcome duplicateNumber()
{
    return Outcome::refuse(msg::duplicateNumber(), QStringLiteral("fixtureno"));
}

// A write that failed: when one of its numbers exists now, another workstation stored it in
// the meantime; anything else is reported with the engine's text.
Outcome storageFailure(const db::Database &db, const QStringList &numbers, int excludeId, const QString &message,
                       const db::DbError &error)
{
    try {
        if (!existingNumbers(db, numbers, excludeId).isEmpty())
            return duplicateNumber();
    } catch (const db::DbError &) {
    }
    return Outcome::refuse(message + QLatin1Char('\n') + error.message());
}

}  // namespace

Outcome CheckCardInput(const EquipmentCard &card, const QString &priceText, CardCommand command)
{
    if (command == CardCommand::Modify) {
        if (card.id == 0)
            return Outcome::refuse(QStringLiteral("请选择要修改的设备！"));
    } else if (card.classifyno.trimmed().isEmpty() || card.name.trimmed().isEmpty()) {
        if (command == CardCommand::SaveAs)
            return Outcome::refuse(QStringLiteral("请输入要增加的设备！"));
        return Outcome::refuse(QStringLiteral("请选择要增加的设备！"), QStringLiteral("classifyno"));
    }
    if (card.fixtureno.trimmed().isEmpty())
        return Outcome::refuse(msg::enterNumber(), QStringLiteral("fixtureno"));
    if (card.state.trimmed().isEmpty())
        return Outcome::refuse(QStringLiteral("请选择设备现状！"), QStringLiteral("state"));
    if (card.office.trimmed().isEmpty())
        return Outcome::refuse(QStringLiteral("请选择使用部门！"), QStringLiteral("office"));
    if (priceText.trimmed().isEmpty())
        return Outcome::refuse(QStringLiteral("请输入单价！"), QStringLiteral("price"));
    if (!IsNumberStr(priceText))
        return Outcome::refuse(QStringLiteral("输入的单价无效！"), QStringLiteral("price"));
    return Outcome::success();
}

OfficeLookup ResolveOffice(const db::Database &db, const Session &session, const QString &departmentText)
{
    return ResolveOffice(db, session.CurUnitCode, departmentText);
}

OfficeLookup ResolveOffice(const db::Database &db, const QString &unitCode, const QString &departmentText)
{
    const QString code = departmentText.trimmed().left(kDepartmentCodeLength);
    if (code.isEmpty())
        return {QString(), msg::unknownDepartment()};
    // A department of the unit first, then one that belongs to no unit.
    const QVariantMap row = db.row(QStringLiteral("select code, name from classify where classify='单位' and code=? "
                                                  "and (dwbm=? or dwbm='' or dwbm is null) order by isnull(dwbm,'') desc"),
                                   {code, SqlText(unitCode)});
    if (row.isEmpty())
        return {QString(), msg::unknownDepartment()};
    return {row.value(QStringLiteral("code")).toString() + QStringLiteral("、") + row.value(QStringLiteral("name")).toString(),
            QString()};
}

InsertResult InsertCards(const db::Database &db, const Session &session, const EquipmentCard &card, int count,
                         const SaveOptions &options)
{
    const CardNumbers numbers = CardNumbersFor(card.fixtureno, count);
    if (!numbers.ok())
        return resultOf<InsertResult>(Outcome::refuse(numbers.message, QStringLiteral("fixtureno")));
    try {
        if (!existingNumbers(db, numbers.numbers).isEmpty())
            return resultOf<InsertResult>(duplicateNumber());
        Outcome refusal;
        std::optional<EquipmentCard> prepared = prepareForWrite(db, session, card, options, &refusal);
        if (!prepared)
            return resultOf<InsertResult>(refusal);
        prepared->optioner = session.CurUserName;
        if (options.generalRegister)
            prepared->dwbm = session.CurUnitCode;

        // The existence test above runs outside the transaction: the unique index on the number
        // is what keeps two workstations apart, and a transaction that starts with its first
        // write waits for another workstation's write on every engine instead of failing.
        db::Transaction tx(db);
        const QString insert = insertStatement(options.generalRegister);
        for (const QString &number : numbers.numbers) {
            prepared->fixtureno = number;
            if (options.generalRegister)
                prepared->vrk_guid = NewGuidStr();
            db.execute(insert, insertValues(*prepared, options.generalRegister));
        }
        tx.commit();
    } catch (const db::DbError &e) {
        return resultOf<InsertResult>(storageFailure(db, numbers.numbers, 0, QStringLiteral("数据存储错误，请重试"), e));
    }
    InsertResult result = resultOf<InsertResult>(Outcome::success());
    result.numbers = numbers.numbers;
    return result;
}

UpdateResult UpdateCard(const db::Database &db, const Session &session, const EquipmentCard &stored,
                        const EquipmentCard &typed, const ChangeTable &watchedFields, const SaveOptions &options)
{
    if (typed.id == 0 || stored.id != typed.id)
        return resultOf<UpdateResult>(Outcome::refuse(QStringLiteral("请选择要修改的设备！")));
    const QString number = typed.fixtureno.trimmed();
    if (number.isEmpty())
        return resultOf<UpdateResult>(Outcome::refuse(msg::enterNumber(), QStringLiteral("fixtureno")));
    const QString failureText = QStringLiteral("数据存储错误，请确定编号是否重复！");
    QString memo;
    try {
        if (!existingNumbers(db, {number}, typed.id).isEmpty())
            return resultOf<UpdateResult>(duplicateNumber());
        Outcome refusal;
        const std::optional<EquipmentCard> card = prepareForWrite(db, session, typed, options, &refusal);
        if (!card)
            return resultOf<UpdateResult>(refusal);

        const ChangeRecord change = BuildChangeRecord(watchedFields, stored, *card, TodayText(), session.CurUserName);
        db::Transaction tx(db);
        followNumberAndName(db, stored, *card);
        if (!change.isEmpty())
            insertChangeRecord(db, session, stored, *card, change);
        if (db.execute(updateStatement(), updateValues(*card)) != 1)
            return resultOf<UpdateResult>(Outcome::refuse(msg::cardGone()));
        tx.commit();
        memo = change.memo;
    } catch (const db::DbError &e) {
        return resultOf<UpdateResult>(storageFailure(db, {number}, typed.id, failureText, e));
    }
    UpdateResult result = resultOf<UpdateResult>(Outcome::success());
    result.memo = memo;
    return result;
}

Outcome DeleteCard(const db::Database &db, const EquipmentCard &card)
{
    if (card.id == 0)
        return Outcome::refuse(QStringLiteral("请选择要删除的记录！"));
    try {
        const QVariantMap row = db.row(QStringLiteral("select fixtureno, dwbm from apparatus where id=?"), {card.id});
        if (row.isEmpty())
            return Outcome::refuse(msg::cardGone());
        const QString number = row.value(QStringLiteral("fixtureno")).toString();
        const QString unit = SqlText(row.value(QStringLiteral("dwbm")));
        db::Transaction tx(db);
        if (db.execute(QStringLiteral("delete from apparatus where id=? and isnull(fixtureno,'')=?"), {card.id, SqlText(number)}) != 1)
            return Outcome::refuse(msg::cardGone());
        for (const char *table : {"zjbase", "fqzj"}) {
            db.execute(QStringLiteral("delete from %1 where drinum=? and classify='设备' and isnull(dwbm,'')=?")
                           .arg(QString::fromLatin1(table)),
                       {SqlText(number.trimmed()), unit});
        }
        tx.commit();
    } catch (const db::DbError &e) {
        return Outcome::refuse(e.message());
    }
    return Outcome::success();
}

QString UnitNameFor(const Session &session, const QString &unitCode)
{
    if (!unitCode.isEmpty() && unitCode == session.CurUnitCode)
        return SqlText(session.CurUnitName);
    return QStringLiteral("");
}

}  // namespace quorin::equipment
