#pragma once
// The review form of purchase applications (PurchaseApplications.h holds the table, the states and
// the transitions): which commands a loaded document offers, the message a decision ends with, and
// the offline files in which documents travel between installations.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "workflow/logic/PurchaseApplications.h"

namespace quorin::workflow {

// The state-assets level as the form shows it: "无需上级审核" for "1".
QString PurchaseStateAssetsCaption(const QString &czspqk);
// "审核" is offered while either level is pending, "取消审核" otherwise; "审核下发" exactly while
// neither level is pending.
bool PurchaseMayDecide(const QString &spqk, const QString &czspqk);
bool PurchaseMayHandDown(const QString &spqk, const QString &czspqk);

// The message a decision ends with, given the state-assets level as stored after it: "审批未通过" for
// a refusal; for an agreement "单位已审核，现已移交上级审批！" while the state-assets level is still to
// decide, else "审核完成".
QString PurchaseDecisionMessage(bool agree, const QString &storedCzspqk);

// Refuses a decision of a login without name ("审批人不能为空！"), without opinion ("审批意见不能为空！")
// or on a document not pending at any level,
// then takes it (DecidePurchase) and returns its message.
QString ConfirmPurchaseDecision(const db::Database &db, const Session &session, const UnitScope &scope,
                                const PurchaseDecision &decision);

// The review form's document list by "申报状态": "全部", "待审批" (either level pending), "审批通过"
// (approved, the state-assets level approved or not needed) or "审批未通过" (the supervisor refused):
// code, sbdw and spqk per document within the scope, ordered by code.
QStringList PurchaseStateFilters();
QList<QVariantMap> ListPurchaseDocumentsByState(const db::Database &db, const UnitScope &scope,
                                                const QString &stateFilter);

// "取消审核": needs the supervisor right (RequirePurchaseReviewRight), or the state-assets right when
// that level has decided (czspqk 审批通过/审批未通过 with an ldspr), then CancelPurchaseReview.
void CancelPurchaseReviewAsReviewer(const db::Database &db, const Session &session, const UnitScope &scope,
                                    const QString &code, const PurchaseStates &loaded);

// ---- offline files -------------------------------------------------------------------------
// A document travels as a table file with Pzlcsp's columns (PurchaseColumns): a dBASE table when
// the name ends in ".dbf", a Paradox table otherwise (".db" added to a name without extension).

// The file name offered for a document: the unit name followed by the document number.
QString PurchaseFileName(const PurchaseDocument &document);
// The path written for a chosen name: a name without extension gets ".dbf" when the operator chose
// the dBASE table, else ".db".
QString PurchaseFilePath(const QString &chosen, bool dBaseChosen = false);

// Writes the document's rows to the file (replacing it). Refuses "请先选择要下发的记录单号！" without a
// document and "此单据还没审批，不能下发！" while the supervisor level is pending; a file that cannot
// be written gives its message and leaves an older file as it was.
void HandDownPurchaseFile(const db::Database &db, const UnitScope &scope, const QString &code, const QString &path);

// A received file: its rows by column name (lower case), every value as text.
struct PurchaseFile {
    QString path;
    QList<QVariantMap> rows;
    QStringList codes() const;   // the documents it holds, in order of first appearance
};
// Reads a file under a read budget. Refuses a damaged or hostile file, a column Pzlcsp does not
// have, a row without document number or unit code, or a document whose rows name different
// units: "接收文件失败！" with the reason, naming the file.
PurchaseFile ReadPurchaseFile(const QString &path);
// The documents of the file already held here (the question "是否替换该文件" is asked for them).
QStringList PurchaseFileCodesHeld(const db::Database &db, const PurchaseFile &file);

// Appends the file's rows, in one transaction. The documents held here are replaced when
// `replaceHeld`; otherwise nothing is written while any is held, and false is returned. A file
// cannot approve: its documents enter pending at the supervisor level without approver, opinion,
// date or number, the state-assets level pending by the document's total. A file whose states
// decide (审批通过, 审批未通过) is a result: it is taken only for a document of the own unit held
// here that waits for that decision (the supervisor's while that level is pending, the state-assets
// level's once the supervisor approved), and the receipt is kept in pzlcspjs (the file's name, the
// day, `receiver`); any other is refused by its number ("单据<n>不是本单位上报后正在等待该审批结果的
// 单据，不能接收该审批结果！"), and so is a decided document a file would replace ("单据<n>已经审批，
// 不能用申报文件替换！"). Rows of a unit outside the scope are refused.
bool ReceivePurchaseFile(const db::Database &db, const UnitScope &scope, const PurchaseFile &file, bool replaceHeld,
                         const QString &receiver);

}  // namespace quorin::workflow
