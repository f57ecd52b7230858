#pragma once
// The four other-asset registers as the card kit knows them: land (earth), animals and plants
// (things), bedding and clothing (clothing), relics and exhibits (relic), each with its columns in
// the order of its tab, and their disposals, all recorded in qtlose under the kind's code. Card
// numbers are unique over each whole table, all units together.

#include "assets/common/logic/CardTable.h"

namespace quorin::other {

// bdk.type, zjbase.classify and fqzj.classify of land cards.
QString LandKind();

// The status codes of a card (state): live, disposed, on the books but missing, present but not
// on the books, not yet accepted, idle.
inline constexpr const char16_t *kOtherInUse = u"0";
inline constexpr const char16_t *kOtherDisposed = u"1";
inline constexpr const char16_t *kOtherMissing = u"2";
inline constexpr const char16_t *kOtherFound = u"3";
inline constexpr const char16_t *kOtherNotAccepted = u"4";
inline constexpr const char16_t *kOtherIdle = u"8";

const assets::CardTable &LandCardTable();
const assets::CardTable &ThingCardTable();
const assets::CardTable &ClothingCardTable();
const assets::CardTable &RelicCardTable();

}  // namespace quorin::other
