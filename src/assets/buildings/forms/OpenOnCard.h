#pragma once
// How a list of building and structure cards opens the card's editor on one of its rows: the
// building editor for a classification code beginning "02" (with the row's code as the argument
// "card"), the structure editor otherwise (with the row's id). The list reads its rows again when
// the editor returns.

#include <QString>
#include <QVariantMap>

namespace quorin::ui {
class Form;
}

namespace quorin::buildings {

// Opens the editor on the row's card (columns classifyno, code and id); false when the row names
// no card or the command did not run (refused, not permitted, no default unit).
bool OpenEditorOnRow(const ui::Form &opener, const QVariantMap &row);

}  // namespace quorin::buildings
