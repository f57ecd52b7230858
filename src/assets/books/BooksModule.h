#pragma once
// The books and archives subsystem's entry: book cards with their change records and prints,
// disposals and their undo, queries, the property account, the increase/decrease and
// inventory-check tables with the final-account amounts, acceptance lists and cards.

#include "core/module/Module.h"

namespace quorin::books {

const Module &booksModule();

}  // namespace quorin::books
