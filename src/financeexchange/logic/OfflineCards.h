#pragma once
// The cards of an offline finance package: each record of its card table becomes a card of the
// kind its card sort names (equipment, land, clothing, furniture, books, relics, buildings),
// stamped with the unit of its level code, and a disposed one also its disposal row. The rows are
// built through the kinds' descriptions.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <unordered_map>

namespace quorin::financeexchange {

struct ReceiveLookups;

// The package columns a card record is read by. A record is its values in this order (trimmed).
const QStringList &OfflineCardColumns();
using OfflineCardRecord = QStringList;

// The package columns a card's figures (amounts, counts, areas) are read from.
const QStringList &OfflineCardFigures();
// A record's figures, by the places of OfflineCardFigures(): an empty one (none) is 0. Refuses a
// record whose figure is neither empty nor a plain decimal number within the amounts' range
// ("1e400", "abc", "12,5"), naming the file, record and column as a received row's check does.
using OfflineCardFigureValues = std::array<double, 13>;
OfflineCardFigureValues CheckedOfflineCardFigures(const OfflineCardRecord &record, const QString &file,
                                                  int recordNumber);

// The kind key of a card sort (BILLTAG) and the card's catalogue code: "" for a sort the library
// keeps no cards of (intangibles 1592, 1360 ...).
QString OfflineCardKind(const QString &cardSort, const QString &catalogCode);

// The columns the rows of one table name, in the order a kind's rows first name them: a row holds
// its values by these places, so many rows share one list of names. A row made before a later one
// named another column is shorter: the columns past its end are none of its.
struct OfflineRowColumns {
    QStringList names;
    QHash<QString, qsizetype> places;
    QList<qsizetype> byPut;   // where the n-th value the last row put went
    // The place of a column; -1 for one no row names.
    qsizetype place(const QString &column) const { return places.value(column, -1); }
};
// The columns of a kind's cards and of its disposal rows.
struct OfflineKindColumns {
    OfflineRowColumns card;
    OfflineRowColumns disposal;
};
// By kind key; each kind's columns stay where they are while others are added.
using OfflineColumnsByKind = std::unordered_map<QString, OfflineKindColumns>;

// A card record as rows of the library.
struct OfflineCardRows {
    QString kind;          // empty: no card of the library
    QString id;            // G_ID
    QString unit;          // the unit stamped, empty for a level code of no unit
    QString number;        // the card's number
    bool disposed = false;
    const OfflineKindColumns *columns = nullptr;   // the names of the values below
    QVariantList card;     // the values of the kind's table, by the places of columns->card
    QVariantList disposal; // of its disposal table for a disposed card (columns->disposal); empty: none
};

// The rows of one record, the record `recordNumber` of the package's `file`, written into `rows`.
// WEICZ "1" is a card in use, "0" a disposed one; another marker gives no kind. A record of a kind
// has its figures checked (CheckedOfflineCardFigures) and the rows keep the numbers read there. The
// columns the rows name are kept in `columns` under the kind. `rows` may hold another record's rows:
// every value is written anew, and a text goes over the characters of the one there where that
// text is held by no one else and has room, so a reader that builds every record over the rows of
// the one before makes no new texts.
void OfflineCardRowsOf(const OfflineCardRecord &record, const ReceiveLookups &lookups, OfflineColumnsByKind &columns,
                       const QString &file, int recordNumber, OfflineCardRows &rows);

}  // namespace quorin::financeexchange
