/*
 * Turns rows of the report package's sheets into asset cards and writes them to the target. Both
 * conversions run in the same order: read and map the rows, refuse duplicate card numbers, then
 * open one writing transaction, take the run lock, write and commit. Mapping comes first so that a
 * bad row stops the run before the target is touched. The current edition stamps each card with
 * its package unit, while the older sheets leave the unit unset and the cards go to the session's
 * own unit.
 */
#include "dalvent/logic/ReportCards.h"

#include <QHash>
#include <QSet>

#include "core/data/AssetKinds.h"
#include "core/data/Refusal.h"
#include "core/data/RunLock.h"
#include "core/data/Session.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "core/util/Text.h"
#include "dalvent/logic/CardImport.h"
#include "dalvent/logic/PackageValues.h"

namespace quorin::dalvent {

using namespace Qt::StringLiterals;
using assets::ExchangeCard;

namespace {

const QString kCardInUse = u"在用"_s;
const QString kCardOperator = u"系统管理员"_s;

// A part of an inventory line: whether it gives a card, its amount, and what the card is.
struct InventoryPart {
    bool gives = false;
    double amount = 0;
    QString status;      // the card's state code
    QString condition;   // the condition text of that state
    QString suffix;      // added to the card's number
};

// The unit price of the amount over the quantity; the fallback when the quantity is 0.
double pricePerItem(double amount, double quantity, double fallback)
{
    // An amount of 300 over 3 items gives 100; with a quantity of 0 the caller's fallback stands
    // in, which avoids a division by zero.
    return quantity != 0 ? amount / quantity : fallback;
}

// The date of a yyyymmdd cell, as the one date rule of the package reads it.
QString reportDate(const ReportRow &row, int i)
{
    return PackageDate(row.numText(i));
}

// The asset code of a row: a row without one gives a card of an empty number (not none), which a
// second run replaces as it replaces the numbered ones.
QString reportAssetCode(const ReportRow &row)
{
    return row.str(4).isNull() ? u""_s : row.str(4);
}

// Fills what the nine steps share; cells 2, 4 and 5 hold class code, number and name in each of
// their sheets. The status "0" set here stays on cards that are not split into parts, and
// cardsByParts overwrites it on the others.
ExchangeCard reportBaseCard(const QString &kind, const ReportRow &row, const ReportStamp &stamp)
{
    ExchangeCard card;
    card.kind = kind;
    card.unit = assets::UnitStamp{stamp.code, stamp.name, stamp.parent};
    card.classCode = row.str(2);
    card.number = reportAssetCode(row);
    card.name = row.str(5);
    card.status = u"0"_s;
    card.sourceLine = row.indexRowPos();
    return card;
}

// The three parts of a row by the amounts of its held, surplus and loss cells; the held part also
// needs its test cell above 0.
QList<InventoryPart> inventoryParts(const ReportRow &row, const ReportParts &ticked, int heldTest, int held, int surplus, int loss)
{
    // With all parts ticked and the test cell above 0, amounts of 100 held, 20 surplus and 0 loss
    // give two cards: 100 under the plain number and 20 under the number with "-盈". The suffixes
    // keep the cards of one row from clashing in requireDistinctCardNumbers.
    return {
        {ticked.held && row.num(heldTest) > 0 && row.num(held) > 0, row.num(held), u"0"_s, kCardInUse, {}},
        {ticked.surplus && row.num(surplus) > 0, row.num(surplus), u"3"_s, u"有物无帐(盘盈)"_s, u"-盈"_s},
        {ticked.loss && row.num(loss) > 0, row.num(loss), u"2"_s, u"有帐无物(盘亏)"_s, u"-亏"_s},
    };
}

// One card per part that gives one, the amount as the card's value.
QList<ExchangeCard> cardsByParts(const ExchangeCard &base, const QList<InventoryPart> &parts)
{
    QList<ExchangeCard> cards;
    for (const InventoryPart &part : parts) {
        if (!part.gives)
            continue;
        // Each part starts from a fresh copy, so a suffix never carries over to the next one.
        // Count and unit price stay those of the whole row; only number, value, status and
        // condition differ between parts.
        ExchangeCard card = base;
        card.number += part.suffix;
        card.value = part.amount;
        card.status = part.status;
        card.condition = part.condition;
        cards << card;
    }
    return cards;
}

QList<ReportCardStep> makeCardSteps()
{
    // The step numbers select the case in ReportCardsOf, and ConvertReportCards ties the progress
    // display and the relic count to steps 1 and 2, so renumbering a step means changing those
    // places too.
    return {
        {1, u"relics"_s, {2, {35, 36}, {u"86"_s, u"87"_s}}, true},
        {2, u"equipment"_s, {1, {18, 19}, {}}, true},
        {3, u"buildings"_s, {1, {12}, {}}, true},
        {4, u"land"_s, {1, {10}, {}}, false},
        {5, u"furniture"_s, {1, {30, 31}, {u"90"_s}}, true},
        {6, u"clothing"_s, {1, {30}, {u"91"_s}}, false},
        {7, u"things"_s, {1, {30}, {u"92"_s}}, false},
        {8, u"books"_s, {1, {28}, {u"85"_s}}, false},
        {9, u"relics"_s, {1, {28}, {u"86"_s, u"87"_s}}, false},
    };
}

// The key a unit keeps its cards of a kind under: the kind's table, the unit and the number.
QString reportCardKey(const ExchangeCard &card, const QString &unit)
{
    // Built on the table and not the kind, so two kinds kept in one table clash over a number as
    // well. The separator keeps unit "1" with number "23" apart from unit "12" with number "3".
    return KindOf(card.kind).table + u'\x1f' + unit + u'\x1f' + card.number;
}

// Refuses two cards that one unit would keep under one number, naming both rows (cards without a
// number may be many).
void requireDistinctCardNumbers(const QList<ExchangeCard> &cards, const QList<QString> &rows, const QString &ownUnit)
{
    // Maps each key to the index of the first card that had it; cards and rows run in parallel, so
    // that index also finds the text of the earlier row.
    QHash<QString, qsizetype> seen;
    for (qsizetype i = 0; i < cards.size(); ++i) {
        if (cards[i].number.isEmpty())
            continue;
        // Cards of the older sheets carry no unit, so the unit they will be written to takes its
        // place in the key.
        const QString unit = cards[i].unit ? cards[i].unit->code : ownUnit;
        const QString key = reportCardKey(cards[i], unit);
        const auto it = seen.constFind(key);
        if (it != seen.constEnd())
            throw Refusal(u"%1中两行给出同一%2编号“%3”（单位%4）：%5与%6，请先在资产清查软件中改正。"_s.arg(
                ReportTableName(), KindOf(cards[i].kind).brief(), cards[i].number, unit, rows[*it], rows[i]));
        seen.insert(key, i);
    }
}

QString reportRowText(const ReportRow &row)
{
    return u"表%1第%2行"_s.arg(row.sheetId()).arg(row.indexRowPos());
}

}  // namespace

const QList<ReportCardStep> &ReportCardSteps()
{
    static const QList<ReportCardStep> steps = makeCardSteps();
    return steps;
}

// Picks the cells by step number, since each sheet lays out its columns differently. Steps 1, 2, 3
// and 5 fill a base card and split it by parts; the others give a single card with its value set
// here.
QList<ExchangeCard> ReportCardsOf(const ReportCardStep &step, const ReportRow &row, const ReportStamp &stamp,
                                  const ReportParts &parts)
{
    ExchangeCard c = reportBaseCard(step.kind, row, stamp);
    switch (step.number) {
    case 1:
        c.units = row.str(6);
        c.count = row.num(24);
        // With quantity 0 the whole amount in cell 25 becomes the unit price. The same cell serves
        // as the test for the held part below.
        c.unitPrice = pricePerItem(row.num(25), row.num(24), row.num(25));
        c.condition = kCardInUse;
        c.accountDate = c.acquired = c.registered = reportDate(row, 7);
        return cardsByParts(c, inventoryParts(row, parts, 25, 13, 17, 21));
    case 2:
        c.model = row.str(9);
        c.count = 1;
        c.condition = kCardInUse;
        c.registered = c.accountDate = c.acquired = reportDate(row, 13);
        c.useDirection = u"单位自用"_s;
        c.class11 = u"05"_s;
        c.class6 = u"03"_s;
        c.plate = row.str(10);
        c.displacement = NumberText(row.num(11));
        {
            QList<ExchangeCard> cards = cardsByParts(c, inventoryParts(row, parts, 21, 18, 19, 20));
            // Must follow the split, because only cardsByParts knows the amount of each part; with
            // a count of 1, price and value agree.
            for (ExchangeCard &card : cards)
                card.unitPrice = card.value;   // equipment's price is its value
            return cards;
        }
    case 3:
        c.acquired = c.registered = reportDate(row, 10);
        c.condition = kCardInUse;
        c.certificate = row.str(8);
        c.address = row.str(9);
        c.count = row.num(24);
        return cardsByParts(c, inventoryParts(row, parts, 19, 13, 15, 17));
    case 4:
        c.count = row.num(13);
        c.value = row.num(26);
        c.certificate = row.str(8);
        c.address = row.str(12);
        c.registered = reportDate(row, 11);
        return {c};
    case 5:
        c.model = row.str(6);
        c.count = row.num(16);
        // The fallback here is cell 11, the held amount, and not cell 17, which the division uses.
        c.unitPrice = pricePerItem(row.num(17), row.num(16), row.num(11));
        c.condition = kCardInUse;
        c.registered = c.acquired = c.accountDate = reportDate(row, 7);
        return cardsByParts(c, inventoryParts(row, parts, 17, 11, 13, 15));
    case 6:
        if (row.num(16) == 0)   // no unit price without a quantity: the row gives no card
            return {};
        c.count = row.num(16);
        c.unitPrice = row.num(17) / row.num(16);
        c.value = row.num(17);
        c.condition = kCardInUse;
        c.registered = c.accountDate = c.acquired = reportDate(row, 7);
        return {c};
    // Unlike clothing in step 6, a row with quantity 0 still gives a card, as no unit price is
    // worked out.
    case 7:
        c.count = row.num(16);
        c.value = row.num(17);
        c.condition = kCardInUse;
        c.registered = c.accountDate = c.acquired = reportDate(row, 7);
        return {c};
    case 8:
        c.count = row.num(12);
        c.value = row.num(13);
        c.unitPrice = pricePerItem(row.num(13), row.num(12), row.num(13));
        c.condition = kCardInUse;
        // No date cell is read for books; every card of this step gets this fixed date.
        c.acquired = c.registered = c.accountDate = u"2006-12-31"_s;
        return {c};
    case 9:
        c.units = row.str(6);
        c.count = row.num(12);
        c.unitPrice = pricePerItem(row.num(13), row.num(12), row.num(13));
        c.value = row.num(13);
        c.condition = kCardInUse;
        c.accountDate = c.acquired = c.registered = reportDate(row, 7);
        return {c};
    default:
        return {};
    }
}

ReportCardsResult ConvertReportCards(const db::Database &target, const db::Database &package, const Session &session,
                                     const ReportCardsRequest &request)
{
    const ReportUnits units = ReadReportUnits(package);
    ReportCardsResult result;
    QList<ExchangeCard> cards;
    QList<QString> rows;
    QSet<QString> stamped;
    for (const ReportCardStep &step : ReportCardSteps()) {
        QList<ReportRow> read;
        // The rows are gathered before mapping because the progress call needs their total up
        // front.
        ForEachReportRow(package, step.filter, [&](const ReportRow &row) { read << row; });
        if (step.number == 1)
            result.relicRows = static_cast<int>(read.size());
        // Only the first two steps report progress, and each starts again from 0 with its own row
        // total.
        const bool shown = step.number <= 2;
        if (shown && request.progress)
            request.progress(0, static_cast<int>(read.size()));
        // the bar moves by hundredths, not by rows: a repaint per row would cost more than the row
        const qsizetype stride = std::max<qsizetype>(1, read.size() / 100);
        for (qsizetype i = 0; i < read.size(); ++i) {
            const ReportStamp stamp = StampOf(units, read[i].unitId());
            for (const ExchangeCard &card : ReportCardsOf(step, read[i], stamp, request.parts)) {
                cards << card;
                rows << reportRowText(read[i]);
                // Only units that receive a card are collected, so a unit whose rows give none is
                // neither locked nor listed in the result.
                stamped.insert(stamp.code);
            }
            // With 250 rows the stride is 2, so every second row is reported; below 200 rows it is
            // 1. The last row is always reported, so the bar reaches its end even when the total
            // is no multiple of the stride.
            if (shown && request.progress && ((i + 1) % stride == 0 || i + 1 == read.size()))
                request.progress(static_cast<int>(i + 1), static_cast<int>(read.size()));
        }
    }
    // The own unit is left empty because reportBaseCard has stamped every card with a unit.
    requireDistinctCardNumbers(cards, rows, {});
    result.units = QStringList(stamped.begin(), stamped.end());
    // A QSet has no fixed order; sorting gives the lock key and the result the same order on each
    // run.
    result.units.sort();
    // Without cards no transaction is opened and no lock taken; the count of relic rows is still
    // returned.
    if (cards.isEmpty())
        return result;

    db::Transaction transaction(target, db::TransactionStart::Writing);
    LockRun(target, RunKey{u"清查报表导卡片"_s, result.units, {}});
    assets::ExchangeWrite how;
    how.replaceSameNumbers = true;
    how.source = ReportTableName();
    result.cards = assets::WriteExchangeCards(target, session, cards, how).cards;
    transaction.commit();
    return result;
}

QString OlderSheetClass(int sheet)
{
    // Only odd sheets from 21 to 37 have a class: sheet 25 gives (25 - 21) / 2 + 3 = 5, padded to
    // "05".
    if (sheet < 21 || sheet > 37 || sheet % 2 == 0)
        return {};
    return u"%1"_s.arg((sheet - 21) / 2 + 3, 2, 10, QChar(u'0'));
}

// Land and buildings return early from their own branches; whatever other kind is passed falls
// through to the equipment part, where the vehicle flag decides which cells are read.
ExchangeCard OlderSheetCard(const QString &kind, bool vehicle, const ReportRow &row)
{
    ExchangeCard c;
    c.kind = kind;
    c.classCode = row.str(2);
    c.number = reportAssetCode(row);
    c.name = row.str(5);
    c.status = u"0"_s;
    c.enteredBy = kCardOperator;
    c.sourceLine = row.indexRowPos();
    const QStringList noAreas(6, u"0"_s);
    if (kind == u"land"_s) {
        c.count = row.num(25);
        c.value = row.num(28);
        c.certificate = c.certificateNumber = row.str(8);
        c.address = row.str(12);
        c.registered = c.accountDate = reportDate(row, 11);
        c.markA = kCardInUse;
        c.titledArea = NumberText(row.num(25));
        c.certifiedArea = u"0"_s;
        c.useAreas = noAreas;
        c.spareFigures = {u"0"_s, u"0"_s};
        // An empty owner or certificate date is written as "0" for land, while the buildings
        // branch keeps such cells as they are.
        c.titleOwner = row.str(6).isEmpty() ? u"0"_s : row.str(6);
        c.certificateDate = row.numText(7).isEmpty() ? u"0"_s : row.numText(7);
        return c;
    }
    if (kind == u"buildings"_s) {
        c.model = u"混合"_s;
        c.acquired = c.registered = c.accountDate = reportDate(row, 10);
        c.floor = u"1"_s;
        // One area cell fills the count and all three area fields.
        c.count = c.usedArea = c.occupiedArea = c.letArea = row.num(24);
        c.value = row.num(27);
        c.certificate = c.certificateNumber = row.str(8);
        c.address = row.str(9);
        c.titleOwner = row.str(6);
        c.certificateDate = row.numText(7);
        c.condition = kCardInUse;
        c.kindMark = u"房屋"_s;
        c.useAreas = noAreas;
        c.spareFigures = {u"0"_s, u"0"_s};
        return c;
    }
    // equipment and vehicles
    const std::optional<QString> six = SixClassCode(c.classCode);
    // Thrown while rows are still being mapped, so ConvertOlderSheets has not yet opened its
    // transaction or cleared any card.
    if (!six)
        throw Refusal(u"%1%2的资产编号“%3”的分类号“%4”不以数字开头，无法确定六大类，未导入任何卡片。"_s.arg(
            ReportTableName(), reportRowText(row), c.number, c.classCode));
    c.class6 = *six;
    c.class11 = OlderSheetClass(row.sheetId());
    c.count = 1;
    c.condition = kCardInUse;
    c.useDirection = u"单位自用"_s;
    const int date = vehicle ? 13 : 7;
    c.acquired = c.registered = c.accountDate = c.madeOn = c.movedOn = reportDate(row, date);
    if (vehicle) {
        c.value = c.unitPrice = row.num(29);
        c.model = row.str(9);
        c.plate = row.str(10);
        c.displacement = NumberText(row.num(11));
        c.mileage = NumberText(row.num(15));
    } else {
        c.value = c.unitPrice = row.num(21);
        c.model = c.standard = row.str(6);
    }
    return c;
}

int ConvertOlderSheets(const db::Database &target, const db::Database &package, const Session &session,
                       const OlderSheetsRequest &request)
{
    struct Step {
        bool run;
        QList<int> sheets;
        QString kind;
        bool vehicle;
    };
    // Sheet 25 is left out of the equipment step because the vehicles step reads it with other
    // cells; with both ticked, no row is taken twice.
    const QList<Step> steps = {
        {request.land, {17}, u"land"_s, false},
        {request.buildings, {19}, u"buildings"_s, false},
        {request.equipment, {21, 23, 27, 29, 31, 33}, u"equipment"_s, false},
        {request.vehicles, {25}, u"equipment"_s, true},
    };
    QList<ExchangeCard> cards;
    QList<QString> rows;
    for (const Step &step : steps) {
        if (!step.run)
            continue;
        ForEachReportRow(package, ReportFilter{0, step.sheets, {}}, [&](const ReportRow &row) {
            cards << OlderSheetCard(step.kind, step.vehicle, row);
            rows << reportRowText(row);
        });
    }
    const QString unit = session.unitScope().requireCurrent();
    requireDistinctCardNumbers(cards, rows, unit);

    db::Transaction transaction(target, db::TransactionStart::Writing);
    LockRun(target, RunKey{u"清查报表导固定资产"_s, {unit}, {}});
    // Clearing has to come before the write, or it would remove the new cards too. It shares the
    // transaction with the write, so the old cards go only if the new ones are committed.
    if (request.clear)
        // the earlier edition's clearing, limited to the own unit: its first department stays
        ClearUnitCards(target, unit, u"01"_s);
    int written = 0;
    // With no cards the run still commits, so a requested clearing takes effect and 0 is returned.
    if (!cards.isEmpty()) {
        assets::ExchangeWrite how;
        how.replaceSameNumbers = true;
        how.source = ReportTableName();
        written = assets::WriteExchangeCards(target, session, cards, how).cards;
    }
    transaction.commit();
    return written;
}

}  // namespace quorin::dalvent
