#pragma once
// The status code of a building card, derived from its condition text at every save.

#include <QString>

namespace quorin::buildings {

// "有帐无物(盘亏)" gives "2", "有物无帐(盘盈)" "3", "竣工已投入使用" "4", "未竣工" "5", any other text
// (an empty one too) "0". The code "1" (disposed) is set by the disposal alone.
QString HouseStateOf(const QString &usestate);

}  // namespace quorin::buildings
