#pragma once
// The scratch tables the building ledgers and searches fill and their lists read back: housels
// (the columns of house), AllHouse (the ledger of every building, structure and expansion),
// tempfw (the ledger's print flags) and tempaddsub (the increase/decrease table). Each run writes
// and reads its own rows (core/data/ScratchRuns.h), so two workstations, even of one operator,
// never mix their results.

#include <QString>

#include "core/data/ScratchRuns.h"

namespace quorin::db {
class SchemaRegistry;
}

namespace quorin::buildings {

// Declares housels, allhouse, tempfw and tempaddsub (house must be declared already: housels
// takes its columns).
void DeclareResultTables(db::SchemaRegistry &schema);

// The caption and value of the totals row that ends housels and AllHouse.
QString TotalsRowName();

}  // namespace quorin::buildings
