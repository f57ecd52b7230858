#pragma once
// The status code of a building or structure card from its condition text.

#include <QString>

namespace quorin::buildings {

// "有帐无物(盘亏)" -> "2", "有物无帐(盘盈)" -> "3", "竣工已投入使用" -> "4", "未竣工" -> "5",
// any other text -> "0" (in use). "1" (disposed) is set by the disposal alone.
QString HouseStateOf(const QString &usestate);

}  // namespace quorin::buildings
