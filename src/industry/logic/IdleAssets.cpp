#include "industry/logic/IdleAssets.h"

#include "core/data/AssetKinds.h"

namespace quorin::industry {

QString IdleState()
{
    // the code every kind gives an idle card (the description's own)
    return AssetKind().idleState;
}

intangible::CardStateTable IdleElevenClassTable()
{
    // an idle building is a building card left idle; a construction project is no idle asset
    return {IdleState(), true, QStringLiteral("闲置资产十一类统计表"), true};
}

const statistics::DistributionDefinition &IdleDistribution()
{
    static const statistics::DistributionDefinition definition = [] {
        const auto part = [](const char *quantity, const char *value, const char *kind, bool withCount = true) {
            return statistics::KindPart(QString::fromLatin1(quantity), QString::fromLatin1(value), QString::fromLatin1(kind),
                                        CardSet::Idle, withCount);
        };
        statistics::DistributionDefinition d;
        d.parts = {
            part("yqsl", "yqje", "equipment"),
            part("yqsl", "yqje", "accessories", false),   // an accessory adds to the amount only
            part("jjsl", "jjje", "furniture"),
            part("fwsl", "fwje", "buildings"),
            part("tssl", "tsje", "books"),
        };
        // on the row of the unit that holds them, like the kinds above
        d.otherAssets = {
            part("tdsl", "tdje", "land"),
            part("sxsl", "sxje", "things"),
            part("bfsl", "bfje", "clothing"),
            part("wwsl", "wwje", "relics"),
        };
        d.wholeOnUnit00000 = false;
        d.roundToFen = false;
        return d;
    }();
    return definition;
}

}  // namespace quorin::industry
