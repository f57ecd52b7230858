#pragma once
// The cards of an offline finance package: each record of its card table becomes a card of the
// kind its card sort names (equipment, land, clothing, furniture, books, relics, buildings),
// stamped with the unit of its level code, and a disposed one also its disposal row. The rows are
// built through the kinds' descriptions.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace quorin::financeexchange {

struct ReceiveLookups;

// The package columns a card record is read by.
const QStringList &OfflineCardColumns();

// The package columns a card's figures (amounts, counts, areas) are read from.
const QStringList &OfflineCardFigures();
// Refuses a record whose figure is neither empty (none, 0) nor a plain decimal number within the
// amounts' range ("1e400", "abc", "12,5"), naming the file, record and column as a received row's
// check does.
void CheckOfflineCardFigures(const QHash<QString, QString> &record, const QString &file, int recordNumber);

// The kind key of a card sort (BILLTAG) and the card's catalogue code: "" for a sort the library
// keeps no cards of (intangibles 1592, 1360 ...).
QString OfflineCardKind(const QString &cardSort, const QString &catalogCode);

// A card record as rows of the library.
struct OfflineCardRows {
    QString kind;          // empty: no card of the library
    QString id;            // G_ID
    QString unit;          // the unit stamped, empty for a level code of no unit
    QString number;        // the card's number
    bool disposed = false;
    QVariantMap card;      // column -> value of the kind's table
    QVariantMap disposal;  // of its disposal table, for a disposed card
};

// The rows of one record (its values by package column, trimmed). WEICZ "1" is a card in use,
// "0" a disposed one; another marker gives no kind.
OfflineCardRows OfflineCardRowsOf(const QHash<QString, QString> &record, const ReceiveLookups &lookups);

}  // namespace quorin::financeexchange
