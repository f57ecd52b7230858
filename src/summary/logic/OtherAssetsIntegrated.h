#pragma once
// The other assets of the integrated management across units: land (earth), animals and plants
// (things), bedding and clothing (clothing) and relics and exhibits (relic), each a definition on
// the integrated frame. Their lists hold the cards held on the books (in use or idle) of a unit and
// the units below it; the counted kinds print their property account.

#include <QList>
#include <QString>

#include "core/data/SqlCondition.h"
#include "summary/logic/IntegratedQueries.h"

namespace quorin::summary {

enum class OtherAssetKind { Land, Animals, Clothing, Relics };

struct OtherAssetKindInfo {
    OtherAssetKind kind;
    QString radio;      // the radio button's object name
    QString caption;    // "查询土地" ...
};
// The four kinds in the order of their radio buttons (land first, the default).
const QList<OtherAssetKindInfo> &OtherAssetKinds();
const IntegratedDesign &OtherAssetsDesign(OtherAssetKind kind);

// The rows of the kind listed and counted: the cards its description holds on the books. A card
// lost or found at a stocktaking, or not yet accepted, is no holding of the property account; the
// stocktaking and acceptance tables count it.
SqlCondition OtherAssetsHeld(OtherAssetKind kind);

// " 总数量： <num>  总金额：<total>元" of the counted kinds.
QString OtherAssetsStatusText(const IntegratedTotals &totals);

}  // namespace quorin::summary
