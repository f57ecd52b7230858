/*
 * Turns a unit's rows in the package tables back into cards and stores them. ImportFromFoxPro
 * first reads the chosen tables through CardsOfPackageRows, which filters rows by key, checks
 * their fields through PackageRow and builds cards with one function per block. Only when all of
 * them have passed does it open a writing transaction, clear the unit's rows of the kinds a block
 * replaces, number the new cards and write them. A ReadBudget for each table limits how many cards
 * its rows may ask for, since a single row can expand into many.
 */
#include "verifypackages/logic/FoxProImport.h"

#include <QFileInfo>
#include <cmath>

#include "assets/books/logic/BookCards.h"
#include "assets/buildings/logic/HouseCards.h"
#include "assets/buildings/logic/StructureCards.h"
#include "assets/common/logic/CardStore.h"
#include "assets/equipment/logic/Derivation.h"
#include "assets/furniture/logic/FurnitureCards.h"
#include "assets/other/logic/OtherItems.h"
#include "core/util/Text.h"
#include "core/data/AssetKinds.h"
#include "core/data/Refusal.h"
#include "core/data/RunLock.h"
#include "core/data/Session.h"
#include "core/db/Database.h"
#include "core/util/ReadBudget.h"
#include "verifypackages/logic/PackageFolder.h"
#include "verifypackages/logic/VerificationCodes.h"

namespace quorin::verifypackages {

using namespace Qt::StringLiterals;

namespace {

// Holds a code and a name in one string: the import uses the first five characters as the code,
// skips one and takes the rest as the name. The text must keep that layout.
const QString kPlaceholder = QString::fromUtf16(kPlaceholderDepartment);
const QString kOperator = QString::fromUtf16(kImportOperator);
const QString kFinance = QString::fromUtf16(kFinanceOffice);

// One package record read by column name, its number columns checked.
class PackageRow {
public:
    // Keeps references to the record and the field list, so both must outlive the row;
    // CardsOfPackageRows builds one per loop turn and drops it.
    PackageRow(const QVariantList &record, const QList<office::DbfField> &fields, const QString &table, int number)
        : m_record(record), m_fields(fields), m_table(table), m_number(number)
    {
    }

    QString text(const QString &column) const
    {
        const QVariant v = value(column);
        if (v.typeId() == QMetaType::QDate)
            return v.toDate().toString(Qt::ISODate);
        return v.toString().trimmed();
    }

    // A number column; empty gives 0; a text that is no number refuses the import.
    double number(const QString &column) const
    {
        const QVariant v = value(column);
        if (v.isNull() || v.toString().trimmed().isEmpty())
            return 0;
        bool ok = false;
        const double n = v.toString().trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(n))
            refuse(column, u"不是数字"_s);
        return n;
    }

    // Refuses the import naming the table, the record, the column and its value.
    [[noreturn]] void refuse(const QString &column, const QString &why) const
    {
        throw Refusal(u"清产核资表%1第%2条记录的字段%3%4：%5"_s.arg(m_table).arg(m_number).arg(column, why,
                                                                                     value(column).toString()));
    }

    // A date column as ISO text; empty when blank; a text that is no date refuses the import.
    QString date(const QString &column) const
    {
        const QVariant v = value(column);
        if (v.typeId() == QMetaType::QDate)
            return v.toDate().toString(Qt::ISODate);
        // Only a value the reader delivered as a date is accepted. Text is refused even if it
        // looks like a date, while a blank passes as "no date".
        if (v.typeId() == QMetaType::QString && !v.toString().trimmed().isEmpty())
            refuse(column, u"不是有效日期"_s);
        return {};
    }

    int recordNumber() const { return m_number; }

private:
    QVariant value(const QString &column) const
    {
        // Names are matched without regard to case. A column the table lacks gives a null, which
        // text() returns as empty and number() as 0, so its absence alone is not an error here.
        for (int i = 0; i < m_fields.size() && i < m_record.size(); ++i)
            if (m_fields[i].name.compare(column, Qt::CaseInsensitive) == 0)
                return m_record[i];
        return {};
    }

    const QVariantList &m_record;
    const QList<office::DbfField> &m_fields;
    QString m_table;
    int m_number;
};

// The cards a table's rows may give at most: a row's count is taken from the file, and one row
// could otherwise ask for more cards than memory holds.
constexpr qint64 kMaxCardsOfTable = 200'000;

// The cards a row's count gives (at least one), counted against the budget before any is made.
int cardsOfCount(double rounded, ReadBudget &budget)
{
    const double n = std::max(rounded, 1.0);
    // The comparison is made on the double, before any conversion, because a huge count would not
    // fit an integer. A count of 300000 is charged as 200001, just past the limit, so the refusal
    // comes before a card is copied and before the int cast below.
    budget.addElements(n > double(kMaxCardsOfTable) ? kMaxCardsOfTable + 1 : qint64(n));
    return int(n);
}

// Rounded to a whole number, halves to the even one.
double roundHalfEven(double v)
{
    // 2.5 becomes 2 and 3.5 becomes 4. For the tests against 1 this means that a value of 0.5
    // counts as nothing, while 0.6 counts as 1.
    return std::nearbyint(v);   // the default rounding mode rounds halves to even
}

double round2(double v)
{
    return RoundHalfAway(v, 2);
}

// The date a building's years since construction give: today's month and day that many years back.
QString builtOn(const PackageRow &row, const QDate &today)
{
    // A blank number of years is taken as built today, the same as 0 years.
    if (row.text(u"c1"_s).isEmpty())
        return today.toString(Qt::ISODate);
    const double years = roundHalfEven(row.number(u"c1"_s));
    // Checked before the conversion to int, which is defined only for values that fit.
    if (years < 0 || years > 9999)
        row.refuse(u"c1"_s, u"超出可导入的范围"_s);
    // On 2024-05-20, a row with 10 years gives 2014-05-20. From 29 February, addYears falls back
    // to 28 February when the target year has no such day.
    return today.addYears(-int(years)).toString(Qt::ISODate);
}

// Only 1 to 4 have a text: "2" gives 未使用, while 0, 5 or a text that is no number gives an empty
// condition.
QString buildingUseState(const QString &status)
{
    static const QStringList states = {u"在用"_s, u"未使用"_s, u"不需用"_s, u"危房不能用"_s};
    bool ok = false;
    const int n = status.toInt(&ok);
    return ok && n >= 1 && n <= 4 ? states[n - 1] : QString();
}

// Makes exactly one card per row, which is why the caller charges the budget for it.
void buildingCards(const PackageRow &row, const QDate &today, QList<assets::ExchangeCard> &cards)
{
    const QString status = row.text(u"k1"_s);
    assets::ExchangeCard card;
    card.kind = u"buildings"_s;
    card.classCode = row.text(u"a1"_s);
    card.name = row.text(u"b1"_s);
    card.acquired = card.accountDate = card.registered = builtOn(row, today);
    card.department = row.text(u"l1"_s);
    card.floor = u"1"_s;
    card.count = row.number(u"d1"_s);
    // The package column d1 fills both the count and the occupied area.
    card.occupiedArea = card.count;
    card.usedArea = row.number(u"e1"_s);
    card.letArea = row.number(u"f1"_s);
    card.buildingUse = kOperator;
    card.enteredBy = kOperator;
    card.receiver = kFinance;
    card.value = row.number(u"j1"_s);
    card.condition = buildingUseState(status);
    card.remark = row.text(u"m1"_s);
    card.status = CardStateOfPackageStatus(card.kind, status);
    card.kindMark = card.classCode.startsWith(u"03"_s) ? u"构筑物"_s : u"房屋"_s;
    // The value decides whether the card itself is to be inserted; at 0.5 or below it rounds to 0
    // and is not.
    card.insert = roundHalfEven(card.value) >= 1;
    card.sourceLine = row.recordNumber();
    // The status alone attaches the disposal here. The vehicle and equipment blocks also require
    // that the row has a value.
    if (IsLossStatus(status)) {
        assets::ExchangeDisposal gone;
        gone.manner = u"报废"_s;
        gone.date = today.toString(Qt::ISODate);
        gone.remark = card.remark;
        gone.fileNumber = u"00000"_s;
        gone.receiver = kFinance;
        gone.count = card.count;
        gone.value = card.value;
        card.disposal = gone;
    }
    cards << card;
}

void vehicleCards(const PackageRow &row, ReadBudget &budget, QList<assets::ExchangeCard> &cards)
{
    // Tested after rounding, so -0.4 still passes as zero and gives one card, while -1 gives none.
    const double found = roundHalfEven(row.number(u"i1"_s));
    if (found < 0)
        return;
    const double value = row.number(u"k1"_s);
    // The row's value is shared out to two decimals: 3 vehicles worth 100 get 33.33 each. A count
    // of 0 leaves the whole value on the single card and avoids a division by zero.
    const double unitValue = found >= 1 ? round2(value / found) : value;
    const QString status = row.text(u"l1"_s);
    assets::ExchangeCard card;
    card.kind = u"equipment"_s;
    card.classCode = row.text(u"a1"_s);
    card.name = row.text(u"b1"_s);
    card.department = kPlaceholder;
    card.count = 1;
    card.value = card.unitPrice = unitValue;
    card.acquired = card.accountDate = card.registered = row.date(u"e1"_s);
    card.enteredBy = card.receiver = kOperator;
    card.condition = ConditionOfPackageStatus(status);
    card.status = CardStateOfPackageStatus(card.kind, status);
    card.remark = row.text(u"n1"_s);
    card.units = u"辆"_s;
    card.vehicleUse = VehicleUseOfCode(row.text(u"m1"_s));
    card.plate = row.text(u"c1"_s);
    card.displacement = row.text(u"d1"_s);
    card.mileage = row.text(u"g1"_s);
    const equipment::EquipmentClasses classes = equipment::DeriveClasses(card.classCode);
    card.class11 = classes.class11;
    card.class6 = classes.class6;
    // Tests the row's total and not the share: 4 vehicles worth 2 in all carry 0.5 each and are
    // still inserted.
    card.insert = roundHalfEven(value) >= 1;
    card.sourceLine = row.recordNumber();
    if (IsLossStatus(status) && card.insert) {
        assets::ExchangeDisposal gone;
        gone.manner = u"报损"_s;
        // A vehicle's disposal is dated with its acquisition date, and its two classes are fixed
        // instead of being taken from DeriveClasses.
        gone.date = card.acquired;
        gone.remark = u"p"_s + card.remark;
        gone.receiver = kOperator;
        gone.department = kPlaceholder;
        gone.class11 = u"05"_s;
        gone.class6 = u"03"_s;
        gone.count = 1;
        gone.value = unitValue;
        card.disposal = gone;
    }
    // The copies are identical, the disposal included; ImportFromFoxPro later gives each its own
    // number.
    const int count = cardsOfCount(found, budget);
    for (int i = 0; i < count; ++i)
        cards << card;
}

// The kind of an equipment-block row by the first two digits of its class.
QString equipmentBlockKind(const PackageRow &row, const QString &table)
{
    bool ok = false;
    // left(2) also accepts a single digit, while a class that starts with letters refuses the
    // import. Numbers not listed below fall to equipment, including the vehicle prefixes when they
    // turn up in this table.
    const int prefix = row.text(u"a1"_s).left(2).toInt(&ok);
    if (!ok)
        throw Refusal(u"清产核资表%1第%2条记录的分类号不是数字：%3"_s.arg(table).arg(row.recordNumber()).arg(row.text(u"a1"_s)));
    switch (prefix) {
    case 85:
        return u"books"_s;
    case 86:
    case 87:
        return u"relics"_s;
    case 90:
        return u"furniture"_s;
    case 91:
        return u"clothing"_s;
    case 92:
        return u"things"_s;
    default:
        return u"equipment"_s;
    }
}

// Sorts one row of the mixed table into its kind and builds the cards. Equipment is split into one
// card per item, while the other kinds keep a single card holding the full quantity and value. The
// common fields and a default disposal are filled first, and the branches then override what
// differs, so a change to a default reaches the kinds that do not override it.
void equipmentBlockCards(const PackageRow &row, const QString &table, const QDate &today, ReadBudget &budget,
                         QList<assets::ExchangeCard> &cards)
{
    if (row.text(u"a1"_s).isEmpty())
        throw Refusal(u"数据不完整，无法导入！\n清产核资表%1第%2条记录没有分类号。"_s.arg(table).arg(row.recordNumber()));
    const QString kind = equipmentBlockKind(row, table);
    const double rounded = roundHalfEven(row.number(u"f1"_s));
    // A zero or negative count still gives a quantity of 1 for the kinds kept as one card;
    // equipment drops negative counts further down.
    const double quantity = std::max(rounded, 1.0);
    const double value = row.number(u"h1"_s);
    const double unitValue = rounded >= 1 ? round2(value / rounded) : value;
    // Furniture is inserted for a value above 0, so 0.3 is enough; the other kinds need a value
    // that rounds to at least 1.
    const bool hasValue = kind == u"furniture"_s ? value > 0 : roundHalfEven(value) >= 1;
    const QString status = row.text(u"i1"_s);
    const bool lost = IsLossStatus(status);
    const QString date = row.date(u"c1"_s);

    assets::ExchangeCard card;
    card.kind = kind;
    card.classCode = row.text(u"a1"_s);
    card.name = kind == u"books"_s ? u"图书"_s : row.text(u"b1"_s);
    card.acquired = card.accountDate = card.registered = date;
    card.remark = row.text(u"j1"_s);
    card.condition = ConditionOfPackageStatus(status);
    card.status = CardStateOfPackageStatus(card.kind, status);
    card.enteredBy = kOperator;
    card.count = quantity;
    card.value = value;
    card.unitPrice = unitValue;
    card.insert = hasValue;
    card.sourceLine = row.recordNumber();

    assets::ExchangeDisposal gone;
    gone.manner = u"报损"_s;
    gone.date = today.toString(Qt::ISODate);
    gone.remark = card.remark;
    gone.fileNumber = u"00000"_s;
    gone.receiver = kPlaceholder;
    gone.count = quantity;
    gone.value = value;

    if (kind == u"books"_s) {
        card.department = kPlaceholder;
        card.receiver = kOperator;
        card.class6 = u"05"_s;
        gone.department = kPlaceholder;
    } else if (kind == u"relics"_s || kind == u"clothing"_s || kind == u"things"_s) {
        // These three kinds get no department, receiver or class here and keep what a new card
        // holds.
        card.units = kind == u"things"_s ? u"只"_s : u"件"_s;
    } else if (kind == u"furniture"_s) {
        card.department = kPlaceholder;
        card.units = u"台/件"_s;
        card.receiver = kOperator;
        card.class6 = u"03"_s;
        gone.date = date;
        gone.receiver = kOperator;
        gone.department = kPlaceholder;
    } else {
        // equipment: one card per item counted, each with its share of the value
        if (rounded < 0)
            return;
        const equipment::EquipmentClasses classes = equipment::DeriveClasses(card.classCode);
        card.department = kPlaceholder;
        card.units = u"台/件"_s;
        card.receiver = kFinance;
        card.class11 = classes.class11;
        card.class6 = classes.class6;
        // Overrides the totals set above: a row of 2 items worth 5000 becomes two cards with count
        // 1 and value 2500. The disposal is scaled down the same way.
        card.count = 1;
        card.value = unitValue;
        gone.date = date;
        gone.remark = u"p"_s + card.remark;
        gone.receiver = kFinance;
        gone.department = kPlaceholder;
        gone.class11 = classes.class11;
        gone.class6 = classes.class6;
        gone.count = 1;
        gone.value = unitValue;
        gone.fileNumber.clear();
        // Attached before the copying so that each copy carries its own disposal. This branch then
        // returns, as the code after it would add one more card.
        if (lost && hasValue)
            card.disposal = gone;
        const int count = cardsOfCount(rounded, budget);
        for (int i = 0; i < count; ++i)
            cards << card;
        return;
    }
    if (lost && hasValue)
        card.disposal = gone;
    budget.addElements();
    cards << card;
}

}  // namespace

// Turns a table's records into cards, in file order and without touching the database. An empty
// result is normal: it means that no row of the key gave a card, and the import then leaves that
// block's data alone.
QList<assets::ExchangeCard> CardsOfPackageRows(PackageBlock block, const QList<QVariantList> &records,
                                       const QList<office::DbfField> &fields, const QString &tableFile,
                                       const QString &mainCode, const QDate &today,
                                       const QList<int> &recordNumbers)
{
    const QString table = QFileInfo(tableFile).fileName();
    // The status sits under a different letter in each table, matching what the export writes.
    const QString statusColumn = block == PackageBlock::Buildings ? u"k1"_s
                                 : block == PackageBlock::Vehicles ? u"l1"_s
                                                                   : u"i1"_s;
    const QString key = mainCode.trimmed();
    ReadLimits limits;
    limits.elements = kMaxCardsOfTable;
    // One budget covers the whole table, not a single row: rows asking for 150000 and 60000 cards
    // pass one by one but are refused together.
    ReadBudget budget(tableFile, limits);
    budget.setRefuser([](const QString &message) { throw Refusal(message); });
    QList<assets::ExchangeCard> cards;
    for (int r = 0; r < records.size(); ++r) {
        // Refusals name the number supplied for the record; without one, the position in the list
        // is used, counted from 1.
        const PackageRow row(records[r], fields, table, r < recordNumbers.size() ? recordNumbers[r] : r + 1);
        // These rows are skipped without an error, and before their other columns are read, so a
        // bad number in another unit's row cannot stop the import.
        if (row.text(u"p_maincode"_s) != key || row.text(u"a1"_s) == u"*"_s || row.text(statusColumn).isEmpty())
            continue;
        switch (block) {
        case PackageBlock::Buildings:
            // The other two functions receive the budget and charge it themselves, because their
            // rows may give several cards.
            budget.addElements();
            buildingCards(row, today, cards);
            break;
        case PackageBlock::Vehicles:
            vehicleCards(row, budget, cards);
            break;
        case PackageBlock::Equipment:
            equipmentBlockCards(row, table, today, budget, cards);
            break;
        }
    }
    return cards;
}

namespace {

// Says for one block which data it clears and how it numbers its cards.
struct BlockPlan {
    PackageBlock block;
    const char *table;
    QStringList replacedKinds;   // the kinds whose unit rows the block's cards replace
    QStringList numberedKinds;   // the kinds whose numbers the block's numbers continue
    qint64 start;
};

const QList<BlockPlan> &blockPlans()
{
    // Kind equipment appears in no replaced list, so the unit's equipment cards stay and imported
    // vehicles and equipment are added beside them. The last block numbers across all six of its
    // kinds, so that a card does not take a number that another of them already uses. The list is
    // static because the import keeps pointers to its entries.
    static const QList<BlockPlan> plans = {
        {PackageBlock::Buildings, kBuildingTable, {u"buildings"_s}, {u"buildings"_s}, assets::kLandBuildingNumbers},
        {PackageBlock::Vehicles, kVehicleTable, {}, {u"equipment"_s}, assets::kVehicleNumbers},
        {PackageBlock::Equipment, kEquipmentTable,
         {u"furniture"_s, u"books"_s, u"clothing"_s, u"things"_s, u"relics"_s},
         {u"equipment"_s, u"furniture"_s, u"books"_s, u"clothing"_s, u"things"_s, u"relics"_s}, assets::kEquipmentNumbers},
    };
    return plans;
}

// The registers' card tables of a replaced kind (a kind whose table two registers share gives
// both).
QList<const assets::CardTable *> cardTablesOf(const QString &kind)
{
    // Buildings live in two registers, so both must be searched for cards with rows of their own.
    // A kind missing from this function gets only the bulk delete in removeUnitRows.
    if (kind == u"buildings"_s)
        return {&buildings::HouseCardTable(), &buildings::StructureCardTable()};
    if (kind == u"furniture"_s)
        return {&furniture::FurnitureCardTable()};
    if (kind == u"books"_s)
        return {&books::BookCardTable()};
    if (kind == u"clothing"_s)
        return {&other::ItemCardTable(other::ItemKind::Clothing)};
    if (kind == u"things"_s)
        return {&other::ItemCardTable(other::ItemKind::Thing)};
    if (kind == u"relics"_s)
        return {&other::ItemCardTable(other::ItemKind::Relic)};
    return {};
}

// Removes the unit's cards of a kind and its disposal rows (of a shared disposal table only the
// kind's own); returns the rows removed. A card whose register keeps rows of its own per card
// (a building's condition records) goes through the card kit's deletion, which takes them along;
// the rest of the kind's rows go in one statement.
int removeUnitRows(const db::Database &db, const UnitScope &scope, const QString &unit, const QString &kind)
{
    const AssetKind &k = KindOf(kind);
    int removed = 0;
    for (const assets::CardTable *table : cardTablesOf(kind)) {
        // Registers without rows tied to a card skip the slow path and are cleared by the single
        // statement below.
        if (table->companionsFor(assets::DeletedWithCard).isEmpty())
            continue;
        QString rows = u"select id from %1 where %2=?"_s.arg(table->table, table->unitColumn);
        if (!table->rowCondition.isEmpty())
            rows += u" and (%1)"_s.arg(table->rowCondition);
        // The ids are collected before the first deletion, so that the query is not read while its
        // rows are being removed.
        QList<int> ids;
        QSqlQuery q = db.exec(rows, {unit});
        while (q.next())
            ids << q.value(0).toInt();
        for (const int id : ids)
            if (const std::optional<assets::CardValues> card = assets::LoadCard(db, scope, *table, id)) {
                assets::DeleteCard(db, scope, *table, *card);
                ++removed;
            }
    }
    // Runs after the card-by-card deletion, so cards already removed are not counted twice. A card
    // that LoadCard did not return is taken here.
    removed += db.exec(u"delete from %1 where %2=?"_s.arg(k.table, k.unitColumn), {unit}).numRowsAffected();
    if (k.hasDisposals()) {
        SqlCondition where{u" and %1=?"_s.arg(k.unitColumn), {unit}};
        if (!k.disposals.kindColumn.isEmpty())
            where += SqlCondition{u" and %1=?"_s.arg(k.disposals.kindColumn), {k.disposals.kindValue}};
        removed += db.exec(u"delete from %1 where 1=1%2"_s.arg(k.disposals.table, where.text), where.params)
                       .numRowsAffected();
    }
    return removed;
}

}  // namespace

// The numbers run parallel to the returned records; CardsOfPackageRows needs them to name a record
// in a refusal.
QList<QVariantList> LiveRecords(const office::DbfReader &table, QList<int> &recordNumbers)
{
    return table.records(&recordNumbers);
}

OwnDepartment ReadOwnDepartment(const db::Database &db)
{
    OwnDepartment own;
    // Only the first row the database returns is looked at, and no order is given. The name stays
    // empty when there is no row or its state1 is not "1".
    QSqlQuery first = db.exec(u"select name, state1 from department"_s);
    if (first.next() && first.value(1).toString().trimmed() == u"1"_s)
        own.name = first.value(0).toString();
    return own;
}

FoxProImportResult ImportFromFoxPro(const db::Database &db, const Session &session, const FoxProImportRequest &request)
{
    const QString mainCode = request.mainCode.trimmed();
    if (mainCode.isEmpty())
        throw Refusal(u"请单位代码！"_s, u"edtqcode"_s);
    // The current unit must be known before any file is opened, since it decides whose cards are
    // replaced.
    const QString unit = session.unitScope().requireCurrent();
    const PackageFolder folder = OpenPackageFolder(request.folder);
    const auto report = [&request](int percent) {
        if (request.progress)
            request.progress(percent);
    };

    // every chosen block is read and checked before anything is written
    QList<std::pair<const BlockPlan *, QList<assets::ExchangeCard>>> blocks;
    for (const BlockPlan &plan : blockPlans()) {
        const bool chosen = plan.block == PackageBlock::Buildings ? request.buildings
                            : plan.block == PackageBlock::Vehicles ? request.vehicles
                                                                   : request.equipment;
        if (!chosen)
            continue;
        const QString path = folder.tablePath(QString::fromLatin1(plan.table));
        try {
            const office::DbfReader table(path);
            QList<int> numbers;
            const QList<QVariantList> records = LiveRecords(table, numbers);
            // Stores a pointer into the static plan list together with the cards, so the second
            // loop handles the blocks in the same order.
            blocks.append({&plan, CardsOfPackageRows(plan.block, records, table.fields(), path, mainCode,
                                                     request.today, numbers)});
        } catch (const office::OfficeError &e) {
            throw Refusal(u"数据连接失败，请检查数据是否正在被其它程序使用！\n"_s + e.message());
        }
    }
    report(30);

    FoxProImportResult result;
    // Opened only after reading and checking, so a refused file leaves the database untouched and
    // slow file access does not hold the transaction open.
    db::Transaction tx(db, db::TransactionStart::Writing);
    LockRun(db, {u"清产核资导入"_s, {unit}, {}});
    // the department the imported cards are given, in the unit's own department list or the
    // list shared by every unit, so that the operator finds it there to rename
    db.exec(u"update classify set name=? where classify=? and code=? and (dwbm=? or dwbm is null or dwbm='')"_s,
            {kPlaceholder.mid(6), u"单位"_s, kPlaceholder.left(5), unit});
    for (auto &[plan, cards] : blocks) {
        // a block without rows of the unit leaves the unit's cards as they are
        if (cards.isEmpty())
            continue;
        // Clearing comes before numbering, so the removed cards no longer count towards the
        // highest number in use.
        for (const QString &kind : plan->replacedKinds)
            result.replaced += removeUnitRows(db, session.unitScope(), unit, kind);
        // Built anew for each block, after the previous block's cards are written. The vehicle and
        // equipment blocks both look at kind equipment, and a run created earlier would not see
        // the numbers just used.
        assets::NumberRun numbers(db, session.unitScope(), plan->numberedKinds, plan->start);
        // Each card takes a number, including one whose insert flag is false, so the stored
        // numbers may have gaps.
        for (assets::ExchangeCard &card : cards)
            card.number = numbers.next();
        const assets::ExchangeCounts written = assets::WriteExchangeCards(db, session, cards, folder.tablePath(QString::fromLatin1(plan->table)));
        result.cards += written.cards;
        result.disposals += written.disposals;
    }
    // A single commit covers all blocks, so one that fails does not leave an earlier one imported
    // alone.
    tx.commit();
    report(100);
    return result;
}

}  // namespace quorin::verifypackages
