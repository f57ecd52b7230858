#pragma once
// "保证金查询": the lease documents of one owning unit with the guarantee deposit received
// (bzjprice) and refunded (tbzjprice), listed whether or not a deposit was received, and printed
// as "保证金明细表" with each document's balance and the totals.
//
// The owning unit (zrbm) is the name of the unit clicked in the tree; before a click the list
// holds the documents of no owning unit. Only the documents of the units the scope holds
// (ry_zdd.dwbm) are listed; every typed value is bound.

#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "core/db/Database.h"
#include "report/LaidOutDocument.h"

namespace quorin {
class UnitScope;
}

namespace quorin::leases {

// The filters of the query, each present when its check box is ticked.
struct DepositFilter {
    QString unitName;                     // the owning unit clicked; empty: none clicked yet
    std::optional<QString> djh;           // "单据号": part of the number
    std::optional<QString> name;          // "资产名称": part of the asset's name
    std::optional<QString> fromDate;      // "单据日期" from ...
    std::optional<QString> toDate;        // ... to (both set together)
    std::optional<QString> settledOn;     // "交款日期": the day of the last one-off payment
};

// The documents, by number: whole ry_zdd rows and their balance bzjye (bzjprice − tbzjprice).
// Refuses a filter date that is no calendar date.
QList<QVariantMap> DepositDocuments(const db::Database &db, const UnitScope &scope, const DepositFilter &filter);

// The line of the print that names the filters: "查询日期:<from>至<to>", "    单据号:<text>",
// "    资产名称:<text>", for those ticked.
QString DepositFilterLine(const DepositFilter &filter);

// "保证金明细表": the documents listed, landscape, 10 mm margins: 合同号, 单据日期, 资产名称, 承租客户,
// 收保证金, 退保证金, 保证金余额, 备注, the totals and the day printed.
report::LaidOutDocument DepositListDocument(const QList<QVariantMap> &documents, const QString &filterLine);

}  // namespace quorin::leases
