#pragma once
// How a department reads wherever a clerk sees or picks one: its five-character code, a full stop
// and its name ("10000.办公室"), the same in every window and stored so on every card saved since.
// Texts stored before with another separator ("10000、办公室") are read by their code, the first
// five characters.

#include <QString>

namespace quorin {

inline const QString kDepartmentSeparator = QStringLiteral(".");

// "10000.办公室".
QString DepartmentText(const QString &code, const QString &name);

// The code of a department text: the text before its separator ("." or the "、" of older texts),
// the whole text when it has none.
QString DepartmentCodeOf(const QString &text);

}  // namespace quorin
