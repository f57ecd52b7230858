#pragma once
// The statistics of idle assets (cards in state '8'): the eleven-class table as of a cut-off date
// of a unit and every unit below it, and their distribution over the units of the unit library.
// Both are the definitions of shared statistics over another state of the cards:
//   the eleven-class table is the unaccepted-asset table (assets/intangible) over idle cards, with
//   the idle land in its land row, the idle building cards in its buildings row (not the
//   construction projects, which are not yet assets to be idle) and its own printed title;
//   the distribution is the class statistics' one (statistics/logic/UnitDistribution.h): idle
//   equipment from the equipment threshold, its accessories adding value only, idle furniture from
//   the furniture threshold, idle buildings, idle books, and idle land, animals and plants,
//   clothing and relics, each on the row of the unit holding it (codes compared whole); figures as
//   summed, no total row.

#include "assets/intangible/logic/UnacceptedStatistics.h"
#include "statistics/logic/UnitDistribution.h"

namespace quorin::industry {

// The state of an idle card.
QString IdleState();

// The idle cards counted by the eleven-class table, titled "闲置资产十一类统计表".
intangible::CardStateTable IdleElevenClassTable();

// The distribution of the idle assets over the units.
const statistics::DistributionDefinition &IdleDistribution();

}  // namespace quorin::industry
