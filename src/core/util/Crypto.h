#pragma once
// Digests: row seals, operator passwords and configured secrets.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace quorin {

// MD5 digest of the bytes as 32 lower-case hexadecimal digits.
QString Md5Hex(const QByteArray &bytes);

// Seal of a row: the fields joined with the separator, digested as GBK bytes (Md5Hex).
// Seals compare as exact text.
QString RowSeal(const QStringList &fields, const QString &separator);

// A password hash for storing: "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>" with a fresh
// random 16-byte salt. The plain password is never stored. Throws std::runtime_error when the
// system's random source fails.
QString HashPassword(const QString &plain);

// True when the plain password matches a hash made by HashPassword. An empty or malformed stored
// hash matches nothing. The digests are compared in constant time.
bool VerifyPassword(const QString &plain, const QString &stored);

// True when a typed secret equals a configured one, compared without stopping at the first
// difference. An empty configured secret matches nothing.
bool SameSecret(const QString &typed, const QString &secret);

}  // namespace quorin
