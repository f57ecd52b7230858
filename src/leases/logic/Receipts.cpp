/*
 * Writes a receipt into zjskmx with a single insert, opening no transaction of its own.
 */
#include "leases/logic/Receipts.h"

#include "core/db/Database.h"

namespace quorin::leases {

using namespace Qt::StringLiterals;

void InsertReceipt(const db::Database &db, const ReceiptRow &receipt)
{
    // Placeholders bind by position, so values and column list must keep the same order. An empty
    // optioner is stored as null.
    db.execute(u"insert into zjskmx (djh, zrbm, type, optioner, xmcode, jkqx, optiondate, skr, price, jkkf, pjh, "
               "skfs, bz, sysy, wsje) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
               {receipt.djh, receipt.zrbm, receipt.type, receipt.optioner.isEmpty() ? QVariant() : receipt.optioner,
                receipt.xmcode, receipt.jkqx, receipt.optiondate, receipt.skr, receipt.price, receipt.jkkf,
                receipt.pjh, receipt.skfs, receipt.bz, receipt.sysy, receipt.wsje});
}

}  // namespace quorin::leases
