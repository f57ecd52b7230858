#pragma once
// Opening a file of outside input. A name chosen in a folder from elsewhere can stand for anything:
// a link to /dev/zero reports a size of 0 and never ends, a pipe never answers, a folder has no
// bytes. So a reader opens only a regular file (a link is followed, and only to a regular file),
// never trusts the size the file reports, and counts every byte it takes against its budget as it
// reads; the refusals name the file.

#include <QByteArray>
#include <QFile>
#include <QString>

#include "core/util/ReadBudget.h"

namespace quorin {

// Opens the file read-only for a reader that reads it piece by piece, counting what it reads.
// Refuses through the budget's refuser (else ReadLimitError), naming the file:
// "找不到文件：<name>", "不是普通文件，未作读取：<name>", "无法打开文件：<name>（<why>）".
void OpenInputFile(QFile &file, const QString &path, const ReadBudget &budget);

// The whole file, read in pieces, each counted as bytes read: a file past the budget's bytes is
// refused once that many bytes were read, whatever size it reported. Refuses as OpenInputFile,
// and "无法读取文件：<name>（<why>）" when a read fails.
QByteArray ReadInputFile(const QString &path, ReadBudget &budget);

}  // namespace quorin
