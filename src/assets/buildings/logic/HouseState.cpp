/*
 * Looks the condition text up in a small table by exact comparison, so a stray space or other
 * brackets give "0", just as an unknown text does.
 */
#include "assets/buildings/logic/HouseState.h"

namespace quorin::buildings {

QString HouseStateOf(const QString &usestate)
{
    static const struct {
        const char16_t *condition;
        const char *state;
    } states[] = {
        {u"有帐无物(盘亏)", "2"},
        {u"有物无帐(盘盈)", "3"},
        {u"竣工已投入使用", "4"},
        {u"未竣工", "5"},
    };
    for (const auto &s : states) {
        if (usestate == QString::fromUtf16(s.condition))
            return QString::fromLatin1(s.state);
    }
    return QStringLiteral("0");
}

}  // namespace quorin::buildings
