#pragma once
// Taking book cards off the books: some copies of a card, or all of them, with the value the
// operator gives (the copies at the card's unit price unless overwritten). The disposal row goes
// to bookslose and the card keeps the rest; the last copies dispose of it. One call, one
// transaction, reaching only the picked card of a unit of the scope. Undone in the disposal query
// (BookDisposalQuery.h).

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

#include "assets/common/logic/CardDisposal.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"

namespace quorin {
struct Session;
}

namespace quorin::books {

// The field a lookup text is matched against (as a prefix).
enum class BookLookup { Number, Title };

// The cards of the scope's current unit not disposed of whose number or title begins with the
// text, by number. Throws db::DbError.
QList<QVariantMap> BookDisposalCandidates(const db::Database &db, const UnitScope &scope, BookLookup by, const QString &text);

// The card as stored now; none when it is gone or of a unit outside the scope.
std::optional<QVariantMap> LoadPickedBook(const db::Database &db, const UnitScope &scope, int id);

// What refuses a disposal before the operator is asked: no card ("请先定位要处置的图书！"), no
// receiving department ("请选择回收部门！"), no approval number ("请输入批文号！"), a card in any
// status but "0" ("盘盈/盘亏资产，不能作处置！").
void CheckBookDisposal(const QVariantMap &card, const assets::DisposalInput &input);

// The value of a disposal of `count` copies as the form proposes it: the card's unit price times
// the count, with two decimals.
QString ProposedDisposalAmount(const QVariantMap &card, int count);

// Disposes of `count` copies worth amountText (an amount of money, else "输入金额有误!") in one
// transaction: a bookslose row (the card's number, title, kind, edition, department,
// second-level department and unit price, the count and value, the typed columns, the manner,
// the card's unit), the card's num and total lowered by them; state "1" when they are all it
// holds. Refused as CheckBookDisposal says, for a count above what the card holds
// ("报损数量不能大于现存数量", counted against the card as stored), and for a card disposed of
// since it was picked. Returns the disposal's id.
int DisposeBook(const db::Database &db, const Session &session, const UnitScope &scope, const QVariantMap &card, int count,
                const QString &amountText, const assets::DisposalInput &input);

// The choosers of the disposal form: the current unit's department names and the keepers.
QStringList BookReceivingDepartments(const db::Database &db, const Session &session);
QStringList BookKeeperNames(const db::Database &db);

}  // namespace quorin::books
