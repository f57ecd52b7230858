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

using assets::CardValues;

QString textOf(const CardValues &card, const QString &column)
{
    return SqlText(card.value(column));
}

// The card as a save writes it: each column of its kind (dates calendar dates in ISO text or
// empty, the price an amount of money), trimmed number, the department's office text, one item,
// the derived sign and classes, no using unit. Refused when the card cannot be stored.
CardValues prepareForWrite(const db::Database &db, const Session &session, const CardValues &typed,
                           const SaveOptions &options)
{
    const assets::CardTable &table = EquipmentCardTable();
    CardValues card = EquipmentCardOf(typed.map());   // the definition's columns, nothing else typed
    const QString priceText = textOf(typed, QStringLiteral("price")).trimmed();
    card.set(QStringLiteral("price"), priceText.isEmpty() ? 0.0
                                                         : CheckedAmount(priceText, table.field(QStringLiteral("price")),
                                                                         kMoneyDecimals, kInvalidPrice));
    for (const assets::CardColumn &c : table.columns) {
        if (c.kind == assets::ColumnKind::Date)
            card.set(c.name, assets::CheckedColumnValue(c, textOf(typed, c.name)));
    }
    const QString classifyno = textOf(typed, QStringLiteral("classifyno"));
    card.set(QStringLiteral("fixtureno"), typed.code().trimmed());
    // A card of another unit (the vehicle and dedicated-equipment editors reach every unit) keeps to the
    // departments of its own unit.
    const QString unit = typed.unit().trimmed().isEmpty() ? session.CurUnitCode : typed.unit();
    card.set(QStringLiteral("office"), ResolveOffice(db, unit, textOf(typed, QStringLiteral("office"))));
    if (options.generalRegister && !IsGeneralRegisterCode(classifyno))
        throw Refusal(msg::otherRegisterClass(), QStringLiteral("classifyno"));
    const EquipmentClasses classes = DeriveClasses(classifyno);
    if (!classes.known())
        throw Refusal(msg::unknownClass(), QStringLiteral("classifyno"));
    card.set(QStringLiteral("num"), 1);
    card.set(QStringLiteral("sign"), DeriveSign(textOf(typed, QStringLiteral("state"))));
    card.set(QStringLiteral("class11"), classes.class11);
    card.set(QStringLiteral("class6"), classes.class6);
    card.set(QStringLiteral("officeno"), QString());
    return card;
}

// Every value of the card within its column, as the insert (with the unit's stamp) writes them.
void checkCardColumns(const CardValues &card)
{
    assets::CheckStorable(EquipmentCardTable(), card, {{QStringLiteral("dwbm"), QStringLiteral("单位代码")}});
}

// The base stored with a card: its start is the card's date taken into use, its office the card's.
DepreciationBase baseOf(const BaseWithCards &with, const CardValues &card)
{
    DepreciationBase base = with.base;
    base.qydate = textOf(card, QStringLiteral("accountdate"));
    base.office = textOf(card, QStringLiteral("office"));
    return base;
}

void checkBase(const BaseWithCards &with, const CardValues &card, const QString &number, const QString &unit)
{
    assets::CheckDepreciationBase(DepreciationKeyOf(number, textOf(card, QStringLiteral("name")), unit), baseOf(with, card));
}

void writeBase(const db::Database &db, const BaseWithCards &with, const CardValues &card, const QString &number,
               const QString &unit)
{
    assets::WriteDepreciationBase(db, DepreciationKeyOf(number, textOf(card, QStringLiteral("name")), unit),
                                  baseOf(with, card), with.replaceStored);
}

// The card as the kit's store writes it: every column of the definition (an insert with the
// operator, a modification without), and nothing else the editor carried.
CardValues valuesOf(const CardValues &card, bool withOptioner)
{
    CardValues values(&EquipmentCardTable());
    for (const assets::CardColumn &c : EquipmentCardTable().columns) {
        if (withOptioner || c.name != QLatin1String("optioner"))
            values.set(c.name, card.value(c.name));
    }
    return values;
}

// The loaded card as the editors carry it (EquipmentCardOf), whatever else it holds.
CardValues loadedOf(const CardValues &card)
{
    return EquipmentCardOf(card.map());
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

void CheckCardInput(const CardValues &card, const QString &priceText, CardCommand command)
{
    if (command == CardCommand::Modify) {
        if (card.id() == 0)
            throw Refusal(QStringLiteral("请选择要修改的设备！"));
    } else if (textOf(card, QStringLiteral("classifyno")).trimmed().isEmpty()
               || textOf(card, QStringLiteral("name")).trimmed().isEmpty()) {
        if (command == CardCommand::SaveAs)
            throw Refusal(QStringLiteral("请输入要增加的设备！"));
        throw Refusal(QStringLiteral("请选择要增加的设备！"), QStringLiteral("classifyno"));
    }
    if (card.code().trimmed().isEmpty())
        throw Refusal(msg::enterNumber(), QStringLiteral("fixtureno"));
    if (textOf(card, QStringLiteral("state")).trimmed().isEmpty())
        throw Refusal(QStringLiteral("请选择设备现状！"), QStringLiteral("state"));
    if (textOf(card, QStringLiteral("office")).trimmed().isEmpty())
        throw Refusal(QStringLiteral("请选择使用部门！"), QStringLiteral("office"));
    if (priceText.trimmed().isEmpty())
        throw Refusal(QStringLiteral("请输入单价！"), QStringLiteral("price"));
    CheckedAmount(priceText, EquipmentCardTable().field(QStringLiteral("price")), kMoneyDecimals, kInvalidPrice);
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
    return assets::FindDepartment(db, unitCode, departmentText);
}

QStringList InsertCards(const db::Database &db, const Session &session, const NewCards &request)
{
    const CardNumbers numbers = CardNumbersFor(request.card.code(), request.count);
    if (!numbers.ok())
        throw Refusal(numbers.message, QStringLiteral("fixtureno"));
    if (const QStringList taken = existingNumbers(db, numbers.numbers); !taken.isEmpty())
        numbersTaken(db, taken, &request);
    CardValues prepared = prepareForWrite(db, session, request.card, request.options);
    prepared.set(QStringLiteral("optioner"), session.CurUserName);
    // Every card belongs to the unit it was registered in; the general register also gives it an
    // exchange identifier.
    const UnitScope scope = session.unitScope();
    prepared.set(QStringLiteral("dwbm"), scope.requireCurrent());
    prepared.set(QStringLiteral("vrk_guid"), request.options.generalRegister ? NewGuidStr() : QString());
    checkCardColumns(prepared);
    const QString unit = NewCardUnit(session, request.options);
    if (request.depreciation)
        checkBase(*request.depreciation, prepared, prepared.code(), unit);
    assets::NewCardsRequest store;
    for (const QString &number : numbers.numbers) {
        prepared.set(QStringLiteral("fixtureno"), number);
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
        // the base is the request's, which outlives the insert that calls the hook
        const BaseWithCards &with = *request.depreciation;
        store.hooks.alsoWrite = [&with, &prepared, &unit](const db::Database &d, const assets::CardValues &card) {
            writeBase(d, with, prepared, card.code(), unit);
        };
    }
    assets::InsertCards(db, scope, EquipmentCardTable(), store);
    return numbers.numbers;
}

QStringList InsertCards(const db::Database &db, const Session &session, const CardValues &card, int count,
                        const SaveOptions &options)
{
    return InsertCards(db, session, NewCards{card, count, options, std::nullopt});
}

QString UpdateCard(const db::Database &db, const Session &session, const CardUpdate &request)
{
    const CardValues stored = loadedOf(request.stored);
    const CardValues &typed = request.typed;
    if (typed.id() == 0 || stored.id() != typed.id())
        throw Refusal(QStringLiteral("请选择要修改的设备！"));
    // a card of a unit outside the scope is refused before anything about its values
    const QString storedUnit = stored.unit();
    if (!storedUnit.trimmed().isEmpty())
        session.unitScope().require(storedUnit);
    const QString number = typed.code().trimmed();
    if (number.isEmpty())
        throw Refusal(msg::enterNumber(), QStringLiteral("fixtureno"));
    CheckNumberFree(db, number, typed.id());
    CardValues card = prepareForWrite(db, session, typed, request.options);
    card.set(QStringLiteral("dwbm"), storedUnit);
    checkCardColumns(card);
    if (request.depreciation)
        checkBase(*request.depreciation, card, number, storedUnit);
    assets::CardUpdateRequest update;
    update.loaded = stored;
    update.typed = valuesOf(card, false);
    update.changes = request.changes;
    update.changeOperator = session.CurUserName;
    update.specify = textOf(card, QStringLiteral("specify"));
    update.units = textOf(card, QStringLiteral("units"));
    const std::optional<BaseWithCards> &depreciation = request.depreciation;
    update.hooks.checkFirst = [&depreciation](const db::Database &d) { requireBaseAsLoaded(d, depreciation); };
    if (depreciation) {
        update.hooks.alsoWrite = [&depreciation, &card, &number, &storedUnit](const db::Database &d, const assets::CardValues &) {
            writeBase(d, *depreciation, card, number, storedUnit);
        };
    }
    return assets::UpdateCard(db, session, session.unitScope(), EquipmentCardTable(), update);
}

QString UpdateCard(const db::Database &db, const Session &session, const CardValues &stored,
                   const CardValues &typed, const ChangeTable &watchedFields, const SaveOptions &options)
{
    return UpdateCard(db, session, CardUpdate{stored, typed, watchedFields, options, std::nullopt});
}

bool StoresOverDepreciation(const db::Database &db, const Session &session, const NewCards &request)
{
    const CardNumbers numbers = CardNumbersFor(request.card.code(), request.count);
    const QString unit = NewCardUnit(session, request.options);
    for (const QString &number : numbers.numbers) {
        if (assets::HasDepreciationBase(db, DepreciationKeyOf(number, textOf(request.card, QStringLiteral("name")), unit)))
            return true;
    }
    return false;
}

bool StoresOverDepreciation(const db::Database &db, const CardUpdate &request)
{
    const QString unit = request.stored.unit();
    const QString name = QStringLiteral("name");
    return assets::HasDepreciationBase(db, DepreciationKeyOf(request.typed.code(), textOf(request.typed, name), unit))
           || assets::HasDepreciationBase(db, DepreciationKeyOf(request.stored.code(), textOf(request.stored, name), unit));
}

void DeleteCard(const db::Database &db, const Session &session, const CardValues &card)
{
    assets::DeleteCard(db, session.unitScope(), EquipmentCardTable(), loadedOf(card));
}

}  // namespace quorin::equipment
