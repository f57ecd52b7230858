#pragma once
// Small helpers the file-format tests share: writing bytes and making broken copies of files.

#include <QByteArray>
#include <QString>

#include "office/ParadoxTable.h"

namespace quorin::test {

void writeBytes(const QString &path, const QByteArray &bytes);
QByteArray readBytes(const QString &path);
// The first `keep` bytes of a file, as a copy cut off during a transfer would be.
QString truncatedCopy(const QString &source, const QString &target, qint64 keep);
// Bytes that are no file format at all (fixed, so a failure can be reproduced).
QByteArray randomBytes(int size);
// A small catalogue as the shipped Paradox dictionaries hold it: Chinese text (one name longer
// than its field), numbers, dates, logicals and nulls.
office::ParadoxTable sampleCatalogue();

}  // namespace quorin::test
