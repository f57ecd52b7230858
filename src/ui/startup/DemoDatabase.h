#pragma once
// The demo database a newcomer starts with (QUORIN_DEMO=1, or "创建演示数据库" in the
// configuration dialog): the schema and its seed rows, a summary unit with two subordinate
// units, a few departments, the demo rows of the program's modules (cards of each register) and
// the home-page buttons. The administrator "00000" gets a random password that the caller prints
// on standard output once; it is stored only as its hash.

#include <QString>

#include "core/data/DbSettings.h"
#include "core/db/Database.h"
#include "core/module/Module.h"

class QWidget;

namespace quorin::ui {

struct DemoDatabase {
    DbSettings settings;     // the new SQLite file, in the folder
    QString adminPassword;   // to be shown once, never written anywhere
};

// A random password of letters and digits (no look-alike characters).
QString RandomPassword(int length = 12);

// Creates the demo database file in the folder ("quorin_demo.db", or a free name beside it)
// with the demo rows of the program's modules and returns its settings; qmr.ini is not written. A failure removes the file. Throws DbError.
DemoDatabase CreateDemoDatabase(const QString &folder);

// Adds the demo units, departments, the modules' demo rows and the home-page buttons to a
// database that has the schema and the seed rows, in one transaction.
void FillDemoData(const db::Database &db, const ModuleList &modules);

// The line printed on standard output for the operator.
QString DemoPasswordNotice(const QString &password);
// Prints that line on standard output (UTF-8) at once.
void PrintDemoPassword(const QString &password);
// Prints it and shows it once in a notice whose text can be selected and copied, for the clerk
// who started the program from an icon and sees no console.
void ShowDemoPassword(QWidget *parent, const QString &password);

}  // namespace quorin::ui
