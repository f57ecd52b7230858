#pragma once
// File names made from data: a unit's name, a caption, a name another program stored. Such a text
// may hold separators, "..", a drive or a leading "/", control characters, a name the file systems
// of the system's workstations reserve (CON, NUL, COM1 ...) or more than a file system keeps; the
// file it names must still land in the folder the operator chose, under a name every workstation
// can open.

#include <QString>

namespace quorin {

// The longest name FileNameFromData gives, in UTF-8 bytes (file systems keep 255; the rest is left
// for what a caller adds: a unit code, a number, an extension).
inline constexpr int kFileNameBytes = 180;

// A plain file name (no folder, no extension added) made from the text: separators, the characters
// Windows forbids (< > : " | ? *) and control characters become "_"; ".." becomes "."; leading dots
// and blanks and trailing dots and blanks go; a reserved device name gets a "_" in front; the name
// is cut (at a whole character) to maxBytes UTF-8 bytes. Text that leaves nothing gives the
// fallback, cleaned the same way.
QString FileNameFromData(const QString &text, const QString &fallback = QStringLiteral("未命名"),
                         int maxBytes = kFileNameBytes);

// The path of the file of that name in the folder, its name in any letter case (files that came
// from Windows workstations keep the case they were written in); empty when the folder is not
// given or holds no such file.
QString FileInFolder(const QString &folder, const QString &name);

}  // namespace quorin
