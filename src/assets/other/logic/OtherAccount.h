#pragma once
// The property account of the other assets "其他资产查询统计": the live cards (state other than
// '1') of one kind, of the unit clicked in the unit list, or of the units the operator chose
// (assets::SelectUnits: a unit with every unit below it, or the units checked in the unit tree),
// with their count and amount, and the kind's printed account ("土地财产帐", "牲畜财产帐",
// "被服装具财产账", "文物及陈列品财产账").

#include <QString>
#include <QVariant>

#include "core/data/ScratchRuns.h"
#include "assets/common/logic/ListColumns.h"
#include "assets/other/logic/OtherDisposal.h"
#include "core/data/ListQuery.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "report/ReportLayout.h"

namespace quorin {
struct Session;
}

namespace quorin::other {

// The units an account covers: the one unit clicked in the unit list, or (unitCode empty) the
// operator's chosen units.
struct AccountUnits {
    QString unitCode;
    bool withUnitName = false;   // the chosen units' list begins with 单位名称 and is ordered by it
    ScratchRun chosen;           // without a unit code: the window's choice of units
};

// The columns of the kind's list, in order: 单位名称 when asked, then 分类号, 编号, 名称, 面积 (land)
// or 数量, 金额, 土地证号 and 位置 (land) or 凭证号 and 发票号, 登记日期.
assets::ListColumns OtherAccountColumns(OtherAsset kind, bool withUnitName);

// The kind's live cards of the units, within the scope: the chosen units' by unit name when it is
// listed, else in the order they were stored. A clicked unit outside the scope is refused.
ListQuery OtherAccountList(const Session &session, const UnitScope &scope, OtherAsset kind, const AccountUnits &units);

// What the account's status line and summary print: the count is the number of cards for land
// and the sum of their quantities for the other kinds (null when no card is listed); the amount
// the sum of their values.
struct OtherAccountTotals {
    QVariant count;
    double amount = 0;
};
OtherAccountTotals OtherAccountTotalsOf(const db::Database &db, const Session &session, const UnitScope &scope,
                                        OtherAsset kind, const AccountUnits &units);
// " 总数量： <count>  总金额：<amount, two decimals>元"
QString OtherAccountStatusText(const OtherAccountTotals &totals);
// The unit line of the printed account: "单位：" and the unit (or units) whose cards it lists.
QString OtherAccountUnitLine(const db::Database &db, const Session &session, const UnitScope &scope, OtherAsset kind,
                             const AccountUnits &units);

// The kind's printed account (A4 portrait) over the listed cards: the title, the unit line, the
// columns of the list but 位置 and 发票号, the status line's text closing it, and the page number
// with "打印时间：" and the date at the foot of every page.
QString OtherAccountTitle(OtherAsset kind);
report::ReportLayout OtherAccountLayout(OtherAsset kind, const QString &unitLine, const QString &statusText);

}  // namespace quorin::other
