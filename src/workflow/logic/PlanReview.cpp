/*
 * Moves a purchase plan through its review, hop by hop, until the last level turns it into a
 * purchase bill. LoadPlanHops reads the two hops that concern the operator, and PlanStateOf turns
 * their states into a text and the buttons allowed. The loaded rows come back with the operator's
 * next step, which opens a writing transaction, tests his level, compares the rows with the stored
 * ones and then writes. A Refusal thrown on the way leaves the step before its commit. ForwardPlan
 * gets just the serial and reads the hops afresh.
 */
#include "workflow/logic/PlanReview.h"

#include "core/data/FieldChecks.h"
#include "core/data/LoadedRows.h"
#include "core/data/Refusal.h"
#include "core/data/RunLock.h"
#include "core/data/Session.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/util/Text.h"
#include "workflow/logic/BudgetReview.h"

namespace quorin::workflow {

using namespace Qt::StringLiterals;

namespace {

// Levels are compared as text. At this one PlanStateOf switches forwarding off, ForwardPlan
// refuses, and FinalApprovePlan lets the operator through.
const QString kFinalLevel = u"6"_s;
// Names a hop by plan, sender and addressee. Parameters are bound in that order, and in the
// updates they come after the values being set.
const QString kOwnHopWhere = u"stockbillcode=? and sendhuman=? and recievehuman=?"_s;

// The operator's level, refused when he has none.
QString RequireLevel(const db::Database &db, const Session &session)
{
    // The conversion serves as a test: an empty level is refused, while "0" passes as a number.
    // The text itself is returned, since the callers compare it with "0" and kFinalLevel.
    const QString level = BudgetOperatorLevel(db, session);
    bool number = false;
    level.toInt(&number);
    if (!number)
        throw Refusal(u"你没有审核权限！"_s);
    return level;
}

// With no hop loaded the map has no such key and the serial comes out empty.
QString Serial(const PlanHops &loaded) { return loaded.own.value(u"stockbillcode"_s).toString(); }

// First thing of a step on the hop addressed to the operator: his right, the hop his, and the
// hop still as he loaded it.
void RequireAddressed(const Session &session, const PlanHops &loaded)
{
    // Looks at the loaded row alone, without a query, so FinalApprovePlan can call it before it
    // uses the serial.
    if (loaded.own.isEmpty() || loaded.own.value(u"recievehuman"_s).toString() != session.CurUserID)
        throw Refusal(u"该采购计划不在你的审核列表中！"_s);
}

void RequireOwnHop(const db::Database &db, const Session &session, const PlanHops &loaded)
{
    // The cheap test comes first, because an empty hop would give the comparison below no key. The
    // sender in that key is taken from the loaded row, so a plan that reached the operator from
    // two people is compared on the hop he opened.
    RequireAddressed(session, loaded);
    RequireRowAsLoaded(db, u"checkdetail"_s, kOwnHopWhere,
                       {Serial(loaded), loaded.own.value(u"sendhuman"_s), session.CurUserID}, loaded.own);
}

void CheckPlanOpinion(const QString &opinion)
{
    // 200 is the width checkopinion is declared with in DeclarePlanReviewTables; the two have to
    // change together.
    CheckLength(opinion, {u"checkopinion"_s, u"审核意见"_s}, 200);
}

void SetOwnHop(const db::Database &db, const Session &session, const PlanHops &loaded, const QString &state,
               const QString &opinion, const QString &date)
{
    // Shared by passing and final approval, which both carry a review date for sh_data.
    db.execute(u"update checkdetail set checkstate=?, checkopinion=?, sh_data=? where "_s + kOwnHopWhere,
               {state, opinion, date, Serial(loaded), loaded.own.value(u"sendhuman"_s), session.CurUserID});
}

QVariantMap ForwardedHop(const db::Database &db, const Session &session, const QString &serial)
{
    // Here the operator is the sender, not the addressee. An empty map means he has not forwarded
    // the plan. ForwardPlan refuses a second forwarding, so taking the first row loses none that
    // it wrote.
    const QList<QVariantMap> rows =
        db.rows(u"select * from checkdetail where stockbillcode=? and sendhuman=?"_s, {serial, session.CurUserID});
    return rows.isEmpty() ? QVariantMap() : rows.first();
}

// Every step on a plan holds the plan's lock for the rest of its transaction.
void LockPlan(const db::Database &db, const QString &serial)
{
    // The serial is part of the key, so the lock belongs to one plan.
    LockRun(db, {u"采购计划"_s, {}, serial});
}

// Under the plan's lock: a plan the next level has passed, or finally approved, takes no more
// pass or refusal of the operator (its own hop may not have changed meanwhile).
void RequirePlanUndecided(const db::Database &db, const Session &session, const QString &serial)
{
    // The lock is taken before the two reads below; read earlier, the states could be changed by
    // another step before this one writes.
    LockPlan(db, serial);
    // A missing forwarded hop reads as an empty state here and does not stop the step.
    if (ForwardedHop(db, session, serial).value(u"checkstate"_s).toString().trimmed() == u"1"_s)
        throw Refusal(u"已经通过下一单位审核！"_s);
    if (db.scalar(u"select checkresult from t_stockplanbill where stockbillcode=?"_s, {serial}).toString().trimmed() ==
        u"1"_s)
        throw Refusal(u"该采购计划已终审！"_s);
}

}  // namespace

void DeclarePlanReviewTables(db::SchemaRegistry &schema, const QString &owner)
{
    // A plan has two keys: stockbillcode, the serial the hops and the inbox use, and billcode,
    // which ties it to its goods lines.
    schema.table(u"t_stockplanbill"_s,
                 u"stockbillcode:v50, billcode:v50, planstockname:v200, stockway:v50, subjectno:i, outlaysource:v100, "
                 "outlayamount:f, billdate:v20, director:v50, remark:v200, checkresult:v2"_s,
                 owner);
    // The quantity is a number here but text in t_stockbilldetail, which is why FinalApprovePlan
    // converts it.
    schema.table(u"t_stockplanbilldetail"_s, u"billcode:v50, goodcode:v50, goodnum:f, goodunit:v20, goodspec:v200"_s,
                 owner);
    // checkstate is "0" for an open hop, "1" for a passed one and "2" for a refused one.
    // ForwardPlan writes the sending date to fs_data, SetOwnHop the review date to sh_data.
    schema.table(u"checkdetail"_s,
                 u"stockbillcode:v50, sendhuman:v10, sendstate:i, recievehuman:v10, checkstate:v2, checkopinion:v200, "
                 "sh_data:v20, fs_data:v20"_s,
                 owner);
    // Serves the lookups by plan and sender in ForwardedHop and WithdrawPlan.
    schema.index(u"checkdetail"_s, u"ix_checkdetail_plan"_s, {u"stockbillcode"_s, u"sendhuman"_s});
    // Serves the inbox, which starts from the addressee.
    schema.index(u"checkdetail"_s, u"ix_checkdetail_addressee"_s, {u"recievehuman"_s});
    // the purchase bills every value of which is text, as the card registers read them
    schema.table(u"t_stockbill"_s, u"billcode:v50, director:v50, billdate:v20, remark:v200, cgfs:v50"_s, owner);
    schema.table(u"t_stockbilldetail"_s,
                 u"billcode:v50, goodcode:v50, goodname:v200, goodnum:v50, goodunit:v20, goodspec:v200"_s, owner);
}

ListQuery PlanInbox(const Session &session, const PlanFilter &filter)
{
    QString sql = u"select p.stockbillcode, p.planstockname, p.stockway, p.subjectno, s.sjname, p.outlaysource, "
                  "p.outlayamount, p.billdate, p.director, c.sendhuman, p.checkresult "
                  "from t_stockplanbill p join budget_subject s on p.subjectno=s.sjno "
                  "join checkdetail c on p.stockbillcode=c.stockbillcode where c.recievehuman=?"_s;
    // The addressee's placeholder stands first in the statement. Below, each filter adds its
    // condition and its parameter together, which keeps placeholders and values in step.
    QVariantList params{session.CurUserID};
    if (filter.serial) {
        sql += u" and p.stockbillcode like ?"_s;
        params << *filter.serial + u"%"_s;
    }
    if (filter.name) {
        sql += u" and p.planstockname like ?"_s;
        params << *filter.name + u"%"_s;
    }
    if (filter.from) {
        // billdate is text, and ISO dates sort as text in the order of the days.
        sql += u" and p.billdate>=?"_s;
        params << filter.from->toString(Qt::ISODate);
    }
    if (filter.to) {   // the last day included, whatever time of day a date carries
        sql += u" and p.billdate<?"_s;
        // A day followed by a time sorts after the bare day but before the next day, so "less than
        // the next day" keeps it, where "up to the last day" would drop it.
        params << filter.to->addDays(1).toString(Qt::ISODate);
    }
    if (filter.sender) {
        sql += u" and c.sendhuman=?"_s;
        params << *filter.sender;
    }
    // A plan received from two senders gives two neighbouring rows, told apart by sendhuman.
    return {sql + u" order by p.stockbillcode, c.sendhuman"_s, params};
}

QList<QVariantMap> PlanGoodsLines(const db::Database &db, const QString &serial)
{
    // The serial finds the plan, whose billcode finds the lines. The goods name comes from
    // classname, so a line is returned when its goodcode is known there.
    return db.rows(u"select p.planstockname, d.billcode, d.goodcode, k.name as goodname, d.goodnum, d.goodunit, "
                   "d.goodspec from t_stockplanbilldetail d join t_stockplanbill p on d.billcode=p.billcode "
                   "join classname k on d.goodcode=k.classifyno where p.stockbillcode=? order by d.goodcode"_s,
                   {serial});
}

// The flags in the braces stand in the order pass, reject, withdraw, forward, finalApproval.
PlanState PlanStateOf(const std::optional<QString> &forwardedState, const QString &ownState, const QString &level)
{
    // The forwarded hop outranks the own one: once the plan is with the next person, the operator
    // can at most withdraw it. With "2" there, withdrawing is allowed whatever his own state is.
    if (forwardedState) {
        if (*forwardedState == u"1"_s)
            return {u"已经通过下一单位审核！"_s, false, false, false, false, false};
        if (*forwardedState == u"2"_s)
            return {u"已发送，下一单位审核不通过！"_s, false, false, true, false, false};
        return {u"已发送，下一单位未审核！"_s, false, false, true, false, false};
    }
    // Final approval is offered here without a look at the level; FinalApprovePlan tests that
    // itself.
    if (ownState == u"0"_s)
        return {u"你还未审核！！！"_s, true, true, false, false, true};
    if (ownState == u"1"_s) {
        // Level "3" with a passed hop may reject or forward, level "6" may just reject, and level
        // "0" may do neither.
        if (level == u"0"_s)
            return {u"已通过审核！！！"_s, false, false, false, false, false};
        // the last level forwards to no one
        return {u"已审核通过,未发送！！！"_s, false, true, false, level != kFinalLevel, false};
    }
    // Takes the remaining states, "2" among them: the operator may still change a refusal into a
    // pass.
    return {u"已审核不通过！！！"_s, true, false, false, false, std::nullopt};
}

PlanHops LoadPlanHops(const db::Database &db, const Session &session, const QString &serial, const QString &sender)
{
    PlanHops hops;
    const QList<QVariantMap> own =
        db.rows(u"select * from checkdetail where "_s + kOwnHopWhere, {serial, sender, session.CurUserID});
    if (!own.isEmpty())
        hops.own = own.first();
    hops.forwarded = ForwardedHop(db, session, serial);
    // Keeps "not forwarded" apart from a forwarded hop whose state is empty, which PlanStateOf
    // reports as not yet reviewed.
    std::optional<QString> forwarded;
    if (!hops.forwarded.isEmpty())
        forwarded = hops.forwarded.value(u"checkstate"_s).toString().trimmed();
    hops.state = PlanStateOf(forwarded, hops.own.value(u"checkstate"_s).toString().trimmed(),
                             BudgetOperatorLevel(db, session));
    return hops;
}

void PassPlan(const db::Database &db, const Session &session, const PlanHops &loaded, const QString &opinion,
              const QDate &reviewDate)
{
    CheckPlanOpinion(opinion);
    db::Transaction tx(db, db::TransactionStart::Writing);
    RequireLevel(db, session);
    // Comes before the row comparison so that a decision by the next level or a final approval is
    // refused by its own message.
    RequirePlanUndecided(db, session, Serial(loaded));
    RequireOwnHop(db, session, loaded);
    SetOwnHop(db, session, loaded, u"1"_s, opinion, reviewDate.toString(Qt::ISODate));
    tx.commit();
}

void RejectPlan(const db::Database &db, const Session &session, const PlanHops &loaded, const QString &opinion)
{
    CheckPlanOpinion(opinion);
    db::Transaction tx(db, db::TransactionStart::Writing);
    RequireLevel(db, session);
    RequirePlanUndecided(db, session, Serial(loaded));
    RequireOwnHop(db, session, loaded);
    // A refusal takes no review date, so sh_data is left as it stands.
    db.execute(u"update checkdetail set checkstate='2', checkopinion=? where "_s + kOwnHopWhere,
               {opinion, Serial(loaded), loaded.own.value(u"sendhuman"_s), session.CurUserID});
    tx.commit();
}

void WithdrawPlan(const db::Database &db, const Session &session, const PlanHops &loaded)
{
    db::Transaction tx(db, db::TransactionStart::Writing);
    RequireLevel(db, session);
    RequireOwnHop(db, session, loaded);
    // Answered from what the operator loaded; the comparison below needs a loaded row to compare.
    if (loaded.forwarded.isEmpty())
        throw Refusal(u"该采购计划还未发送！"_s);
    const QString serial = Serial(loaded);
    // Catches a next person who decided after the operator loaded the plan. Once it has passed,
    // the loaded state tested below is also the stored one.
    RequireRowAsLoaded(db, u"checkdetail"_s, u"stockbillcode=? and sendhuman=?"_s, {serial, session.CurUserID},
                       loaded.forwarded);
    if (loaded.forwarded.value(u"checkstate"_s).toString().trimmed() == u"1"_s)
        throw Refusal(u"已经通过下一单位审核！"_s);
    // Without the forwarded hop the plan's state follows the operator's own hop again, so a passed
    // plan can be sent anew.
    db.execute(u"delete from checkdetail where stockbillcode=? and sendhuman=?"_s, {serial, session.CurUserID});
    tx.commit();
}

QList<QVariantMap> ForwardRecipients(const db::Database &db, const Session &session)
{
    // An operator without a level gets an empty list here, not the refusal RequireLevel throws.
    // Level 2 looks for users of level "3".
    bool number = false;
    const int level = BudgetOperatorLevel(db, session).toInt(&number);
    if (!number)
        return {};
    return db.rows(u"select userid, displayname from users where levelid=? order by userid"_s,
                   {QString::number(level + 1)});
}

void ForwardPlan(const db::Database &db, const Session &session, const QString &serial, const QString &recipient,
                 const QDate &sendDate)
{
    if (recipient.trimmed().isEmpty())
        throw Refusal(u"请选择要发送至的人！"_s);
    db::Transaction tx(db, db::TransactionStart::Writing);
    const QString level = RequireLevel(db, session);
    LockPlan(db, serial);
    // No sender is given, so this may return several hops, one for each person who sent the plan
    // to the operator.
    const QList<QVariantMap> own = db.rows(
        u"select checkstate from checkdetail where stockbillcode=? and recievehuman=?"_s, {serial, session.CurUserID});
    if (own.isEmpty())
        throw Refusal(u"该采购计划不在你的审核列表中！"_s);
    if (!ForwardedHop(db, session, serial).isEmpty())
        throw Refusal(u"该采购计划已发送，正在审核中！！！"_s);
    // One passed hop is enough; the others may still be open or refused.
    bool passed = false;
    for (const QVariantMap &hop : own)
        passed = passed || hop.value(u"checkstate"_s).toString().trimmed() == u"1"_s;
    if (!passed || level == u"0"_s || level == kFinalLevel)
        throw Refusal(u"请先审核通过该采购计划再发送！"_s);
    // Read again from users, so a recipient that was not picked from ForwardRecipients is held to
    // the same rule. An unknown one has an empty level and is refused.
    const QString recipientLevel =
        db.scalar(u"select levelid from users where userid=?"_s, {recipient}).toString().trimmed();
    if (recipientLevel != QString::number(level.toInt() + 1))
        throw Refusal(u"只能发送给上一级的审核人！"_s);
    // The new hop starts at "0", which PlanStateOf shows the recipient as not yet reviewed.
    db.execute(u"insert into checkdetail (stockbillcode, sendhuman, sendstate, recievehuman, checkstate, fs_data) "
               "values (?, ?, 1, ?, '0', ?)"_s,
               {serial, session.CurUserID, recipient, sendDate.toString(Qt::ISODate)});
    tx.commit();
}

void FinalApprovePlan(const db::Database &db, const Session &session, const PlanHops &loaded, const QString &opinion,
                      const QDate &reviewDate)
{
    CheckPlanOpinion(opinion);
    db::Transaction tx(db, db::TransactionStart::Writing);
    if (RequireLevel(db, session) != kFinalLevel)
        throw Refusal(u"只有终审人才能终审！"_s);
    RequireAddressed(session, loaded);   // a hop of no plan or of another person names no plan to look up
    const QString serial = Serial(loaded);
    LockPlan(db, serial);
    // an approval made meanwhile is named as such, before the hop it changed
    const QVariantMap plan = db.row(u"select * from t_stockplanbill where stockbillcode=?"_s, {serial});
    if (plan.isEmpty())
        throw Refusal(u"该采购计划不存在！"_s);
    if (plan.value(u"checkresult"_s).toString().trimmed() == u"1"_s)
        throw Refusal(u"该采购计划已终审！"_s);
    RequireOwnHop(db, session, loaded);
    // Read before the first write; these lines are also the ones copied into the bill.
    const QList<QVariantMap> lines = PlanGoodsLines(db, serial);
    if (lines.isEmpty())
        throw Refusal(u"该采购计划没有品目明细，不能终审！"_s);
    db.execute(u"update t_stockplanbill set checkresult='1' where stockbillcode=?"_s, {serial});
    SetOwnHop(db, session, loaded, u"1"_s, opinion, reviewDate.toString(Qt::ISODate));
    // The bill is numbered by the plan's serial, not by the plan's own billcode, and stockway
    // becomes cgfs.
    db.execute(u"insert into t_stockbill (billcode, director, billdate, remark, cgfs) values (?, ?, ?, ?, ?)"_s,
               {serial, plan.value(u"director"_s).toString(), plan.value(u"billdate"_s).toString(),
                plan.value(u"remark"_s).toString(), plan.value(u"stockway"_s).toString()});
    db::BatchInsert batch = db.batchInsert(
        u"t_stockbilldetail"_s, {u"billcode"_s, u"goodcode"_s, u"goodname"_s, u"goodnum"_s, u"goodunit"_s, u"goodspec"_s});
    // The values have to follow the column list given to batchInsert above.
    for (const QVariantMap &line : lines)
        batch.add({serial, line.value(u"goodcode"_s).toString(), line.value(u"goodname"_s).toString(),
                   NumberText(line.value(u"goodnum"_s).toDouble()), line.value(u"goodunit"_s).toString(),
                   line.value(u"goodspec"_s).toString()});
    // Finished ahead of the commit, so the approval mark, the hop, the bill and its lines are
    // committed together.
    batch.finish();
    tx.commit();
}

}  // namespace quorin::workflow
