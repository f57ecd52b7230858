/*
 * Converts single values between the form the packages keep and the form the main tables keep:
 * dates, codes, department entries and card categories. The functions keep no state and answer
 * unusable input with an empty text, a nullopt or a fixed fallback instead of throwing. Only
 * OfficeTexts remembers anything, namely the entries it has already put together.
 */
#include "dalvent/logic/PackageValues.h"

#include <QDate>

#include "assets/equipment/logic/Derivation.h"

namespace quorin::dalvent {

using namespace Qt::StringLiterals;

namespace {

bool AllDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The whole number the text denotes (digits only, an optional sign); nullopt otherwise.
std::optional<qint64> WholeNumber(const QString &text)
{
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

}  // namespace

QString PackageDate(const QString &digits)
{
    const QString d = digits.trimmed();
    // The digit check must come before the digits are turned into numbers below. "20070230" passes
    // it but is still turned away, because QDate knows no 30 February.
    if (d.size() != 8 || !AllDigits(d))
        return {};
    // read and written digit by digit: a card a line of a large package (a year of 0 is no date)
    const auto part = [&d](int from, int length) {
        int n = 0;
        for (int i = from; i < from + length; ++i)
            n = n * 10 + (d.at(i).unicode() - u'0');
        return n;
    };
    if (!QDate(part(0, 4), part(4, 2), part(6, 2)).isValid())
        return {};
    QString iso(10, u'-');
    // The target place runs ahead of the source by one from the fifth digit and by two from the
    // seventh, which leaves the dashes at places 4 and 7: "20070305" becomes "2007-03-05".
    for (int i = 0, at = 0; i < 8; ++i, ++at) {
        if (i == 4 || i == 6)
            ++at;
        iso[at] = d.at(i);
    }
    return iso;
}

std::optional<qint64> PackageDateNumber(const QString &isoDate)
{
    if (isoDate.size() != 10)
        return std::nullopt;
    const QDate date = QDate::fromString(isoDate, u"yyyy-MM-dd"_s);
    if (!date.isValid())
        return std::nullopt;
    // 2007-03-05 gives 20070000 + 300 + 5 = 20070305.
    return qint64(date.year()) * 10000 + date.month() * 100 + date.day();
}

int YearsTo2007(const QString &isoDate)
{
    const std::optional<qint64> year = WholeNumber(isoDate.left(4));
    // Only the first four characters count: "2001-05-06" gives 6, and a year after 2007 gives a
    // negative number.
    return year && isoDate.left(4).size() == 4 ? int(2007 - *year) : 0;
}

double UnitPriceOf(double amount, const QString &quantity)
{
    const std::optional<qint64> count = WholeNumber(quantity);
    // An amount of 100 with quantity "4" gives 25; "2.5" is not a whole number, so the amount
    // comes back undivided.
    return count && *count != 0 ? amount / double(*count) : amount;
}

QString UseDirectionText(const QString &code)
{
    static const QHash<QString, QString> texts{
        {u"01"_s, u"自用"_s}, {u"02"_s, u"出租"_s}, {u"03"_s, u"出借"_s}, {u"04"_s, u"闲置"_s}, {u"05"_s, u"其他"_s}};
    // A code outside the table, an empty one included, gets this text.
    return texts.value(code, u"其中后勤使用"_s);
}

QString UseStateText(const QString &code)
{
    static const QHash<QString, QString> texts{{u"01"_s, u"在用"_s},
                                                {u"02"_s, u"未使用"_s},
                                                {u"03"_s, u"不需用"_s},
                                                {u"04"_s, u"毁坏不能用"_s},
                                                {u"05"_s, u"其他"_s}};
    return texts.value(code, u"在用"_s);
}

QString DepartmentKey(const QString &code)
{
    return code.size() == 3 ? u"00"_s + code : code;
}

QString ExportDeptId(const QString &code)
{
    // Codes of five and of seven characters both come out nine long: "00101" gives "000000101",
    // "0010102" gives "000010102".
    return (code.size() == 5 ? u"0000"_s : u"00"_s) + code;
}

QString FirstFive(const QString &department)
{
    return department.left(5);
}

QString MiddleThree(const QString &department)
{
    return department.mid(2, 3);
}

QString PaddedDept(const QString &department)
{
    // The place of the dot tells the code's length: "00101.财务科" has it at place 5 and gives
    // "000000101"; otherwise seven characters are taken as the code.
    return department.mid(5, 1) == u"."_s ? u"0000"_s + department.left(5) : u"00"_s + department.left(7);
}

std::optional<QString> SixClassCode(const QString &classCode)
{
    const QString head = classCode.left(2);
    if (head.size() != 2 || !AllDigits(head))
        return std::nullopt;
    return equipment::DeriveClasses(classCode).class6;
}

QStringList CategoryChoice::excludedTypes() const
{
    QStringList types;
    if (!land)
        types << u"01"_s;
    if (!buildings)
        types << u"02"_s;
    if (!equipment)
        types << u"03"_s << u"04"_s << u"05"_s << u"06"_s << u"07"_s << u"08"_s << u"09"_s;
    if (!books)
        types << u"10"_s;
    if (!furniture)
        types << u"11"_s;
    return types;
}

QStringList CategoryChoice::selectionText() const
{
    QStringList lines;
    if (!land)
        lines << u"不含土地"_s;
    if (!buildings)
        lines << u"不含房屋"_s;
    if (!equipment)
        lines << u"不含设备"_s;
    if (!books)
        lines << u"不含图书"_s;
    if (!furniture)
        lines << u"不含家具"_s;
    return lines;
}

std::optional<QString> PackageKindOf(const QString &assetsType, const QString &sortCode)
{
    if (assetsType == u"01"_s)
        return u"land"_s;
    if (assetsType == u"02"_s)
        return u"buildings"_s;
    // Comparing as text follows the numeric order because the codes are two digits with a leading
    // zero.
    if (assetsType >= u"03"_s && assetsType <= u"09"_s)
        return u"equipment"_s;   // vehicles ("05") are equipment cards too
    if (assetsType == u"10"_s)
        return sortCode.startsWith(u"85"_s) ? u"books"_s : u"relics"_s;
    if (assetsType == u"11"_s) {
        if (sortCode.startsWith(u"90"_s))
            return u"furniture"_s;
        if (sortCode.startsWith(u"91"_s))
            return u"clothing"_s;
        if (sortCode.startsWith(u"92"_s))
            return u"things"_s;
    }
    return std::nullopt;
}

// Const for callers, yet it fills m_made, so threads must not share one object without a lock.
QString OfficeTexts::of(const QString &packageCode) const
{
    if (const auto made = m_made.constFind(packageCode); made != m_made.constEnd())
        return *made;
    const QString key = DepartmentKey(packageCode);
    const auto found = m_names.constFind(key);
    const QString entry = found == m_names.constEnd() ? u"."_s : key + u'.' + *found;
    // (a package of a code on every line keeps no more than this many)
    constexpr qsizetype kKeptEntries = 4096;
    // Once the limit is reached, further codes are put together anew at each call, with the same
    // result.
    if (m_made.size() < kKeptEntries)
        m_made.insert(packageCode, entry);
    return entry;
}

}  // namespace quorin::dalvent
