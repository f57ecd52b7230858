/*
 * Works out furniture card numbers by cutting a text into a prefix and a trailing counter. The
 * settings supply the counter width and whether the year is the prefix, the database supplies the
 * unit's highest number, and the counter plus one is joined to the prefix again. Nothing is
 * reserved: a proposal is computed from what is stored at that moment, so the number has to be
 * checked again when a card is saved. The two check functions refuse a number whose ending cannot
 * be counted.
 */
#include "assets/furniture/logic/FurnitureNumbering.h"

#include <limits>

#include "assets/common/logic/CardNumbers.h"
#include "core/data/Refusal.h"
#include "core/data/SqlCondition.h"
#include "core/db/Dialect.h"
#include "core/settings/Settings.h"
#include "core/util/Text.h"

namespace quorin::furniture {

namespace {

const QString kNumberSection = QStringLiteral("设置");

QString yearOf(const QDate &today)
{
    return today.toString(QStringLiteral("yyyy"));
}

// A counter: digits only (a sign or a blank is no counter).
std::optional<qint64> counterOf(const QString &text)
{
    // Eighteen digits fit a qint64 for certain, while nineteen may not, so the conversion below
    // and the later plus one cannot overflow.
    if (text.isEmpty() || text.size() > 18)
        return std::nullopt;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    return text.toLongLong();
}

}  // namespace

int DigitCountOf(const QString &text)
{
    bool ok = false;
    // Text that is no number, as well as "0", "-3" or "19", gives 4; " 6 " gives 6.
    const int digits = text.trimmed().toInt(&ok);
    // a counter longer than a number can hold is no setting of ours
    return ok && digits > 0 && digits <= 18 ? digits : 4;
}

NumberSettings ReadNumberSettings()
{
    NumberSettings s;
    const QString digits = ReadIniStr(QString(), kNumberSection, QStringLiteral("数字位数")).trimmed();
    s.digits = DigitCountOf(digits);
    s.digitsText = QString::number(s.digits);
    // Only the exact word "其他" switches the prefix off, so a missing or unknown entry leaves it
    // on.
    s.yearPrefix = ReadIniStr(QString(), kNumberSection, QStringLiteral("最大编号")).trimmed() != QStringLiteral("其他");
    return s;
}

bool SaveDigitCount(const QString &text, QString *error)
{
    return WriteIniStr(QString(), kNumberSection, QStringLiteral("数字位数"), text.trimmed(), error);
}

QString HighestFurnitureNumber(const db::Database &db, const UnitScope &scope, bool yearPrefix, const QDate &today)
{
    const SqlCondition unit = scope.currentCondition();
    // The column is compared as text, so "9" ranks above "10". The order matches the numeric one
    // only while the numbers have equal length.
    const QVariant highest = db.scalar(QStringLiteral("select max(fitmentno) from fitment where fitmentno like ?") + unit.text,
                                       QVariantList{yearPrefix ? db::likePrefix(yearOf(today)) : QStringLiteral("%")} + unit.params);
    return highest.isNull() ? QString() : highest.toString();
}

QString HighestNumberHint(const QString &highest)
{
    return QStringLiteral("当前家具库中最大编号为：") + highest;
}

std::optional<QString> NextNumber(const QString &number, int digits)
{
    // With four digits, "20240009" splits into "2024" and "0009"; the counter becomes "10", is
    // padded to "0010" and gives "20240010". A number shorter than the width is all counter and
    // has an empty prefix.
    const QString counter = number.right(digits);
    const QString prefix = number.left(number.size() - counter.size());
    const std::optional<qint64> value = counterOf(counter);
    if (!value)
        throw Refusal(QStringLiteral("%1 不是有效的整数").arg(counter), QStringLiteral("fitmentno"));
    const QString next = QString::number(*value + 1);
    if (next.size() <= digits)
        return prefix + next.rightJustified(digits, QLatin1Char('0'));
    // With three digits, "999" becomes "1000" and is still accepted. With four digits, "9999"
    // would need a fifth and gives no number.
    if (next.size() <= 4)
        return prefix + next;
    return std::nullopt;
}

NumberProposal ProposeFurnitureNumber(const db::Database &db, const UnitScope &scope, int digits, bool yearPrefix,
                                      const QDate &today)
{
    NumberProposal p;
    p.highest = HighestFurnitureNumber(db, scope, yearPrefix, today);
    // An empty unit starts from the year and "0000", so with four digits the first proposal ends
    // in "0001".
    if (p.highest.isEmpty())
        p.highest = yearPrefix ? yearOf(today) + QStringLiteral("0000") : QStringLiteral("0");
    if (p.highest != QLatin1String("0"))
        p.next = NextNumber(p.highest, digits);
    return p;
}

QString NumberAfterSingleItems(const db::Database &db, const UnitScope &scope, bool yearPrefix, const QDate &today)
{
    const QString highest = HighestFurnitureNumber(db, scope, yearPrefix, today).trimmed();
    bool ok = false;
    const qint64 value = highest.toLongLong(&ok);
    // The upper bound leaves out the largest 32-bit value itself, so that the plus one still fits.
    // An empty or non-numeric highest number fails the conversion and falls through to the year.
    if (ok && value >= std::numeric_limits<qint32>::min() && value < std::numeric_limits<qint32>::max())
        return QString::number(value + 1);
    return yearOf(today) + QStringLiteral("0001");
}

QString NextNumberByFour(const QString &number)
{
    return assets::NextCodeByFour(number);
}

void CheckNumberDigits(const QString &number, int digits)
{
    if (!counterOf(number.right(digits)))
        throw Refusal(QStringLiteral("本系统末尾所支持数字编号位数有误!"), QStringLiteral("fitmentno"));
}

void CheckFourDigits(const QString &number)
{
    if (!counterOf(number.right(4)))
        throw Refusal(QStringLiteral("本系统末尾四位只支持数字编号!"), QStringLiteral("fitmentno"));
}

}  // namespace quorin::furniture
