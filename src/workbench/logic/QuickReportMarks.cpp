/*
 * Turns stored quick-report amounts into the amounts shown and computes the check stamps of class
 * table rows. The settings supply two factor lists and a separator; ShownAmount divides by the
 * factors a marker picks, and the stamp functions hash a row's class and four amounts. A stamp
 * depends on the exact text hashed, so a change to the number format, encoding, separator or field
 * order changes the stamps.
 */
#include "workbench/logic/QuickReportMarks.h"

#include <QCryptographicHash>

#include <cmath>

#include "core/util/Decimal.h"
#include "core/settings/Settings.h"
#include "core/util/Gbk.h"

namespace quorin::workbench {

using namespace Qt::StringLiterals;

namespace {

// A number through its shortest decimal text and back, so that it carries at most 15
// significant digits, as the marked amounts are read.
double ThroughText(double value)
{
    return QString::number(value, 'g', 15).toDouble();
}

// All or nothing: exactly ten positive finite numbers, one for each marker digit 0 to 9, or the
// fallback list stays whole.
QList<double> FactorsOr(const QString &text, const QList<double> &fallback)
{
    const QStringList parts = text.split(u',', Qt::SkipEmptyParts);
    if (parts.size() != 10)
        return fallback;
    QList<double> factors;
    for (const QString &p : parts) {
        bool ok = false;
        const double f = p.trimmed().toDouble(&ok);
        if (!ok || !(f > 0) || !std::isfinite(f))
            return fallback;
        factors << f;
    }
    return factors;
}

QString Md5Hex(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(ToGbk(text), QCryptographicHash::Md5).toHex());
}

int Digit(QChar c)
{
    return c >= u'0' && c <= u'9' ? c.unicode() - u'0' : -1;
}

}  // namespace

QuickReportMarkSettings DefaultQuickReportMarkSettings()
{
    return {{1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000},
            {1, 2, 4, 5, 8, 10, 16, 20, 25, 50},
            u'|'};
}

QuickReportMarkSettings ReadQuickReportMarkSettings()
{
    // Starting from the defaults lets each missing or malformed entry keep its default
    // independently of the others.
    QuickReportMarkSettings s = DefaultQuickReportMarkSettings();
    s.firstFactors = FactorsOr(ReadIniStr({}, u"快报"_s, u"金额系数一"_s), s.firstFactors);
    s.secondFactors = FactorsOr(ReadIniStr({}, u"快报"_s, u"金额系数二"_s), s.secondFactors);
    const QString separator = ReadIniStr({}, u"快报"_s, u"校验分隔符"_s);
    if (separator.size() == 1)
        s.separator = separator.at(0);
    return s;
}

double ShownAmount(double stored, const QString &marker, const QuickReportMarkSettings &settings)
{
    if (marker.size() < 3 || marker.at(2) != u'1')
        return stored;
    const int d1 = Digit(marker.at(0));
    const int d2 = Digit(marker.at(1));
    if (d1 < 0 || d2 < 0 || d1 >= settings.firstFactors.size() || d2 >= settings.secondFactors.size())
        return stored;
    // With the default factors, marker "231" picks 100 and 5, so a stored 50000 is shown as 50000
    // / 100 / 5 = 100.
    return ThroughText(ThroughText(stored) / settings.firstFactors.at(d1) / settings.secondFactors.at(d2));
}

QString StampAmountText(double amount)
{
    // cents, halves away from zero on the exact amount (0.125 stored as 0.12499999... gives 0.13)
    const double rounded = MoneyOf(amount);
    // Negative zero also compares equal to 0, so both zeros give the same text.
    if (rounded == 0)
        return u"0"_s;
    // Trailing zeros are dropped: 1234.50 becomes "1234.5".
    return QString::number(rounded, 'g', 15);
}

QString ElevenClassRowStamp(const ClassRowAmounts &row, QChar separator)
{
    // Class 01 with amounts 100, 20, 5 and 115 is hashed as "01|100|20|5|115" under the default
    // separator.
    const QStringList parts = {row.classify, StampAmountText(row.start), StampAmountText(row.add),
                               StampAmountText(row.sub), StampAmountText(row.end)};
    return Md5Hex(parts.join(separator));
}

QString SixClassRowStamp(const ClassRowAmounts &row, QChar separator)
{
    // Each field is hashed by itself and the joined digests are hashed again, so the same row gets
    // a different stamp here than from ElevenClassRowStamp.
    const QStringList parts = {Md5Hex(row.classify), Md5Hex(StampAmountText(row.start)),
                               Md5Hex(StampAmountText(row.add)), Md5Hex(StampAmountText(row.sub)),
                               Md5Hex(StampAmountText(row.end))};
    return Md5Hex(parts.join(separator));
}

}  // namespace quorin::workbench
