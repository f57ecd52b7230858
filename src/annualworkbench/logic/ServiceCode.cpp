/*
 * Makes a challenge from the digits of the clock and checks the answer typed for it. The settings'
 * prefix is put before the challenge, and ResponseOfSeed folds that seed into one number with the
 * settings' constants. ServiceCodeAccepted takes either this number or the settings' password.
 * Nothing is remembered between calls, so the caller must check with the same challenge and
 * settings it showed.
 */
#include "annualworkbench/logic/ServiceCode.h"

#include <QStringList>

#include "core/util/Crypto.h"
#include "core/settings/Settings.h"

namespace quorin::annualworkbench {

namespace {

using namespace Qt::StringLiterals;

const QString kServiceSection = u"服务验证"_s;
// The digits a challenge is picked from: "hhmmss" + "yyyyMMdd".
constexpr int kClockDigits = 14;
// With the five-character prefix the seed has 13 characters, and the default response positions 5
// to 12 are exactly the challenge's digits.
constexpr int kChallengeLength = 8;
// Multipliers and the modulus stay below 2^31, so that no product leaves 64 bits.
constexpr qint64 kLargestConstant = (qint64(1) << 31) - 1;

QString ServiceSetting(const QString &key)
{
    return ReadIniStr(QString(), kServiceSection, key).trimmed();
}

// A list of positions "5,2,13": kept when it has `count` positions (any number when 0), each
// below `limit`.
QList<int> Positions(const QString &key, qsizetype count, int limit, const QList<int> &fallback)
{
    const QString text = ServiceSetting(key);
    if (text.isEmpty())
        return fallback;
    QList<int> positions;
    for (const QString &part : text.split(u',')) {
        bool ok = false;
        const int p = part.trimmed().toInt(&ok);
        // One bad part, even an empty one as in "5,,2", drops the whole list for the fallback;
        // positions are never mixed from both. Repeated positions are allowed.
        if (!ok || p < 0 || p >= limit)
            return fallback;
        positions << p;
    }
    return (count == 0 || positions.size() == count) ? positions : fallback;
}

qint64 Constant(const QString &key, qint64 least, qint64 fallback)
{
    bool ok = false;
    // A missing setting fails the conversion and so takes the fallback, as does a value out of
    // range.
    const qint64 value = ServiceSetting(key).toLongLong(&ok);
    return ok && value >= least && value <= kLargestConstant ? value : fallback;
}

qint64 ResponseOfSeed(const QString &seed, const ServiceCodeSettings &s)
{
    const QString text = seed.trimmed();
    // The value stays below the modulus after each step, which keeps the next product within 64
    // bits. With the default constants it starts at 20060101, and a first character "A" (65) makes
    // it 27873582.
    qint64 value = s.addend % s.modulus;
    for (const QChar c : text)
        value = (value * s.multiplier + c.unicode()) % s.modulus;
    for (int p : s.responseDigits) {
        // A position past the end of the seed, or one holding a non-digit, counts as 0, so a
        // configured list may be longer than the seed.
        const int digit = p < text.size() && text.at(p).isDigit() ? text.at(p).digitValue() : 0;
        value = (value * s.digitMultiplier + digit + s.digitAddend) % s.modulus;
    }
    // The exclusive or can lift the value above the modulus again, hence the last remainder.
    return (value ^ s.mask) % s.modulus;
}

}  // namespace

ServiceCodeSettings ServiceCodeSettings::defaults()
{
    ServiceCodeSettings s;
    s.password = u"kfo492ptwn"_s;
    s.prefix = u"XAVRK"_s;
    s.challengeDigits = {5, 2, 13, 4, 1, 12, 3, 11};
    s.responseDigits = {12, 5, 9, 7, 11, 6, 10, 8};
    s.multiplier = 131;
    s.digitMultiplier = 7919;
    s.addend = 20'060'101;
    s.digitAddend = 977;
    s.modulus = 99'999'989;
    s.mask = 0x2A5F3C1;
    return s;
}

ServiceCodeSettings ServiceCodeSettings::fromSettings()
{
    const ServiceCodeSettings d = defaults();
    ServiceCodeSettings s = d;
    // Read without ServiceSetting, so blanks around the password are not trimmed here.
    const QString password = ReadIniStr(QString(), kServiceSection, u"操作密码"_s);
    if (!password.isEmpty())
        s.password = password;
    const QString prefix = ServiceSetting(u"前缀"_s);
    // Another length would shift the challenge within the seed, away from the response positions.
    if (prefix.size() == 5)
        s.prefix = prefix;
    s.challengeDigits = Positions(u"取位"_s, kChallengeLength, kClockDigits, d.challengeDigits);
    s.responseDigits = Positions(u"算位"_s, 0, 64, d.responseDigits);
    s.multiplier = Constant(u"乘数1"_s, 1, d.multiplier);
    s.digitMultiplier = Constant(u"乘数2"_s, 1, d.digitMultiplier);
    s.addend = Constant(u"加数1"_s, 0, d.addend);
    s.digitAddend = Constant(u"加数2"_s, 0, d.digitAddend);
    // At least 2: zero cannot divide, and 1 would make every response 0.
    s.modulus = Constant(u"模数"_s, 2, d.modulus);
    s.mask = Constant(u"异或"_s, 0, d.mask);
    return s;
}

QString ServiceChallenge(const QDateTime &now, const ServiceCodeSettings &settings)
{
    // The digits 09412720230518 give the challenge 74829115 with the default positions: position 5
    // holds 7, position 2 holds 4, and so on.
    QString digits = now.time().toString(u"HH:mm:ss"_s) + now.date().toString(u"yyyy-MM-dd"_s);
    digits.remove(u':').remove(u'-');
    QString challenge;
    for (int p : settings.challengeDigits)
        if (p < digits.size())
            challenge += digits.at(p);
    return challenge;
}

bool CheckServiceCode(const QString &seed, const QString &answer, const ServiceCodeSettings &settings)
{
    bool ok = false;
    // An answer that is no whole number leaves ok false and is refused; leading zeros do not
    // matter.
    const qint64 typed = answer.trimmed().toLongLong(&ok);
    // the two are whole numbers: their comparison takes the same time whatever they hold
    return ok && typed == ResponseOfSeed(seed, settings);
}

bool ServiceCodeAccepted(const QString &challenge, const QString &answer, const ServiceCodeSettings &settings)
{
    // Both checks run before they are combined. The number may have blanks around it, but the
    // password is compared with the answer as typed.
    const bool answered = CheckServiceCode(settings.prefix + challenge, answer, settings);
    const bool password = SameSecret(answer, settings.password);
    return answered || password;
}

qint64 ServiceResponse(const QString &challenge, const ServiceCodeSettings &settings)
{
    // Builds the same seed as ServiceCodeAccepted, so this is the number accepted there.
    return ResponseOfSeed(settings.prefix + challenge, settings);
}

QString ServiceCodeCaption() { return u"验证密码"_s; }
QString ServiceCodePrompt(const QString &challenge) { return u"请输入验证密码"_s + challenge + u":"_s; }
QString ServiceCodeRefusedText() { return u"验证码错误！"_s; }

}  // namespace quorin::annualworkbench
