#include "assets/buildings/logic/HouseState.h"

namespace quorin::buildings {

QString HouseStateOf(const QString &usestate)
{
    if (usestate == QStringLiteral("有帐无物(盘亏)"))
        return QStringLiteral("2");
    if (usestate == QStringLiteral("有物无帐(盘盈)"))
        return QStringLiteral("3");
    if (usestate == QStringLiteral("竣工已投入使用"))
        return QStringLiteral("4");
    if (usestate == QStringLiteral("未竣工"))
        return QStringLiteral("5");
    return QStringLiteral("0");
}

}  // namespace quorin::buildings
