/*
 * Computes MD5 seals over GBK text, and makes and checks salted password hashes. A stored hash
 * carries its own iteration count and salt, and the length of its digest sets how much is derived
 * again, so verification repeats the original derivation whatever the constants for new hashes are
 * now. Failures while making a digest or hash throw; a failure while checking one counts as no
 * match.
 */
#include "core/util/Crypto.h"

#include "core/util/Gbk.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <stdexcept>

namespace quorin {

namespace {

// Written as the first field and compared exactly on reading: changing it makes every hash already
// stored fail.
const QString kScheme = QStringLiteral("pbkdf2-sha256");
// New hashes; hashes stored with fewer iterations (120,000 before) keep verifying.
constexpr int kIterations = 600000;
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
// A stored hash is data from a table: its iteration count is bounded (a little over three times
// today's count, about a second) so a tampered row cannot make a login spin for minutes.
constexpr int kMaxIterations = 2000000;

// Returns an empty array on failure. HashPassword throws on it, and in VerifyPassword it fails the
// size comparison.
QByteArray pbkdf2(const QString &plain, const QByteArray &salt, int iterations, int length)
{
    const QByteArray password = plain.toUtf8();
    QByteArray out(length, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()),
                          reinterpret_cast<const unsigned char *>(salt.constData()), int(salt.size()),
                          iterations, EVP_sha256(), length, reinterpret_cast<unsigned char *>(out.data())) != 1)
        return {};
    return out;
}

}  // namespace

QString Md5Hex(const QByteArray &bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(bytes.constData(), size_t(bytes.size()), digest, &size, EVP_md5(), nullptr) != 1)
        throw std::runtime_error(QStringLiteral("MD5 摘要计算失败").toStdString());
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(digest), int(size)).toHex());
}

QString RowSeal(const QStringList &fields, const QString &separator)
{
    // The seal depends on the GBK bytes, so the same text digested as UTF-8 would give another
    // seal wherever it holds Chinese characters.
    return Md5Hex(ToGbk(fields.join(separator)));
}

QString HashPassword(const QString &plain)
{
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char *>(salt.data()), kSaltBytes) != 1)
        throw std::runtime_error(QStringLiteral("无法取得随机数，密码未能保存").toStdString());
    const QByteArray hash = pbkdf2(plain, salt, kIterations, kHashBytes);
    if (hash.isEmpty())
        throw std::runtime_error(QStringLiteral("密码摘要计算失败，密码未能保存").toStdString());
    return QStringLiteral("%1$%2$%3$%4").arg(kScheme).arg(kIterations)
        .arg(QString::fromLatin1(salt.toHex()), QString::fromLatin1(hash.toHex()));
}

bool VerifyPassword(const QString &plain, const QString &stored)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts.at(0) != kScheme)
        return false;
    bool ok = false;
    const int iterations = parts.at(1).toInt(&ok);
    const QByteArray salt = QByteArray::fromHex(parts.at(2).toLatin1());
    const QByteArray expected = QByteArray::fromHex(parts.at(3).toLatin1());
    // fromHex skips characters that are not hexadecimal, so the digest is turned back into hex and
    // compared to reject a damaged field; upper-case digits still pass. The size bounds, 16 to 64
    // bytes, also limit the length derived below.
    if (!ok || iterations < 1 || iterations > kMaxIterations || salt.isEmpty()
        || expected.size() < 16 || expected.size() > 64 || expected.toHex() != parts.at(3).toLatin1().toLower())
        return false;
    const QByteArray actual = pbkdf2(plain, salt, iterations, int(expected.size()));
    return actual.size() == expected.size()
        && CRYPTO_memcmp(actual.constData(), expected.constData(), size_t(expected.size())) == 0;
}

bool SameSecret(const QString &typed, const QString &secret)
{
    const QByteArray a = typed.toUtf8();
    const QByteArray b = secret.toUtf8();
    // The loop runs over the typed text and wraps around the secret. Typed "abab" against "ab"
    // shows no differing byte, so only the length difference recorded here makes it fail.
    unsigned difference = a.size() == b.size() ? 0u : 1u;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= unsigned(uchar(a.at(i)) ^ uchar(b.isEmpty() ? 0 : b.at(i % b.size())));
    return difference == 0 && !b.isEmpty();
}

}  // namespace quorin
