/*
 * Collects the rent and the one-off payments of a lease document, adjusts its rent items and lays
 * out the printed receipt. SettleRent, RecordOneOffPayment and AdjustRent share one order: check
 * the typed figures, open a writing transaction, find the document's unit within the scope, lock
 * the document, compare it with what the clerk loaded, then write. The rows from
 * CollectableRentItems or the state from LoadOneOffState therefore travel through the form and
 * back into the request. Receipts are inserted in the same transaction as the change to the item
 * or document they belong to.
 */
#include "leases/logic/RentCollection.h"

#include <QHash>
#include <cmath>

#include "core/data/CodeLists.h"
#include "core/data/FieldChecks.h"
#include "core/data/LoadedRows.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/SqlCondition.h"
#include "core/data/Units.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "core/db/Dialect.h"
#include "core/util/Decimal.h"
#include "core/util/Text.h"
#include "leases/logic/Contacts.h"
#include "leases/logic/LeaseDocuments.h"
#include "leases/logic/Receipts.h"
#include "report/LayoutEngine.h"
#include "report/ReportLayout.h"

namespace quorin::leases {

using namespace Qt::StringLiterals;
using report::Element;

namespace {

// Stored in the item's column `start`, which holds its state and no date. ReadOpenItems selects by
// this text, so an item leaves the list once SettleRent writes the settled one.
constexpr const char16_t *kOpenItemState = u"未结清";
constexpr const char16_t *kSettledItemState = u"已结清";
// the columns of a rent item the collection lists and compares
constexpr const char16_t *kCollectedItemColumns = u"id, djh, jkqx, start, price, zprice, tprice, zhtprice, bz, name";

// The receipt's boxes hold 拾万 to 分: below a million yuan.
constexpr double kReceiptLimit = 1000000;

// Half a fen: two totals rounded to the fen are the same within it.
bool SameToTheFen(double a, double b)
{
    // Rounding first and then allowing less than 0.005 absorbs the binary remainder of sums: 0.1 +
    // 0.2 equals 0.3 here, while 100.01 and 100.00 differ by a whole fen and do not match.
    return std::fabs(RoundHalfAway(a, 2) - RoundHalfAway(b, 2)) < 0.005;
}

QString NoDocumentText()
{
    return u"请选择租赁单号！"_s;
}

// Applies no unit scope, so callers go through CollectedDocumentUnit first. The id settles the
// order of items with the same deadline, so two readings list them alike.
QList<QVariantMap> ReadOpenItems(const db::Database &db, const QString &djh)
{
    return db.rows(u"select %1 from zdzjmx where djh=? and start=? order by jkqx, id"_s.arg(QString::fromUtf16(kCollectedItemColumns)),
                   {djh, QString::fromUtf16(kOpenItemState)});
}

// Takes the document's lock and refuses unless its open items are still those the grid listed.
void RequireItemsAsListed(const db::Database &db, const QString &unit, const QString &djh,
                          const QList<QVariantMap> &loaded)
{
    // The lock comes before the reading; the other way round, another collection could change the
    // items between the comparison and the write.
    LockLeaseDocument(db, unit, djh);
    const QList<QVariantMap> now = ReadOpenItems(db, djh);
    // An item settled elsewhere drops out of the reading: with three listed and two still open,
    // the sizes differ and the whole request is refused.
    if (now.size() != loaded.size() || !SameRows(loaded, now))
        throw Refusal(ChangedByOtherText());
}

// Keyed by the id as text, the form in which settlement lines and adjustment requests name their
// items.
QHash<QString, QVariantMap> ItemsById(const QList<QVariantMap> &rows)
{
    QHash<QString, QVariantMap> byId;
    for (const QVariantMap &row : rows)
        byId.insert(SqlText(row.value(u"id"_s)), row);
    return byId;
}

FieldCaptions ItemCaptions()
{
    return {{u"bz"_s, u"备注"_s},       {u"czkh"_s, u"交款客户"_s}, {u"username"_s, u"收款人"_s},
            {u"jsfs"_s, u"结算方式"_s}, {u"eabstract"_s, u"备注"_s}, {u"invoicelx"_s, u"发票性质"_s},
            {u"djh1"_s, u"单据号"_s},   {u"pjh"_s, u"票据号"_s},     {u"optioner"_s, u"操作员"_s}};
}

FieldCaptions ReceiptCaptions()
{
    return {{u"zrbm"_s, u"产权单位"_s}, {u"type"_s, u"款项性质"_s}, {u"skr"_s, u"收款人"_s},
            {u"jkkf"_s, u"交款客户"_s}, {u"pjh"_s, u"票据号"_s},     {u"skfs"_s, u"结算方式"_s},
            {u"bz"_s, u"备注"_s},       {u"optioner"_s, u"操作员"_s}, {u"xmcode"_s, u"款项性质"_s}};
}

void CheckReceipt(const ReceiptRow &r)
{
    // Covers the texts only. The two dates and the amounts are not among these columns, so the
    // caller must have checked them before.
    CheckRowValues(u"zjskmx"_s,
                   {u"djh"_s, u"zrbm"_s, u"type"_s, u"optioner"_s, u"xmcode"_s, u"skr"_s, u"jkkf"_s, u"pjh"_s, u"skfs"_s, u"bz"_s},
                   {r.djh, r.zrbm, r.type, r.optioner, r.xmcode, r.skr, r.jkkf, r.pjh, r.skfs, r.bz}, ReceiptCaptions());
}

// A settlement line's amounts, read and checked.
struct CheckedLine {
    QString id;
    double price = 0;
    double zprice = 0;
    double tprice = 0;
    double jmprice = 0;
    // What the clerk took. SettleRent stores hsprice less this figure as the item's unpaid rest.
    double ysje = 0;
    // Stored with the item but no part of the sum that must give hsprice.
    double wxprice = 0;
    double hsprice = 0;
    QString bz;
};

CheckedLine CheckSettlementLine(const SettlementLine &line)
{
    CheckedLine c;
    c.id = line.id;
    c.price = CheckedAmount(line.price, {u"price"_s, u"应收租金"_s});
    c.zprice = CheckedAmount(line.zprice, {u"zprice"_s, u"滞纳金"_s});
    c.tprice = CheckedAmount(line.tprice, {u"tprice"_s, u"调整额"_s});
    c.jmprice = CheckedAmount(line.jmprice, {u"jmprice"_s, u"减免"_s});
    c.ysje = CheckedAmount(line.ysje, {u"ysje"_s, u"实收租金"_s});
    c.wxprice = CheckedAmount(line.wxprice, {u"wxprice"_s, u"维修及其他费用"_s});
    c.hsprice = CheckedAmount(line.hsprice, {u"hsprice"_s, u"合计"_s});
    c.bz = line.bz;
    // For example 1000 rent + 20 late fee + 30 adjustment - 100 remission must give a total of
    // 950. The total is typed too, so it is compared to the fen and never replaced by the computed
    // sum.
    if (!SameToTheFen(c.price + c.zprice + c.tprice - c.jmprice, c.hsprice))
        throw Refusal(u"应收租金+滞纳金+调整额-减免=合计"_s, u"hsprice"_s);
    return c;
}

QString SettlementDate(const QString &date)
{
    return CheckedDate(date, {u"enddate"_s, u"结算日期"_s}, EmptyDate::Refused);
}

// The one-off kinds and the document column each fills.
struct OneOffKind {
    const char16_t *code;
    // Spliced into the update as a column name, which cannot be a bound parameter; it must come
    // from this table only.
    const char16_t *column;
    const char16_t *done;
};
// The codes are those PaymentKinds() puts before the names. "001" has no entry, and a code not
// found here gets a receipt but no update of the document and no closing text.
constexpr OneOffKind kOneOffKinds[] = {
    {u"002", u"yjprice", u"押金收取完成！"},
    {u"003", u"bzjprice", u"保证金收取完成！"},
    {u"004", u"yskprice", u"预收款收取完成！"},
    {u"005", u"qtprice", u"其他收取完成！"},
};

}  // namespace

// Refuses a blank number, then an unknown document, then a unit outside the scope. The writers use
// the returned unit for the document's lock; CollectableRentItems and LoadOneOffState call it for
// the checks alone.
QString CollectedDocumentUnit(const db::Database &db, const UnitScope &scope, const QString &djh)
{
    if (djh.trimmed().isEmpty())
        throw Refusal(NoDocumentText(), u"djh"_s);
    const QVariantMap row = db.row(u"select dwbm from ry_zdd where djh=?"_s, {djh});
    if (row.isEmpty())
        throw Refusal(u"租赁单%1不存在，请重新查询！"_s.arg(djh), u"djh"_s);
    const QString unit = row.value(u"dwbm"_s).toString().trimmed();
    scope.require(unit);
    return unit;
}

QStringList PaymentKinds()
{
    return {u"001 租金"_s, u"002 押金"_s, u"003 保证金"_s, u"004 预收款"_s, u"005 其他"_s};
}

// Relies on a three-character code and one space: "002 押金" gives "002" here and "押金" in
// PaymentKindName. Entries of PaymentKinds() must keep that shape.
QString PaymentKindCode(const QString &kindText)
{
    return kindText.left(3);
}

QString PaymentKindName(const QString &kindText)
{
    return kindText.mid(4);
}

QStringList SettlementMethods()
{
    return {u"1 现金"_s, u"2 支票"_s, u"3 转帐"_s, u"4 工行划帐"_s, u"5 建行划帐"_s};
}

QStringList InvoiceKinds()
{
    return {u"房租发票"_s, u"服务性发票"_s, u"收据"_s, u"企事业往来"_s};
}

// Names come from the contacts first and then from the documents, each trimmed and listed once at
// its first place.
QStringList LesseeNames(const db::Database &db, const Session &session, const UnitScope &scope, const QString &unitCode)
{
    QStringList names;
    const auto add = [&names](const QString &text) {
        const QString name = text.trimmed();
        if (!name.isEmpty() && !names.contains(name))
            names << name;
    };
    for (const QVariantMap &contact : LesseeContacts(db, session, scope, unitCode))
        add(contact.value(u"name"_s).toString());
    // and whoever leases from the unit, as its documents are found (DocumentsOfLessee): a lessee
    // typed on the lease needs no contact card to pay
    SqlCondition where = scope.condition(u"dwbm"_s);
    const QString code = unitCode.trimmed();
    // A blank code leaves the whole scope in the query; a given one narrows it to documents whose
    // zrbm begins with the unit's name.
    if (!code.isEmpty()) {
        const QString owner = scope.contains(code) ? KnownUnitName(db, code).value_or(QString()).trimmed() : QString();
        // Without a name to search by, because the unit is unknown or outside the scope, only the
        // contacts are returned. Going on would drop the unit filter and list the lessees of the
        // whole scope.
        if (owner.isEmpty())
            return names;
        where += SqlCondition{u" and zrbm like ?"_s, {db::likePrefix(owner)}};
    }
    for (const QVariantMap &row : db.rows(u"select distinct czkh from ry_zdd where coalesce(czkh,'')<>''"_s + where.text +
                                              u" order by czkh"_s,
                                          where.params))
        add(SqlText(row.value(u"czkh"_s)));
    return names;
}

QStringList DocumentsOfLessee(const db::Database &db, const UnitScope &scope, const QString &lessee,
                              const QString &unitText)
{
    const SqlCondition units = scope.condition(u"dwbm"_s);
    QStringList numbers;
    // The lessee must match exactly, the unit's text only at its beginning. The scope's parameters
    // come last because its condition ends the where clause.
    for (const QVariantMap &row : db.rows(u"select djh from ry_zdd where czkh=? and zrbm like ?"_s + units.text +
                                              u" order by djh"_s,
                                          QVariantList{lessee, db::likePrefix(unitText)} + units.params))
        numbers << row.value(u"djh"_s).toString();
    return numbers;
}

QStringList DocumentsAtAddress(const db::Database &db, const UnitScope &scope, const QString &address)
{
    const SqlCondition units = scope.condition(u"dwbm"_s);
    QStringList numbers;
    for (const QVariantMap &row :
         db.rows(u"select djh from ry_zdd where address like ?"_s + units.text + u" order by djh"_s,
                 QVariantList{db::likeContaining(address)} + units.params))
        numbers << row.value(u"djh"_s).toString();
    return numbers;
}

QStringList CollectorNames(const db::Database &db)
{
    return CodeListNames(db, u"领/管员"_s);
}

QList<QVariantMap> CollectableRentItems(const db::Database &db, const UnitScope &scope, const QString &djh)
{
    // Called for its refusals, since the reading that follows looks at the document number alone.
    CollectedDocumentUnit(db, scope, djh);
    return ReadOpenItems(db, djh);
}

// Counts receipts that name the item in xmcode as well as those that carry its deadline in jkqx;
// one that meets both is a single row and counts once. Without receipts the sum is null, which
// coalesce turns into 0.
double ReceivedOnItem(const db::Database &db, const QString &djh, const QVariantMap &item)
{
    return db.scalar(u"select coalesce(sum(price), 0) from zjskmx where djh=? and (xmcode=? or jkqx=?)"_s,
                     {djh, SqlText(item.value(u"id"_s)), item.value(u"jkqx"_s).toString()})
        .toDouble();
}

QString ItemStateText(const QVariantMap &item, double received)
{
    // Rounded before the comparison, so a remainder below half a fen counts as nothing received
    // and the stored state is shown.
    if (RoundHalfAway(received, 2) <= 0)
        return item.value(u"start"_s).toString();
    // With a price of 1000 and 400 received the text reads "已结过400元，未结清600元". At 1000 received the
    // rest is 0 and the hint to settle the item is added; an overpayment gives a negative rest and
    // the same hint.
    const double rest = RoundHalfAway(item.value(u"price"_s).toDouble() - received, 2);
    QString text = u"已结过"_s + NumberText(RoundHalfAway(received, 2)) + u"元，未结清"_s + NumberText(rest) + u"元"_s;
    if (rest <= 0)
        text += u"      该记录租金已全部收取完成，请选择入库！"_s;
    return text;
}

// Tax paid elsewhere takes precedence over the kind of invoice. A total of 1000 gives 1.00 in that
// case, otherwise 176.50 for "房租发票", 55.50 for "服务性发票" and 0 for the other kinds. The rates are
// parsed from text so that the product is not blurred by binary fractions; the result of parse is
// dereferenced unchecked, which holds for fixed, valid literals only.
double SettlementTax(double total, const QString &invoiceKind, bool taxElsewhere)
{
    // the rate of the total, in fen rounded on the exact product
    const auto taxOf = [total](const char *rate) { return MoneyOf(Decimal::of(total) * *Decimal::parse(QLatin1String(rate))); };
    if (taxElsewhere)
        return taxOf("0.001");
    if (invoiceKind == u"房租发票"_s)
        return taxOf("0.1765");
    if (invoiceKind == u"服务性发票"_s)
        return taxOf("0.0555");
    return 0;
}

// Settles the chosen items in one transaction and returns how many there were. The only commit
// follows the last line, so a refusal at any line leaves the function before anything is
// committed.
int SettleRent(const db::Database &db, const Session &session, const UnitScope &scope, const SettlementRequest &request)
{
    const CollectionHeader &h = request.header;
    if (request.lines.isEmpty())
        return 0;
    // every check before the first write
    const QString date = SettlementDate(h.date);
    QList<CheckedLine> lines;
    for (const SettlementLine &line : request.lines)
        lines << CheckSettlementLine(line);
    const QHash<QString, QVariantMap> listed = ItemsById(request.loaded);

    db::Transaction tx(db, db::TransactionStart::Writing);
    const QString unit = CollectedDocumentUnit(db, scope, h.djh);
    RequireItemsAsListed(db, unit, h.djh, request.loaded);
    for (const CheckedLine &line : lines) {
        // The loaded rows have just been found equal to the stored ones, so an id among them is an
        // open item of this document; any other id is refused.
        if (!listed.contains(line.id))
            throw Refusal(ChangedByOtherText());
        const QVariantMap &item = listed.value(line.id);
        const QString jkqx = item.value(u"jkqx"_s).toString();
        const QStringList columns{u"czkh"_s, u"username"_s, u"jsfs"_s, u"eabstract"_s, u"invoicelx"_s,
                                  u"bz"_s,   u"djh1"_s,     u"pjh"_s,  u"optioner"_s};
        const QVariantList texts{h.lessee,      h.collector, h.method,    h.note, h.invoiceKind,
                                 line.bz,       h.voucher,   h.receiptNo, session.CurUserName};
        // Columns and texts pair by position. The operator's name comes from the session and is
        // checked with the typed texts.
        CheckRowValues(u"zdzjmx"_s, columns, texts, ItemCaptions());
        // The item counts as settled even when less than the total was taken: with hsprice 950 and
        // ysje 900, wsje keeps the remaining 50. The tax is reckoned on the total, not on the sum
        // taken, and ssbz records whether it was paid elsewhere.
        db.execute(u"update zdzjmx set czkh=?, start=?, hsprice=?, jsrq=?, zprice=?, tprice=?, username=?, jsfs=?, "
                   "jmprice=?, wxprice=?, eabstract=?, invoicelx=?, ssprice=?, bz=?, ssbz=?, djh1=?, pjh=?, wsje=?, "
                   "ysje=?, optioner=? where id=? and djh=?"_s,
                   {h.lessee, QString::fromUtf16(kSettledItemState), line.hsprice, date, line.zprice, line.tprice, h.collector,
                    h.method, line.jmprice, line.wxprice, h.note, h.invoiceKind,
                    SettlementTax(line.hsprice, h.invoiceKind, h.taxElsewhere), line.bz,
                    h.taxElsewhere ? u"1"_s : u"0"_s, h.voucher, h.receiptNo, line.hsprice - line.ysje, line.ysje,
                    session.CurUserName, item.value(u"id"_s), h.djh});
        // an item paid in parts keeps its receipts, which now owe its late fee and adjustment less remission
        const double change = line.zprice + line.tprice - line.jmprice;
        // The number of rows changed also tells whether the item had receipts of its own. With a
        // late fee of 20, an adjustment of 30 and a remission of 100, each of them has -50 added
        // to its amount due and its unpaid amount; coalesce lets a null start from 0.
        const int paidInParts =
            db.execute(u"update zjskmx set sysy=coalesce(sysy, 0)+?, wsje=coalesce(wsje, 0)+? where djh=? and xmcode=?"_s,
                       {change, change, h.djh, line.id});
        // The part payments already have their receipts; one more for ysje would count that money
        // twice.
        if (paidInParts > 0)
            continue;
        ReceiptRow receipt;
        receipt.djh = h.djh;
        receipt.zrbm = h.unitText;
        receipt.type = u"租金"_s;
        receipt.optioner = session.CurUserName;
        receipt.xmcode = line.id;
        receipt.jkqx = jkqx;
        receipt.optiondate = date;
        receipt.skr = h.collector;
        receipt.price = line.ysje;
        receipt.jkkf = h.lessee;
        receipt.pjh = h.receiptNo;
        receipt.skfs = h.method;
        receipt.bz = h.note + u"一次性交款"_s;
        // The receipt shows the sum taken as both due and paid, so nothing is left open on it; a
        // shortfall against the total stands in the item's wsje.
        receipt.sysy = line.ysje;
        receipt.wsje = 0;
        // Runs after the suffix has been added to the note, so the length checked is the length
        // stored.
        CheckReceipt(receipt);
        InsertReceipt(db, receipt);
    }
    tx.commit();
    return int(lines.size());
}

namespace {

// The count stands beside the amounts because a payment may leave them as they were: a second
// deposit of the same amount, or a kind without a column, shows only as one more receipt.
OneOffState readOneOffState(const db::Database &db, const QString &djh)
{
    OneOffState state;
    state.document = db.row(u"select yjbz, yjprice, bzjprice, yskprice, qtprice from ry_zdd where djh=?"_s, {djh});
    state.receipts = db.scalar(u"select count(*) from zjskmx where djh=?"_s, {djh}).toInt();
    return state;
}

bool sameOneOffState(const OneOffState &loaded, const OneOffState &now)
{
    if (loaded.receipts != now.receipts || loaded.document.size() != now.document.size())
        return false;
    // With the sizes already equal, looking up each stored column in the loaded row is enough to
    // find a difference on either side.
    for (auto it = now.document.cbegin(); it != now.document.cend(); ++it)
        if (!SameStoredValue(loaded.document.value(it.key()), it.value()))
            return false;
    return true;
}

}  // namespace

OneOffState LoadOneOffState(const db::Database &db, const UnitScope &scope, const QString &djh)
{
    CollectedDocumentUnit(db, scope, djh);
    return readOneOffState(db, djh);
}

QString RecordOneOffPayment(const db::Database &db, const Session &session, const UnitScope &scope,
                            const CollectionHeader &header, const OneOffState &loaded)
{
    Q_UNUSED(session);
    const QString code = PaymentKindCode(header.kind);
    const QString date = SettlementDate(header.date);
    const double amount = CheckedAmount(header.amount, {u"sprice"_s, u"缴款金额"_s});
    // Stays null for a code outside kOneOffKinds; the update is then skipped and the returned text
    // is empty.
    const OneOffKind *kind = nullptr;
    for (const OneOffKind &k : kOneOffKinds)
        if (code == QString::fromUtf16(k.code))
            kind = &k;

    // No operator is set for a one-off payment, so InsertReceipt stores null in optioner.
    ReceiptRow receipt;
    receipt.djh = header.djh;
    receipt.zrbm = header.unitText;
    receipt.type = PaymentKindName(header.kind);
    receipt.xmcode = code;
    // There is no rent deadline to pay against, so the day of payment fills both date columns.
    receipt.jkqx = date;
    receipt.optiondate = date;
    receipt.skr = header.collector;
    receipt.price = amount;
    receipt.sysy = amount;
    receipt.wsje = 0;
    receipt.jkkf = header.lessee;
    receipt.pjh = header.receiptNo;
    receipt.skfs = header.method;
    receipt.bz = header.note + u"一次性交款"_s;
    CheckReceipt(receipt);

    db::Transaction tx(db, db::TransactionStart::Writing);
    const QString unit = CollectedDocumentUnit(db, scope, header.djh);
    // Locked before the state is read again, so that the comparison and the writes below concern
    // the same state.
    LockLeaseDocument(db, unit, header.djh);
    // the document as the clerk loaded it: a payment another clerk recorded since is not taken twice
    if (!sameOneOffState(loaded, readOneOffState(db, header.djh)))
        throw Refusal(ChangedByOtherText());
    if (kind) {
        CheckRowValues(u"ry_zdd"_s, {u"username"_s, u"pjh"_s}, {header.collector, header.receiptNo},
                       {{u"username"_s, u"收款人"_s}, {u"pjh"_s, u"票据号"_s}});
        // The amount replaces what the kind's column held and is not added to it. yjbz is set to
        // '1' for each of the four kinds, not for the deposit alone.
        db.execute(u"update ry_zdd set yjbz='1', %1=?, jsrq=?, username=?, pjh=? where djh=?"_s.arg(QString::fromUtf16(kind->column)),
                   {amount, date, header.collector, header.receiptNo, header.djh});
    }
    InsertReceipt(db, receipt);
    tx.commit();
    return kind ? QString::fromUtf16(kind->done) : QString();
}

// Sets one adjustment and one reason on all chosen items and moves the document's contract rent by
// the sum of the differences, in a single transaction.
void AdjustRent(const db::Database &db, const UnitScope &scope, const AdjustmentRequest &request)
{
    const double adjustment = CheckedAmount(request.adjustment, {u"Edit4"_s, u"调整额"_s});
    CheckRowValues(u"zdzjmx"_s, {u"bz"_s}, {request.reason}, {{u"bz"_s, u"变动原因"_s}});
    const QHash<QString, QVariantMap> listed = ItemsById(request.loaded);

    db::Transaction tx(db, db::TransactionStart::Writing);
    const QString unit = CollectedDocumentUnit(db, scope, request.djh);
    RequireItemsAsListed(db, unit, request.djh, request.loaded);
    double contractChange = 0;
    for (const QString &id : request.ids) {
        if (!listed.contains(id))
            throw Refusal(ChangedByOtherText());
        // With a rent of 1000 and an earlier adjustment of 50, a new one of 80 moves the contract
        // by 30 and sets zhtprice to 1080. The sum starts from price, which is left unchanged, so
        // repeated adjustments do not pile up.
        const QVariantMap &item = listed.value(id);
        // a second adjustment replaces the first: the contract moves by the difference
        contractChange += adjustment - item.value(u"tprice"_s).toDouble();
        db.execute(u"update zdzjmx set zhtprice=?, tprice=?, bz=? where id=? and djh=?"_s,
                   {item.value(u"price"_s).toDouble() + adjustment, adjustment, request.reason, item.value(u"id"_s),
                    request.djh});
    }
    // Written once after the loop with the total of all items; a contract rent that is still null
    // counts as 0.
    db.execute(u"update ry_zdd set htprice=coalesce(htprice, 0)+? where djh=?"_s, {contractChange, request.djh});
    tx.commit();
}

// Refuses a blank number at its field and leaves the rest to DeleteLeaseDocument, opening no
// transaction here.
void DeleteRentDocument(const db::Database &db, const UnitScope &scope, const QString &djh)
{
    if (djh.trimmed().isEmpty())
        throw Refusal(NoDocumentText(), u"djh"_s);
    DeleteLeaseDocument(db, scope, djh);
}

report::LaidOutDocument ReceiptDocument(const ReceiptPrint &print)
{
    const double total = CheckedAmount(print.total, {u"hsprice"_s, u"合计"_s});
    // Eight boxes hold 999999.99 at most; 1000000.00 would need a ninth. The absolute value is
    // compared, so a large negative total is refused as well.
    if (std::fabs(total) >= kReceiptLimit)
        throw Refusal(u"合计%1超出收据的金额格（最多999999.99元），不能打印。"_s.arg(print.total.trimmed()), u"hsprice"_s);

    report::ReportLayout layout;
    layout.name = u"租借收款单"_s;
    layout.paper.customMm = {210, 130};
    layout.paper.margins = {10, 10, 10, 10};
    report::Band &band = layout.title;
    band.add(Element::label({0, 0, 190, 10}, u"租借收款单"_s).withFont(16, true).aligned(Qt::AlignCenter));
    band.add(Element::label({0, 12, 120, 7}, u"交款单位（个人）："_s + print.payer));
    band.add(Element::label({130, 12, 60, 7}, u"日期："_s + print.date).aligned(Qt::AlignRight | Qt::AlignVCenter));

    // the table: item, count, unit price, the amount boxes under their place names, foreign currency
    constexpr double top = 21;
    constexpr double head = 8;
    constexpr double line = 10;
    // Eight boxes of 7 mm each. The width must agree with kReceiptBoxes and with the step of 7
    // used for the place names.
    const double boxesWidth = 8 * 7;
    struct Column {
        const char16_t *caption;
        double width;
    };
    // The widths add up to 64 + 16 + 34 + 56 + 20 = 190 mm, which is the 210 mm paper less its two
    // margins of 10.
    const Column columns[] = {{u"收 款 项 目", 64}, {u"数量", 16}, {u"单价", 34}, {u"金    额", boxesWidth}, {u"外 汇", 20}};
    double x = 0;
    for (const Column &c : columns) {
        // The amount column is recognised by the first character of its caption. It takes only the
        // upper half of the head, leaving the lower half to the place names.
        const bool amount = QString::fromUtf16(c.caption).startsWith(u"金"_s);
        band.add(Element::label({x, top, c.width, amount ? head / 2 : head}, QString::fromUtf16(c.caption))
                     .ruled()
                     .aligned(Qt::AlignCenter));
        x += c.width;
    }
    // The widths of the first three columns, 114 mm in all; a change to one of them must be
    // repeated here and in the cells of the row below.
    const double boxesLeft = 64 + 16 + 34;
    const QStringList places{u"拾万"_s, u"万"_s, u"千"_s, u"百"_s, u"拾"_s, u"元"_s, u"角"_s, u"分"_s};
    // places holds eight names, so kReceiptBoxes must not exceed eight or at(i) would reach past
    // the list.
    for (int i = 0; i < kReceiptBoxes; ++i)
        band.add(Element::label({boxesLeft + i * 7, top + head / 2, 7, head / 2}, places.at(i))
                     .ruled()
                     .shrunk()
                     .aligned(Qt::AlignCenter));
    // The kind's name is cut to ten characters after the other fees and two spaces.
    const QString item = print.otherFees + u"  "_s + PaymentKindName(print.kindText).left(10);
    const double row = top + head;
    band.add(Element::label({0, row, 64, line}, item).ruled().shrunk());
    band.add(Element::label({64, row, 16, line}, u"1"_s).ruled().aligned(Qt::AlignCenter));
    band.add(Element::label({80, row, 34, line}, print.total).ruled().aligned(Qt::AlignCenter));
    Element boxes = Element::digitCell({boxesLeft, row, boxesWidth, line}, QString(), kReceiptBoxes).withLeadingZeros();
    // The boxes receive the checked number, while the unit price beside them prints the total as
    // typed. The lambda keeps its own copy of the number.
    boxes.expression = [total](const report::RowContext &) { return QVariant(total); };
    band.add(boxes);
    band.add(Element::label({boxesLeft + boxesWidth, row, 20, line}, QString()).ruled());
    // 29 mm down to the row, 10 for the row and 4 below it make 43 mm, well within the 110 mm
    // between the margins.
    band.height = row + line + 4;
    return report::layoutReport(layout);
}

}  // namespace quorin::leases
