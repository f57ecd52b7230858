#pragma once
// The capitalisation thresholds of table base (one row): the unit price from which a general
// equipment card (base) and a furniture card (base1) count as fixed assets. Every statistic, ledger,
// list and sheet that applies them reads them here.

namespace quorin::db {
class Database;
}

namespace quorin {

struct Thresholds {
    double equipment = 0;   // base
    double furniture = 0;   // base1
};

// The first row of base; 0 for an empty table or an empty value.
Thresholds ReadThresholds(const db::Database &db);

}  // namespace quorin
