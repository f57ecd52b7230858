#pragma once
// The other-asset disposals (qtlose rows) of one kind, of the current unit and the units below it:
// the list with its count and total, and the undo of one disposal.

#include <QList>
#include <QString>
#include <QVariantMap>

#include "assets/other/logic/OtherDisposal.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"

namespace quorin {
struct Session;
}

namespace quorin::other {

// The kind's disposals of the scope's units, by id. Throws db::DbError.
QList<QVariantMap> OtherDisposals(const db::Database &db, const UnitScope &scope, OtherAsset kind);

// " 总报损数： … 总报损金额：…元": the count is the number of rows for land and the sum of the
// quantities for the other kinds; the amount the sum of the values.
struct OtherDisposalTotals {
    double count = 0;
    double amount = 0;
    QString text() const;
};
OtherDisposalTotals OtherDisposalTotalsOf(const QList<QVariantMap> &rows, OtherAsset kind);

// Undoes one disposal of the kind through the card kit, in one transaction: the row goes; a whole
// card is live ('0') again, a batch card gets the row's quantity and value back and keeps its
// status. Refused for a row gone or of a unit outside the current unit and those below it.
void UndoOtherDisposal(const db::Database &db, const Session &session, OtherAsset kind, int disposalId);

}  // namespace quorin::other
