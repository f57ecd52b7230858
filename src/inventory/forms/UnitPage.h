#pragma once
// The unit list on the left of the comparison forms: a page "树形结构" (or "树型结构") holding the
// unit list opened on the current unit, its grid and its two buttons named as each form names them.

#include <QString>

class QTabWidget;

namespace quorin::ui {
class Form;
class UnitListPanel;
}  // namespace quorin::ui

namespace quorin::inventory {

struct UnitPageNames {
    QString caption = QStringLiteral("树形结构");
    QString grid = QStringLiteral("DBGrid1");
    QString up = {};
    QString down = {};
    QString serialField = QStringLiteral("yl2");
};

// Adds the page to the tab widget and opens the list on the session's current unit.
ui::UnitListPanel *AddUnitPage(ui::Form &form, QTabWidget *pages, const UnitPageNames &names);

}  // namespace quorin::inventory
