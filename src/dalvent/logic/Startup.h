#pragma once
// Dalvent's start: the tables it works on declared into the schema registry (the core's, the
// card registers', the inventory reports' and its own), so that it upgrades a main database
// Quorin has not upgraded yet.

namespace quorin::dalvent {

// Into the program's schema registry; every declaration may run more than once.
void DeclareDalventSchema();

}  // namespace quorin::dalvent
