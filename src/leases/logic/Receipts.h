#pragma once
// The receipts of a lease (zjskmx): one row per payment or refund of a lease document. A rent
// receipt names its rent item's id in xmcode; a one-off payment its kind code ("002" to "005"); a
// refund its kind of refund in type. Every writer of a receipt inserts it through InsertReceipt:
// the rent collection, the part payments of a rent item and the refunds of the lease query.

#include <QString>

namespace quorin::db {
class Database;
}

namespace quorin::leases {

// One receipt row, its fields as stored.
struct ReceiptRow {
    QString djh;          // the lease document
    QString zrbm;         // the owning unit's text
    QString type;         // "租金", the kind of a one-off payment, or the kind of a refund
    QString optioner;     // the operator's display name; empty where the writer records none
    QString xmcode;       // the rent item's id, or the kind code
    QString jkqx;         // the deadline paid against (ISO date)
    QString optiondate;   // the day of the payment (ISO date)
    QString skr;          // the collector
    double price = 0;     // the amount paid
    QString jkkf;         // the payer
    QString pjh;          // the receipt (bill) number as typed
    QString skfs;         // the settlement method as chosen ("1 现金" ...)
    QString bz;           // the note
    double sysy = 0;      // the amount due
    double wsje = 0;      // what was still unpaid after this payment
};

// Inserts one receipt within the caller's writing transaction; the caller has checked the document
// against its unit scope and the amounts and dates as typed. Throws db::DbError.
void InsertReceipt(const db::Database &db, const ReceiptRow &receipt);

}  // namespace quorin::leases
