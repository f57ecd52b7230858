/*
 * Finds a book card, checks it and takes copies of it off the books. A card is picked from the
 * candidates and loaded by its id, an amount is proposed, and DisposeBook repeats the checks
 * before it hands the writing to the common card disposal code.
 */
#include "assets/books/logic/BookDisposal.h"

#include "assets/books/logic/BookCards.h"
#include "assets/common/logic/CodeLists.h"
#include "assets/common/logic/Departments.h"
#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/SqlCondition.h"
#include "core/db/Dialect.h"
#include "core/util/Text.h"

namespace quorin::books {

using namespace Qt::StringLiterals;

QList<QVariantMap> BookDisposalCandidates(const db::Database &db, const UnitScope &scope, BookLookup by, const QString &text)
{
    const QString column = by == BookLookup::Number ? u"code"_s : u"name"_s;
    // isnull keeps cards without a status in the list, since NULL <> '1' is not true. Missing and
    // found cards are listed too and are refused only by CheckBookDisposal.
    SqlCondition where{u" where "_s + column + u" like ? and isnull(state,'')<>'1'"_s, {db::likePrefix(text)}};
    where += scope.currentCondition();
    return db.rows(u"select * from books"_s + where.text + u" order by code, id"_s, where.params);
}

std::optional<QVariantMap> LoadPickedBook(const db::Database &db, const UnitScope &scope, int id)
{
    const SqlCondition inScope = scope.condition(u"dwbm"_s);
    const QVariantMap row = db.row(u"select * from books where id=?"_s + inScope.text, QVariantList{id} + inScope.params);
    if (row.isEmpty())
        return std::nullopt;
    return row;
}

void CheckBookDisposal(const QVariantMap &card, const assets::DisposalInput &input)
{
    // An empty map reads as id 0, so a disposal without a picked card ends here.
    if (card.value(u"id"_s).toInt() == 0)
        throw Refusal(BookCardTable().disposal->noCardMessage, u"code"_s);
    if (input.account.trimmed().isEmpty())
        throw Refusal(u"请选择回收部门！"_s, u"account"_s);
    if (input.fileno.trimmed().isEmpty())
        throw Refusal(u"请输入批文号！"_s, u"fileno"_s);
    if (SqlText(card.value(u"state"_s)) != QString::fromUtf16(kBookInUse))
        throw Refusal(u"盘盈/盘亏资产，不能作处置！"_s);
}

QString ProposedDisposalAmount(const QVariantMap &card, int count)
{
    // A price of 12.5 and a count of 3 give 37.50.
    return DecimalText(card.value(u"price"_s).toDouble() * count, 2);
}

int DisposeBook(const db::Database &db, const Session &session, const UnitScope &scope, const QVariantMap &card, int count,
                const QString &amountText, const assets::DisposalInput &input)
{
    CheckBookDisposal(card, input);
    assets::CheckedDisposal checked =
        assets::CheckDisposalInput(BookCardTable(), input, u"请选择处置方式：报损、报废、调拨或出售！"_s);
    checked.count = count;
    // A blank amount counts as 0 instead of being refused; the amount is not recomputed from price
    // and count.
    const QString amount = amountText.trimmed().isEmpty() ? u"0"_s : amountText;
    checked.value = CheckedAmount(amount, FieldName{u"total"_s, u"金额"_s}, kMoneyDecimals, u"输入金额有误!"_s);
    // Only the id of the passed card goes on, so its other values, perhaps outdated by now, are
    // not handed over.
    return assets::DisposeCard(db, session, scope, BookCardTable(), card.value(u"id"_s).toInt(), checked, input);
}

QStringList BookReceivingDepartments(const db::Database &db, const Session &session)
{
    return assets::DepartmentNames(db, session.CurUnitCode);
}

QStringList BookKeeperNames(const db::Database &db)
{
    return assets::CodeListNames(db, u"领/管员"_s);
}

}  // namespace quorin::books
