#pragma once
// Rows of the demo database for the workbench's decoupling and finance statistics pages, so they
// open with figures: for each reporting unit of the demo year's annual unit list, an operating
// asset let out, its administrative asset sheet, its decoupling summary and an income row.

#include <QString>

#include "core/db/Database.h"

namespace quorin::annualworkbench {

// After the demo annual report's units are listed (AddDemoAnnualReport), in the caller's transaction.
void AddStatisticsDemoRows(const db::Database &db, const QString &year);

}  // namespace quorin::annualworkbench
