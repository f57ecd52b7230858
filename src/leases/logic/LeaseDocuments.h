#pragma once
// The lease documents as a whole: the number a new document takes, loading a document with what
// hangs on it, the list of documents the registration browses and the deletion of a document.
//
// A document (ry_zdd) belongs to the unit it was saved under (dwbm); its leased item (zd_xmmx),
// rent items (zdzjmx), particular amounts (zdtsbz), other rent standards (zdqtbzmx) and receipts
// (zjskmx) hang on it by the document number djh and are reached through it.

#include <QList>
#include <QString>
#include <QVariantMap>

#include "core/data/ListQuery.h"

namespace quorin {
class UnitScope;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::leases {

// The series of the operator's documents: "DJ-" for the administrator '00000', "DH-" for '00001'
// and '00009' (one series shared by both), "DA-" to "DG-" for '00002' to '00008', "DK-" for
// '00010', "DN-" for every other operator.
QString DocumentNumberPrefix(const QString &operatorId);

// The number of the operator's next document: the series, the year of `today` (ISO date text)
// and a five-digit sequence, 12 characters ("DJ-202600001"); the sequence follows the highest one
// of that series and year that any lease table still carries (a document's receipts and other
// rent standards outlive it, and particular amounts are saved under a number before its document
// is), so a new document never takes over rows of another. Serialised with the saves of new
// documents of the series and year: inside a writing transaction of its own (or of its caller).
QString NextDocumentNumber(const db::Database &db, const QString &operatorId, const QString &today);
// The lock a save of a new document numbered `djh` holds while it checks that the number is free
// and writes it; the caller's transaction must be writing.
void LockDocumentNumber(const db::Database &db, const QString &djh);

// A document as stored: its ry_zdd row, its leased items (zd_xmmx, by id) and its particular
// amounts (zdtsbz, by deadline and id), every column ("select *").
struct LeaseDocument {
    QVariantMap header;
    QList<QVariantMap> items;
    QList<QVariantMap> particulars;
};
// The document numbered `djh`; refused when there is none ("租赁单<djh>不存在，请重新查询！") or
// when it belongs to a unit outside the scope.
LeaseDocument LoadLeaseDocument(const db::Database &db, const UnitScope &scope, const QString &djh);

// The registration's document list: the documents of the scope's units, every column, ordered
// by contract number and document number. A search text limits it to the documents whose number
// (or, with byContract, whose contract number) contains the text; a lessee to the documents of
// the lessees whose name contains it; an owning unit name to the documents of that unit.
struct LeaseDocumentFilter {
    QString djh;
    QString hth;
    QString czkh;
    QString zrbm;
};
ListQuery LeaseDocumentList(const UnitScope &scope, const LeaseDocumentFilter &filter = {});
// Its rows.
QList<QVariantMap> LeaseDocumentRows(const db::Database &db, const UnitScope &scope,
                                     const LeaseDocumentFilter &filter = {});

// The contract numbers the owning unit's documents already carry (every document's of the scope
// for an empty unit name), in order.
QStringList ContractNumbersOf(const db::Database &db, const UnitScope &scope, const QString &zrbm);

// Deletes the document numbered `djh` with its leased item, its rent items and its particular
// amounts, in one transaction; its receipts and its other rent standards stay. Refused when there
// is no such document or it belongs to a unit outside the scope.
void DeleteLeaseDocument(const db::Database &db, const UnitScope &scope, const QString &djh);

// The document's own lock: held by every write of the document's rows (its save, the deletion,
// the rent items), so that two workstations never write one document at once.
void LockLeaseDocument(const db::Database &db, const QString &unit, const QString &djh);

}  // namespace quorin::leases
