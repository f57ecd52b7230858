#pragma once
// How a list of equipment cards opens the card's editor on one of its rows ("修改" of a list): the
// vehicle editor for a classification code beginning "5", the special-equipment editor for one
// beginning "45", the general register otherwise, each through its command with the row's card
// number as the argument "card". The list reads its rows again when the editor returns.

#include <QString>
#include <QVariantMap>

namespace quorin::ui {
class Form;
}

namespace quorin::equipment {

// The command of the editor for a classification code.
QString EditorCommandFor(const QString &classifyno);

// Opens the editor on the row's card (columns classifyno and fixtureno); false when the row names
// no card or the command did not run (refused, not permitted).
bool OpenEditorOnRow(const ui::Form &opener, const QVariantMap &row);

}  // namespace quorin::equipment
