/*
 * Checks the digests, password hashes and secret comparison. Digests are taken over GBK bytes, so
 * the same text in another encoding gives another seal. HashPassword writes scheme, iteration
 * count, salt and hash into one text parted by $, and VerifyPassword works from that text alone;
 * the password tests therefore alter one field at a time and expect a refusal.
 */
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "QtPrint.h"
#include "core/util/Crypto.h"
#include "core/util/Gbk.h"
#include "CpuTimer.h"

using namespace quorin;

TEST(Crypto, Md5AndRowSealDigestTheGbkBytes)
{
    const QString known = QStringLiteral("31cbd7078f74f45b9922c9bbad3472bb");
    EXPECT_EQ(Md5Hex(ToGbk(QStringLiteral("国有资产管理系统"))), known);
    EXPECT_EQ(Md5Hex(QByteArray()), QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
    // With an empty separator the two fields run together into the text digested above, so the
    // same digest is due.
    EXPECT_EQ(RowSeal({QStringLiteral("国有资产"), QStringLiteral("管理系统")}, QString()), known);
    EXPECT_EQ(RowSeal({QStringLiteral("国有"), QStringLiteral("资产"), QStringLiteral("管理系统")}, QStringLiteral("|")),
              Md5Hex(ToGbk(QStringLiteral("国有|资产|管理系统"))));
    // The separator is digested too: a|b and a#b give different seals.
    EXPECT_NE(RowSeal({QStringLiteral("a"), QStringLiteral("b")}, QStringLiteral("|")),
              RowSeal({QStringLiteral("a"), QStringLiteral("b")}, QStringLiteral("#")));
}

TEST(Crypto, PasswordHashVerifiesOnlyTheRightPassword)
{
    const QString plain = QStringLiteral("管理员Pass1");
    const QString stored = HashPassword(plain);
    // The groups capture the count, 16 bytes of salt and 32 bytes of hash in hex; the altered
    // texts below are cut and built from them.
    const QRegularExpression shape(QStringLiteral("^pbkdf2-sha256\\$(\\d+)\\$([0-9a-f]{32})\\$([0-9a-f]{64})$"));
    const auto m = shape.match(stored);
    ASSERT_TRUE(m.hasMatch()) << stored.toStdString();
    EXPECT_EQ(m.captured(1).toInt(), 600000);
    EXPECT_NE(HashPassword(plain), stored);   // a fresh salt every time

    EXPECT_TRUE(VerifyPassword(plain, stored));
    EXPECT_FALSE(VerifyPassword(QStringLiteral("管理员pass1"), stored));
    EXPECT_FALSE(VerifyPassword(QString(), stored));

    QString tamperedHash = stored;
    // Picks a digit sure to differ: a final 0 becomes 1, and any other becomes 0. The text stays
    // valid hex, so only the comparison can refuse it.
    tamperedHash[stored.size() - 1] = stored.endsWith(QLatin1Char('0')) ? QLatin1Char('1') : QLatin1Char('0');
    QString tamperedSalt = stored;
    tamperedSalt.replace(m.capturedStart(2), 2, m.captured(2).left(2) == QLatin1String("00") ? QStringLiteral("01") : QStringLiteral("00"));
    // Some entries are well formed but wrong, such as a count of 1 beside a hash made with 600000;
    // others break the form with a zero count, an empty salt, zz as hex or another scheme name.
    // The plain password itself must not pass as a stored hash.
    const QString bad[] = {
        QString(), plain, tamperedHash, tamperedSalt,
        QString(stored).replace(m.capturedStart(1), m.capturedLength(1), QStringLiteral("1")),
        QStringLiteral("pbkdf2-sha256$0$%1$%2").arg(m.captured(2), m.captured(3)),
        QStringLiteral("pbkdf2-sha256$999999999$%1$%2").arg(m.captured(2), m.captured(3)),   // would spin for ages
        QStringLiteral("pbkdf2-sha256$1$$%1").arg(m.captured(3)),
        QStringLiteral("pbkdf2-sha256$1$%1$zz").arg(m.captured(2)),
        QStringLiteral("pbkdf2-sha1$%1$%2$%3").arg(m.captured(1), m.captured(2), m.captured(3)),
    };
    for (const QString &s : bad)
        EXPECT_FALSE(VerifyPassword(plain, s)) << s.toStdString();
}

// A hash stored before the iteration count was raised still verifies; a stored count above the
// bound is refused at once instead of being run.
TEST(Crypto, OlderHashesVerifyAndAbsurdCountsAreRefusedQuickly)
{
    // The count has to be read from the stored text; verifying with today's 600000 would lock out
    // holders of older hashes.
    const QString older = QStringLiteral("pbkdf2-sha256$120000$0123456789abcdef0123456789abcdef$"
                                         "82bb71a0014b452d2fcef4b5878c645dbbf6c49173d6275cf013f342e49349e0");
    EXPECT_TRUE(VerifyPassword(QStringLiteral("旧口令Old1"), older));
    EXPECT_FALSE(VerifyPassword(QStringLiteral("旧口令old1"), older));

    const quorin::test::CpuTimer timer;
    EXPECT_FALSE(VerifyPassword(QStringLiteral("旧口令Old1"), QString(older).replace(QStringLiteral("$120000$"),
                                                                                   QStringLiteral("$10000000$"))));
    // Ten million rounds are some 83 times the 120000 above, so a short time shows that the count
    // was checked before any were run.
    EXPECT_LT(timer.elapsed(), 200);
}

TEST(Crypto, EmptyPasswordAndStandardVector)
{
    // An empty password is valid when it is the one that was hashed.
    EXPECT_TRUE(VerifyPassword(QString(), HashPassword(QString())));
    // PBKDF2-HMAC-SHA256 test vector of RFC 7914 ("passwd", "salt", 1 iteration, 64 bytes)
    const QString vector = QStringLiteral(
        "pbkdf2-sha256$1$73616c74$55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
        "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783");
    EXPECT_TRUE(VerifyPassword(QStringLiteral("passwd"), vector));
    EXPECT_FALSE(VerifyPassword(QStringLiteral("passwd "), vector));
}

TEST(Crypto, SameSecretMatchesOnlyTheWholeConfiguredText)
{
    // Shorter, longer and differently cased texts all fail. An empty secret matches nothing, not
    // even empty input, so a secret left unset cannot be met by typing nothing.
    const struct {
        const char *typed;
        const char *secret;
        bool same;
    } cases[] = {
        {"plowsuner", "plowsuner", true}, {"口令", "口令", true},  {"plowsune", "plowsuner", false},
        {"plowsunerX", "plowsuner", false}, {"Plowsuner", "plowsuner", false}, {"", "plowsuner", false},
        {"", "", false},                   {"x", "", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SameSecret(QString::fromUtf8(c.typed), QString::fromUtf8(c.secret)), c.same) << c.typed << " / " << c.secret;
}
