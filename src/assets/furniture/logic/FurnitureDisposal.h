#pragma once
// Taking furniture cards off the books, whole or part of a batch, and the three changes the
// disposal form makes to a card that stays: a new book value, a new using department and keeper,
// and taking part of a batch into use as a new card. Each command is one function that owns its
// transaction and writes all of its statements or none; every statement reaches only the picked
// card of a unit of the scope.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

#include "core/data/UnitScope.h"
#include "assets/common/logic/CardDisposal.h"
#include "core/db/Database.h"

namespace quorin {
struct Session;
}

namespace quorin::furniture {

// The field a lookup text is matched against (as a prefix).
enum class DisposalLookup { Classifyno, Number, Name, Office };

// The cards of the scope's units not disposed of (any other status included) whose field begins
// with the text; by number. Throws db::DbError.
QList<QVariantMap> FurnitureDisposalCandidates(const db::Database &db, const UnitScope &scope, DisposalLookup search,
                                               const QString &text);

// The furniture declarations waiting for a disposal (for reference) whose number or name begins
// with the text. Throws db::DbError.
QList<QVariantMap> FurnitureDeclarations(const db::Database &db, const UnitScope &scope, DisposalLookup search,
                                         const QString &text);

// The card as stored now (every column); none when it is gone or of a unit outside the scope.
std::optional<QVariantMap> LoadPickedFurniture(const db::Database &db, const UnitScope &scope, int id);

// What refuses a disposal before the operator is asked to confirm it: no card
// ("请先定位要处置的家具！"), no receiving department ("请选择回收部门！"), no approval number
// ("请输入批文号！"), a card in any status but "0" ("盘盈/盘亏资产，不能作处置！").
void CheckFurnitureDisposal(const QVariantMap &card, const assets::DisposalInput &input);

// Disposes of `count` items of the card in one transaction through the card kit: a fitlose row
// (the card's columns, the count, their value at the card's unit price, the typed columns, the
// manner, the card's unit), the card lowered by them. When they are all it holds the card is
// disposed of: sign "1", the manner in its state, its depreciation base "报损". A 报损 marks the
// card's change records (sign "1") in either case. Refused as CheckFurnitureDisposal says, for
// a card whose quantity is empty, a count above it ("报损数量不能大于库存数量"), an amount that is
// no amount of money ("输入金额有误!"), a date or text that does not fit, and for a card changed or
// disposed of since it was picked. Returns the disposal's row id.
int DisposeFurniture(const db::Database &db, const Session &session, const UnitScope &scope, const QVariantMap &card,
                     int count, const assets::DisposalInput &input);

struct FurnitureValueAdjustment {
    QString newValueText;   // 金额调为
    QString reason;         // 调整原因
    QString date;           // 调整时间
};

// A new book value of a single item, in one transaction: a bdk row "家具"/"调整" (old and new value,
// their difference, the reason), the card's price, dj and startprice, and its depreciation base
// rebased (net value = new value less accrued; the monthly amount the new value less its residual
// over the months that remain, 0 when none remain). Refused for a card registered in the year of
// the adjustment ("本年度录入的数据,不能调整,只要修改即可!"), a batch card ("批量管理不许调整"), a value
// that is no amount ("金额输入有误!") and a card changed or disposed of since it was picked.
// Returns "完成调整".
QString AdjustFurnitureValue(const db::Database &db, const Session &session, const UnitScope &scope, const QVariantMap &card,
                             const FurnitureValueAdjustment &adjustment);

struct FurnitureUserChange {
    QString newOffice;   // 新使用单位: code "." name (empty empties it)
    QString newMan;      // 新责任人
    QString date;        // 调整时间
};

// The card's using department (and its code) and keeper, with a bdk row "家具"/"变更" holding the
// old and new ones, in one transaction. A department must be one of the card's unit
// ("该部门号不存在，请重新输入!"). Returns "完成变更!".
QString ChangeFurnitureUser(const db::Database &db, const Session &session, const UnitScope &scope, const QVariantMap &card,
                            const FurnitureUserChange &change);

struct FurnitureTakeIntoUse {
    QString store;          // 存放仓库
    QString office;         // 领用单位
    QString man;            // 领用人
    QString countText;      // 领用数量
    QString unitPriceText;  // 参考价
    QString amountText;     // 领用金额 (empty is 0)
    QString newNumber;      // 领用家具编号
    QString date;           // 调整时间
};

// Splits n = 领用数量 items off a batch card as a new card of the same unit, in one transaction:
// the old card keeps num - n (startnum lowered likewise) at (num - n) x 参考价; the new card
// (领用家具编号) holds n at n x 参考价, the old card's dj and its other columns, the receiving
// department (one of the card's unit), person and store; a bdk row "家具"/"领用". Refused for a
// department of another unit ("该部门号不存在，请重新输入!"), a count or price that is no
// number ("金额输入有误!"), a count below one or above the card's ("领用数量不能大于库存数量！"), an
// empty number ("请输入领用家具编号！") or one in use in the unit, and a card changed or disposed of
// since it was picked. Returns "完成领用!".
QString TakeFurnitureIntoUse(const db::Database &db, const Session &session, const UnitScope &scope, const QVariantMap &card,
                             const FurnitureTakeIntoUse &take);

// The choosers of the disposal form: the current unit's departments as "code.name" and as names,
// the keepers.
QStringList FurnitureDepartmentItems(const db::Database &db, const Session &session);
QStringList FurnitureDepartmentNames(const db::Database &db, const Session &session);
QStringList FurnitureKeeperNames(const db::Database &db);

}  // namespace quorin::furniture
