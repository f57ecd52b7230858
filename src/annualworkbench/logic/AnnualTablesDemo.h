#pragma once
// Rows of the demo database for the workbench's first page: each unit below the own one gets a
// sealed balance-sheet line and fixed-asset line and two land rows of the demo year, so that the
// sheets and the lists open with figures.

namespace quorin {
struct DemoUnits;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::annualworkbench {

void AddAnnualTablesDemoRows(const db::Database &db, const DemoUnits &demo);

}  // namespace quorin::annualworkbench
