#pragma once
// The disposal documents of an offline finance package: the head rows (the approval, its date and
// the card type) and their item rows (the disposed card, its amounts and remark) complete the
// disposal rows the card step wrote for the package's disposed cards, found by the card's
// identifier.

#include <QList>
#include <QString>
#include <QStringList>

namespace quorin {
class UnitScope;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::financeexchange {

struct DisposalHead {
    QString id;            // G_ID
    QString cardSort;      // CARDSORTID
    QString confirmDate;   // CONFIRMDATE
    QString approval;      // PIZWH
};

struct DisposalItem {
    QString head;          // MASTERGUID
    QString card;          // CARDGUID
    QString value;         // ORGNVALUE
    QString bookValue;     // ZHANGMJZ
    QString remark;        // REMARK
};

struct DisposalConfirmation {
    QString card;
    QString cardSort;
    int elevenClass = 0;   // the card type's class (1 .. 11), 0 when it has none
    QString date;          // the first ten characters of the confirmation date
    QString approval;
    QString remark;
    QString appraised;     // the book value
    QString proceeds;      // the original value
};

// Every item joined to its head (G_ID = MASTERGUID), in item order; a head of no identifier takes
// no part, nor does an item of no head.
QList<DisposalConfirmation> JoinDisposalDocuments(const QList<DisposalHead> &heads, const QList<DisposalItem> &items);

// The kinds whose disposal rows a confirmation of the class completes, in order: land (1),
// buildings (2), equipment (3 to 9), books then relics (10), furniture then clothing then animals
// and plants (11); none for another class.
QStringList ConfirmationKinds(int elevenClass);

struct ConfirmationCounts {
    int rows = 0;          // disposal rows completed
    int dateOnly = 0;      // confirmations whose amounts were no numbers: only the date set
    int badDate = 0;       // passed over: the date is no calendar day
    int noClass = 0;       // passed over: the card type has no class
    QStringList refused;   // passed over: a value does not fit its column (what is wrong, by card)
};

// Completes the disposal rows of the scope's units named by the confirmations (date, approval
// number, remark, book value as the appraised value, original value as the proceeds; the date
// alone when an amount is no number). A confirmation of no date keeps the day the row has. The
// values are checked as a received row's (CheckReceivedRow) first; a confirmation with one that
// does not fit is passed over whole. Runs inside the caller's transaction; every value bound.
ConfirmationCounts ApplyDisposalConfirmations(const db::Database &db, const UnitScope &scope,
                                              const QList<DisposalConfirmation> &confirmations);

}  // namespace quorin::financeexchange
