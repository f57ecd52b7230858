/*
 * Moves a budget from its owner through the review levels. While the budget is with its owner or
 * the second level, budget_detail holds its state and addressee; passing it at the second level
 * copies it into budget_auditing, and from then on open and closed hops in budget_check say whose
 * turn it is. Each step runs in a writing transaction, checks the operator's right to act, takes
 * the lock of the budget number and only then reads the state it relies on. Operators and
 * recipients are matched by display name, but the operator's level is looked up by user id.
 */
#include "workflow/logic/BudgetReview.h"

#include "core/data/FieldChecks.h"
#include "core/data/LoadedRows.h"
#include "core/data/Refusal.h"
#include "core/data/RunLock.h"
#include "core/data/Session.h"
#include "core/db/Database.h"
#include "workflow/logic/Budgets.h"

namespace quorin::workflow {

using namespace Qt::StringLiterals;

namespace {

const QString kSecondLevel = u"2"_s;

// Text that is not a number, including the empty level of an unknown user, becomes -1 and so falls
// below every reviewing level.
int NumericLevel(const QString &level)
{
    bool number = false;
    const int value = level.toInt(&number);
    return number ? value : -1;
}

// The operator's level, refused unless it is `wanted` (any level of at least 3 when empty).
QString RequireReviewer(const db::Database &db, const Session &session, const QString &wanted)
{
    const QString level = BudgetOperatorLevel(db, session);
    // A named level must match as text, while an empty `wanted` compares numerically. An empty
    // display name is refused as well, since budgets and hops are matched by that name.
    if (session.CurUserName.isEmpty() || (wanted.isEmpty() ? NumericLevel(level) < 3 : level != wanted))
        throw Refusal(u"你没有审核权限！"_s);
    return level;
}

// The recipient must be one of the display names BudgetRecipients gives for the level, compared
// exactly, so a name typed by hand or a user of another level is refused.
void RequireRecipient(const db::Database &db, const QString &recipient, const QString &level)
{
    if (recipient.trimmed().isEmpty())
        throw Refusal(u"请选择要发送至的人！"_s);
    if (!BudgetRecipients(db, level).contains(recipient))
        throw Refusal(u"只能发送给上一级的审核人！"_s);
}

void CheckBudgetOpinion(const QString &opinion)
{
    CheckLength(opinion, {u"checkopinion"_s, u"审核意见"_s}, 200);
}

// The budget sent to the operator, still as he loaded it.
QVariantMap RequireSentToOperator(const db::Database &db, const Session &session, const QString &number,
                                  const QVariantMap &loaded)
{
    // SendBudget and RequireOpenHop use this same key. The row is read after the lock, so a step
    // finished by another workstation is seen here.
    LockRun(db, {u"预算审核"_s, {}, number});
    const QVariantMap now = BudgetRow(db, number);
    if (now.isEmpty() || now.value(u"budget_send"_s).toInt() != BudgetSent ||
        now.value(u"budget_sendunit"_s).toString() != session.CurUserName)
        throw Refusal(u"该预算指标不在你的审核列表中！"_s);
    RequireSameRows({loaded}, {now});
    // The stored row is returned so that the caller copies its values from the database and not
    // from the loaded row.
    return now;
}

// The open hop of the index to the operator, under the index's lock.
void RequireOpenHop(const db::Database &db, const Session &session, const QString &number)
{
    LockRun(db, {u"预算审核"_s, {}, number});
    const int open = db.scalar(u"select count(*) from budget_check where stockbillcode=? and recievehuman=? and "
                               "checkstate=?"_s,
                               {number, session.CurUserName, HopOpen()})
                         .toInt();
    if (open == 0)
        throw Refusal(u"该预算指标不在你的审核列表中！"_s);
}

// The hop is addressed to `recipient` and starts open, which is what puts the index into that
// person's ReviewInbox.
void OpenHop(const db::Database &db, const QString &number, const QString &sender, const QString &recipient,
             const QString &opinion)
{
    db.execute(u"insert into budget_check (stockbillcode, sendhuman, sendstate, recievehuman, checkstate, "
               "checkopinion) values (?, ?, '1', ?, ?, ?)"_s,
               {number, sender, recipient, HopOpen(), opinion});
}

// The inner joins drop an index whose subject, goods or project number has no dictionary row. The
// text ends before any where clause, so callers append their own with a leading space.
QString IndexSelect()
{
    return u"select a.auditing_no, a.auditing_type, a.auditing_year, a.auditing_inputsum, i.imname, g.dtname, "
           "s.sjname, '上报' as auditing_opera from budget_auditing a "
           "join budget_subject s on s.sjno=a.auditing_subjectno join budget_goods g on g.dtno=a.auditing_goodsno "
           "join budget_item i on i.imno=a.auditing_itemno"_s;
}

// Each condition starts with " and", so `sql` must already have a where clause, and its earlier
// placeholders must already be in `params`. Prefix "12" with year "2024" appends a like on "12%"
// and then an exact year, in that order.
void AddNumberAndYear(QString &sql, QVariantList &params, const QString &numberColumn, const QString &yearColumn,
                      const QString &numberPrefix, const QString &year)
{
    if (!numberPrefix.isEmpty()) {
        sql += u" and %1 like ?"_s.arg(numberColumn);
        params << numberPrefix + u"%"_s;
    }
    if (!year.isEmpty()) {
        sql += u" and %1=?"_s.arg(yearColumn);
        params << year;
    }
}

}  // namespace

QStringList BudgetRecipients(const db::Database &db, const QString &level)
{
    QStringList names;
    for (const QVariantMap &row :
         db.rows(u"select displayname from users where levelid=? order by displayname"_s, {level}))
        names << row.value(u"displayname"_s).toString();
    return names;
}

// The level is read from the database on each call, so a changed level takes effect at the
// operator's next action. An unknown user id gives an empty text.
QString BudgetOperatorLevel(const db::Database &db, const Session &session)
{
    return db.scalar(u"select levelid from users where userid=?"_s, {session.CurUserID}).toString().trimmed();
}

// No reviewer level is required of the sender: owning the budget is the condition. It must still
// be with its owner and equal to the loaded row; the update then makes it visible in the
// recipient's SecondLevelBudgets.
void SendBudget(const db::Database &db, const Session &session, const QString &number, const QVariantMap &loaded,
                const QString &recipient)
{
    db::Transaction tx(db, db::TransactionStart::Writing);
    RequireRecipient(db, recipient, kSecondLevel);
    LockRun(db, {u"预算审核"_s, {}, number});
    const QVariantMap now = BudgetRow(db, number);
    if (now.isEmpty() || now.value(u"budget_send"_s).toInt() != BudgetWithOwner ||
        now.value(u"budget_per"_s).toString() != session.CurUserName)
        throw Refusal(u"该预算指标不在你的发送列表中！"_s);
    RequireSameRows({loaded}, {now});
    db.execute(u"update budget_detail set budget_send=?, budget_sendunit=? where budget_no=?"_s,
               {int(BudgetSent), recipient, number});
    tx.commit();
}

ListQuery SecondLevelBudgets(const Session &session, const QString &numberPrefix, const QString &year)
{
    QString sql = u"select d.budget_no, d.budget_state, d.budget_type, s.sjname, g.dtname, i.imname, d.budget_year, "
                  "d.budget_inputsum, d.budget_currsum, '发送' as budget_opera, d.budget_date, d.budget_per, "
                  "d.budget_goodsno "
                  "from budget_detail d join budget_subject s on s.sjno=d.budget_subjectno "
                  "join budget_goods g on g.dtno=d.budget_goodsno join budget_item i on i.imno=d.budget_itemno "
                  "where d.budget_send=? and d.budget_sendunit=?"_s;
    // These two values belong to the placeholders already in the text and must precede those
    // AddNumberAndYear appends.
    QVariantList params{int(BudgetSent), session.CurUserName};
    AddNumberAndYear(sql, params, u"d.budget_no"_s, u"d.budget_year"_s, numberPrefix, year);
    return {sql + u" order by d.budget_no"_s, params};
}

// The index keeps the budget's own number, date and owner, while the operator becomes its reviewer
// and the opinion its remark. The index, the first hop and the budget's new state are committed
// together, so a failure leaves the budget waiting at the second level.
void PassBudgetAtSecondLevel(const db::Database &db, const Session &session, const QString &number,
                             const QVariantMap &loaded, const QString &opinion, const QString &recipient)
{
    CheckBudgetOpinion(opinion);
    db::Transaction tx(db, db::TransactionStart::Writing);
    RequireReviewer(db, session, kSecondLevel);
    RequireRecipient(db, recipient, u"3"_s);
    const QVariantMap budget = RequireSentToOperator(db, session, number, loaded);
    db.execute(u"insert into budget_auditing (auditing_no, auditing_type, auditing_subjectno, auditing_goodsno, "
               "auditing_itemno, auditing_year, auditing_unitno, auditing_inputsum, auditing_state, auditing_date, "
               "auditing_per, auditing_memo, auditing_budper, auditing_perxt) "
               "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
               {number, budget.value(u"budget_type"_s), budget.value(u"budget_subjectno"_s),
                budget.value(u"budget_goodsno"_s), budget.value(u"budget_itemno"_s), budget.value(u"budget_year"_s),
                budget.value(u"budget_unitno"_s), budget.value(u"budget_inputsum"_s), BudgetInForceText(),
                budget.value(u"budget_date"_s), session.CurUserName, opinion, budget.value(u"budget_per"_s),
                recipient});
    OpenHop(db, number, session.CurUserName, recipient, opinion);
    // Once the budget is no longer in the sent state, RequireSentToOperator refuses it, so it
    // cannot be passed a second time.
    db.execute(u"update budget_detail set budget_send=? where budget_no=?"_s, {int(BudgetHandled), number});
    tx.commit();
}

void ReturnBudgetAtSecondLevel(const db::Database &db, const Session &session, const QString &number,
                               const QVariantMap &loaded)
{
    db::Transaction tx(db, db::TransactionStart::Writing);
    RequireReviewer(db, session, kSecondLevel);
    RequireSentToOperator(db, session, number, loaded);
    // back to its owner's lists: a returned budget is his to change and send again
    db.execute(u"update budget_detail set budget_send=?, budget_sendunit='' where budget_no=?"_s,
               {int(BudgetWithOwner), number});
    tx.commit();
}

// Lists by the addressee columns on the index, whether or not a hop is still open, unlike
// ReviewInbox. Level 3 is matched on the recipient set at the second level, level 4 on the one
// PassBudgetOn sets; other levels get an empty query, which the caller has to expect.
ListQuery ReviewLevelList(const db::Database &db, const Session &session)
{
    const QString level = BudgetOperatorLevel(db, session);
    QString column;
    if (level == u"3"_s)
        column = u"a.auditing_perxt"_s;
    else if (level == u"4"_s)
        column = u"a.auditing_sendperone"_s;
    else
        return {};
    // arg applies to this literal alone, not to the IndexSelect text before it. The column name is
    // one of the two chosen above; the operator's name is bound as a parameter.
    return {IndexSelect() + u" where %1=? order by a.auditing_no"_s.arg(column), {session.CurUserName}};
}

// exists keeps an index to a single row even when several open hops lead to the operator, where a
// join would repeat it.
ListQuery ReviewInbox(const Session &session, const QString &numberPrefix, const QString &year)
{
    QString sql = IndexSelect() +
                  u" where exists (select 1 from budget_check c where c.stockbillcode=a.auditing_no and "
                  "c.recievehuman=? and c.checkstate=?)"_s;
    QVariantList params{session.CurUserName, HopOpen()};
    AddNumberAndYear(sql, params, u"a.auditing_no"_s, u"a.auditing_year"_s, numberPrefix, year);
    return {sql + u" order by a.auditing_no"_s, params};
}

void PassBudgetOn(const db::Database &db, const Session &session, const QString &number, const QString &opinion,
                  const QString &recipient)
{
    CheckBudgetOpinion(opinion);
    db::Transaction tx(db, db::TransactionStart::Writing);
    const QString level = RequireReviewer(db, session, {});
    // The recipient has to be exactly one level up: an operator of level 3 passes to level 4, one
    // of level 4 to level 5. Where nobody holds the next level, RequireRecipient refuses.
    const QString next = QString::number(NumericLevel(level) + 1);
    RequireRecipient(db, recipient, next);
    RequireOpenHop(db, session, number);
    // This closes every hop of the index to the operator, so it has to run before OpenHop: a
    // recipient with the same display name would otherwise have the new hop closed at once.
    db.execute(u"update budget_check set checkstate=? where stockbillcode=? and recievehuman=?"_s,
               {HopClosed(), number, session.CurUserName});
    OpenHop(db, number, session.CurUserName, recipient, opinion);
    // Only a pass from level 3 to 4 records the recipient on the index, which is the column
    // ReviewLevelList reads for level 4.
    if (next == u"4"_s)
        db.execute(u"update budget_auditing set auditing_sendperone=? where auditing_no=?"_s, {recipient, number});
    tx.commit();
}

void ReturnBudgetAtLevel(const db::Database &db, const Session &session, const QString &number,
                         const QString &opinion)
{
    CheckBudgetOpinion(opinion);
    db::Transaction tx(db, db::TransactionStart::Writing);
    const QString level = RequireReviewer(db, session, {});
    // RequireReviewer with no wanted level lets through any level from 3 up, so levels 5 and above
    // are stopped here.
    if (level != u"3"_s && level != u"4"_s)
        throw Refusal(u"只有三级和四级审核人可以退回预算指标！"_s);
    RequireOpenHop(db, session, number);
    const QString prefix = level == u"3"_s ? u"auditing_one"_s : u"auditing_two"_s;
    // Column names cannot be bound as parameters, so arg puts the prefix into all three places:
    // level 3 writes auditing_oneid, auditing_onememo and auditing_onepass, level 4 the matching
    // auditing_two columns.
    db.execute(u"update budget_auditing set %1id=?, %1memo=?, %1pass=2 where auditing_no=?"_s.arg(prefix),
               {number, opinion, number});
    tx.commit();
}

}  // namespace quorin::workflow
