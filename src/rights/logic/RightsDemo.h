#pragma once
// The registration rows of the demo database: each reporting unit of the annual unit list declares
// its figures for the demo's year (the workbench's year when it has none), so the registration
// window opens on filled sheets.

namespace quorin::db {
class Database;
}

namespace quorin::rights {

void AddDemoRegistrations(const db::Database &db, const QString &demoYear);

}  // namespace quorin::rights
