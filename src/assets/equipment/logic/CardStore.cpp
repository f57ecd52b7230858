#include "assets/equipment/logic/CardStore.h"

#include <optional>

#include "assets/common/logic/CardStore.h"
#include "assets/common/logic/Departments.h"
#include "assets/common/logic/LoadedRows.h"
#include "assets/equipment/logic/CardNumbers.h"
#include "assets/equipment/logic/Derivation.h"
#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/SqlCondition.h"
#include "core/util/Text.h"

namespace quorin::equipment {

namespace {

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

const QString kInvalidPrice = QStringLiteral("输入的单价无效！");

// The card's dates as the save writes them: calendar dates in ISO text, or empty.
void checkCardDates(EquipmentCard &card)
{
    for (const char *column : {"optiondate", "buydate", "accountdate", "factorydate", "movedate"}) {
        const QString c = QString::fromLatin1(column);
        card.setValue(c, CheckedDate(card.value(c).toString(), EquipmentCard::field(c), EmptyDate::Allowed));
    }
}

// The card as a save writes it: trimmed number, the department's office text, one item, the
// derived sign and classes, no using unit. Refused when the card cannot be stored.
EquipmentCard prepareForWrite(const db::Database &db, const Session &session, const EquipmentCard &typed,
                              const SaveOptions &options)
{
    CheckAmountValue(typed.price, EquipmentCard::field(QStringLiteral("price")), kMoneyDecimals, kInvalidPrice);
    EquipmentCard card = typed;
    checkCardDates(card);
    card.fixtureno = typed.fixtureno.trimmed();
    // A card of another unit (the vehicle and dedicated-equipment editors reach every unit) keeps to the
    // departments of its own unit.
    card.office = ResolveOffice(db, typed.dwbm.trimmed().isEmpty() ? session.CurUnitCode : typed.dwbm, typed.office);
    if (options.generalRegister && !IsGeneralRegisterCode(typed.classifyno))
        throw Refusal(msg::otherRegisterClass(), QStringLiteral("classifyno"));
    const EquipmentClasses classes = DeriveClasses(typed.classifyno);
    if (!classes.known())
        throw Refusal(msg::unknownClass(), QStringLiteral("classifyno"));
    card.num = 1;
    card.sign = DeriveSign(typed.state);
    card.class11 = classes.class11;
    card.class6 = classes.class6;
    card.officeno = QString();
    return card;
}

// Every value of the card within its column, as the insert (with the unit's stamp) writes them.
void checkCardColumns(const EquipmentCard &card)
{
    const QStringList columns = EquipmentCard::insertColumns() + QStringList{QStringLiteral("dwbm"), QStringLiteral("vrk_guid")};
    QVariantList values;
    for (const QString &c : columns)
        values << card.value(c);
    CheckRowValues(QStringLiteral("apparatus"), columns, values, EquipmentCard::captions());
}

// The base stored with a card: its start is the card's date taken into use, its office the card's.
DepreciationBase baseOf(const BaseWithCards &with, const EquipmentCard &card)
{
    DepreciationBase base = with.base;
    base.qydate = card.accountdate;
    base.office = card.office;
    return base;
}

void checkBase(const BaseWithCards &with, const EquipmentCard &card, const QString &number, const QString &unit)
{
    assets::CheckDepreciationBase(DepreciationKeyOf(number, card.name, unit), baseOf(with, card));
}

void writeBase(const db::Database &db, const BaseWithCards &with, const EquipmentCard &card, const QString &number,
               const QString &unit)
{
    assets::WriteDepreciationBase(db, DepreciationKeyOf(number, card.name, unit), baseOf(with, card), with.replaceStored);
}

// The card as the kit's store writes it: every insert column (and the unit's stamp).
assets::CardValues valuesOf(const EquipmentCard &card, bool withOptioner)
{
    assets::CardValues values(&EquipmentCardTable());
    for (const QString &c : withOptioner ? EquipmentCard::insertColumns() : EquipmentCard::updateColumns())
        values.set(c, card.value(c));
    return values;
}

assets::CardValues loadedOf(const EquipmentCard &card)
{
    const QVariantMap map = card.toMap();
    return assets::CardValues::fromRow(EquipmentCardTable(), map);
}

// The base the editor loaded with the card, when the save writes over it (the operator's yes) or
// writes one where none was loaded.
void requireBaseAsLoaded(const db::Database &db, const std::optional<BaseWithCards> &with)
{
    if (with && with->loaded && (with->replaceStored || !with->loaded->base))
        assets::RequireBaseAsLoaded(db, *with->loaded);
}

Refusal duplicateNumber()
{
    return Refusal(msg::duplicateNumber(), QStringLiteral("fixtureno"));
}

// The numbers of a save that exist already: the operator's own number is refused as it is; the
// editor's proposal gives way to the next free number after the highest (none past "9999", nor
// when the run it starts is not free either: then the plain refusal).
[[noreturn]] void numbersTaken(const db::Database &db, const QStringList &taken, const NewCards *proposal)
{
    if (proposal && proposal->numberProposed) {
        const std::optional<QString> next = NextCardNumber(MaxCardNumber(db));
        const CardNumbers run = CardNumbersFor(next.value_or(QString()), proposal->count);
        if (next && run.ok() && existingNumbers(db, run.numbers).isEmpty())
            throw ProposedNumberTaken(QStringLiteral("设备编号"), QStringLiteral("fixtureno"), taken.constFirst(), *next);
    }
    throw duplicateNumber();
}

}  // namespace

QString NewCardUnit(const Session &session, const SaveOptions &)
{
    return session.CurUnitCode;
}

void CheckCardInput(const EquipmentCard &card, const QString &priceText, CardCommand command)
{
    if (command == CardCommand::Modify) {
        if (card.id == 0)
            throw Refusal(QStringLiteral("请选择要修改的设备！"));
    } else if (card.classifyno.trimmed().isEmpty() || card.name.trimmed().isEmpty()) {
        if (command == CardCommand::SaveAs)
            throw Refusal(QStringLiteral("请输入要增加的设备！"));
        throw Refusal(QStringLiteral("请选择要增加的设备！"), QStringLiteral("classifyno"));
    }
    if (card.fixtureno.trimmed().isEmpty())
        throw Refusal(msg::enterNumber(), QStringLiteral("fixtureno"));
    if (card.state.trimmed().isEmpty())
        throw Refusal(QStringLiteral("请选择设备现状！"), QStringLiteral("state"));
    if (card.office.trimmed().isEmpty())
        throw Refusal(QStringLiteral("请选择使用部门！"), QStringLiteral("office"));
    if (priceText.trimmed().isEmpty())
        throw Refusal(QStringLiteral("请输入单价！"), QStringLiteral("price"));
    CheckedAmount(priceText, EquipmentCard::field(QStringLiteral("price")), kMoneyDecimals, kInvalidPrice);
}

void CheckNumberFree(const db::Database &db, const QString &number, int excludeId)
{
    if (!existingNumbers(db, {number.trimmed()}, excludeId).isEmpty())
        throw duplicateNumber();
}

QString ResolveOffice(const db::Database &db, const Session &session, const QString &departmentText)
{
    return ResolveOffice(db, session.CurUnitCode, departmentText);
}

QString ResolveOffice(const db::Database &db, const QString &unitCode, const QString &departmentText)
{
    const std::optional<QString> office = FindOffice(db, unitCode, departmentText);
    if (!office)
        throw Refusal(msg::unknownDepartment(), QStringLiteral("office"));
    return *office;
}

std::optional<QString> FindOffice(const db::Database &db, const QString &unitCode, const QString &departmentText)
{
    return assets::FindDepartment(db, unitCode, departmentText, QStringLiteral("、"));
}

QStringList InsertCards(const db::Database &db, const Session &session, const NewCards &request)
{
    const CardNumbers numbers = CardNumbersFor(request.card.fixtureno, request.count);
    if (!numbers.ok())
        throw Refusal(numbers.message, QStringLiteral("fixtureno"));
    if (const QStringList taken = existingNumbers(db, numbers.numbers); !taken.isEmpty())
        numbersTaken(db, taken, &request);
    EquipmentCard prepared = prepareForWrite(db, session, request.card, request.options);
    prepared.optioner = session.CurUserName;
    // Every card belongs to the unit it was registered in; the general register also gives it an
    // exchange identifier.
    const UnitScope scope = session.unitScope();
    prepared.dwbm = scope.requireCurrent();
    if (request.options.generalRegister)
        prepared.vrk_guid = NewGuidStr();
    checkCardColumns(prepared);
    const QString unit = NewCardUnit(session, request.options);
    if (request.depreciation)
        checkBase(*request.depreciation, prepared, prepared.fixtureno, unit);
    assets::NewCardsRequest store;
    for (const QString &number : numbers.numbers) {
        prepared.fixtureno = number;
        assets::CardValues values = valuesOf(prepared, true);
        if (request.options.generalRegister)
            values.set(QStringLiteral("vrk_guid"), NewGuidStr());
        store.cards << values;
    }
    store.codeProposed = request.numberProposed;
    const int count = request.count;
    store.nextCode = [count](const db::Database &d) -> std::optional<QString> {
        const std::optional<QString> next = NextCardNumber(MaxCardNumber(d));
        const CardNumbers run = CardNumbersFor(next.value_or(QString()), count);
        if (next && run.ok() && existingNumbers(d, run.numbers).isEmpty())
            return next;
        return std::nullopt;
    };
    if (request.depreciation) {
        const BaseWithCards with = *request.depreciation;
        store.hooks.alsoWrite = [&with, &prepared, &unit](const db::Database &d, const assets::CardValues &card) {
            writeBase(d, with, prepared, card.code(), unit);
        };
    }
    assets::InsertCards(db, scope, EquipmentCardTable(), store);
    return numbers.numbers;
}

QStringList InsertCards(const db::Database &db, const Session &session, const EquipmentCard &card, int count,
                        const SaveOptions &options)
{
    return InsertCards(db, session, NewCards{card, count, options, std::nullopt});
}

QString UpdateCard(const db::Database &db, const Session &session, const CardUpdate &request)
{
    const EquipmentCard &stored = request.stored;
    const EquipmentCard &typed = request.typed;
    if (typed.id == 0 || stored.id != typed.id)
        throw Refusal(QStringLiteral("请选择要修改的设备！"));
    // a card of a unit outside the scope is refused before anything about its values
    if (!stored.dwbm.trimmed().isEmpty())
        session.unitScope().require(stored.dwbm);
    const QString number = typed.fixtureno.trimmed();
    if (number.isEmpty())
        throw Refusal(msg::enterNumber(), QStringLiteral("fixtureno"));
    CheckNumberFree(db, number, typed.id);
    const EquipmentCard card = prepareForWrite(db, session, typed, request.options);
    checkCardColumns(card);
    if (request.depreciation)
        checkBase(*request.depreciation, card, number, stored.dwbm);
    assets::CardUpdateRequest update;
    update.loaded = loadedOf(stored);
    update.typed = valuesOf(card, false);
    update.changes = request.changes;
    update.changeOperator = session.CurUserName;
    update.specify = card.specify;
    update.units = card.units;
    const std::optional<BaseWithCards> &depreciation = request.depreciation;
    update.hooks.checkFirst = [&depreciation](const db::Database &d) { requireBaseAsLoaded(d, depreciation); };
    if (depreciation) {
        update.hooks.alsoWrite = [&depreciation, &card, &number, &stored](const db::Database &d, const assets::CardValues &) {
            writeBase(d, *depreciation, card, number, stored.dwbm);
        };
    }
    return assets::UpdateCard(db, session, session.unitScope(), EquipmentCardTable(), update);
}

QString UpdateCard(const db::Database &db, const Session &session, const EquipmentCard &stored,
                   const EquipmentCard &typed, const ChangeTable &watchedFields, const SaveOptions &options)
{
    return UpdateCard(db, session, CardUpdate{stored, typed, watchedFields, options, std::nullopt});
}

bool StoresOverDepreciation(const db::Database &db, const Session &session, const NewCards &request)
{
    const CardNumbers numbers = CardNumbersFor(request.card.fixtureno, request.count);
    const QString unit = NewCardUnit(session, request.options);
    for (const QString &number : numbers.numbers) {
        if (assets::HasDepreciationBase(db, DepreciationKeyOf(number, request.card.name, unit)))
            return true;
    }
    return false;
}

bool StoresOverDepreciation(const db::Database &db, const CardUpdate &request)
{
    const QString unit = request.stored.dwbm;
    return assets::HasDepreciationBase(db, DepreciationKeyOf(request.typed.fixtureno, request.typed.name, unit))
           || assets::HasDepreciationBase(db, DepreciationKeyOf(request.stored.fixtureno, request.stored.name, unit));
}

void DeleteCard(const db::Database &db, const Session &session, const EquipmentCard &card)
{
    assets::DeleteCard(db, session.unitScope(), EquipmentCardTable(), loadedOf(card));
}

}  // namespace quorin::equipment
