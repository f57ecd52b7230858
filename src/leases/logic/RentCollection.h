#pragma once
// The rent collection of one lease document: settling its open rent items item by item, recording
// a one-off payment (deposit, guarantee deposit, advance payment, other) on the document, adjusting
// the rent of chosen items, the printed receipt of the first listed item, and the lists the clerk
// chooses the document from.
//
// Every write reaches only a document of the scope's units and holds the document's lock; every
// command is one transaction: a settlement that stops at a row (a 合计 that does not add up, an
// amount that is no money, another workstation's settlement of the same items) writes nothing at
// all. Amounts take fen; totals are compared after rounding to the fen.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "report/LaidOutDocument.h"

namespace quorin {
struct Session;
class UnitScope;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::leases {

// The kinds of payment ("款项性质"), in the list's order; the kind code is the text's first three
// characters, the kind name the text after the code and its blank.
QStringList PaymentKinds();
QString PaymentKindCode(const QString &kindText);
QString PaymentKindName(const QString &kindText);
// The settlement methods ("结算方式") and the invoice kinds ("发票性质"), in the lists' order.
QStringList SettlementMethods();
QStringList InvoiceKinds();

// The unit of the document whose money is collected or paid in parts, which the scope must reach;
// refused without a document ("请选择租赁单号！") and for one that is gone.
QString CollectedDocumentUnit(const db::Database &db, const UnitScope &scope, const QString &djh);

// The choosing of the document.
// The lessees filed under the unit or a unit below it (by name, in order), then those of the unit's
// lease documents (the documents DocumentsOfLessee finds) that are not filed.
QStringList LesseeNames(const db::Database &db, const Session &session, const UnitScope &scope, const QString &unitCode);
// The numbers of the lessee's documents whose owning unit begins with the unit text.
QStringList DocumentsOfLessee(const db::Database &db, const UnitScope &scope, const QString &lessee,
                              const QString &unitText);
// The numbers of the documents whose address contains the text.
QStringList DocumentsAtAddress(const db::Database &db, const UnitScope &scope, const QString &address);
// The collectors ("领/管员").
QStringList CollectorNames(const db::Database &db);

// The document's open rent items, by deadline, as the collection lists and compares them: id,
// jkqx, start, price, zprice, tprice, zhtprice, bz, name (the rent item's own columns).
QList<QVariantMap> CollectableRentItems(const db::Database &db, const UnitScope &scope, const QString &djh);
// What was received on an item so far: the receipts of the document naming the item's id, or its
// deadline.
double ReceivedOnItem(const db::Database &db, const QString &djh, const QVariantMap &item);
// The 状况 text of an item: its state, or, once something was received, "已结过<sum>元，未结清<rest>元"
// with the hint "该记录租金已全部收取完成，请选择入库！" when nothing is left.
QString ItemStateText(const QVariantMap &item, double received);

// What the clerk filled in above and below the grid.
struct CollectionHeader {
    QString djh;            // the lease document
    QString unitText;       // q_dw: the owning unit's text, written to the receipts
    QString lessee;         // jkuser
    QString kind;           // kxxz: "001 租金" ...
    QString method;         // jsfs: "1 现金" ...
    QString voucher;        // Edit2: the clerk's document number (djh1)
    QString receiptNo;      // Edit3: the receipt number (pjh)
    QString collector;      // skuser
    QString date;           // enddate: the settlement date (ISO)
    QString amount;         // sprice: the amount of a one-off payment
    QString note;           // Edit1
    QString invoiceKind;    // invoicelx
    bool taxElsewhere = false;   // ssbz: "税收异地"
};

// One ticked grid row as the clerk left it; the amounts are the cells' texts.
struct SettlementLine {
    QString id;
    QString price;     // 应收租金
    QString zprice;    // 滞纳金
    QString tprice;    // 调整额
    QString jmprice;   // 减免
    QString ysje;      // 实收租金
    QString wxprice;   // 维修及其他费用
    QString hsprice;   // 合计
    QString bz;        // 备注
};

struct SettlementRequest {
    CollectionHeader header;
    QList<SettlementLine> lines;     // the ticked rows, top to bottom
    QList<QVariantMap> loaded;       // CollectableRentItems as the grid was filled
};

// The tax of a settled amount: 0.1 % with the tax paid elsewhere, else by the invoice kind:
// "房租发票" 17.65 %, "服务性发票" 5.55 %, any other none; at full precision.
double SettlementTax(double total, const QString &invoiceKind, bool taxElsewhere);

// "保   存" with "001 租金": every ticked item settled whole ('已结清'), its receipts raised by its late
// fee and adjustment less remission, or one receipt of what it received when it was not paid in
// parts. Refused, with nothing written: "应收租金+滞纳金+调整额-减免=合计" for a row that does not add up,
// an amount that is no money, a settlement date that is no date, the items changed since they were
// listed. Returns the count of items settled.
int SettleRent(const db::Database &db, const Session &session, const UnitScope &scope, const SettlementRequest &request);

// What a one-off payment is checked against: the document's one-off amounts and mark and the number
// of its receipts, as the form read them when the clerk chose the document.
struct OneOffState {
    QVariantMap document;   // yjbz, yjprice, bzjprice, yskprice, qtprice
    int receipts = 0;
};
OneOffState LoadOneOffState(const db::Database &db, const UnitScope &scope, const QString &djh);

// "保   存" with any other kind: for 002 to 005 the amount on the document ('1' in yjbz, replacing an
// earlier amount of the kind, with the date, collector and receipt number), then a receipt of the
// kind. Refused without a document ("请选择租赁单号！"), with an amount that is no money, and when the
// document's one-off amounts or receipts changed since it was loaded (ChangedByOtherText: another
// clerk recorded a payment meanwhile). Returns the kind's completion message ("押金收取完成！" ...),
// empty for a kind typed by hand.
QString RecordOneOffPayment(const db::Database &db, const Session &session, const UnitScope &scope,
                            const CollectionHeader &header, const OneOffState &loaded);

// "租金调整": every chosen item's amount becomes its rent plus the adjustment, its adjustment the
// amount and its note the reason; the document's contract amount moves by the difference to each
// item's earlier adjustment. Refused for an adjustment that is no money and items changed since listed.
struct AdjustmentRequest {
    QString djh;
    QStringList ids;                 // the ticked items
    QString adjustment;              // Edit4
    QString reason;                  // Memo1
    QList<QVariantMap> loaded;       // CollectableRentItems as the grid was filled
};
void AdjustRent(const db::Database &db, const UnitScope &scope, const AdjustmentRequest &request);

// "删除单据" (asked first by the form): the document with its leased item, rent items and particular
// amounts (DeleteLeaseDocument).
void DeleteRentDocument(const db::Database &db, const UnitScope &scope, const QString &djh);

// "收据打印": the receipt "租借收款单" of the first listed item: 210 by 130 mm, 10 mm margins; the
// amount in eight boxes 拾万 to 分 with "0" in the boxes left of it. Refused for an amount that is
// no money and for one of a million yuan or more, which the boxes cannot hold.
struct ReceiptPrint {
    QString date;        // the settlement date
    QString payer;       // the lessee
    QString otherFees;   // the row's 维修及其他费用 text
    QString kindText;    // kxxz
    QString total;       // the row's 合计 text
};
inline constexpr int kReceiptBoxes = 8;
report::LaidOutDocument ReceiptDocument(const ReceiptPrint &print);

}  // namespace quorin::leases
