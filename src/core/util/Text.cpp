#include "core/util/Text.h"

#include "core/util/Decimal.h"

#include <QDateTime>
#include <QLocale>
#include <QUuid>
#include <cmath>

namespace quorin {

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Reads a number the way an operator may have typed it: C locale first, then the system's;
// thousands separators and non-finite values are refused.
bool parseNumber(const QString &text, double *value)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    double v = t.toDouble(&ok);
    if (!ok) {
        QLocale system = QLocale::system();
        system.setNumberOptions(QLocale::RejectGroupSeparator);
        v = system.toDouble(t, &ok);
    }
    if (!ok || !std::isfinite(v))
        return false;
    *value = v + 0.0;   // no "-0"
    return true;
}

}  // namespace

QString NewGuidStr()
{
    return QUuid::createUuid().toString(QUuid::Id128).toUpper();
}

bool IsNumberStr(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char('.')) || t.endsWith(QLatin1Char('.'))
        || t.startsWith(QLatin1String("-.")))
        return false;
    int dots = 0;
    bool digit = false;
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (isAsciiDigit(c))
            digit = true;
        else if (c == QLatin1Char('.'))
            ++dots;
        else if (c != QLatin1Char('-') || i > 0)
            return false;
    }
    return digit && dots <= 1;
}

QString NormalizeNumberStr(const QString &text)
{
    if (IsNumberStr(text))
        return text.trimmed();
    double v = 0;
    if (!parseNumber(text, &v))
        return QStringLiteral("0");
    return NumberText(v);
}

double Round2(const QString &text)
{
    double v = 0;
    if (!parseNumber(text, &v))
        return 0;
    if (std::fabs(v) >= 1e15)   // no hundredths left to round
        return v;
    // rounded on the decimal as written ("2.675" is 2.68 although its double lies below it)
    const std::optional<Decimal> written = Decimal::parse(text);
    return MoneyOf(written ? *written : Decimal::of(v)) + 0.0;
}

namespace {
// A figure's text as a plain decimal number: trimmed, thousands commas removed; empty when it is
// then none.
QString plainFigure(const QString &text)
{
    QString plain = text.trimmed().remove(QLatin1Char(','));
    return IsNumberStr(plain) ? plain : QString();
}
}  // namespace

std::optional<double> FigureIn(const QString &text)
{
    bool ok = false;
    const double value = plainFigure(text).toDouble(&ok);
    if (!ok || !std::isfinite(value))   // none, or digits beyond a double's range
        return std::nullopt;
    return value + 0.0;   // no "-0"
}

double FigureOrZero(const QString &text)
{
    return FigureIn(text).value_or(0.0);
}

double Round2Figure(const QString &text)
{
    return Round2(plainFigure(text));
}

QString FigureOrZeroSql(const QString &column, SqlNull null)
{
    const QString figure = QStringLiteral("number_or_zero(replace(cast(%1 as varchar(100)), ',', ''))").arg(column);
    return null == SqlNull::Kept ? figure : QStringLiteral("coalesce(%1, 0)").arg(figure);
}

QString NumberText(double value)
{
    // most figures are whole hundredths; their digits need no general conversion (zero keeps its
    // sign through the general one)
    if (value != 0)
        if (const std::optional<qint64> units = WholeUnits(value, 2)) {
            char text[24];
            int length = UnitsText(*units, 2, text);
            while (text[length - 1] == '0')
                --length;
            if (text[length - 1] == '.')
                --length;
            return QString::fromLatin1(text, length);
        }
    return QString::number(value, 'g', 15);
}

std::optional<qint64> WholeUnits(double value, int decimals)
{
    static constexpr double kScale[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
    if (decimals < 0 || decimals > 6 || !std::isfinite(value))
        return std::nullopt;
    const double scaled = value * kScale[decimals];
    if (!(std::fabs(scaled) < 1e13))
        return std::nullopt;
    const qint64 units = std::llround(scaled);
    // the quotient is the double nearest to units / 10^decimals: the value is that number
    if (double(units) / kScale[decimals] != value)
        return std::nullopt;
    return units;
}

int UnitsText(qint64 units, int decimals, char *out)
{
    char digits[24];
    int count = 0;
    quint64 rest = units < 0 ? 0 - quint64(units) : quint64(units);
    do {
        digits[count++] = char('0' + rest % 10);
        rest /= 10;
    } while (rest > 0);
    while (count <= decimals)
        digits[count++] = '0';
    int length = 0;
    if (units < 0)
        out[length++] = '-';
    for (int i = count - 1; i >= 0; --i) {
        if (i == decimals - 1)
            out[length++] = '.';
        out[length++] = digits[i];
    }
    return length;
}

double RoundTo(double value, int decimals)
{
    return RoundHalfAway(value, decimals);
}

double RoundHalfAway(double value, int decimals)
{
    if (!std::isfinite(value) || decimals > 12)
        return value;
    decimals = std::max(decimals, 0);
    // Far from a half, the double's own rounding is the decimal's: below 10^9 scaled units the
    // double lies within 10^-5 of the 15-digit decimal it stands for. Near a half the decimal
    // decides, exactly.
    const double scale = std::pow(10.0, decimals);
    const double scaled = std::fabs(value) * scale;
    if (scaled < 1e9) {
        const double fraction = scaled - std::floor(scaled);
        if (std::fabs(fraction - 0.5) > 1e-5)
            return std::copysign(std::round(scaled), value) / scale;
    }
    return Decimal::of(value).rounded(decimals).toDouble();
}

QString DecimalText(double value, int decimals)
{
    // the nearest double of a decimal of at most 12 places prints back as that decimal
    return QString::number(RoundHalfAway(value, decimals), 'f', decimals);
}

int CountAndDelete(const QString &text, const QString &sub)
{
    if (sub.isEmpty())
        return 0;
    QString copy = text;
    int count = 0;
    for (qsizetype at = copy.indexOf(sub); at >= 0; at = copy.indexOf(sub)) {
        copy.remove(at, sub.size());
        ++count;
    }
    return count;
}

int CountGridMatches(const TextGrid &grid, int firstRow, int lastRow, const QString &sub, int col)
{
    if (sub.isEmpty() || col < 0)
        return 0;
    int count = 0;
    for (int row = qMax(firstRow, 0); row <= lastRow && row < grid.size(); ++row) {
        const QStringList &cells = grid.at(row);
        if (col < cells.size() && cells.at(col).contains(sub))
            ++count;
    }
    return count;
}

int LastDotPos(const QString &text)
{
    return int(text.lastIndexOf(QLatin1Char('.'))) + 1;
}

QString ExcelColName(int column)
{
    QString name;
    for (int n = column; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

QString SizeText(qint64 bytes)
{
    static const char *const units[] = {"GB", "MB", "KB"};
    for (int i = 0; i < 3; ++i) {
        const qint64 unit = qint64(1) << (10 * (3 - i));
        if (bytes < unit)
            continue;
        // one decimal, dropped when it is 0
        const qint64 tenths = (bytes * 10 + unit / 2) / unit;
        const QString number = tenths % 10 == 0 ? QString::number(tenths / 10)
                                                : QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
        return number + QLatin1Char(' ') + QLatin1String(units[i]);
    }
    return QStringLiteral("%1 字节").arg(bytes);
}

QString ShortList(const QStringList &names, int shown, const QString &separator)
{
    if (names.size() <= shown)
        return names.join(separator);
    return names.mid(0, shown).join(separator) + QStringLiteral("等%1个").arg(names.size());
}

QString TodayText()
{
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

QString NowText()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

}  // namespace quorin
