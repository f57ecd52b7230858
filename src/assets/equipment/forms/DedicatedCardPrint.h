#pragma once
// The three printed cards of the dedicated-equipment editor, on the equipment card print: the
// dedicated equipment card ("专用设备管理卡") and the card of non-lethal weapons and police gear
// ("非杀伤性武器、警械具管理卡") from the basic page, the firearms card ("枪支弹药管理卡") from the
// firearms page. The fields print as they stand on screen: the price as typed, dates as date
// text, the count as a whole number.

#include <QString>

#include "assets/equipment/forms/EquipmentCardPrint.h"
#include "assets/equipment/logic/EquipmentCard.h"

namespace quorin::equipment {

enum class DedicatedCardKind { Dedicated, Firearms, NonLethal };

// The card's values: the fields of the page the card prints from (num is the count field, zd1
// the ballistic check "是"/"否", zd2 and zd3 the bullet count and kind), the price text as typed.
struct DedicatedCardValues {
    EquipmentCard card;
    QString priceText;
};

// The card ready to print; unitLine and operatorName as the general card takes them.
GeneralCardPrint DedicatedCardPrint(DedicatedCardKind kind, const DedicatedCardValues &values, const QString &unitLine,
                                  const QString &operatorName);

}  // namespace quorin::equipment
