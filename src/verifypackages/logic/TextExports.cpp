/*
 * Writes a unit's cards to one GBK text file, a line per card, in the layout of the chosen
 * package. A request first becomes a list of sections, each pairing a kind of asset and an SQL
 * condition with the function that turns a card into fields. The export then walks the sections in
 * order and streams their cards through that function into a single writer, which is committed
 * once at the end. The line functions touch no database. They do throw a refusal for a date that
 * gives no years, and that ends the whole export before the commit.
 */
#include "verifypackages/logic/TextExports.h"

#include "core/data/AssetKinds.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/SqlCondition.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "core/db/Dialect.h"
#include "core/util/Text.h"
#include "office/GbkLines.h"

namespace quorin::verifypackages {

using namespace Qt::StringLiterals;

namespace {

const QString kOne = QStringLiteral("1");
const QString kZero = QStringLiteral("0");

// A text column the package wants a value in: the substitute when the card has none.
QString orDefault(const QString &text, const QString &substitute)
{
    // Blanks count as no value, and a kept value goes out trimmed: "  " gives the substitute, "
    // A12 " gives "A12".
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? substitute : trimmed;
}

// The condition a comma line shows: a disposed-of card's is always the same text.
QString commaCondition(const assets::ExchangeCard &card)
{
    return assets::ExchangeStateIn(card, CardSet::Disposed) ? QStringLiteral("毁损报废") : card.condition;
}

}  // namespace

QChar SeparatorOf(TextPackage package)
{
    return package == TextPackage::Jiuqi ? QChar(u';') : QChar(u',');
}

bool TrailingSeparator(TextPackage package)
{
    return package == TextPackage::Xian;
}

// Cuts by position, so the text must be laid out as yyyy-MM-dd: "2015-03-09" gives "2015.03.09".
// Nothing is checked here; the line functions pass the same date to YearsOfCard, which does the
// refusing.
QString DottedDate(const QString &isoDate)
{
    if (isoDate.trimmed().isEmpty())
        return {};
    return isoDate.mid(0, 4) + u'.' + isoDate.mid(5, 2) + u'.' + isoDate.mid(8, 2);
}

// Relies on the same fixed positions as DottedDate: "2015-03-09" gives "20150309", and a blank
// date an empty field.
QString EightDigitDate(const QString &isoDate)
{
    if (isoDate.trimmed().isEmpty())
        return {};
    return isoDate.mid(0, 4) + isoDate.mid(5, 2) + isoDate.mid(8, 2);
}

// The date comes separately from the card because collections may count from the account date. The
// refusal carries the card's number and the offending text so that the user can find the card.
int YearsOfCard(const assets::ExchangeCard &card, const QString &isoDate, const QDate &today)
{
    const std::optional<int> years = YearsInUse(isoDate, today);
    if (!years)
        throw Refusal(QStringLiteral("卡片（编号%1）的日期不是有效日期：%2").arg(card.number, isoDate));
    return *years;
}

// Eleven fields, the second left empty to hold its place. Count and value are each written twice
// without looking at the card's state, which holds only because jiuqiSections selects cards in
// use.
QStringList JiuqiEquipmentLine(const assets::ExchangeCard &card, const QDate &today)
{
    const QString count = NumberText(card.count);
    const QString value = NumberText(card.value);
    return {card.classCode, QString(), DottedDate(card.acquired),
            QString::number(YearsOfCard(card, card.acquired, today)), count, count, value, value, kOne, kOne,
            card.model};
}

// Fourteen fields. A blank plate becomes "*", and a blank displacement or mileage "0"; the comma
// layout writes these three as they stand.
QStringList JiuqiVehicleLine(const assets::ExchangeCard &card, const QDate &today)
{
    const QString count = NumberText(card.count);
    const QString value = NumberText(card.value);
    return {card.classCode,
            QString(),
            orDefault(card.plate, QStringLiteral("*")),
            orDefault(card.displacement, kZero),
            DottedDate(card.acquired),
            QString::number(YearsOfCard(card, card.acquired, today)),
            orDefault(card.mileage, kZero),
            count,
            count,
            value,
            value,
            kOne,
            QStringLiteral("2"),
            card.model};
}

// The card's count has a column of its own before the used and let areas, while the pair of
// quantities further on is fixed at 1. The department goes out as its code alone.
QStringList JiuqiBuildingLine(const assets::ExchangeCard &card, const QDate &today)
{
    const QString value = NumberText(card.value);
    return {card.classCode,
            QString(),
            QString::number(YearsOfCard(card, card.acquired, today)),
            NumberText(card.count),
            NumberText(card.usedArea),
            NumberText(card.letArea),
            kOne,
            kOne,
            value,
            value,
            kOne,
            DepartmentCodeOfEntry(card.department),
            card.name};
}

// The order is count, count, value, value. A card with count 3 and value 1200 gives 3,3,1200,1200;
// a lost one keeps the first of each pair, 3,0,1200,0; a found one the second, 0,3,0,1200.
QStringList CommaQuartet(const assets::ExchangeCard &card, const QString &count, const QString &value)
{
    if (assets::ExchangeStateIn(card, CardSet::Lost))
        return {count, kZero, value, kZero};
    if (assets::ExchangeStateIn(card, CardSet::Found))
        return {kZero, count, kZero, value};
    return {count, count, value, value};
}

// Name, standard and model run together into one field with nothing between them, so the number of
// fields stays at nine whichever of them are empty.
QStringList CommaEquipmentLine(const assets::ExchangeCard &card, const QDate &today)
{
    QStringList line{card.classCode, card.name + card.standard + card.model, EightDigitDate(card.acquired),
                     QString::number(YearsOfCard(card, card.acquired, today))};
    line << CommaQuartet(card, NumberText(card.count), NumberText(card.value)) << commaCondition(card);
    return line;
}

QStringList CommaCollectionLine(const assets::ExchangeCard &card, const QDate &today, bool accountDated)
{
    // One date feeds both the date field and the years, so the two cannot disagree within a line.
    const QString date = accountDated ? card.accountDate : card.acquired;
    QStringList line{card.classCode, card.name, EightDigitDate(date), QString::number(YearsOfCard(card, date, today))};
    line << CommaQuartet(card, NumberText(card.count), NumberText(card.value)) << commaCondition(card);
    return line;
}

QStringList CommaVehicleLine(const assets::ExchangeCard &card, const QDate &today)
{
    // Here the model precedes the standard, the reverse of the equipment line.
    QStringList line{card.classCode,
                     card.name + card.model + card.standard,
                     card.plate,
                     card.displacement,
                     EightDigitDate(card.acquired),
                     QString::number(YearsOfCard(card, card.acquired, today)),
                     card.mileage};
    line << CommaQuartet(card, NumberText(card.count), NumberText(card.value)) << commaCondition(card)
         << card.vehicleUse;
    return line;
}

// Only the value half of the quartet is used, at places 2 and 3: lost land worth 5000 shows 5000
// and 0, with its count still written once. No date is involved, so no card is refused here.
QStringList CommaLandLine(const assets::ExchangeCard &card)
{
    const QStringList quartet = CommaQuartet(card, NumberText(card.count), NumberText(card.value));
    return {card.classCode, card.name,   card.certificate, NumberText(card.count), card.sharedArea,
            quartet.at(2),  quartet.at(3), card.markA,     card.markB,             card.acquisition,
            card.address};
}

QStringList CommaBuildingLine(const assets::ExchangeCard &card, const QDate &today)
{
    QStringList line{card.classCode, card.name, QString::number(YearsOfCard(card, card.acquired, today)),
                     NumberText(card.count), NumberText(card.usedArea), NumberText(card.letArea)};
    // The quartet gets a quantity of 1 instead of the card's count, so a lost building reads 1,0.
    // The condition is taken straight from the card, as the section leaves disposed-of buildings
    // out.
    line << CommaQuartet(card, kOne, NumberText(card.value)) << card.condition << card.department;
    return line;
}

namespace {

using LineOf = std::function<QStringList(const assets::ExchangeCard &)>;

// One query of an export: the cards of a kind meeting the condition, in order, as lines.
struct Section {
    QString kind;
    // Without the unit's own condition, which the export adds. The text starts with " and ", and
    // its parameters must follow the order of its placeholders.
    SqlCondition condition;
    QString orderBy;
    // Kept after the function that built it has returned, so it must capture by value.
    LineOf line;
};

// The cards of the kind in a set of states (AssetKind::cardsIn).
SqlCondition cardsIn(const AssetKind &kind, CardSet set)
{
    return {kind.cardsIn(set, {}), {}};
}

// " and (<column> like ? or ...)" over class code prefixes.
SqlCondition startingWithAny(const QString &column, const QStringList &prefixes)
{
    // Prefixes 53 and 56 give " and (c like ? or c like ?)" with two parameters. The brackets keep
    // the "or" from letting in rows that fail the other conditions, such as the unit's. At least
    // one prefix is needed, or the brackets would be empty.
    QStringList alternatives;
    SqlCondition c;
    for (const QString &prefix : prefixes) {
        alternatives << column + u" like ?"_s;
        c.params << db::likePrefix(prefix);
    }
    c.text = u" and ("_s + alternatives.join(u" or "_s) + u')';
    return c;
}

// Tests whether a minimum is present, not its size, so 0 still adds a condition. The limit itself
// is included.
SqlCondition minimumOf(const QString &column, const std::optional<double> &minimum)
{
    if (!minimum)
        return {};
    return {u" and "_s + column + u">=?"_s, {*minimum}};
}

// Matches by prefix, so cards whose department code merely starts with the chosen one are taken
// too. A blank entry adds no condition.
SqlCondition departmentOf(const QString &column, const QString &entry)
{
    if (entry.trimmed().isEmpty())
        return {};
    return {u" and "_s + column + u" like ?"_s, {db::likePrefix(DepartmentCodeOfEntry(entry.trimmed()))}};
}

QStringList sorted(const QSet<QString> &set)
{
    // A QSet has no fixed order; sorting makes the same choice give the same SQL and parameters
    // each time.
    QStringList list(set.begin(), set.end());
    list.sort();
    return list;
}

QList<Section> jiuqiSections(const TextExportRequest &r)
{
    const QDate today = r.today;
    const LineOf equipmentLine = [today](const assets::ExchangeCard &c) { return JiuqiEquipmentLine(c, today); };
    const AssetKind &equipment = KindOf(u"equipment"_s);
    // the department and value filters every branch of the semicolon file takes (buildings: no value)
    const auto filtered = [&r](const AssetKind &k, bool byValue) {
        return departmentOf(k.departmentColumn, r.departmentEntry) +
               (byValue ? minimumOf(k.value, r.minimumValue) : SqlCondition());
    };
    // the semicolon lines mark every card in use: the file takes the cards in use alone
    const SqlCondition inUseEquipment = cardsIn(equipment, CardSet::InUse) + filtered(equipment, true);
    switch (r.kind) {
    case TextKind::Equipment: {
        const AssetKind &furniture = KindOf(u"furniture"_s);
        // Class codes starting with 69 make up the communication export, so they are kept out of
        // this one.
        SqlCondition notCommunication{u" and "_s + equipment.nationalClass + u" not like ?"_s,
                                      {db::likePrefix(u"69"_s)}};
        // Classes 03 and 04 are taken whatever the request holds; the extra classes can only widen
        // the list. Furniture below has no such class limit.
        const SqlCondition classes =
            InListCondition(equipment.elevenClassColumn, QStringList{u"03"_s, u"04"_s} + sorted(r.extraEquipmentClasses));
        return {{equipment.key, inUseEquipment + notCommunication + classes, equipment.nationalClass, equipmentLine},
                {furniture.key, cardsIn(furniture, CardSet::InUse) + filtered(furniture, true),
                 furniture.nationalClass, equipmentLine}};
    }
    case TextKind::Communication:
        return {{equipment.key, inUseEquipment + startingWithAny(equipment.nationalClass, {u"69"_s}),
                 equipment.departmentColumn, equipmentLine}};
    case TextKind::Vehicles:
        return {{equipment.key,
                 inUseEquipment + startingWithAny(equipment.nationalClass,
                                                 QStringList{u"53"_s} + sorted(r.extraVehiclePrefixes)),
                 equipment.departmentColumn, [today](const assets::ExchangeCard &c) { return JiuqiVehicleLine(c, today); }}};
    case TextKind::Buildings: {
        const AssetKind &buildings = KindOf(u"buildings"_s);
        return {{buildings.key, cardsIn(buildings, CardSet::InUse) + filtered(buildings, false),
                 buildings.departmentColumn, [today](const assets::ExchangeCard &c) { return JiuqiBuildingLine(c, today); }}};
    }
    case TextKind::Land:
        break;
    }
    // Reached by land, which this package has no layout for.
    throw Refusal(u"清产核资久其接口不导出土地类资产。"_s);
}

QList<Section> commaSections(const TextExportRequest &r)
{
    const QDate today = r.today;
    switch (r.kind) {
    case TextKind::Equipment: {
        const AssetKind &equipment = KindOf(u"equipment"_s);
        // Leaving out every code starting with 5 also leaves out 52 to 56, which the vehicle
        // export takes, so no card lands in both. No state is asked for, since the quartet and the
        // condition field tell lost, found and disposed-of cards apart.
        QList<Section> sections{
            {equipment.key,
             SqlCondition{u" and "_s + equipment.nationalClass + u" not like ?"_s, {db::likePrefix(u"5"_s)}} +
                 minimumOf(equipment.value, r.minimumValue),
             equipment.nationalClass, [today](const assets::ExchangeCard &c) { return CommaEquipmentLine(c, today); }}};
        const AssetKind &furniture = KindOf(u"furniture"_s);
        sections << Section{furniture.key, minimumOf(furniture.value, r.minimumValue), furniture.nationalClass,
                            [today](const assets::ExchangeCard &c) { return CommaEquipmentLine(c, today); }};
        // books are dated by their purchase, the other collections by their entry in the accounts;
        // the value typed is the price of one item, or the value of a kind kept without one
        for (const QString &key : {u"books"_s, u"clothing"_s, u"things"_s, u"relics"_s}) {
            const AssetKind &k = KindOf(key);
            const bool accountDated = key != u"books";
            const QString &priced = k.unitPrice.isEmpty() ? k.value : k.unitPrice;
            // accountDated is copied into the function because the loop variable is gone by the
            // time cards are read.
            sections << Section{k.key, minimumOf(priced, r.minimumValue), k.nationalClass,
                                [today, accountDated](const assets::ExchangeCard &c) {
                                    return CommaCollectionLine(c, today, accountDated);
                                }};
        }
        return sections;
    }
    case TextKind::Vehicles: {
        const AssetKind &equipment = KindOf(u"equipment"_s);
        return {{equipment.key,
                 startingWithAny(equipment.nationalClass, {u"53"_s, u"56"_s, u"52"_s, u"54"_s, u"55"_s}) +
                     departmentOf(equipment.departmentColumn, r.departmentEntry) +
                     minimumOf(equipment.value, r.minimumValue),
                 equipment.nationalClass, [today](const assets::ExchangeCard &c) { return CommaVehicleLine(c, today); }}};
    }
    case TextKind::Land: {
        // the land's own department column is its second mark; the package filters on the first
        const AssetKind &land = KindOf(u"land"_s);
        return {{land.key,
                 cardsIn(land, CardSet::NotDisposed) + departmentOf(land.exchange.markA, r.departmentEntry) +
                     minimumOf(land.value, r.minimumValue),
                 land.nationalClass, [](const assets::ExchangeCard &c) { return CommaLandLine(c); }}};
    }
    case TextKind::Buildings: {
        const AssetKind &buildings = KindOf(u"buildings"_s);
        return {{buildings.key,
                 cardsIn(buildings, CardSet::NotDisposed) +
                     departmentOf(buildings.departmentColumn, r.departmentEntry),
                 buildings.nationalClass, [today](const assets::ExchangeCard &c) { return CommaBuildingLine(c, today); }}};
    }
    case TextKind::Communication:
        break;
    }
    throw Refusal(u"清产核资弦安接口不单独导出通讯设备类资产。"_s);
}

}  // namespace

// Text left in an unticked box is ignored, even if it is no figure. No value means no filter on
// price, which differs from a minimum of 0.
std::optional<double> MinimumValueOf(bool ticked, const QString &text)
{
    if (!ticked)
        return std::nullopt;
    const std::optional<double> value = FigureIn(text.trimmed());
    if (!value)
        throw Refusal(u"单价输入有误！"_s, u"price"_s);
    return value;
}

int ExportVerificationText(const db::Database &db, const Session &session, const TextExportRequest &request)
{
    // Built before the writer is opened, so a kind the package does not take is refused before the
    // target path is used.
    const QList<Section> sections =
        request.package == TextPackage::Jiuqi ? jiuqiSections(request) : commaSections(request);
    const UnitScope scope = session.unitScope();
    const QChar separator = SeparatorOf(request.package);
    const bool trailing = TrailingSeparator(request.package);
    office::GbkLineWriter writer(request.path);
    for (const Section &section : sections) {
        const AssetKind &k = KindOf(section.kind);
        // The same scope and condition as the card query below, so the total fits the cards read.
        // It serves only the progress figure.
        const SqlCondition where = scope.condition(k.unitColumn) + section.condition;
        const qint64 total =
            db.scalar(u"select count(*) from "_s + k.table + u" where 1=1"_s + where.text, where.params).toLongLong();
        qint64 done = 0;
        // Starts below any real percentage so that 0 is reported as well. Progress runs anew for
        // each section, so a file of several sections goes up to 100 more than once.
        int shown = -1;
        assets::ForEachExchangeCard(db, scope, section.kind, section.condition, section.orderBy, [&](const assets::ExchangeCard &card) {
            writer.write(section.line(card), separator, trailing);
            ++done;
            // Rounds down, so 3 of 8 cards give 37. The zero check avoids a division by zero
            // should cards turn up after an empty count. Only a changed figure is passed on, at
            // most 101 calls for 2000 cards.
            const int percent = total > 0 ? int(done * 100 / total) : 100;
            if (request.progress && percent != shown) {
                shown = percent;
                request.progress(percent);
            }
        });
    }
    // Comes after the last section, so an exception from any card or query skips it.
    writer.commit();
    return int(writer.lines());
}

}  // namespace quorin::verifypackages
