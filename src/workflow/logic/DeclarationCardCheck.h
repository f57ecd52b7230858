#pragma once
// The card check of a disposal declaration ("卡片检测"): before a decision, every declared asset
// is looked up on the asset cards of its unit (every register, through its kind's description) by
// number and name, and its declared book value compared with the card's value.
//
// Declared values are yuan, as the cards'; the check and its lists show both in ten thousands of
// yuan ("万") and call a difference of 0.1 万 (1000 yuan) or more a difference.

#include <QList>
#include <QString>
#include <QStringList>

namespace quorin {
class UnitScope;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::workflow {

// One declared asset as the editor's detail grid shows it.
struct DeclaredAsset {
    QString number;   // the asset number; a row without one is not checked
    QString name;
    QString price;    // the book value as typed or loaded (yuan); no figure counts 0
};

struct CardCheckResult {
    QStringList missing;     // "\r    编号：<number padded to 16>     名称：<name>"
    QStringList differing;   // the same entry and "(卡片价值：x.xx万。申报价值：y.yy万)"
    bool passed() const { return missing.isEmpty() && differing.isEmpty(); }
};

// Looks every asset of the unit up. The unit must be in the scope.
CardCheckResult CheckDeclaredCards(const db::Database &db, const UnitScope &scope, const QString &unitCode,
                                   const QList<DeclaredAsset> &assets);

// The notice of the check: "卡片数据审核全部通过！", or "卡片数据审核不通过通过！" with the list of
// assets no card has ("以下处置数据不存在卡片记录：") and the list whose values differ
// ("以下处置数据与卡片数据的价格不一致：").
QString CardCheckText(const CardCheckResult &result);

}  // namespace quorin::workflow
