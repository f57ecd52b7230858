#pragma once
// Purchase applications ("购置申报"): a unit applies to acquire assets with a document of one or
// more items, which the supervising department ("主管") decides and, when its amount is large, the
// state-assets level above it ("国资") too.
//
// Storage: table Pzlcsp, one row per item; the rows of one document share `code` and repeat the
// document's fields, which are always written for all its rows at once. Every value is text.
//
// States of a document (spqk = supervisor level, czspqk = state-assets level):
//   new, total <= summed ZgTotal     -> 待审批 / 1        (SaveNewPurchaseApplication)
//   new, total >  summed ZgTotal     -> 待审批 / 待审批
//   any / 1, total > DwTotal          -> unchanged / 待审批 (PassLargePurchasesUp, list activation)
//   not 审批通过/待审批, supervisor    -> 审批通过 / unchanged, or 审批未通过 / 审批未通过
//                                        (approving after the supervisor's own refusal, which the
//                                        state-assets level never decided: czspqk 待审批 when the
//                                        total is above the first ZgTotal, else 1)
//   审批通过 / 待审批, state assets     -> unchanged / 审批通过 or 审批未通过
//   any, cancel review                -> 待审批 / (待审批 when total > ZgTotal, else unchanged),
//                                        opinions, dates, approvers and wh emptied
//   any, delete                       -> rows removed
// "Total" is the sum of jhze over the document's rows, except at saving (the entry's total).
//
// Limits: the approval limits of the workflow key (PurchaseLimits). A missing limit reads as 0 in
// every rule: a document then goes to the state-assets level as soon as its total is positive.
//
// Every list and write takes the session's unit scope against the document's `dwbm`; decisions
// check the reviewer's right first, and the reviewer is the logged-in operator.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace quorin {
class UnitScope;
struct Session;
namespace db {
class Database;
class SchemaRegistry;
}  // namespace db
}  // namespace quorin

namespace quorin::workflow {

// Table and states.
inline QString PurchaseTable() { return QStringLiteral("pzlcsp"); }
inline QString PurchasePending() { return QStringLiteral("待审批"); }
inline QString PurchaseApproved() { return QStringLiteral("审批通过"); }
inline QString PurchaseRejected() { return QStringLiteral("审批未通过"); }
// czspqk of a document that needs no state-assets review ("无需上级审核").
inline QString PurchaseNoHigherReview() { return QStringLiteral("1"); }

// Declares Pzlcsp (czspqk defaults to "1": an inserted row that names no state reads so).
void DeclarePurchaseApplicationTables(db::SchemaRegistry &schema, const QString &owner);

// The item columns, in grid order (columns 0 to 18 of the entry grid): xh, zclb, zcname, zcpp,
// ggzh, dw, sl, jhdj, jhze, zcyt, ybyszj, zfxjz, czzhzj, yswzj, qt, snjy, zyzj, cgfs, bz.
const QStringList &PurchaseItemColumns();
// Every column of Pzlcsp in table order (the offline file's columns, by position).
const QStringList &PurchaseColumns();
// What the forms and messages call a column of Pzlcsp ("备注" for bz).
QString PurchaseColumnCaption(const QString &column);
// The number of characters a column of Pzlcsp holds; 0 for one without a limit.
int PurchaseColumnWidth(const QString &column);

// The approval limits the rules compare with (from the approval-flow parameters of the workflow
// key); a limit with no row, or no number, is 0.
struct PurchaseLimits {
    double supervisorSum = 0;     // ZgTotal summed over every matching row: the rule at saving
    double supervisorFirst = 0;   // ZgTotal of the first matching row: cancel review
    double unitFirst = 0;         // DwTotal of the first matching row: list activation and pages
};
// Reads the limits from the approval-flow parameters (ApprovalLimits.h).
PurchaseLimits ReadPurchaseLimits(const db::Database &db);

// Which level a decision on a document takes: the state-assets level for 审批通过 / 待审批, the
// supervisor level otherwise.
enum class PurchaseLevel { Supervisor, StateAssets };
PurchaseLevel PurchaseDecisionLevel(const QString &spqk, const QString &czspqk);

// A new application as typed in the entry form. Each item is the 19 cells of one grid row
// (PurchaseItemColumns order); the rows as the grid holds them, blank rows included.
struct NewPurchaseApplication {
    QString code;       // the number given at the start, "yyyymmddhhmmss"
    QString unitName;   // 申请单位
    QString unitCode;   // its dwdm
    QDate date;         // 申报日期
    QString handler;    // 经办人
    QString chief;      // 负责人
    QString opinion;    // 单位意见
    QList<QStringList> items;
};

// An item row that counts: one of columns 1 to 10 filled (the others are dropped by the save).
bool PurchaseItemCounts(const QStringList &cells);
// The application's total: the sum of column 8 over the rows that count. Refuses a column 8 that
// is not a number, naming the item row (1 for the first).
double PurchaseApplicationTotal(const QList<QStringList> &items);
// The total as the confirmation shows it: the shortest decimal text (1500, 7.5).
QString PurchaseTotalText(double total);

// The header's checks, in the entry form's order: "申报单位不能为空！", "负责人不能为空！",
// "经办人不能为空！".
void CheckPurchaseHeader(const NewPurchaseApplication &application);
// The rows that count, checked as the save stores them (numbered from 1, each cell checked):
// refuses naming every required cell missing at once, by its row ("第1行缺少分类号，请填写后再保存！"),
// then the first figure that is none, and an application with no such row. The entry form checks
// them before it asks about the total.
QList<QStringList> CheckedPurchaseItems(const QList<QStringList> &items);

// Saves a new application (the entry form's "保存", after the operator confirmed the total): the
// header checked ("申报单位不能为空！", "负责人不能为空！", "经办人不能为空！"), every row that counts
// checked (a row lacking its class code, name, quantity, price or total is refused naming the row,
// and its numbers must be numbers), one Pzlcsp row per item, spqk 待审批, and czspqk 待审批 when the
// total is above the summed ZgTotal. The unit must be in the scope. A number another document took
// meanwhile (of any unit: numbers are taken one save at a time) moves to the next free second;
// returns the number saved under.
QString SaveNewPurchaseApplication(const db::Database &db, const UnitScope &scope,
                                   const NewPurchaseApplication &application);

// The next number from `proposed` ("yyyymmddhhmmss") on, one second at a time, that no row of
// `table` carries in `column` (program text). Call inside the writing transaction, after the lock
// that keeps other numberings of the table out.
QString FreeSecondNumber(const db::Database &db, const QString &table, const QString &column,
                         const QString &proposed);

// One document as stored: its rows (column -> value, lower-case names, by xh) and the header.
struct PurchaseDocument {
    QString code;
    QString spqk;
    QString czspqk;
    QString unitCode;
    QList<QVariantMap> rows;
    double total = 0;   // sum of jhze
};
// Reads a document within the scope; refuses "该单据已不存在，请重新查询！" when it is gone.
PurchaseDocument LoadPurchaseDocument(const db::Database &db, const UnitScope &scope, const QString &code);

// A decision of either level, taken by the logged-in operator.
struct PurchaseDecision {
    QString code;
    bool agree = true;
    QString opinion;
    QString number;    // 审批文号 (wh)
    QDate date;        // the date picked on the form; today when null
    // the states as the form loaded them: the level follows them, and a change since is refused
    QString loadedSpqk;
    QString loadedCzspqk;
};
// Refuses unless the operator may decide at the level: the supervisor level needs the users row's
// groups "主管审核组" (or the reserved operator "00000"), the state-assets level "财政审批组".
void RequirePurchaseReviewRight(const db::Database &db, const Session &session, PurchaseLevel level);
// Writes the decision (rights first, then the states still as loaded) and returns the level it was
// taken at.
PurchaseLevel DecidePurchase(const db::Database &db, const Session &session, const UnitScope &scope,
                             const PurchaseDecision &decision);
// A document's states as the form loaded them: a write is refused "数据已被其他操作员修改，请重新调出后再修改。"
// when they changed since.
struct PurchaseStates {
    QString spqk;
    QString czspqk;
};
// Cancel review: both states back to pending as the rules say, opinions and wh emptied.
void CancelPurchaseReview(const db::Database &db, const UnitScope &scope, const QString &code,
                          const PurchaseStates &loaded);
// Deletes every row of a document.
void DeletePurchaseApplication(const db::Database &db, const UnitScope &scope, const QString &code,
                               const PurchaseStates &loaded);
// The list activation's rule: every document with czspqk "1" whose total is above DwTotal goes to
// 待审批; returns how many documents went. Serialised with other workstations.
int PassLargePurchasesUp(const db::Database &db, const UnitScope &scope);

}  // namespace quorin::workflow
