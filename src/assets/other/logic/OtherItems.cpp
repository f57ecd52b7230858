/*
 * Checks and writes the cards of animals and plants, of bedding and clothing, and of relics. An
 * add and a save-as go through newCards, which builds and checks the full list of cards before
 * insert passes it to the kit in one request. A modification goes through CheckItemSave, which
 * returns a single card that UpdateItem hands over with the loaded one. Both paths share
 * checkFields, typedCard and setFigures, so a rule changed there applies to new and modified cards
 * alike.
 */
#include "assets/other/logic/OtherItems.h"

#include <cmath>

#include "assets/common/logic/CardNumbers.h"
#include "assets/common/logic/CardStore.h"
#include "assets/other/logic/OtherCards.h"
#include "core/util/Decimal.h"
#include "core/data/FieldChecks.h"
#include "core/data/Session.h"
#include "core/data/SqlCondition.h"

namespace quorin::other {

using namespace Qt::StringLiterals;

namespace {

const QString kNotNumbered = u"本系统只支持数字编号"_s;

// A column missing from the texts reads as an empty string, so it counts as blank just like one
// holding spaces.
bool blank(const QHash<QString, QString> &texts, const QString &column)
{
    return texts.value(column).trimmed().isEmpty();
}

void require(const QHash<QString, QString> &texts, const QString &column, const QString &message)
{
    if (blank(texts, column))
        throw Refusal(message, column);
}

// A typed figure: refused with the register's own words when empty (emptyMessage, when given) or
// no amount.
double figure(const QHash<QString, QString> &texts, const QString &column, const QString &caption,
              const QString &emptyMessage, const QString &badMessage)
{
    if (!emptyMessage.isEmpty())
        require(texts, column, emptyMessage);
    return CheckedAmount(texts.value(column).trimmed(), FieldName{column, caption}, kMoneyDecimals, badMessage);
}

double money(double value)
{
    return MoneyOf(value);
}

// The checks of the tab's order; the unit price (the one item's value on animals and plants).
double checkFields(const ItemSave &save, ItemCommand command)
{
    // The first failed check throws, so the order of these lines decides which message the
    // operator sees. The number is demanded for new cards alone.
    const QHash<QString, QString> &t = save.texts;
    const bool adding = command != ItemCommand::Modify;
    if (adding)
        require(t, u"code"_s, u"请输入编号！"_s);
    require(t, u"name"_s, u"请输入名称！"_s);
    double price = 0;
    if (save.kind == ItemKind::Thing) {
        price = figure(t, u"total"_s, u"单价"_s, u"请输入金额！"_s, u"输入的金额无效！"_s);
    } else {
        // a modification takes an empty unit price for an invalid one
        price = figure(t, u"price"_s, u"单价"_s, adding ? u"请输入单价！"_s : QString(), u"输入的单价无效！"_s);
        // The result is dropped on purpose: the amount must be valid, but the stored total comes
        // from quantity times unit price in setFigures.
        if (save.kind == ItemKind::Clothing)
            figure(t, u"amount"_s, u"金额"_s, u"请输入金额！"_s, u"输入的金额无效！"_s);
    }
    const bool clothingCopy = save.kind == ItemKind::Clothing && command == ItemCommand::SaveAs;
    require(t, u"account"_s, clothingCopy ? u"请选择报帐部门！"_s : u"请选择现状！"_s);
    return price;
}

int quantityOf(const ItemSave &save)
{
    bool ok = false;
    // Text that is no whole number, such as an empty field or 3.5, fails the conversion and gets
    // the same refusal as 0 or 10001; 1 and 10000 both pass.
    const int quantity = save.texts.value(u"num"_s).trimmed().toInt(&ok);
    if (!ok || quantity < 1 || quantity > 10000)
        throw Refusal(u"数量应为1到10000之间的整数！"_s, u"num"_s);
    return quantity;
}

// The typed values with what every write derives from them: the state, the unit code of the
// chosen unit, the education class left empty.
assets::CardValues typedCard(const ItemSave &save)
{
    const assets::CardTable &table = ItemCardTable(save.kind);
    QHash<QString, QString> texts;
    // Only columns that the table has and the caller supplied are copied. One that was not
    // supplied stays out of the card instead of being set to empty.
    for (const QString &column : table.columnNames()) {
        if (save.texts.contains(column))
            texts.insert(column, save.texts.value(column).trimmed());
    }
    assets::CardValues card = assets::CardValues::fromTexts(table, texts);
    const QString office = save.texts.value(u"office"_s).trimmed();
    card.set(u"office"_s, office);
    // The first five characters of the chosen unit's text are its code, so 00123 followed by a
    // name gives 00123.
    card.set(u"officecode"_s, office.left(5));
    card.set(u"state"_s, ItemStateOf(save.texts.value(u"account"_s)));
    card.set(u"zb_classifyno"_s, QString());
    card.set(u"zb_true"_s, u"0"_s);
    return card;
}

void setFigures(assets::CardValues &card, ItemKind kind, int quantity, double price)
{
    // One head or plant is one card, so the typed value is its total and no unit price or kc_
    // figure is set.
    if (kind == ItemKind::Thing) {
        card.set(u"num"_s, 1);
        card.set(u"total"_s, money(price));
        return;
    }
    // A quantity of 4 at 12.5 gives a total of 50, and the kc_ columns receive the same quantity
    // and total.
    const double total = money(quantity * price);
    card.set(u"num"_s, quantity);
    card.set(u"kc_num"_s, quantity);
    card.set(u"price"_s, money(price));
    card.set(u"total"_s, total);
    card.set(u"kc_total"_s, total);
}

// The cards an add or a save-as writes: one card, or a run of consecutive numbers stopped by the
// first number in use or not ending in four digits.
QList<assets::CardValues> newCards(const db::Database &db, const Session &session, const ItemSave &save,
                                   ItemCommand command)
{
    const double price = checkFields(save, command);
    const int quantity = quantityOf(save);
    const assets::CardTable &table = ItemCardTable(save.kind);
    const QString unit = session.unitScope().requireCurrent();
    assets::CardValues typed = typedCard(save);
    // Relics and batch clothing put the whole quantity on one card; the others get one card for
    // each unit of the quantity.
    const bool run = save.kind == ItemKind::Thing || (save.kind == ItemKind::Clothing && save.singlePieces);
    // A single card may have any free number; the four-digit ending is demanded in the run below,
    // even for a run of one.
    if (!run) {
        setFigures(typed, save.kind, quantity, price);
        if (assets::CodeTaken(db, table, unit, typed.code()))
            throw ItemNumberStop(table.duplicateCodeMessage, typed.code());
        assets::CheckStorable(table, typed);
        return {typed};
    }
    QList<assets::CardValues> cards;
    QStringList numbers;
    QString number = typed.code();
    for (int i = 0; i < quantity; ++i) {
        // Nothing is written during the loop, so CodeTaken cannot see the numbers this run has
        // already given out; the list catches those.
        if (numbers.contains(number) || assets::CodeTaken(db, table, unit, number))
            throw ItemNumberStop(table.duplicateCodeMessage, number);
        if (!assets::FourDigitCounter(number))
            throw ItemNumberStop(kNotNumbered, number);
        assets::CardValues card = typed;
        card.set(u"code"_s, number);
        // Each card of a run holds one piece: 3 pieces at 12.5 become three cards worth 12.5, not
        // one worth 37.5.
        setFigures(card, save.kind, 1, price);
        assets::CheckStorable(table, card);
        cards << card;
        numbers << number;
        // Starting at A0008, a quantity of 3 takes A0008, A0009 and A0010.
        number = assets::NextCodeByFour(number);
    }
    return cards;
}

QStringList insert(const db::Database &db, const Session &session, const ItemSave &save, const QList<assets::CardValues> &cards)
{
    assets::NewCardsRequest request;
    // The whole run goes in one request, so that the kit can store all of its cards or none.
    request.cards = cards;
    request.stamps = {{u"optioner"_s, session.CurUserName}, {u"dwname"_s, session.CurUnitName}};
    assets::InsertCards(db, session.unitScope(), ItemCardTable(save.kind), request);
    QStringList numbers;
    for (const assets::CardValues &card : cards)
        numbers << card.code();
    return numbers;
}

}  // namespace

const assets::CardTable &ItemCardTable(ItemKind kind)
{
    switch (kind) {
    case ItemKind::Thing:
        return ThingCardTable();
    case ItemKind::Clothing:
        return ClothingCardTable();
    case ItemKind::Relic:
        break;
    }
    return RelicCardTable();
}

QString ItemStateOf(const QString &condition)
{
    // Idle is the one condition this register maps itself; any other text is left to the kit's
    // mapping.
    if (condition.trimmed() == u"闲置"_s)
        return QString::fromUtf16(kOtherIdle);
    return assets::StatusOfCondition(condition);
}

QList<assets::CardValues> CheckItemSave(const db::Database &db, const Session &session, const ItemSave &save,
                                        ItemCommand command, const assets::CardValues &loaded)
{
    if (command != ItemCommand::Modify)
        return newCards(db, session, save, command);
    if (loaded.id() == 0)
        throw Refusal(u"请选择要修改的记录！"_s);
    const double price = checkFields(save, command);
    // A card of an animal or plant stands for one, so its quantity field is not read and cannot
    // cause a refusal here.
    const int quantity = save.kind == ItemKind::Thing ? 1 : quantityOf(save);
    const assets::CardTable &table = ItemCardTable(save.kind);
    assets::CardValues typed = typedCard(save);
    setFigures(typed, save.kind, quantity, price);
    // the managing unit of animals and plants and of relics is the one they were registered with
    if (save.kind != ItemKind::Clothing)
        typed.remove(u"office"_s);
    // The card's own id is left out of the search, so keeping its number is no clash. The unit is
    // that of the loaded card, which may differ from the current one.
    assets::RequireCodeFree(db, table, loaded.unit(), typed.code(), loaded.id());
    assets::CheckStorable(table, typed);
    return {typed};
}

QStringList AddItems(const db::Database &db, const Session &session, const ItemSave &save)
{
    return insert(db, session, save, newCards(db, session, save, ItemCommand::Add));
}

QStringList SaveItemAs(const db::Database &db, const Session &session, const ItemSave &save)
{
    return insert(db, session, save, newCards(db, session, save, ItemCommand::SaveAs));
}

QString UpdateItem(const db::Database &db, const Session &session, const assets::CardValues &loaded, const ItemSave &save)
{
    assets::CardUpdateRequest request;
    request.loaded = loaded;
    // The checks run before the kit is called, and constFirst relies on Modify giving exactly one
    // card.
    request.typed = CheckItemSave(db, session, save, ItemCommand::Modify, loaded).constFirst();
    request.changeOperator = session.CurUserName;
    return assets::UpdateCard(db, session, session.unitScope(), ItemCardTable(save.kind), request);
}

void DeleteItem(const db::Database &db, const Session &session, ItemKind kind, const assets::CardValues &loaded)
{
    assets::DeleteCard(db, session.unitScope(), ItemCardTable(kind), loaded);
}

std::optional<assets::CardValues> LoadItem(const db::Database &db, const UnitScope &scope, ItemKind kind, int id)
{
    return assets::LoadCard(db, scope, ItemCardTable(kind), id);
}

}  // namespace quorin::other
