#pragma once
// The printed equipment cards, as field lists of the kit's card print (assets::CardPrintList):
// the general card of the basic fields ("通用设备卡片", titled "仪器设备管理卡"), the computer card
// and the vehicle card of the vehicle editor with their parameter blocks, and the three cards of
// the dedicated-equipment editor: the dedicated equipment card ("专用设备管理卡") and the card of
// non-lethal weapons and police gear ("非杀伤性武器、警械具管理卡") from the basic page, the
// firearms card ("枪支弹药管理卡") from the firearms page. The fields print as they stand on
// screen: the price as typed, dates as date text, the count as a whole number.

#include <QString>

#include "assets/common/logic/CardPrint.h"
#include "assets/equipment/logic/EquipmentRegister.h"

namespace quorin::equipment {

enum class EquipmentCardKind { General, Computer, Vehicle, Dedicated, Firearms, NonLethal };

// The card's values: the fields of the page the card prints from (num is the count field, zd1
// the ballistic check "是"/"否", zd2 and zd3 the bullet count and kind), the price text as typed.
struct CardPrintValues {
    assets::CardValues card;
    QString priceText;
};

// The field list of a card kind.
const assets::CardPrintList &EquipmentCardList(EquipmentCardKind kind);

// The card ready to print; unitLine ("单位：…" or empty) and operatorName as the card print takes them.
assets::CardPrint EquipmentCardPrint(EquipmentCardKind kind, const CardPrintValues &values, const QString &unitLine,
                                     const QString &operatorName);

}  // namespace quorin::equipment
