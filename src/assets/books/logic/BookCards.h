#pragma once
// The book register as the card kit knows it: the books rows, their columns by kind (in the order
// of the register's card page, then the hidden and carried ones and the funding grid), the change
// record of a modification, the rows that hang on a card (its change records) and the disposal
// record bookslose. Book numbers are unique over the whole table, all units together.

#include "assets/common/logic/CardTable.h"

namespace quorin::books {

// bdk.type of book cards.
QString BookKind();

// The status codes of a card (books.state): in use, disposed of as a whole, stocktaking loss,
// stocktaking gain, not yet accepted.
inline constexpr const char16_t *kBookInUse = u"0";
inline constexpr const char16_t *kBookDisposed = u"1";
inline constexpr const char16_t *kBookMissing = u"2";
inline constexpr const char16_t *kBookFound = u"3";
inline constexpr const char16_t *kBookNotAccepted = u"4";

const assets::CardTable &BookCardTable();

}  // namespace quorin::books
