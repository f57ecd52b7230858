#pragma once
// The other-asset disposals (qtlose rows) of one kind, of the current unit and the units below it:
// the list with its count and total, and the undo of one disposal.

#include <QList>
#include <QString>
#include <QVariantMap>

#include "assets/other/logic/OtherDisposal.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "report/LaidOutDocument.h"

namespace quorin {
struct Session;
}

namespace quorin::other {

// The kind's disposals of the scope's units, by id. Throws db::DbError.
QList<QVariantMap> OtherDisposals(const db::Database &db, const UnitScope &scope, OtherAsset kind);

// " 总报损数： … 总报损金额：…元": the count is the number of rows for land and the sum of the
// quantities for the other kinds; the amount the sum of the values.
struct OtherDisposalTotals {
    double count = 0;
    double amount = 0;
    QString text() const;
};
OtherDisposalTotals OtherDisposalTotalsOf(const QList<QVariantMap> &rows, OtherAsset kind);

// Undoes one disposal of the kind through the card kit, in one transaction: the row goes; a whole
// card is live ('0') again, a batch card gets the row's quantity and value back and keeps its
// status. Refused for a row gone or of a unit outside the current unit and those below it.
void UndoOtherDisposal(const db::Database &db, const Session &session, OtherAsset kind, int disposalId);

// The kind's list report over the listed disposals (A4 portrait): "土地报损清单", "牲畜报损清单",
// "被服装具报损清单" or "文物及陈列品报损清单" with "金额：（元）" beside it, a line per disposal
// (编号, 名称, 数量 or the plot's 面积, 原值, the voucher or the plot's certificate number, 报损时间),
// the totals line under the last and the page number and "打印时间：" at every page's foot.
report::LaidOutDocument OtherDisposalListReport(OtherAsset kind, const QList<QVariantMap> &rows);

// One write-off sheet "报废固定资产核销单" per listed disposal, titled with the name of the unit
// whose disposal it is: 使用单位 (the receiving department), 时间, 编号 and 分类号, 名称 and 规格型号
// "/", 数量 (blank on land, which is disposed of whole and counted by area), an empty 单位 and 原值.
// Throws db::DbError.
report::LaidOutDocument OtherWriteOffSheets(const db::Database &db, const Session &session, OtherAsset kind,
                                            const QList<QVariantMap> &rows);

}  // namespace quorin::other
