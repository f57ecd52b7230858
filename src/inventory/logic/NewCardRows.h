#pragma once
// Cards made from the rows of a draft or a sheet (the inventory base tables): each card knows the
// row it came from, so that a refusal names the row the clerk has to correct. The rows are checked
// as a whole before anything is written (every value within its column, no number the unit has
// already or that two rows share) and then written through the card kit's store in the caller's
// transaction, each card with the unit, its exchange identifier and its row's values.

#include <QList>

#include "assets/common/logic/CardTable.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"

namespace quorin::inventory {

struct NewCardRow {
    int row = 0;   // the row the clerk sees (a sheet's row number, a draft's line)
    assets::CardValues card;
};

// Refuses, naming the row ("第<row>行：..."), the first card whose values do not fit their
// columns, whose number is empty, or whose number another card of the unit (of the table, where
// numbers are unique over it) or an earlier row has.
void CheckNewCardRows(const db::Database &db, const assets::CardTable &table, const QString &unit,
                      const QList<NewCardRow> &rows);

// Checks the rows, then inserts them under the scope's current unit, each with a new vrk_guid;
// returns the cards written. Writes all or nothing (inside the caller's transaction, if any).
int InsertNewCardRows(const db::Database &db, const UnitScope &scope, const assets::CardTable &table,
                      QList<NewCardRow> rows);

}  // namespace quorin::inventory
