#pragma once
// A small bureau for the demo database: a few units over three levels with their 2007 annual
// reports and registrations, so that the bureau windows open with something to show.

namespace quorin::db {
class Database;
}

namespace quorin::annualreports {

void AddDemoBureau(const db::Database &db);

}  // namespace quorin::annualreports
