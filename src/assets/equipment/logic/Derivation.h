#pragma once
// The codes every equipment writer derives from a card's fields when it saves the card: the
// status code sign from the condition text, and the 11-class and 6-class codes from the first
// two digits of the classification code. One derivation for the general register, the vehicle
// and the dedicated-equipment editors.

#include <QString>

namespace quorin::equipment {

// "有帐无物(盘亏)" -> "2", "有物无帐(盘盈)" -> "3", "未验收入库" -> "4", anything else "0".
// "1" (disposed) is written by the disposal alone.
QString DeriveSign(const QString &stateText);

struct EquipmentClasses {
    QString class11;   // empty when the prefix lies outside the class table
    QString class6;
    bool known() const { return !class11.isEmpty(); }
};

// The classes of the first two characters of the code read as a number. A prefix outside the
// table (or no number at all) gives no class11 and class6 "06"; callers refuse such a card.
EquipmentClasses DeriveClasses(const QString &classifyno);

// False for the codes the general register leaves to other registers: 01 land, 02 buildings,
// 85 books, 86 and 87 relics.
bool IsGeneralRegisterCode(const QString &classifyno);

}  // namespace quorin::equipment
