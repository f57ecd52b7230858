#pragma once
// Declares the shared tables of the system (unit records, operators, code lists, catalogues,
// the card, disposal and change tables and their companions), the start-up upgrade steps and
// the seed rows of a new database. Subsystems declare their own private tables beside their code.

namespace quorin::schema {

// Unit records, operators, per-operator tables, the operation log, navigation.
void registerCoreTables();
// Everything shared: the core tables above and the rest of the shared schema, upgrades and seeds.
void registerSharedSchema();

}  // namespace quorin::schema
