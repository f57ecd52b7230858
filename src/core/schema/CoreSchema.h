#pragma once
// Declares the tables every subsystem shares (unit records, operators, code lists, catalogues)
// and the seed rows of a new database. Each subsystem's module declares its own tables, with the
// roles by which other subsystems find them (SchemaRegistry::tablesWithRole).

namespace quorin::schema {

// Unit records, operators, per-operator tables, the operation log, navigation.
void registerCoreTables();
// Everything shared: the core tables above, the code lists and catalogues, and the seeds.
void registerSharedSchema();

}  // namespace quorin::schema
