#pragma once
// The home-page buttons of the main window (table vrk_gzgl_menu): each clicks a command of the
// registry by its name.

#include <QList>
#include <QString>

#include "core/db/Database.h"

namespace quorin {

struct HomeButton {
    QString caption;
    QString command;   // menuname: the command's name
    QString picture;   // a file name in the program folder, or empty
};

// The visible home-page buttons (visible '1') in xh order. Throws DbError.
QList<HomeButton> LoadHomeButtons(const db::Database &db);

// Appends visible buttons after the last one (xh continues from the highest), in the caller's
// transaction when one is open. Throws DbError.
void AddHomeButtons(const db::Database &db, const QList<HomeButton> &buttons);

}  // namespace quorin
