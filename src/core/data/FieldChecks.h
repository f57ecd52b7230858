#pragma once
// The checks a command makes on what the operator typed (or a file brought in) before it writes
// anything: amounts, dates and text lengths, one helper each for the whole system. A check that
// fails throws a Refusal whose text names the field by its caption (the form's label) and whose
// field is the column, so the form focuses the widget bound to it. The texts are the system's
// own, never the engine's, so they read the same on SQLite and PostgreSQL.
//
// Amounts. Money and the other figures live in floating-point columns that state no precision; the
// system gives them one. An amount is typed in plain decimal notation (IsNumberStr: ASCII digits,
// an optional leading "-", at most one "." with digits on both sides; no exponent, no "+", no
// thousands separators). Its absolute value is below 10^13 (ten thousand billion yuan, far above
// any unit's accounts), it has at most the decimals its field's format keeps (2 for money, more for
// rates and monthly amounts that are shown with more) and at most 15 significant digits, so it
// passes through a double-precision column and comes back as typed.
//
// Dates are ISO text "YYYY-MM-DD" of a real calendar day (a stored "YYYY-MM-DD HH:MM:SS" is
// accepted and gives its day). Text lengths count characters (Unicode code points), as
// PostgreSQL's varchar(n) does; SQLite does not enforce them, which is why the check is made here.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <limits>
#include <span>

namespace quorin::db {
struct ColumnDef;
}

namespace quorin {

// A field as the refusals name it.
struct FieldName {
    QString column;    // the column (or input) the form binds the widget to
    QString caption;   // what the form's label calls it ("单价")
};

// |amount| < kAmountLimit.
inline constexpr double kAmountLimit = 1e13;
// The decimals of money (yuan and fen).
inline constexpr int kMoneyDecimals = 2;
// The significant digits a double keeps exactly.
inline constexpr int kAmountDigits = 15;
// No limit on the decimals (for a figure the command rounds itself).
inline constexpr int kAnyDecimals = std::numeric_limits<int>::max();
// The range of the integer columns (PostgreSQL's integer, the narrower of the two engines).
inline constexpr qint64 kIntegerMin = -2147483648LL;
inline constexpr qint64 kIntegerMax = 2147483647LL;

enum class AmountProblem { None, NotANumber, OutOfRange, TooManyDecimals, TooManyDigits };

struct AmountReading {
    double value = 0;
    AmountProblem problem = AmountProblem::None;
    bool ok() const { return problem == AmountProblem::None; }
};

// Reads the text (trimmed) as an amount with at most `decimals` decimals. Empty text is no number.
AmountReading ReadAmount(const QString &text, int decimals = kMoneyDecimals);
// The same for a number already held as a double: finite, within the range and, written in its
// shortest form, with at most `decimals` decimals.
AmountReading ReadAmount(double value, int decimals = kMoneyDecimals);

// The money amount of the text, or a Refusal "<caption>不是有效的金额：<text>", followed by what is
// wrong when it is a number: "（绝对值须小于10万亿）", "（最多2位小数）" or "（最多15位有效数字）".
double CheckedAmount(const QString &text, const FieldName &field, int decimals = kMoneyDecimals);
// The same for a figure that is no money (a workload, a count typed as text): "…不是有效的数值：…".
double CheckedFigure(const QString &text, const FieldName &field, int decimals);
// For a command that has its own text for a bad amount ("输入金额有误!"): that text for any problem.
double CheckedAmount(const QString &text, const FieldName &field, int decimals, const QString &ownMessage);
void CheckAmountValue(double value, const FieldName &field, int decimals, const QString &ownMessage);

// Whether empty text passes a date check (as an empty date).
enum class EmptyDate { Refused, Allowed };

// The calendar date of the text as "YYYY-MM-DD", or a Refusal: "请输入<caption>！" for an empty
// text where a date is required, "<caption>不是有效的日期：<text>（<why>）" otherwise, the why telling
// what is wrong: "2024年2月没有30日", "月份应为01至12", or "应为YYYY-MM-DD" for text of another form.
// An allowed empty date comes back empty.
QString CheckedDate(const QString &text, const FieldName &field, EmptyDate empty);

// Typed text holds no control characters but tab, line feed and carriage return: a NUL cannot be
// kept on PostgreSQL, and the others are invisible in every list and printout. True when it does.
bool HasControlCharacters(const QString &text);
// Refused with "<caption>中含有不能保存的控制字符，请删去后重新输入。" when it does (CheckLength and
// CheckRowValues check this too).
void CheckText(const QString &text, const FieldName &field);

// The number of characters of the text (a character outside the basic plane counts once).
int TextLength(const QString &text);
// Refused with "<caption>不能超过<n>个字符（现有<m>个字符）" when the text is longer than maxChars.
void CheckLength(const QString &text, const FieldName &field, int maxChars);

// Captions of a table's columns, by column name in lower case.
using FieldCaptions = QHash<QString, QString>;
// The column named by its caption (by the column's name when the captions have none).
FieldName FieldOf(const FieldCaptions &captions, const QString &column);

// Checks every value of a row that a command is about to write into a table declared in the schema
// registry, against the declared column: a text without control characters and no longer than
// the column's size, a number of a
// float column finite and below kAmountLimit ("…不是有效的金额：…"), a number of an integer column
// within kIntegerMin..kIntegerMax ("<caption>不是有效的整数：<n>（须在…之间）"). The first value
// that fails is refused, named by its caption (the column name when the captions have none) with
// the column as the field. Columns the table does not declare, nulls and blobs pass.
void CheckRowValues(const QString &table, const QStringList &columns, const QVariantList &values,
                    const FieldCaptions &captions);

// Where a received row came from, as a refusal names it: the table it was read from (a file's
// table, or the receiving table; empty: the table written, with its caption) and its row, counted
// from 1 as the caller reads them.
struct ReceivedRow {
    QString source;
    qint64 row = 0;
    // Names the row where a number would not tell the clerk which it is (a subordinate's row of a
    // sum: "单位U2、分类03"); used instead of the number when set.
    QString rowName = {};
};
// The words that name a received row of the table written: "表<source>第<n>行：", or
// "表<source>中<rowName>的行：".
QString ReceivedRowText(const QString &table, const ReceivedRow &from);

// Checks a received row (from a file, or a database another unit filled) before it is written into
// a declared table: every value as CheckRowValues checks it, and a text in a number column must be
// a plain decimal number (IsNumberStr) whose value passes as a typed one would, since SQLite would
// keep "abc" or "12,5" as text and PostgreSQL refuse it in its own words. The refusal names the
// table and row (ReceivedRowText) and the column (by its caption, which for a file's row is the
// file's own field name): "表<table>第<n>行：<what the field check says>", its field the column.
void CheckReceivedRow(const QString &table, const QStringList &columns, const QVariantList &values,
                      const ReceivedRow &from, const FieldCaptions &captions = {});
// The same check for many rows of one column set, the columns looked up once.
class ReceivedRowCheck {
public:
    ReceivedRowCheck(const QString &table, const QStringList &columns, const FieldCaptions &captions = {});
    // Throws Refusal as CheckReceivedRow does.
    void check(const QVariantList &values, const ReceivedRow &from) const;
    // The same for a row held elsewhere (a slice of a store of many rows).
    void check(std::span<const QVariant> values, const ReceivedRow &from) const;

private:
    QString m_table;
    // the columns the table declares, by place (null: not declared, not checked), and their names
    QList<const db::ColumnDef *> m_columns;
    QList<FieldName> m_fields;
};
// A figure read from received data, or summed from it, whatever the column keeps it as (a number
// kept as text too): refused as CheckReceivedRow refuses a number column's value unless it is a
// finite number within kAmountLimit.
void CheckReceivedFigure(const QString &table, const QString &column, double value, const ReceivedRow &from,
                         const FieldCaptions &captions = {});

}  // namespace quorin
