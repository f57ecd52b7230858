/*
 * Turns the digits, texts and dates of package files into the program's own and back. Two ordered
 * lists serve as the code tables, a text's code being its index plus one, so both directions of a
 * lookup read the same list. The date readers only cut a text into year, month and day and pad the
 * pieces; calendarDay then decides whether they make a real day. Unusable input comes back as an
 * empty text or nullopt, and no state is kept between calls.
 */
#include "verifypackages/logic/VerificationCodes.h"

#include <QRegularExpression>
#include <QStringList>

#include "assets/common/logic/ExchangeCards.h"

namespace quorin::verifypackages {

using namespace Qt::StringLiterals;

namespace {

// The order is the code, and IsLossStatus takes the last entry as the loss, so a new text may not
// simply be appended.
const QStringList &conditions()
{
    static const QStringList texts = {u"在用"_s, u"未使用"_s, u"不需用"_s, u"报损"_s};
    return texts;
}

// Only codes 1 to 5 live here; 6 is handled in the two functions that use the list.
const QStringList &vehicleUses()
{
    static const QStringList texts = {u"领导用车"_s, u"公务用车"_s, u"专业用车"_s, u"生活用车"_s, u"接待用车"_s};
    return texts;
}

// A year of four characters as it stands, any other as "19" and its first two characters.
QString yearOf(const QString &text)
{
    // An empty text gives "19", too short for calendarDay, which refuses it.
    return text.size() == 4 ? text : u"19"_s + text.left(2);
}

// A month or day of two characters as it stands, any other with a "0" before it.
QString twoDigits(const QString &text)
{
    return text.size() == 2 ? text : u"0"_s + text;
}

// The ISO text when it is a calendar day written with digits only.
std::optional<QString> calendarDay(const QString &year, const QString &month, const QString &day)
{
    const QString iso = year + u'-' + month + u'-' + day;
    // Length and dash positions together fix the width of each piece: "199-012-01" has ten
    // characters but fails at index 3.
    if (iso.size() != 10)
        return std::nullopt;
    for (int i = 0; i < iso.size(); ++i)
        if ((i == 4 || i == 7) ? iso[i] != u'-' : !iso[i].isDigit())
            return std::nullopt;
    if (!QDate::fromString(iso, Qt::ISODate).isValid())
        return std::nullopt;
    return iso;
}

std::optional<QString> separatedDate(const QString &text, QChar separator)
{
    const qsizetype first = text.indexOf(separator);
    // Unlike yearOf this does not cut the text: "98" becomes 1998, while "20030715" grows to ten
    // characters of year and is refused.
    if (first < 0)
        return calendarDay(text.size() == 4 ? text : u"19"_s + text, u"01"_s, u"01"_s);
    const QString year = yearOf(text.left(first));
    const qsizetype second = text.indexOf(separator, first + 1);
    if (second < 0)
        return calendarDay(year, twoDigits(text.mid(first + 1)), u"01"_s);
    // For "2003.7.5" the separators are at 4 and 6, giving "7" and "5", hence 2003-07-05. A
    // further separator stays in the day and makes it too long.
    return calendarDay(year, twoDigits(text.mid(first + 1, second - first - 1)), twoDigits(text.mid(second + 1)));
}

std::optional<QString> chineseDate(const QString &text)
{
    const qsizetype yearMark = text.indexOf(u'年');
    // The mark is missing, so separatedDate takes its year-only branch.
    if (yearMark < 0)
        return separatedDate(text, u'年');
    const QString year = yearOf(text.left(yearMark));
    const qsizetype monthMark = text.indexOf(u'月', yearMark + 1);
    if (monthMark < 0)
        return calendarDay(year, u"01"_s, u"01"_s);
    // Unlike twoDigits this keeps just the first character of an odd length; an empty piece
    // becomes "0" and is refused.
    const auto part = [](const QString &p) { return p.size() == 2 ? p : u"0"_s + p.left(1); };
    const QString month = part(text.mid(yearMark + 1, monthMark - yearMark - 1));
    const qsizetype dayMark = text.indexOf(u'日', monthMark + 1);
    if (dayMark < 0)
        return calendarDay(year, month, u"01"_s);
    return calendarDay(year, month, part(text.mid(monthMark + 1, dayMark - monthMark - 1)));
}

}  // namespace

QString ConditionOfPackageStatus(const QString &status)
{
    bool ok = false;
    const int n = status.trimmed().toInt(&ok);
    // The length test turns away "01" and "+1", which toInt would read as 1.
    return ok && n >= 1 && n <= 4 && status.trimmed().size() == 1 ? conditions().at(n - 1) : QString();
}

QString PackageStatusOfCondition(const QString &condition)
{
    const qsizetype at = conditions().indexOf(condition.trimmed());
    return at < 0 ? QString() : QString::number(at + 1);
}

bool IsLossStatus(const QString &status)
{
    return ConditionOfPackageStatus(status) == conditions().last();
}

QString CardStateOfPackageStatus(const QString &kind, const QString &status)
{
    return assets::ExchangeState(kind, IsLossStatus(status));
}

QString VehicleUseCode(const QString &use)
{
    const QString text = use.trimmed();
    if (text.isEmpty() || text == u"其他用车"_s)
        return u"6"_s;
    const qsizetype at = vehicleUses().indexOf(text);
    return at < 0 ? QString() : QString::number(at + 1);
}

QString VehicleUseOfCode(const QString &code)
{
    bool ok = false;
    const int n = code.trimmed().toInt(&ok);
    return ok && n >= 1 && n <= 5 ? vehicleUses().at(n - 1) : u"其它用车"_s;
}

std::optional<QString> PackageDate(const QString &text, const QString &form)
{
    const QString trimmed = text.trimmed();
    if (form == u"YYYY年MM月DD日"_s)
        return chineseDate(trimmed);
    if (form == u"YYYY.MM.DD"_s)
        return separatedDate(trimmed, u'.');
    if (form == u"YYYY/MM/DD"_s)
        return separatedDate(trimmed, u'/');
    return std::nullopt;
}

std::optional<QString> CommaDate(const QString &text)
{
    // Compared before trimming, since the trimmed blank would be split into an empty year and
    // refused.
    if (text == u"    /  /  "_s)
        return u"1990-01-01"_s;
    const QString trimmed = text.trimmed();
    // Eight digits are the form our own comma export writes (20030715): read by the year rule alone
    // they would become 1920-01-01, so a file sent and taken back would redate every card.
    static const QRegularExpression eightDigits(u"^[0-9]{8}$"_s);
    if (eightDigits.match(trimmed).hasMatch())
        return calendarDay(trimmed.left(4), trimmed.mid(4, 2), trimmed.mid(6, 2));
    const QStringList parts = trimmed.split(u'/');
    const QString year = yearOf(parts.at(0));
    if (parts.size() == 1)
        return calendarDay(year, u"01"_s, u"01"_s);
    const QString &monthText = parts.at(1);
    // An empty or overlong month falls back to January, so "2003//5" is 2003-01-05; an overlong
    // day is refused instead.
    const QString month = monthText.size() == 2 ? monthText : monthText.size() == 1 ? u"0"_s + monthText : u"01"_s;
    const QString dayText = parts.size() > 2 ? parts.at(2) : QString();
    return calendarDay(year, month, dayText.isEmpty() ? u"01"_s : twoDigits(dayText));
}

std::optional<int> YearsInUse(const QString &isoDate, const QDate &today)
{
    const QString year = isoDate.left(4);
    bool ok = false;
    const int y = year.toInt(&ok);
    if (!ok || year.size() != 4)
        return std::nullopt;
    // Only the years count: from 2003-12-31 to January 2004 is 1, and a later year gives a
    // negative number.
    return today.year() - y;
}

QString DepartmentCodeOfEntry(const QString &entry)
{
    const qsizetype mark = entry.indexOf(u'、');
    return mark < 0 ? entry.left(5) : entry.left(mark);
}

}  // namespace quorin::verifypackages
