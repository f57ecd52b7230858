#pragma once
// What the detail ledgers that list cards share: a card table's rule (its number, status,
// department and threshold columns, the figures of its entry, loss and disposal rows, the sum of
// its accessories or expansions), the checks of the query panel's request and the writing of a
// table's cards into the book, each card followed by its disposals, found by its number in its
// own unit.

#include <QList>
#include <QString>
#include <QVariantList>

#include "core/data/ListQuery.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "ledgers/books/logic/DetailLedger.h"
#include "ledgers/books/logic/ElevenClassLedger.h"

namespace quorin::ledgers {

// Which columns give a row's unit price, quantity and amount (SQL over the card alias c or the
// disposal alias d).
struct RowFigures {
    QString price;
    QString quantity;
    QString amount;
};

enum class CardCompanion { None, Expansions, Accessories };

// One card table of a class and the disposals of its cards.
struct CardRule {
    QString table;
    QString number;           // the card number column
    QString voucher;          // the voucher expression ('' where the table has none)
    QString status;           // the status column; empty: every card gives an entry row
    QString department;       // the department column the department filter reads
    QString threshold;        // the column the least unit price or value is compared with
    CardCompanion companion = CardCompanion::None;
    RowFigures entry;
    RowFigures loss;          // empty: as the entry
    QString disposals;        // the disposal table
    QString disposalNumber;   // its card number column
    QString disposalKey;      // the column that keeps the disposals in the order they were made
    QString disposalKind;     // qtlose's kind code, empty for the other tables
    RowFigures disposal;
    QString selection = {};   // the cards of the class (program text over c), empty: every card
    QVariantList selectionParams = {};
};

CardRule LandRule();
CardRule BuildingRule();
CardRule EquipmentRule(const QString &selection);
CardRule BookRule();
CardRule FurnitureRule();
CardRule RelicRule();
CardRule AnimalPlantRule();
CardRule ClothingRule();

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

// The cards of the rule (its selection, the scope's units and `extra`) in the order asked, each
// with l_date, l_voucher, l_code, l_name, l_unit, l_status, its entry figures e_price, e_quantity,
// e_amount, its loss figures s_price, s_quantity, s_amount and l_extra, the sum of its accessories
// or expansions in its own unit.
ListQuery CardRowsQuery(const CardRule &rule, const UnitScope &scope, const SqlCondition &extra, LedgerSort sort);
// The disposals made from start to end of the rule's cards (by number in their own unit), in the
// order they were made: l_code, l_unit, l_date, l_voucher, l_name, l_price, l_quantity, l_amount.
ListQuery PeriodDisposalsQuery(const CardRule &rule, const UnitScope &scope, const QString &start, const QString &end);
// The suffix of an entry row whose card has accessories or expansions ("+附件", "+扩建").
QString CompanionSuffix(const CardRule &rule);

// Writes into the run (of zcmx, begun in the caller's transaction) the book of the cards of the
// rules that the request selects: each rule's cards in the order asked, each card followed by its
// disposals in its own unit in the order made, a lost card as one credit of the figures it shows;
// one running balance through them all; then the total row and the blank rows to whole pages of 20
// rows. The engine computes the book in one statement. Returns the number of rows written.
int WriteCardBook(const db::Database &db, const ScratchRun &run, const UnitScope &scope, const DetailLedgerRequest &request,
                  const CheckedLedgerRequest &checked, const QList<CardRule> &rules);

}  // namespace quorin::ledgers
