#pragma once
// The start-up steps before the data module opens.

#include <QString>

class QWidget;

namespace quorin::db {
class Database;
}

namespace quorin::ui {

// The registry value that tells the other programs where this installation lives.
void RecordProgramFolder();

// Makes sure qmr.ini exists in the program folder. When it is missing: with the environment
// variable QUORIN_DEMO=1 the demo database is created without questions (its administrator
// password is printed on standard output), otherwise the configuration dialog is shown
// modally. False when the operator cancelled or the demo database could not be made (the
// error was shown); the program then ends.
bool EnsureConfiguration(QWidget *parent = nullptr);

// The start-up schema upgrade of the registered schema on the database: each step probes first;
// a failing step is printed on standard error and does not stop the program.
void UpgradeSchema(const db::Database &database);

}  // namespace quorin::ui
