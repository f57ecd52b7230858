#include "financeexchange/logic/TaskValues.h"

#include <QDate>
#include <QHash>
#include <algorithm>
#include <array>

#include "core/util/Gbk.h"
#include "core/util/Text.h"

namespace quorin::financeexchange {

using namespace Qt::StringLiterals;

namespace {

// The value trimmed, without the characters that would end or split a fixed-width field.
QString cleanedText(const QString &value)
{
    QString s = value.trimmed();
    s.removeIf([](QChar c) { return c == u'\r' || c == u'\n' || c == QChar(23); });
    return s;
}

// The GBK width of a text and its cut to a width. A text of ASCII alone (most of them, and every
// empty one) is one byte a character: no encoder is made for it.
bool asciiOnly(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

int gbkWidth(const QString &text)
{
    return asciiOnly(text) ? int(text.size()) : GbkLength(text);
}

QString gbkCut(const QString &text, int width)
{
    return asciiOnly(text) ? text.left(std::max(0, width)) : GbkLeft(text, width);
}

}  // namespace

QDate CardDay(const QString &text)
{
    const QString day = text.trimmed();
    // the format needs four digits, two separators and a digit each for month and day
    if (day.size() < 8 || !day.contains(u'-'))
        return {};
    // digits from..to as a number, or -1 when one of them is no digit
    const auto number = [&day](qsizetype from, qsizetype to) {
        int value = 0;
        for (qsizetype i = from; i < to; ++i) {
            const char16_t c = day.at(i).unicode();
            if (c < u'0' || c > u'9')
                return -1;
            value = value * 10 + (c - u'0');
        }
        return value;
    };
    const qsizetype first = day.indexOf(u'-', 4), second = first < 0 ? -1 : day.indexOf(u'-', first + 1);
    if (first == 4 && second > 5 && second <= 7 && day.size() > second + 1 && day.size() <= second + 3) {
        const int year = number(0, 4), month = number(5, second), dayOfMonth = number(second + 1, day.size());
        if (year >= 0 && month >= 0 && dayOfMonth >= 0)
            return QDate(year, month, dayOfMonth);
    }
    return QDate::fromString(day, u"yyyy-M-d"_s);
}

QString DateOrDefault(const QString &text)
{
    const QDate date = CardDay(text);
    return date.isValid() ? date.toString(Qt::ISODate) : u"2000-01-01"_s;
}

QString ValidNumberOrZero(const QString &text)
{
    return IsNumberStr(text) ? text : u"0"_s;
}

QString NumberTextOrZero(const QString &text)
{
    const std::optional<double> figure = FigureIn(text);
    return figure ? NumberText(*figure) : u"0"_s;
}

QString TwoDecimals(double value)
{
    const double rounded = RoundHalfAway(value, 2);
    return DecimalText(rounded == 0 ? 0.0 : rounded, 2);
}

QString VehicleUseCode(const QString &use)
{
    static const QHash<QString, QString> codes = {
        {u"领导用车"_s, u"1"_s}, {u"公务用车"_s, u"2"_s}, {u"专业用车"_s, u"3"_s},
        {u"生活用车"_s, u"4"_s}, {u"接待用车"_s, u"5"_s},
    };
    return codes.value(use, u"6"_s);
}

namespace {

// The finance card sort of each eleven class, "01" to "11" in order.
constexpr int kClassSorts[] = {1369, 1363, 1352, 1356, 1362, 1374, 1365, 1358, 1367, 1372, 1377};

}  // namespace

QString Class11ToBillTag(const QString &class11)
{
    const QString code = class11.trimmed();
    const bool twoDigits = code.size() == 2 && std::all_of(code.cbegin(), code.cend(), [](QChar c) {
        return c >= u'0' && c <= u'9';
    });
    const int n = twoDigits ? code.toInt() : 0;
    if (n < 1 || n > int(std::size(kClassSorts)))
        return {};
    return QString::number(kClassSorts[n - 1]);
}

QString BillTagToClass11(int billTag)
{
    // the class texts made once: every card received asks for its class
    static const std::array<QString, std::size(kClassSorts)> classes = [] {
        std::array<QString, std::size(kClassSorts)> texts;
        for (std::size_t i = 0; i < texts.size(); ++i)
            texts[i] = QString::number(i + 1).rightJustified(2, u'0');
        return texts;
    }();
    const auto found = std::find(std::begin(kClassSorts), std::end(kClassSorts), billTag);
    if (found == std::end(kClassSorts))
        return {};
    return classes[std::size_t(found - std::begin(kClassSorts))];
}

QString FitFieldWidth(const QString &value, int width, const QString &pad)
{
    QString s = cleanedText(value);
    if (gbkWidth(s) > width)
        s = gbkCut(s, width);
    if (!pad.isEmpty()) {
        const int padWidth = std::max(1, gbkWidth(pad));
        for (int missing = width - gbkWidth(s); missing > 0; missing -= padWidth)
            s.prepend(pad);
    }
    return s;
}

QString CutFieldWidth(const QString &value, int width)
{
    if (gbkWidth(value) <= width)
        return value;
    return gbkCut(cleanedText(value), width);
}

QString FitText(const QString &value, int bytes)
{
    return GbkLeft(cleanedText(value), bytes);
}

QByteArray PadFieldWidth(const QString &value, int width)
{
    // cut between characters: a byte is dropped only where a double-byte character would split,
    // whatever range its second byte comes from
    QByteArray field = ToGbk(GbkLeft(cleanedText(value), width));
    field.append(width + 1 - field.size(), ' ');
    return field;
}

QString PlainNumberOrZero(const QString &text)
{
    const QString t = text.trimmed();
    return IsNumberStr(t) && !t.startsWith(u'-') ? t : u"0"_s;
}

QString EmptyToStar(const QString &text)
{
    return text.isEmpty() ? u"*"_s : text;
}

QString CatalogRwID(const Catalogue &catalogue, const QString &classCode)
{
    QString code = classCode.trimmed();
    // no code matches nothing (a prefix of it would match every entry)
    if (code.isEmpty())
        return u"1111"_s;
    if (code.size() == 6 && !code.startsWith(u"90"_s) && code.endsWith(u"00"_s)) {
        code.chop(2);
        if (code.endsWith(u'0')) {
            code.chop(1);
            if (code.endsWith(u'0'))
                code.chop(1);
        }
    }
    const auto byCode = [](const CatalogueEntry &entry, const QString &c) { return entry.stdcode < c; };
    const auto first = std::lower_bound(catalogue.cbegin(), catalogue.cend(), code, byCode);
    if (first != catalogue.cend() && first->stdcode == code)
        return first->rwid;
    for (int length = 5; length >= 2; --length) {
        // a code shorter than the length is its own prefix
        const QString prefix = code.left(length);
        const auto found = std::lower_bound(catalogue.cbegin(), catalogue.cend(), prefix, byCode);
        if (found != catalogue.cend() && found->stdcode.startsWith(prefix))
            return found->rwid;
    }
    return u"1111"_s;
}

}  // namespace quorin::financeexchange
