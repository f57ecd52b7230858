#pragma once
// Taking an equipment card off the books: the disposal declarations (dfixlose) the current unit
// may use, the disposal itself (a fixlose row, the card and its companion rows marked) and the
// value adjustment of a card. Each command writes all of its statements or none.

#include <QList>
#include <QString>
#include <QVariantMap>

#include "core/data/UnitScope.h"
#include "assets/equipment/logic/EquipmentRegister.h"
#include "assets/common/logic/CardDisposal.h"
#include "core/db/Database.h"

namespace quorin {
struct Session;
}

namespace quorin::equipment {

// Which declarations to list: all of them, or those whose card number or name begins with a text.
enum class OfferSearch { All, Number, Name };

// The equipment declarations of the scope's units not yet used by a disposal that are either
// pending (state beginning with "待", no document number) or approved (a document number and
// yl3 "审批通过" or "审核通过"), ordered by card number.
QList<QVariantMap> DisposalOffers(const db::Database &db, const UnitScope &scope, OfferSearch search = OfferSearch::All,
                                  const QString &text = {});

// What the operator typed on the disposal form: the kit's disposal input.
using EquipmentDisposal = assets::DisposalInput;

// Disposes of the card (by id) in one transaction: a fixlose row with the card's columns, the
// amounts, the manner as state and the current unit (dwbm, dwname); sign "1" on the card and on
// its bdk rows; zjstate "报损" on its zjbase row; the declaration of the card marked used
// (state "已" + state, hdbz "1"). Refused without a receiving department ("请选择回收部门！") or
// document number ("请输入批文号！"), for an amount that is no amount of money ("输入金额有误!", see
// core/data/FieldChecks.h), for a disposal date that is no calendar date and for a text longer
// than its column (each with its field), all before anything is written; for a
// card already disposed of ("该设备已经处置，不能重复处置！") and for a card in any status but "0"
// ("盘盈/盘亏资产，不能作处置！"). A failure is a db::DbError "数据存储错误，请重试" with the engine's text.
// A card of a unit outside the scope is refused (UnitScope::outOfScopeText()), as it is by AdjustCardValue.
void DisposeCard(const db::Database &db, const Session &session, const UnitScope &scope, const assets::CardValues &card,
                    const EquipmentDisposal &disposal);

// Undoes one disposal (fixlose id) through the card kit: the row goes, the card is live again and
// what the disposal changed on its change records, depreciation base and declaration is written
// back. Refused for a row that is gone or of a unit outside the session's scope.
void UndoCardDisposal(const db::Database &db, const Session &session, int disposalId);

struct ValueAdjustment {
    QString newValueText;   // the new book value, as typed
    QString reason;
    QString date;           // adjustment date
};

// Sets a new value on the card in one transaction: a bdk row "设备"/"调整" (old and new value,
// their difference, the reason as memo), the card's price, and, when the card has a
// depreciation base, its source, net value (new value less accrued) and monthly amount (the new
// value less its residual, spread over the months that remain; 0 when none remain). A card
// registered in the year of the adjustment is corrected in the editor instead
// ("本年度录入的数据,不能调整,只要修改即可!"); an adjustment date that is no calendar date is refused
// (field tzdate), and a value that is no amount of money, or a negative one, gives "金额输入有误!"
// (field price).
// Returns the notice "完成调整".
QString AdjustCardValue(const db::Database &db, const Session &session, const UnitScope &scope, const assets::CardValues &card,
                        const ValueAdjustment &adjustment);

// The manner as it is written: "调拔" becomes "调拨"; empty for a text that is no manner.
QString DisposalManner(const QString &text);

}  // namespace quorin::equipment
