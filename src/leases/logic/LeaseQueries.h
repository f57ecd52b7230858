#pragma once
// The lease query ("租赁明细查询"): the clerk's lists over the lease tables and the commands that
// correct what the collection recorded (refunds, reversals, undone settlements, a receipt deleted
// alone, a lease terminated), with its three prints.
//
// Which lease documents the lists hold is a selection: the owning unit chosen in the unit tree
// (none chosen: every unit the operator may see), a lessee of it, the filter boxes, the combined
// filter or one document. Every list is also kept to the session's unit scope through the
// document's unit (ry_zdd.dwbm); the rent items, receipts and leased items reach it through their
// document (djh in the scoped documents). The owning unit is matched by its name as a whole
// (zrbm holds the unit's name, without the unit tree's level code).
//
// Every value is bound; the combined filter's field names come from tempzdd and are checked
// against the declared columns of ry_zdd, and its conditions stand in parentheses before the
// unit's.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "core/data/ListQuery.h"
#include "core/data/SqlCondition.h"
#include "core/db/Database.h"
#include "report/LaidOutDocument.h"

namespace quorin {
struct Session;
class UnitScope;
namespace db {
class SchemaRegistry;
}
namespace assets {
class QueryConditions;
struct QueryField;
}  // namespace assets
}  // namespace quorin

namespace quorin::leases {

// The combined filter's field dictionary: tempzdd gets the document list's columns with their
// captions when it has no rows (a seed step of the lease tables).
void SeedLeaseQueryFields(db::SchemaRegistry &schema, const QString &owner);
// The seed's work: the rows, when tempzdd has none.
void WriteLeaseQueryFields(const db::Database &db);
// The dictionary's rows as fields of ry_zdd: a money or number column is compared as a number.
QList<assets::QueryField> LeaseQueryFields(const db::Database &db);
// The combined filter's rules: ry_zdd with "=", ">", "<", "<>", "like".
assets::QueryConditions NewLeaseConditions();

// The order of the document list.
enum class LeaseOrder { ByContract, ByOwner, ByPayer };   // 合同号, 产权名称, 交款人

// Which lease documents the lists hold.
struct LeaseSelection {
    enum class Kind { Unit, Lessee, Filter, Combined, Document };
    Kind kind = Kind::Unit;
    QString unitName;     // the owning unit chosen (zrbm); empty: every unit of the scope
    QString lessee;       // Lessee: czkh
    // Filter: the ticked boxes' texts by column (djh, hth, name, zrbm, zruser, czkh, address), each
    // found anywhere in its column; the chosen unit does not count
    QList<std::pair<QString, QString>> contains;
    SqlCondition combined;   // Combined: the conditions' where() (parenthesised)
    QString djh;             // Document
};

// The combined filter's selection: the conditions (none: the unit alone) within the chosen unit.
// Refuses with "确定您的查询语句是否有误！" when the conditions cannot make a statement.
LeaseSelection CombinedSelection(const QString &unitName, const assets::QueryConditions &conditions);

// The seven lists, all within the scope.
ListQuery SelectedDocumentList(const UnitScope &scope, const LeaseSelection &selection, LeaseOrder order);
ListQuery RentItemList(const UnitScope &scope, const LeaseSelection &selection);      // 出租应收列表
ListQuery SettledItemList(const UnitScope &scope, const LeaseSelection &selection);   // 租金已收列表
ListQuery LeasedItemList(const UnitScope &scope, const LeaseSelection &selection);    // 出租资产列表
ListQuery ReceiptList(const UnitScope &scope, const LeaseSelection &selection);       // 收款明细
// The receipts of one rent item (its id or its deadline within its document); of the rent kinds
// only ("租金", "退租金") when rentOnly.
ListQuery ItemReceiptList(const UnitScope &scope, const QVariantMap &item, bool rentOnly);
// The receipts of a document other than rent.
ListQuery OtherPaymentReceiptList(const UnitScope &scope, const QString &djh);
// 租金到期未缴客户: the open items due before the day, with their documents' lessee and address.
ListQuery OverdueItemList(const UnitScope &scope, const QString &dueBefore);
// The day the overdue list looks before: today when `today`, else today plus the days typed
// (refused with "请输入天数查询！" when they are no whole number).
QString OverdueDay(bool today, const QString &daysText, const QDate &now);

// Whether a document's termination date marks it terminated (9 or more characters).
bool IsTerminated(const QString &zzdate);
// The selection's terminated documents (their djh): their open items are shown red.
QStringList TerminatedDocuments(const db::Database &db, const UnitScope &scope, const LeaseSelection &selection);

// The refund types and the one that lowers what an item received.
QStringList RefundTypes();   // 退租金, 退押金, 退保证金, 退预收款, 退其他
QString RentRefundType();    // 退租金

struct RefundRequest {
    // what the refund is about: the settled rent item (its id, djh, zrbm, jkqx) while the settled
    // list is active, else the current lease document (its id, djh, zrbm)
    QVariantMap row;
    bool rowIsItem = false;
    QString type;
    QString amount;          // as typed; its sign is kept on the receipt
    QString payee;           // 退款人 (tk_user)
    QString handler;         // 经办人 (tk_Skr)
    QString date;            // 退款日期
    QString bz;
    bool full = false;       // 全额退款 (a deposit refund then marks the deposit refunded)
};
// "确   定" of the refund window: a receipt of the refund type, and the refunded total of the
// row's document raised by the amount's absolute value (or, for 退租金, what the item received
// lowered by it; a rent refund needs a settled item). Only a rent refund's receipt names its item
// (xmcode, jkqx); any other refund's names none.
// Returns the message to show afterwards ("押金退款完成！", ...; empty for none).
// The window's checks, in its order, before it asks to go on: the amount, the payee, the handler,
// the type, then the date. Returns the amount.
double CheckRefund(const RefundRequest &request);
QString RegisterRefund(const db::Database &db, const Session &session, const UnitScope &scope,
                       const RefundRequest &request);

// "反结帐": the settled item (as its list loaded it) is open again and its own rent receipts and
// rent refunds (xmcode = its id) are deleted; the document's other receipts stay.
void ReverseSettlement(const db::Database &db, const UnitScope &scope, const QVariantMap &item);
// "删除该收益": the chosen items (as the settled list loaded them) are open again with nothing
// received; their receipts stay. Refused, with nothing undone, when one of them changed since.
void UndoSettlements(const db::Database &db, const UnitScope &scope, const QList<QVariantMap> &items);
// "直接删除(不做计算)": one receipt, no amount recalculated.
void DeleteReceipt(const db::Database &db, const UnitScope &scope, int receiptId);

// The termination date as typed: exactly 10 characters and a calendar date, else
// "请输入正确的终止日期!".
QString CheckedTerminationDate(const QString &text);
// "终止租赁合同": the document (as its list loaded it) gets the termination date and its open items
// due on or after it are deleted, except one paid in part (it waits for its settlement). Returns
// the document as stored.
QVariantMap TerminateLease(const db::Database &db, const UnitScope &scope, const QVariantMap &document,
                           const QString &date);

// The prints. The table's unit is the current unit's printed name when the department prints it.
// "租凭应收明细表" over the listed rent items (A3 landscape).
report::LaidOutDocument ReceivablesDocument(const db::Database &db, const Session &session, const UnitScope &scope,
                                            const QList<QVariantMap> &items, const QDate &printDate);
// "租凭押金收取情况" over the listed documents (A4 landscape).
report::LaidOutDocument DepositsDocument(const db::Database &db, const Session &session,
                                         const QList<QVariantMap> &documents);
// "催款通知单" of one overdue row.
report::LaidOutDocument OverdueNoticeDocument(const QVariantMap &row);

}  // namespace quorin::leases
