#pragma once
// The list of the main database's account sets as a Paradox table alldatabase.DB beside qmr.ini:
// the file a client workstation's set-up tool takes, with qmr.ini, from the server's folder.

#include <QList>
#include <QString>

#include "core/data/AccountSets.h"

class QWidget;

namespace quorin::ui {

inline constexpr const char16_t *kAccountSetFile = u"alldatabase.DB";

// Writes the list into the folder (a file of its own moved over the old one). Throws
// office::OfficeError naming the file.
void WriteAccountSetFile(const QString &folder, const QList<AccountSet> &sets);

// The same after a configuration was saved: a list that cannot be written is told (the
// configuration itself stands).
void WriteAccountSetFileAfterSaving(QWidget *parent, const QString &folder, const QList<AccountSet> &sets);

}  // namespace quorin::ui
