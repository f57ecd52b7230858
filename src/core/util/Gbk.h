#pragma once
// The Chinese code page (GBK) of the files and peers this system exchanges data with.
// Characters GBK cannot hold become "?".

#include <QByteArray>
#include <QString>

namespace quorin {

QByteArray ToGbk(const QString &text);
QString FromGbk(const QByteArray &bytes);

// Bytes the text takes in GBK (an ASCII character 1, a Chinese character 2).
int GbkLength(const QString &text);

// The longest start of the text whose GBK form fits in maxBytes, cut between characters
// (never inside a character or a surrogate pair).
QString GbkLeft(const QString &text, int maxBytes);

}  // namespace quorin
