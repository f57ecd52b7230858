#pragma once
// Small text, number and identifier helpers used by every part of the program.

#include <QList>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <optional>

namespace quorin {

// A new GUID as 32 upper-case hexadecimal digits, without braces or dashes.
QString NewGuidStr();

// `out` becomes `text`, written over its own characters where no one else holds them and they have
// room (a reader that keeps its texts from one record to the next makes no new ones); else a text
// of its own, or, given `whole` (the text `text` views), a share of that. A null text gives a null.
inline void WriteTextOver(QString &out, QStringView text, const QString *whole = nullptr)
{
    if (!text.isNull() && out.isDetached() && out.capacity() >= text.size()) {
        out.resize(text.size());
        std::copy(text.begin(), text.end(), out.data());
    } else if (whole) {
        out = *whole;
    } else {
        out = text.toString();
    }
}

// True when the text, trimmed, is a plain decimal number: ASCII digits (at least one), at most one
// "-" as the first character and not directly followed by ".", at most one "." that is neither
// the first nor the last character.
bool IsNumberStr(const QString &text);

// A plain decimal number (IsNumberStr) comes back trimmed; any other text is read as a number
// (C locale, then the system's, no thousands separators) and written back in the shortest general
// form with at most 15 significant digits; "0" when it is no number. Never fails.
QString NormalizeNumberStr(const QString &text);

// The number in the text rounded to two decimals (halves away from zero); 0 when it is no number
// (empty, letters, thousands separators).
double Round2(const QString &text);

// A figure kept as text (a report cell, a text column of a stored sheet): the text trimmed and its
// thousands commas removed, read when it is then a plain decimal number (IsNumberStr), so
// "1,234.50" is 1234.5; nothing for any other text ("", "—", "12元"). Every reader of such figures
// reads them through this one, a reader that refuses what is no figure too.
std::optional<double> FigureIn(const QString &text);
// The figure (FigureIn), 0 for any other text.
double FigureOrZero(const QString &text);
// The figure (FigureIn) rounded to two decimals as written, like Round2 ("2.675" 2.68,
// "1,234.565" 1234.57); 0 for any other text.
double Round2Figure(const QString &text);
// The reading in SQL, for an aggregation or a list over a column of stored figures (program text:
// the column expression): commas removed, then the engines' number_or_zero; NULL as 0, or kept
// NULL where a list shows an empty cell empty. number_or_zero also takes ".5", "5.", "+5" and
// "1e3", which FigureIn refuses; the program writes no figure in those forms.
enum class SqlNull { AsZero, Kept };
QString FigureOrZeroSql(const QString &column, SqlNull null = SqlNull::AsZero);

// A number in its shortest general form with at most 15 significant digits ("100", "19.9").
QString NumberText(double value);

// The whole number of 10^-decimals units the value stands for (1234.5 at 2: 123450), when the
// value is the double nearest to it and it is below 10^13 in size (decimals 0 to 6): the value's
// text at those decimals is then that number's digits, exactly as printf would round them, and a
// writer of many figures can skip the general conversion. None otherwise.
std::optional<qint64> WholeUnits(double value, int decimals);
// The units written with their decimals ("-12.50" of -1250 at 2) into `out` (room for 24
// characters); returns the length written.
int UnitsText(qint64 units, int decimals, char *out);

// A number rounded to the decimals a figure is shown with ("0.00" is 2, "0.000" is 3): RoundHalfAway.
double RoundTo(double value, int decimals);
// A number rounded to `decimals` places (at most 12), halves away from zero, on the exact decimal
// the double stands for (Decimal::of: its 15 significant digits), so 1000.05 / 2 gives 500.03 and
// 2.675 gives 2.68; the engines' round_away(x, n) is the same rounding. Money computed from
// several figures is computed as a Decimal first (core/util/Decimal.h).
double RoundHalfAway(double value, int decimals);
// The number written with exactly `decimals` places, rounded as RoundHalfAway ("2.68" of 2.675 at 2),
// where printf would round the binary double ("2.67").
QString DecimalText(double value, int decimals);

// Occurrences of sub in text, counted by removing them one at a time from a copy, so an
// occurrence that a removal brings together counts too ("aabb", "ab" gives 2). 0 for an empty sub.
int CountAndDelete(const QString &text, const QString &sub);

// A grid of texts, rows by columns; a missing cell reads as empty.
using TextGrid = QList<QStringList>;

// Rows firstRow..lastRow (inclusive) whose cell in column col contains sub; 0 when
// lastRow < firstRow or sub is empty.
int CountGridMatches(const TextGrid &grid, int firstRow, int lastRow, const QString &sub, int col);

// 1-based position of the last "." in the text, 0 when there is none.
int LastDotPos(const QString &text);

// Spreadsheet column letters of a 1-based column number: 1 "A", 26 "Z", 27 "AA"; empty below 1.
QString ExcelColName(int column);

// A size in the largest unit that shows it (字节, KB, MB, GB), with at most one decimal: 256 KB
// reads "256 KB", never "0 MB"; 1.5 MB "1.5 MB"; 900 bytes "900 字节".
QString SizeText(qint64 bytes);

// Names in a message: the first `shown` joined by the separator, and when there are more, "等N个"
// with the whole count ("a、b、c等290000个"), so a list from a file never makes a message of its
// size.
QString ShortList(const QStringList &names, int shown = 5, const QString &separator = QStringLiteral("、"));

// Today as "YYYY-MM-DD" and now as "YYYY-MM-DD HH:MM:SS" (local time).
QString TodayText();
QString NowText();

}  // namespace quorin
