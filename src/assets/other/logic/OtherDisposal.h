#pragma once
// Taking other-asset cards off the books: a plot of land or an animal or plant whole, part of a
// bedding and clothing or relic card (the rest stays on the card, in the status it had), each a
// qtlose row under the kind's code; and a plot's value and area adjusted, a bdk change record
// beside it. One call, one transaction, reaching only the picked card of a unit of the scope.
// Undone through the kit's UndoDisposal with the kind's card table.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

#include "assets/common/logic/CardDisposal.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"

namespace quorin {
struct Session;
}

namespace quorin::other {

enum class OtherAsset { Land, Thing, Clothing, Relic };

const assets::CardTable &CardTableOf(OtherAsset kind);
// The kind's code in qtlose.classify: "02", "16", "15", "04".
QString DisposalCodeOf(OtherAsset kind);
// The kinds whose cards go in part (a quantity and value of the operator's).
bool DisposedInPart(OtherAsset kind);

// The cards of the scope's current unit not disposed of (any other status) whose number begins
// with the text, by number. Throws db::DbError.
QList<QVariantMap> OtherDisposalCandidates(const db::Database &db, const UnitScope &scope, OtherAsset kind, const QString &text);

// The card as stored now; none when it is gone or of a unit outside the scope.
std::optional<QVariantMap> LoadPickedOther(const db::Database &db, const UnitScope &scope, OtherAsset kind, int id);

// The value a disposal of `count` items proposes: the card's unit price times the count.
QString ProposedOtherAmount(const QVariantMap &card, int count);

// Disposes of the picked card: land and animals and plants whole (count and amountText unused),
// the two batch kinds `count` items worth amountText ("金额输入有误!" for no amount of money;
// "报损数量不能大于现存数量" above what the card holds). A land row carries the card's certificate
// number as its voucher and no invoice or receiver. Refused without a picked card
// ("请先定位要处置的记录！", on the batch kinds "请先定位处置的记录！"). Returns the disposal's id.
int DisposeOther(const db::Database &db, const Session &session, const UnitScope &scope, OtherAsset kind,
                 const QVariantMap &card, int count, const QString &amountText, assets::DisposalInput input);

// The names of the unit list (code list "单位") that may take an item back.
QStringList OtherReceivers(const db::Database &db);
// The message of a disposal saved without a picked card of the kind.
QString NoPickedOtherMessage(OtherAsset kind);

struct LandAdjustment {
    QString areaText;     // 面积 after the adjustment
    QString amountText;   // 金额 after the adjustment
    QString date;         // 处置日期
    QString memo;         // 摘要
};
// A new value and area of the picked plot, in one transaction: a bdk row "土地"/"调整" with the
// old and new amount and area and their differences, the card's area and total rewritten; the
// card's status stays. Refused without a
// picked card, for an amount that is no amount of money ("金额输入有误!") and an area that is no
// figure ("面积输入有误!"). Returns "完成调整".
QString AdjustLand(const db::Database &db, const Session &session, const UnitScope &scope, const QVariantMap &card,
                   const LandAdjustment &adjustment);

}  // namespace quorin::other
