#pragma once
// What the detail ledgers that list cards share: the cards of a kind as its description gives
// them (number, status, department and threshold columns; an entry at the figures registered, a
// lost card's credit at the same, a disposal at its own figures; the sum of the rows that add to a
// card), the checks of the query panel's request and the writing of a kind's cards into the book,
// each card followed by its disposals, found by its number in its own unit.

#include <QList>
#include <QString>
#include <QVariantList>

#include "core/data/ListQuery.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "ledgers/books/logic/DetailLedger.h"
#include "ledgers/books/logic/ElevenClassLedger.h"

namespace quorin::ledgers {

// The cards of one kind a book lists (its description, core/data/AssetKinds.h, names the table,
// number, state, department, figures, disposals and the rows that add to a card) and what the book
// chooses itself: which of them (the class) and, where it differs from the kind's, the column a
// least unit price is compared with.
struct BookCards {
    QString kind;                       // "equipment"
    QString selection = {};             // the cards of the class (program text over c), empty: every card
    QVariantList selectionParams = {};
    QString threshold = {};             // empty: the kind's threshold column, unit price or value
};

// The request as checked: the class number of the picked item, the dates and the threshold.
struct CheckedLedgerRequest {
    int classNumber = 0;
    QString classCode;
    QString start;
    QString end;
    double threshold = 0;
};
// Refuses "请选择资产类别！" (field `pickerField`) unless the item's first two characters are one of
// the class numbers, then a date that is none and a threshold that is no number.
CheckedLedgerRequest CheckLedgerRequest(const DetailLedgerRequest &request, const QList<int> &classes,
                                        const QString &pickerField);

// The cards (their selection, the scope's units and `extra`) in the order asked, each
// with l_date, l_voucher, l_code, l_name, l_unit, l_status, its entry figures e_price, e_quantity,
// e_amount, its loss figures s_price, s_quantity, s_amount and l_extra, the sum of its accessories
// or expansions in its own unit.
ListQuery CardRowsQuery(const BookCards &cards, const UnitScope &scope, const SqlCondition &extra, LedgerSort sort);
// The disposals made from start to end of the cards (by number in their own unit), in the
// order they were made: l_code, l_unit, l_date, l_voucher, l_name, l_price, l_quantity, l_amount.
ListQuery PeriodDisposalsQuery(const BookCards &cards, const UnitScope &scope, const QString &start, const QString &end);
// The suffix of an entry row whose card has accessories or expansions ("+附件", "+扩建").
QString CompanionSuffix(const BookCards &cards);

// Writes into the run (of zcmx, begun in the caller's transaction) the book of the cards of the
// kinds that the request selects: each kind's cards in the order asked, each card followed by its
// disposals in its own unit in the order made, a lost card as one credit of the figures it shows;
// one running balance through them all; then the total row and the blank rows to whole pages of 20
// rows. The engine computes the book in one statement. Returns the number of rows written.
int WriteCardBook(const db::Database &db, const ScratchRun &run, const UnitScope &scope, const DetailLedgerRequest &request,
                  const CheckedLedgerRequest &checked, const QList<BookCards> &kinds);

}  // namespace quorin::ledgers
