/*
 * Derives status and class codes from a card's condition text and class code, using a range table
 * for the classes.
 */
#include "assets/equipment/logic/Derivation.h"

#include "assets/common/logic/CardTable.h"

#include <optional>

namespace quorin::equipment {

namespace {

// The first two characters of the code as a number, when they are digits.
std::optional<int> classPrefix(const QString &classifyno)
{
    const QString head = classifyno.trimmed().left(2);
    if (head.isEmpty())
        return std::nullopt;
    // Only ASCII digits pass. A lone digit counts too: "5" gives 5, not 50.
    for (const QChar c : head) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    return head.toInt();
}

struct ClassRange {
    int from;
    int to;
    const char *class11;
    const char *class6;
};

// Both ends are inclusive and the ranges do not overlap, so their order is free. "2010104" gives
// 20, which lies in 6 to 21: class11 "03", class6 "03". Gaps such as 48 to 51 match nothing.
constexpr ClassRange kClassTable[] = {
    {1, 1, "01", "06"},   {2, 2, "02", "01"},   {6, 21, "03", "03"},  {25, 47, "04", "02"}, {52, 56, "05", "03"},
    {60, 65, "06", "03"}, {68, 71, "07", "03"}, {74, 77, "08", "03"}, {80, 82, "09", "03"}, {85, 85, "10", "05"},
    {86, 87, "10", "04"}, {90, 92, "04", "06"}, {99, 99, "04", "04"},
};

}  // namespace

QString DeriveSign(const QString &stateText)
{
    return assets::StatusOfCondition(stateText);
}

EquipmentClasses DeriveClasses(const QString &classifyno)
{
    if (const auto prefix = classPrefix(classifyno)) {
        for (const ClassRange &r : kClassTable) {
            if (*prefix >= r.from && *prefix <= r.to)
                return {QString::fromLatin1(r.class11), QString::fromLatin1(r.class6)};
        }
    }
    return {QString(), QStringLiteral("06")};
}

bool IsGeneralRegisterCode(const QString &classifyno)
{
    const auto prefix = classPrefix(classifyno);
    // A code without a readable prefix stays with the general register, though DeriveClasses finds
    // no class11 for it.
    if (!prefix)
        return true;
    return !(*prefix == 1 || *prefix == 2 || (*prefix >= 85 && *prefix <= 87));
}

}  // namespace quorin::equipment
