#pragma once
// The detail ledgers' result table zcmx and what the eleven-, six- and four-class ledgers share:
// a row of the book (its date, voucher, card number, summary, unit price, debit, credit and
// balance), the total row and the blank rows that fill the last printed page.
//
// zcmx is a scratch table: each run writes under a run id of its own (core/data/ScratchRuns.h),
// in book order (xh), so two clerks never see each other's ledger and a run replaces only the
// caller's previous one. Amounts are yuan kept to four decimals; quantities are texts, the source
// column's own text or a running figure in its shortest form.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "core/data/ListQuery.h"
#include "core/data/ScratchRuns.h"

namespace quorin::db {
class SchemaRegistry;
}

namespace quorin::ledgers {

inline const QString kDetailLedgerTable = QStringLiteral("zcmx");

// Declares zcmx.
void DeclareDetailLedgerTable(db::SchemaRegistry &schema, const QString &owner);

// One row of a detail ledger. A column the row leaves unwritten is a null QVariant.
struct LedgerRow {
    QVariant optiondate;
    QVariant voucher;
    QVariant code;
    QVariant name;
    QVariant price;
    QVariant jfNum;
    QVariant jfTotal;
    QVariant dfNum;
    QVariant dfTotal;
    QVariant yeNum;
    QVariant yeTotal;
    QString dwbm;   // the unit of the card the row comes from

    QVariantList values() const;
};

}  // namespace quorin::ledgers

// a book of many thousand rows grows without copying them
Q_DECLARE_TYPEINFO(quorin::ledgers::LedgerRow, Q_RELOCATABLE_TYPE);

namespace quorin::ledgers {

// The columns of zcmx in the order of LedgerRow::values(), without dwbm.
QStringList DetailLedgerFields();
// The grid's captions of those columns ("借方|数量": a heading over two lines).
QStringList DetailLedgerCaptions();

// A quantity as the ledgers write it: a number in its shortest form, a text as it is, null as "".
QString QuantityText(const QVariant &value);
// A number read from a column: null or no number gives 0.
double Figure(const QVariant &value);
// An amount as the result tables keep it (four decimals, halves away from zero: the engines'
// round_away(x, 4)).
double LedgerAmount(double value);

// A blank row: every text empty, every amount 0.
LedgerRow FillerRow();
// The blank rows after `written` rows (the total row not counted) so that the book, with its
// total row, fills whole pages of `pageRows` rows: pageRows - 1 - written % pageRows.
int FillerCount(int written, int pageRows);

// Writes the rows into a new run of zcmx in the caller's transaction, replacing `run` once the
// caller commits (the caller sets run to the returned one after commit).
ScratchRun WriteDetailLedger(const db::Database &db, const Session &session, const ScratchRun &replaced,
                             const QList<LedgerRow> &rows);
// The run's rows for the grid, in book order.
ListQuery DetailLedgerRows(const ScratchRun &run);

}  // namespace quorin::ledgers
