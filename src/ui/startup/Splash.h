#pragma once
// The splash shown while the program starts: it loads the shipped Paradox dictionaries of the
// program folder into their tables. A picture "splash.png" in the program folder is shown when
// it is there; without it the splash shows the title only.

#include <QStringList>
#include <QWidget>

#include "core/db/Database.h"

class QLabel;

namespace quorin::ui {

// Loads every start-up dictionary whose "<table>.DB" (the name in any case) lies in the folder,
// each replacing its table. Missing files are skipped. Returns one message per file that could
// not be loaded; the others are loaded all the same.
QStringList LoadStartupDictionaries(const db::Database &db, const QString &folder);

// No Q_OBJECT: its meta-object would drag the Paradox reader into every user of the widget library.
class TFrm_splash : public QWidget {
public:
    explicit TFrm_splash(QWidget *parent = nullptr);
    void setMessage(const QString &text);
    // Loads the dictionaries of the program folder, showing what it does; returns the failures.
    QStringList loadDictionaries(const db::Database &db);

private:
    QLabel *m_message = nullptr;
};

}  // namespace quorin::ui
