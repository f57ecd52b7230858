#pragma once
// The review of purchase applications (table Pzlcsp, one row per item, the document fields
// repeated in every row of a document): the decisions of the supervising department and of the
// state-assets level above it, cancelling a review, deleting a document, and the offline files in
// which documents travel between installations. Each command owns its transaction, is given the
// document's rows as the form loaded them and refuses (Refusal) when they changed meanwhile.
//
// Rights come from the login: the supervisor level is decided by an operator whose users.groups is
// "主管审核组" (or the reserved operator "00000"), the state-assets level by "财政审批组"; both
// agreeing and refusing need the right. The approver recorded is the operator's display name.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace quorin {
struct Session;
class UnitScope;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::workflow {

// The states of a document: Spqk (supervisor level) and Czspqk (state-assets level; "1" when the
// document needs no state-assets review).
QString PurchasePendingText();        // "待审批"
QString PurchaseApprovedText();       // "审批通过"
QString PurchaseRejectedText();       // "审批未通过"
QString PurchaseNoHigherReviewText(); // "1"

enum class PurchaseLevel { Supervisor, StateAssets };

// A decision is the state-assets level's when the supervisor approved and the state-assets level
// is pending; every other decision is the supervisor's.
PurchaseLevel PurchaseDecisionLevel(const QString &spqk, const QString &czspqk);

// One document as stored: its rows ("select *", lower-case columns) in item order. Empty when no
// row of the code lies in the scope.
QList<QVariantMap> LoadPurchaseRows(const db::Database &db, const UnitScope &scope, const QString &code);

// The states shown for a loaded document: the state-assets one reads "无需上级审核" for "1".
QString PurchaseStateAssetsCaption(const QString &czspqk);
// "审核" is offered while either level is pending, "取消审核" otherwise; "审核下发" exactly while
// neither level is pending.
bool PurchaseMayDecide(const QString &spqk, const QString &czspqk);
bool PurchaseMayIssue(const QString &spqk, const QString &czspqk);

struct PurchaseDecisionRequest {
    QString code;
    bool agree = true;
    QDate date;                  // the picked approval date, stored as "yyyy-mm-dd"
    QString number;              // approval document number (wh)
    QString opinion;
    QList<QVariantMap> loaded;   // the document's rows as loaded (LoadPurchaseRows)
};
// Records the decision at the level the stored states give. Refuses "审批意见不能为空！", a missing
// right ("您没有主管审核的权限，请与系统管理员联系开通！" / "您没有财政审批的权限，请与系统管理员联系开通！"),
// a document no longer pending at any level, and rows changed since loading. Returns the
// message to show: "审核完成", "单位已审核，现已移交上级审批！" (agreed, the state-assets level
// still pending) or "审批未通过".
QString DecidePurchase(const db::Database &db, const Session &session, const UnitScope &scope,
                       const PurchaseDecisionRequest &request);

// Cancels the review of a document: both levels' opinions, dates, approvers and the number are
// emptied and Spqk returns to "待审批"; Czspqk becomes "待审批" too when the document total is above
// the supervisor limit, and stays otherwise. Needs the supervisor right.
void CancelPurchaseReview(const db::Database &db, const Session &session, const UnitScope &scope,
                          const QString &code, const QList<QVariantMap> &loaded);

// Deletes every row of the document, whatever its state.
void DeletePurchaseDocument(const db::Database &db, const UnitScope &scope, const QString &code,
                            const QList<QVariantMap> &loaded);

// ---- offline files -------------------------------------------------------------------------
// A document travels as a table file with Pzlcsp's columns: a dBASE table when the name ends in
// ".dbf", a Paradox table otherwise (".db" added when the name has no extension).

// The file name offered for a document: the unit name followed by the document number.
QString PurchaseFileName(const QList<QVariantMap> &rows);
// The path actually written for a chosen name (".db" added to a name without extension).
QString PurchaseFilePath(const QString &chosen);

// Writes the document's rows to the file (replacing it). Refuses "请先选择要下发的记录单号！" without
// a document and "此单据还没审批，不能下发！" while the supervisor level is pending; a file that
// cannot be written gives its message and leaves an older file as it was.
void IssuePurchaseFile(const db::Database &db, const UnitScope &scope, const QString &code, const QString &path);

// A received file: its rows by column name (lower case), every value as text.
struct PurchaseFile {
    QString path;
    QList<QVariantMap> rows;
    QStringList codes() const;   // the documents it holds, in order of first appearance
};
// Reads a file under a read budget. Refuses a damaged or hostile file, a column that Pzlcsp does
// not have or a row without document number with "接收文件失败！" and the reason naming the file.
PurchaseFile ReadPurchaseFile(const db::Database &db, const QString &path);
// The documents of the file already held here (the question "是否替换该文件" is asked for them).
QStringList PurchaseFileCodesHeld(const db::Database &db, const PurchaseFile &file);

// Appends the file's rows; the documents held here are replaced when `replaceHeld` (else nothing
// is written while any is held, and false is returned). A file cannot approve: its documents enter
// pending at the supervisor level without approver, opinion, date or number, the state-assets level
// pending unless the file says none is needed ("1"); only the result for a document of the own
// unit held here brings its decision. All or nothing; units outside the scope are refused.
bool ReceivePurchaseFile(const db::Database &db, const UnitScope &scope, const PurchaseFile &file, bool replaceHeld);

}  // namespace quorin::workflow
