/*
 * Lists the receipts recorded on one rent item and replaces them as a whole with the payments the
 * clerk entered. Saving checks and builds every receipt before its transaction opens; inside, it
 * confirms the document, locks it, compares the stored receipts with those loaded earlier, swaps
 * them and brings the item's received and unpaid amounts up to date. A difference from the loaded
 * state is refused before anything is deleted.
 */
#include "leases/logic/RentPayments.h"

#include "core/data/FieldChecks.h"
#include "core/data/LoadedRows.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "core/util/Text.h"
#include "leases/logic/LeaseDocuments.h"
#include "leases/logic/Receipts.h"
#include "leases/logic/RentCollection.h"

namespace quorin::leases {

using namespace Qt::StringLiterals;

namespace {

// Listing and saving both read through here, so the rows compared at saving have the same columns
// and the same order by id.
QList<QVariantMap> ReadItemReceipts(const db::Database &db, const QString &djh, const QString &itemId)
{
    return db.rows(u"select id, optiondate, skr, price, jkkf, pjh, bz from zjskmx where djh=? and xmcode=? order by id"_s,
                   {djh, itemId});
}

}  // namespace

QList<QVariantMap> ItemPayments(const db::Database &db, const UnitScope &scope, const QString &djh,
                                const QString &itemId)
{
    // Called for its refusal only; the unit it returns is not needed for reading.
    CollectedDocumentUnit(db, scope, djh);
    return ReadItemReceipts(db, djh, itemId);
}

ItemPaymentTotals SaveItemPayments(const db::Database &db, const Session &session, const UnitScope &scope,
                                   const ItemPaymentsRequest &request)
{
    const double due = CheckedAmount(request.due, {u"ttotal"_s, u"合同总额"_s});
    QList<ReceiptRow> receipts;
    double paid = 0;
    for (const PaymentLine &line : request.lines) {
        ReceiptRow r;
        r.djh = request.djh;
        r.xmcode = request.itemId;
        r.jkqx = request.jkqx;
        r.optiondate = CheckedDate(line.date, {u"optiondate"_s, u"收款日期"_s}, EmptyDate::Refused);
        r.skr = line.collector;
        r.price = CheckedAmount(line.amount, {u"price"_s, u"收款金额"_s});
        r.jkkf = line.payer;
        r.pjh = line.receiptNo;
        r.bz = line.note;
        r.skfs = request.method;
        r.sysy = due;
        // Runs along the lines in their given order: with 1000 due, payments of 300 and 200.50
        // leave 700 and then 499.50. Payments beyond the amount due take the rest below zero.
        paid += r.price;
        // what was still unpaid after this payment
        r.wsje = RoundHalfAway(due - paid, 2);
        r.zrbm = request.unitText;
        r.type = u"租金"_s;
        r.optioner = session.CurUserName;
        CheckRowValues(u"zjskmx"_s, {u"skr"_s, u"jkkf"_s, u"pjh"_s, u"bz"_s, u"skfs"_s, u"zrbm"_s, u"optioner"_s},
                       {r.skr, r.jkkf, r.pjh, r.bz, r.skfs, r.zrbm, r.optioner},
                       {{u"skr"_s, u"收款人"_s}, {u"jkkf"_s, u"交款客户"_s}, {u"pjh"_s, u"票据号"_s}, {u"bz"_s, u"备注"_s},
                        {u"skfs"_s, u"结算方式"_s}, {u"zrbm"_s, u"产权单位"_s}, {u"optioner"_s, u"操作员"_s}});
        receipts << r;
    }

    db::Transaction tx(db, db::TransactionStart::Writing);
    // Looked up again inside the transaction, since the lock needs the unit. The lock comes before
    // the reads below, so that what they compare is what the delete then meets.
    const QString unit = CollectedDocumentUnit(db, scope, request.djh);
    LockLeaseDocument(db, unit, request.djh);
    const QVariant item = db.scalar(u"select id from zdzjmx where djh=? and id=?"_s, {request.djh, request.itemId.toLongLong()});
    if (!item.isValid())
        throw Refusal(ChangedByOtherText());
    const QList<QVariantMap> now = ReadItemReceipts(db, request.djh, request.itemId);
    if (now.size() != request.loaded.size() || !SameRows(request.loaded, now))
        throw Refusal(ChangedByOtherText());
    // The request's lines are the complete new set: a payment left out of it is removed, and with
    // no lines the item ends with 0 received and the whole amount unpaid.
    db.execute(u"delete from zjskmx where djh=? and xmcode=?"_s, {request.djh, request.itemId});
    for (const ReceiptRow &r : receipts)
        InsertReceipt(db, r);
    // Summed from the rows just stored; coalesce gives 0 when there are none. Only the two amounts
    // of the item are updated, so its state stays as it was even when nothing is left to pay.
    ItemPaymentTotals totals;
    totals.received = db.scalar(u"select coalesce(sum(price), 0) from zjskmx where djh=? and xmcode=?"_s,
                                {request.djh, request.itemId})
                          .toDouble();
    totals.unpaid = due - totals.received;
    // the paid item alone: other items of the same deadline keep their own amounts
    db.execute(u"update zdzjmx set ysje=?, wsje=? where id=? and djh=?"_s,
               {totals.received, totals.unpaid, item, request.djh});
    tx.commit();
    return totals;
}

}  // namespace quorin::leases
