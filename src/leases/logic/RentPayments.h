#pragma once
// The part payments of one rent item: its receipts (zjskmx rows naming the item's id), listed,
// replaced as a whole by the clerk's lines, and the received and unpaid amounts written back to
// the item itself. The item stays open; the rent collection settles it.

#include <QList>
#include <QString>
#include <QVariantMap>

namespace quorin {
struct Session;
class UnitScope;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::leases {

// The item's receipts as the payment list shows and compares them, in the order stored: id,
// optiondate, skr, price, jkkf, pjh, bz. Refused for a document outside the scope.
QList<QVariantMap> ItemPayments(const db::Database &db, const UnitScope &scope, const QString &djh,
                                const QString &itemId);

// One line of the payment list, its texts as entered.
struct PaymentLine {
    QString date;
    QString collector;
    QString amount;
    QString payer;
    QString receiptNo;
    QString note;
};

struct ItemPaymentsRequest {
    QString djh;
    QString itemId;        // xmcode
    QString jkqx;          // the item's deadline
    QString unitText;      // zr_office: the owning unit's text
    QString due;           // ttotal: the amount due
    QString method;        // jsfs, the same for every line
    QList<PaymentLine> lines;
    QList<QVariantMap> loaded;   // ItemPayments as the list was filled
};

struct ItemPaymentTotals {
    double received = 0;   // total
    double unpaid = 0;     // wtotal
};

// "保   存": the item's receipts become the lines, each with what was still unpaid after it; the
// item's ysje and wsje the totals. Refused, with nothing written, for an amount that is no money, a
// date that is no date, an item the document does not hold and receipts changed since listed.
ItemPaymentTotals SaveItemPayments(const db::Database &db, const Session &session, const UnitScope &scope,
                                   const ItemPaymentsRequest &request);

}  // namespace quorin::leases
