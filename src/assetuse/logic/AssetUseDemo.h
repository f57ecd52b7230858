#pragma once
// The asset-use rows of the demo database. Nothing in the program writes the declarations, the
// paid-use and income rows or the evaluations (they come from the units' own systems), so a newcomer
// would open these queries on empty grids: each unit below the own one gets a few rows of each.

namespace quorin {
struct DemoUnits;
}
namespace quorin::db {
class Database;
}

namespace quorin::assetuse {

void AddAssetUseDemoRows(const db::Database &db, const DemoUnits &demo);

}  // namespace quorin::assetuse
