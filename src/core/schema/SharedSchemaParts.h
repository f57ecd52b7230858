#pragma once
// The parts registerSharedSchema() is made of. Each declares one family of tables, or the seed
// rows, into the program's schema registry. Every one of them may
// run more than once: the registry merges repeated declarations and ignores repeated steps.

namespace quorin::schema::detail {

// Code lists, catalogues, class tables, thresholds and the dictionaries loaded at start-up.
void declareCodeTables();
// Rows of a new database.
void registerSeedSteps();

}  // namespace quorin::schema::detail
