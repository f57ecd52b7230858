#pragma once
// The service-code prompt in front of the commands that rewrite stored seals or repair annual data
// in bulk. The operator is shown a challenge of eight digits taken from the clock; the service
// staff compute the response to it (a whole number derived by integer arithmetic from a fixed
// prefix and the challenge) and read it out, or the operator types the operation password.
//
// The prefix, the digit positions, the constants of the response and the password are settings of
// qmr.ini (section "服务验证"), with our defaults where a key is missing or unusable: the service
// staff's tool must use the same values. The password and the response are never shown, written
// or logged.

#include <QDateTime>
#include <QList>
#include <QString>

namespace quorin::annualworkbench {

struct ServiceCodeSettings {
    QString password;              // 操作密码: passes whatever the challenge
    QString prefix;                // 前缀: five characters put before the challenge
    QList<int> challengeDigits;    // 取位: eight positions in the time-and-date digits
    QList<int> responseDigits;     // 算位: the seed's positions whose digits the response mixes in
    qint64 multiplier = 0;         // 乘数1, over every character of the seed
    qint64 digitMultiplier = 0;    // 乘数2, over the digits of responseDigits
    qint64 addend = 0;             // 加数1: the start
    qint64 digitAddend = 0;        // 加数2: added with every digit
    qint64 modulus = 0;            // 模数
    qint64 mask = 0;               // 异或: the exclusive-or mask of the last step

    static ServiceCodeSettings defaults();
    // The program folder's qmr.ini over the defaults; an unusable value keeps its default.
    static ServiceCodeSettings fromSettings();
};

// The challenge for a moment: its time ("hhmmss") followed by its date ("yyyyMMdd"), eight digits
// of it picked by the settings' positions.
QString ServiceChallenge(const QDateTime &now, const ServiceCodeSettings &settings);

// True when the answer, read as a whole number, is the service response to the seed (trimmed); a
// non-numeric answer fails.
bool CheckServiceCode(const QString &seed, const QString &answer, const ServiceCodeSettings &settings);

// The prompt's test: the response to the prefix followed by the challenge, or the operation
// password.
bool ServiceCodeAccepted(const QString &challenge, const QString &answer, const ServiceCodeSettings &settings);

// What the service staff read out for a challenge (their tool's side, and the tests').
qint64 ServiceResponse(const QString &challenge, const ServiceCodeSettings &settings);

// The prompt's texts.
QString ServiceCodeCaption();                            // 验证密码
QString ServiceCodePrompt(const QString &challenge);     // 请输入验证密码<challenge>:
QString ServiceCodeRefusedText();                        // 验证码错误！

// The challenge and what the operator answered, handed to a command behind the prompt.
struct ServiceAnswer {
    QString challenge;
    QString answer;
};

}  // namespace quorin::annualworkbench
