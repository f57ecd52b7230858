// The checks of amounts, dates and text lengths that every command makes before it writes.
#include <gtest/gtest.h>

#include <cmath>

#include "QtPrint.h"
#include "Refusals.h"
#include "TestDb.h"
#include "core/data/FieldChecks.h"
#include "core/data/ReceivedCopy.h"
#include "core/db/Schema.h"

using namespace quorin;
using quorin::test::RefusalOf;

namespace {

// Decodes as UTF-8, so the Chinese captions and the full-width digit in the tables below reach the
// checks as real characters rather than as separate bytes.
QString checkText(const char *text) { return QString::fromUtf8(text); }

// The first part is the key a test reads back through Refusal::field(), the second the caption
// that opens the message. The tests compare both, so a changed caption must be changed in the
// expected texts too.
const FieldName kPrice{QStringLiteral("price"), QStringLiteral("单价")};

}  // namespace

TEST(FieldChecks, AmountsAreFiniteDecimalsWithinTheRangeAndScale)
{
    // The value column counts only in rows whose problem is None; the zeros beside the refused
    // rows are not compared. The order of the checks shows here too: the 40-digit number has far
    // more than 15 digits yet is reported as OutOfRange, not TooManyDigits. 9999999999999.99 has
    // 13 + 2 = 15 digits and passes, while 1234567890.123456 has 10 + 6 = 16 and fails although
    // its six decimals are allowed.
    const struct {
        const char *text;
        int decimals;
        AmountProblem problem;
        double value;
    } cases[] = {
        {"100", 2, AmountProblem::None, 100},
        {" 19.90 ", 2, AmountProblem::None, 19.9},
        {"-0.5", 2, AmountProblem::None, -0.5},
        {"-0", 2, AmountProblem::None, 0},
        {"9999999999999.99", 2, AmountProblem::None, 9999999999999.99},
        {"0.125", 3, AmountProblem::None, 0.125},
        {"10000000000000", 2, AmountProblem::OutOfRange, 0},        // 10^13
        {"-10000000000000", 2, AmountProblem::OutOfRange, 0},
        {"1234567890123456789012345678901234567890", 2, AmountProblem::OutOfRange, 0},
        {"100.123", 2, AmountProblem::TooManyDecimals, 0},
        {"100.5", 0, AmountProblem::TooManyDecimals, 0},
        {"1234567890.123456", 6, AmountProblem::TooManyDigits, 0},   // 16 significant digits
        {"0.000000000000000001", 18, AmountProblem::None, 1e-18},   // leading zeros are not significant
        {"", 2, AmountProblem::NotANumber, 0},
        {"abc", 2, AmountProblem::NotANumber, 0},
        {"1e309", 2, AmountProblem::NotANumber, 0},
        {"1e5", 2, AmountProblem::NotANumber, 0},
        {"inf", 2, AmountProblem::NotANumber, 0},
        {"nan", 2, AmountProblem::NotANumber, 0},
        {"1,000", 2, AmountProblem::NotANumber, 0},
        {"+5", 2, AmountProblem::NotANumber, 0},
        {"５", 2, AmountProblem::NotANumber, 0},
    };
    for (const auto &c : cases) {
        // The exponent forms 1e5 and 1e309 are both NotANumber, so it is the notation that is
        // refused and not the size: 100000 written out would be in range.
        const AmountReading r = ReadAmount(checkText(c.text), c.decimals);
        EXPECT_EQ(r.problem, c.problem) << c.text;
        if (r.ok()) {
            // Exact equality of doubles holds because the text and the literal in the table are
            // both expected to round to the same nearest double, as with 19.90 and 19.9.
            EXPECT_EQ(r.value, c.value) << c.text;
        }
    }
    // EXPECT_EQ cannot tell -0.0 from 0.0, as they compare equal, so the "-0" row above would pass
    // with either sign. Only signbit shows that the sign was dropped.
    EXPECT_FALSE(std::signbit(ReadAmount(QStringLiteral("-0.00")).value)) << "no negative zero";
    // a 400-digit string is refused, never read as inf
    EXPECT_EQ(ReadAmount(QString(400, QLatin1Char('9'))).problem, AmountProblem::OutOfRange);
}

TEST(FieldChecks, NumbersHeldAsDoublesAreCheckedLikeTheirText)
{
    // 100.255 has no exact binary form, yet it must count as three decimals and not as the long
    // expansion of the double; it fails with a limit of 2 and passes with kAnyDecimals. An
    // infinite double is OutOfRange, whereas the text "inf" in the test above is NotANumber. NAN
    // stays NotANumber.
    const struct {
        double value;
        int decimals;
        AmountProblem problem;
    } cases[] = {
        {QStringLiteral("100.25").toDouble(), 2, AmountProblem::None},
        {QStringLiteral("100.255").toDouble(), 2, AmountProblem::TooManyDecimals},
        {QStringLiteral("100.255").toDouble(), kAnyDecimals, AmountProblem::None},
        {1e13, 2, AmountProblem::OutOfRange},
        {INFINITY, 2, AmountProblem::OutOfRange},
        {-INFINITY, kAnyDecimals, AmountProblem::OutOfRange},
        {NAN, 2, AmountProblem::NotANumber},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReadAmount(c.value, c.decimals).problem, c.problem) << c.value;
}

TEST(FieldChecks, AnAmountRefusalNamesTheFieldAndWhatIsWrong)
{
    // The hint in brackets depends on the problem: the decimals limit, the range, or nothing for
    // text that is no number. The range hint, 10万亿, is 10^13, so the 14-digit 12345678901234 is
    // over it. A long input is cut in the message: of the 40 digits the first 30 are shown,
    // followed by an ellipsis.
    const struct {
        const char *text;
        const char *message;
    } cases[] = {
        {"abc", "单价不是有效的金额：abc"},
        {"1e309", "单价不是有效的金额：1e309"},
        {"100.123", "单价不是有效的金额：100.123（最多2位小数）"},
        {"12345678901234", "单价不是有效的金额：12345678901234（绝对值须小于10万亿）"},
        {"1234567890123456789012345678901234567890", "单价不是有效的金额：123456789012345678901234567890…（绝对值须小于10万亿）"},
    };
    for (const auto &c : cases) {
        // No number of decimals is passed, so this also pins the default: the message for 100.123
        // speaks of at most 2.
        const Refusal r = RefusalOf([&] { CheckedAmount(checkText(c.text), kPrice); });
        EXPECT_EQ(r.message(), checkText(c.message)) << c.text;
        EXPECT_EQ(r.field(), QStringLiteral("price")) << c.text;
    }
    EXPECT_EQ(CheckedAmount(QStringLiteral("88.8"), kPrice), 88.8);
    // CheckedFigure words its refusal as 数值, a figure, where CheckedAmount says 金额, an amount. The
    // rest of the sentence is built alike.
    EXPECT_EQ(RefusalOf([] { CheckedFigure(QStringLiteral("x"), {QStringLiteral("zgzl"), QStringLiteral("预计总工作量")}, 2); })
                  .message(),
              QStringLiteral("预计总工作量不是有效的数值：x"));
    // a command's own text stands for every problem
    for (const char *text : {"abc", "100.123", "1e400", ""}) {
        // The fourth argument replaces the whole message, including the caption, the input and the
        // hint. The field key must survive it, since a caller can no longer learn the field from
        // the text.
        const Refusal r = RefusalOf([&] { CheckedAmount(checkText(text), kPrice, 2, QStringLiteral("输入金额有误!")); });
        EXPECT_EQ(r.message(), QStringLiteral("输入金额有误!")) << text;
        EXPECT_EQ(r.field(), QStringLiteral("price")) << text;
    }
    EXPECT_EQ(RefusalOf([] { CheckAmountValue(INFINITY, kPrice, 2, QStringLiteral("输入的单价无效！")); }).message(),
              QStringLiteral("输入的单价无效！"));
}

TEST(FieldChecks, DatesAreCalendarDaysInIsoText)
{
    const FieldName buydate{QStringLiteral("buydate"), QStringLiteral("购置日期")};
    // A row sets either date or message, and the other is nullptr. The accepted empty date
    // therefore has "" and not nullptr, which would send it to the refusal branch. 29 February
    // passes in 2024 and fails in 2023. In 2024-13-45 both month and day are wrong, and the
    // message names the month. A time after the day is checked as well: hour 25 refuses the text
    // although its day is valid.
    const struct {
        const char *text;
        EmptyDate empty;
        const char *date;      // the date returned; nullptr when refused
        const char *message;   // the refusal
    } cases[] = {
        {"2024-02-29", EmptyDate::Refused, "2024-02-29", nullptr},
        {" 2023-12-31 ", EmptyDate::Refused, "2023-12-31", nullptr},
        {"2022-05-01 00:00:00", EmptyDate::Refused, "2022-05-01", nullptr},   // a stored date and time gives its day
        {"", EmptyDate::Allowed, "", nullptr},
        {"", EmptyDate::Refused, nullptr, "请输入购置日期！"},
        {"2024-02-30", EmptyDate::Allowed, nullptr, "购置日期不是有效的日期：2024-02-30（2024年2月没有30日）"},
        {"2023-02-29", EmptyDate::Allowed, nullptr, "购置日期不是有效的日期：2023-02-29（2023年2月没有29日）"},
        {"2024-13-45", EmptyDate::Allowed, nullptr, "购置日期不是有效的日期：2024-13-45（月份应为01至12）"},
        {"明天", EmptyDate::Allowed, nullptr, "购置日期不是有效的日期：明天（应为YYYY-MM-DD）"},
        {"2024-1-5", EmptyDate::Allowed, nullptr, "购置日期不是有效的日期：2024-1-5（应为YYYY-MM-DD）"},
        {"2024/01/05", EmptyDate::Allowed, nullptr, "购置日期不是有效的日期：2024/01/05（应为YYYY-MM-DD）"},
        {"2024-01-05 25:00:00", EmptyDate::Allowed, nullptr, "购置日期不是有效的日期：2024-01-05 25:00:00（应为YYYY-MM-DD）"},
        {"0000-01-01", EmptyDate::Allowed, nullptr, "购置日期不是有效的日期：0000-01-01（应为YYYY-MM-DD）"},
    };
    for (const auto &c : cases) {
        // Tests the pointer, not the text, so an empty expected date still counts as accepted.
        if (c.date) {
            EXPECT_EQ(CheckedDate(checkText(c.text), buydate, c.empty), checkText(c.date)) << c.text;
            continue;
        }
        // The whole input is quoted back in the message, including a time that was typed after the
        // day.
        const Refusal r = RefusalOf([&] { CheckedDate(checkText(c.text), buydate, c.empty); });
        EXPECT_EQ(r.message(), checkText(c.message)) << c.text;
        EXPECT_EQ(r.field(), QStringLiteral("buydate")) << c.text;
    }
}

TEST(FieldChecks, LengthsCountCharacters)
{
    const FieldName name{QStringLiteral("name"), QStringLiteral("设备名称")};
    EXPECT_EQ(TextLength(QStringLiteral("交换机")), 3);
    // The two ideographs take two UTF-16 units each, so the QString's size() is 5 while the count
    // must be 3.
    EXPECT_EQ(TextLength(QString::fromUcs4(U"𠀀𠀁a")), 3);   // characters beyond the basic plane count once
    // The limit is inclusive: five characters fit in 5. The next line holds four UTF-16 units
    // against a limit of 2, which passes only if characters are counted.
    EXPECT_NO_THROW(CheckLength(QString(5, QChar(u'设')), name, 5));
    EXPECT_NO_THROW(CheckLength(QString::fromUcs4(U"𠀀𠀁"), name, 2));
    const Refusal r = RefusalOf([&] { CheckLength(QString(10000, QChar(u'设')), name, 200); });
    EXPECT_EQ(r.message(), QStringLiteral("设备名称不能超过200个字符（现有10000个字符）"));
    EXPECT_EQ(r.field(), QStringLiteral("name"));
}

TEST(FieldChecks, ARowIsCheckedAgainstItsDeclaredColumns)
{
    // The digits after v are the limit in characters, as the messages below show: v4 refuses five
    // and v10 refuses eleven. The scope is a named local, so it lives to the end of the test,
    // while the checks look the table up.
    quorin::test::SchemaScope scope([] {
        db::SchemaRegistry::instance().table(QStringLiteral("t_checked"),
                                             QStringLiteral("id:id, name:v4, memo:t, price:f, num:i, code:v10, pic:b"));
    });
    // code has no caption here on purpose of the last case below, whose message falls back to the
    // column name.
    const FieldCaptions captions{{QStringLiteral("name"), QStringLiteral("名称")}, {QStringLiteral("price"), QStringLiteral("单价")},
                                 {QStringLiteral("num"), QStringLiteral("数量")}};
    // NUM is written in capitals while the declaration and the captions say num. The expected
    // refusal still carries the caption 数量 and the field num, so the lookup must ignore case.
    const QStringList columns{QStringLiteral("name"), QStringLiteral("memo"), QStringLiteral("price"), QStringLiteral("NUM"),
                              QStringLiteral("code"), QStringLiteral("undeclared")};
    // Values stand in the order of columns. The memo of 5000 characters and the 100 characters for
    // the undeclared column go into every row, so each accepted or refused case also shows that
    // neither of them is refused for its length.
    auto row = [](const QVariant &name, const QVariant &price, const QVariant &num, const QVariant &code) {
        return QVariantList{name, QString(5000, QLatin1Char('m')), price, num, code, QString(100, QLatin1Char('u'))};
    };
    // These values sit at the edges: four characters in v4, the largest 32-bit integer, and a null
    // code.
    EXPECT_NO_THROW(CheckRowValues(QStringLiteral("t_checked"), columns,
                                   row(QStringLiteral("四个汉字"), 1e12, 2147483647, QVariant()), captions));
    // A table without a declaration has nothing to be checked against, so even INFINITY passes.
    EXPECT_NO_THROW(CheckRowValues(QStringLiteral("no_such_table"), columns, row(QString(9, QLatin1Char('x')), INFINITY, 0, 0), captions));

    // Each row breaks one column, so the refusal can come from that column alone. 1e13 must be
    // printed in full as 10000000000000, and 3000000000 is passed as qint64 because it does not
    // fit in 32 bits.
    const struct {
        QVariantList values;
        const char *message;
        const char *field;
    } cases[] = {
        {row(QStringLiteral("五个汉字啊"), 1, 1, QString()), "名称不能超过4个字符（现有5个字符）", "name"},
        {row(QString(), INFINITY, 1, QString()), "单价不是有效的金额：inf（绝对值须小于10万亿）", "price"},
        {row(QString(), 1e13, 1, QString()), "单价不是有效的金额：10000000000000（绝对值须小于10万亿）", "price"},
        {row(QString(), 1, qint64(3000000000LL), QString()), "数量不是有效的整数：3000000000（须在-2147483648～2147483647之间）", "num"},
        {row(QString(), 1, 1, QString(11, QLatin1Char('c'))), "code不能超过10个字符（现有11个字符）", "code"},   // no caption given
    };
    for (const auto &c : cases) {
        const Refusal r = RefusalOf([&] { CheckRowValues(QStringLiteral("t_checked"), columns, c.values, captions); });
        EXPECT_EQ(r.message(), checkText(c.message));
        EXPECT_EQ(r.field(), QString::fromLatin1(c.field));
    }
}

// A received row is checked as a typed one, a text where a number belongs must be a plain number,
// and the refusal names the table (or the file's table), the row and the column.
TEST(FieldChecks, AReceivedRowIsRefusedNamingTableRowAndColumn)
{
    quorin::test::SchemaScope scope([] {
        // The description registered on the next line is what appears in brackets after the table
        // name in the refusals.
        db::SchemaRegistry::instance().table(QStringLiteral("t_received"), QStringLiteral("id:id, name:v200, price:f, num:i"));
        db::SchemaRegistry::instance().describe(QStringLiteral("t_received"), 0, QStringLiteral("接收表"));
    });
    const QStringList columns{QStringLiteral("name"), QStringLiteral("price"), QStringLiteral("num")};
    // Numbers may arrive as text, even with blanks around them, and 200 characters exactly fill
    // v200.
    EXPECT_NO_THROW(CheckReceivedRow(QStringLiteral("t_received"), columns,
                                     {QString(200, QChar(u'名')), QStringLiteral(" 12.5 "), QStringLiteral("7")}, {{}, 1}));
    // Nulls and an empty text pass in number columns too; a missing value is not a malformed one.
    EXPECT_NO_THROW(CheckReceivedRow(QStringLiteral("t_received"), columns, {QVariant(), QString(), QVariant()}, {{}, 1}));
    // The parts of from choose how the row is named. A table name given there, FILE, replaces
    // t_received and its description. A text as the third part replaces the row number, so {{}, 1,
    // 单位U2} gives 中单位U2的行 and not 第1行. As for the values, 1e400 is refused as text that is no
    // plain number, while a 1 with 400 zeros is a plain number that becomes inf and is refused for
    // its range.
    const struct {
        QVariantList values;
        ReceivedRow from;
        const char *message;
        const char *field;
    } cases[] = {
        {{QString(201, QChar(u'名')), 1.0, 1}, {{}, 3}, "表t_received（接收表）第3行：name不能超过200个字符（现有201个字符）", "name"},
        {{QStringLiteral("a\x01"), 1.0, 1}, {QStringLiteral("FILE"), 2}, "表FILE第2行：name中含有不能保存的控制字符，请删去后重新输入。", "name"},
        {{QString(), QStringLiteral("abc"), 1}, {{}, 1}, "表t_received（接收表）第1行：price不是有效的数值：abc", "price"},
        {{QString(), QStringLiteral("12,5"), 1}, {{}, 1}, "表t_received（接收表）第1行：price不是有效的数值：12,5", "price"},
        {{QString(), QStringLiteral("1e400"), 1}, {{}, 1}, "表t_received（接收表）第1行：price不是有效的数值：1e400", "price"},
        {{QString(), QStringLiteral("1") + QString(400, QChar(u'0')), 1}, {{}, 1},
         "表t_received（接收表）第1行：price不是有效的金额：inf（绝对值须小于10万亿）", "price"},
        {{QString(), 1e308, 1}, {{}, 1, QStringLiteral("单位U2")},
         "表t_received（接收表）中单位U2的行：price不是有效的金额：1e+308（绝对值须小于10万亿）", "price"},
        {{QString(), 1.0, QStringLiteral("2.5")}, {{}, 1}, "表t_received（接收表）第1行：num不是有效的整数：2.5（须在-2147483648～2147483647之间）", "num"},
    };
    for (const auto &c : cases) {
        // The message identifies the case when an assertion in the loop fails.
        SCOPED_TRACE(c.message);
        const Refusal r = RefusalOf([&] { CheckReceivedRow(QStringLiteral("t_received"), columns, c.values, c.from); });
        EXPECT_EQ(r.message(), QString::fromUtf8(c.message));
        EXPECT_EQ(r.field(), QString::fromLatin1(c.field));
    }
    // Checks a single computed double instead of a row, such as a total. The row number is 0
    // because the text names the place.
    EXPECT_EQ(RefusalOf([] { CheckReceivedFigure(QStringLiteral("t_received"), QStringLiteral("price"), 2e13, {{}, 0, QStringLiteral("汇总合计")}); })
                  .message(),
              QStringLiteral("表t_received（接收表）中汇总合计的行：price不是有效的金额：20000000000000（绝对值须小于10万亿）"));
}

TEST(FieldChecks, TypedTextHoldsNoControlCharactersButLineBreaksAndTabs)
{
    const FieldName name{QStringLiteral("name"), QStringLiteral("设备名称")};
    // The texts are far shorter than the limit of 50 used below, so a refusal can only come from a
    // control character. 0x85 lies in the second control range, above 0x7f.
    const struct {
        QString text;
        bool refused;
    } cases[] = {
        {QStringLiteral("交换机\t二层\r\n第二行\n"), false},
        {QStringLiteral("交换机") + QChar(0) + QStringLiteral("机"), true},   // PostgreSQL cannot keep it
        {QStringLiteral("A") + QChar(0x1b), true},
        {QStringLiteral("A") + QChar(0x7f), true},
        {QStringLiteral("A") + QChar(0x85), true},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(HasControlCharacters(c.text), c.refused) << c.text;
        if (!c.refused) {
            EXPECT_NO_THROW(CheckLength(c.text, name, 50));
            continue;
        }
        const Refusal r = RefusalOf([&] { CheckLength(c.text, name, 50); });
        EXPECT_EQ(r.message(), QStringLiteral("设备名称中含有不能保存的控制字符，请删去后重新输入。"));
        EXPECT_EQ(r.field(), QStringLiteral("name"));
    }

    // a save's row: unbounded text columns are checked too
    quorin::test::SchemaScope scope(
        [] { db::SchemaRegistry::instance().table(QStringLiteral("t_typed"), QStringLiteral("id:id, memo:t, code:v10")); });
    // memo is declared without a length, so there is no limit to fail; the null character at its
    // end must still be found. The clean code column stands first, which shows that the check goes
    // on past it.
    const Refusal r = RefusalOf([&] {
        CheckRowValues(QStringLiteral("t_typed"), {QStringLiteral("code"), QStringLiteral("memo")},
                       {QStringLiteral("A1"), QStringLiteral("备注") + QChar(0)}, {{QStringLiteral("memo"), QStringLiteral("备注")}});
    });
    EXPECT_EQ(r.message(), QStringLiteral("备注中含有不能保存的控制字符，请删去后重新输入。"));
    EXPECT_EQ(r.field(), QStringLiteral("memo"));
}

TEST(FieldChecks, AControlCharacterIsFoundWhereverItStandsInALongText)
{
    // each character at each place of a text longer than the characters looked at together
    const struct {
        // The values stand in pairs on both sides of each border: 1f and 20, 7e and 7f, 9f and a0.
        // 8000 and ffff have the top bit set and would pass for negative numbers in a signed
        // 16-bit comparison, so they guard against being taken for controls.
        char16_t c;
        bool control;
    } cases[] = {{0x00, true},  {0x08, true},  {0x09, false}, {0x0a, false}, {0x0b, true},   {0x0d, false},
                 {0x1f, true},  {0x20, false}, {0x7e, false}, {0x7f, true},  {0x80, true},   {0x9f, true},
                 {0xa0, false}, {0x4e2d, false}, {0x7fff, false}, {0x8000, false}, {0xffff, false}};
    for (const auto &c : cases)
        for (int at = 0; at < 19; ++at) {
            // Built anew for each place, because insert changes it. The places run from 0 to 18,
            // where 18 puts the character after the last one, giving 19 characters in total.
            QString text = QStringLiteral("设备名称ABCDEFGH012345");   // 18 characters
            text.insert(at, QChar(c.c));
            // The stream keeps its number base, so dec has to be set again before the place is
            // printed.
            EXPECT_EQ(HasControlCharacters(text), c.control) << "U+" << std::hex << int(c.c) << " at " << std::dec << at;
        }
}

// The engine's check of received rows (the condition of an "insert ... select" copy) stops a row
// whenever CheckReceivedRow would refuse it, on both engines, and passes the rows that fit; where it
// cannot judge without reading the value it errs towards stopping (a text in a number column).
TEST(FieldChecks, TheEnginesCheckOfReceivedRowsStopsEveryRowCheckReceivedRowRefuses)
{
    quorin::test::SchemaScope scope(
        [] { db::SchemaRegistry::instance().table(QStringLiteral("t_fits"), QStringLiteral("id:id, name:v10, memo:t, price:f, num:i")); });
    // The test has no create statement for t_fits, so the declaration above must be registered
    // before the database is made.
    quorin::test::TestDatabase t(true);
    const db::Database &db = t.db();
    if (db.engine() == db::Engine::PostgreSQL) {
        // a received table another program made, wider than the declared columns
        db.execute(QStringLiteral("alter table t_fits alter column name type varchar(100)"));
        // 3000000000 is above 2147483647, so an integer column would reject the insert itself and
        // the check would have nothing to judge. The widened name column serves the 11-character
        // rows in the same way.
        db.execute(QStringLiteral("alter table t_fits alter column num type bigint"));
    }
    const QStringList columns{QStringLiteral("name"), QStringLiteral("memo"), QStringLiteral("price"), QStringLiteral("num")};
    // The last argument is the alias the condition uses for the received table, so the query below
    // must select from t_fits r. Its parameters must be bound along with its text.
    const SqlCondition fits = ReceivedValuesFit(db, QStringLiteral("t_fits"), columns, QStringLiteral("r"));
    const QString ten = QStringLiteral("一二三四五六七八九十");
    // The order is that of columns and of the insert. The third row's name is ten characters of
    // four UTF-8 bytes each, 40 bytes in all, and must fit v10; eleven of them must not. The
    // smallest integer is written as a subtraction because 2147483648 is no int literal.
    const struct {
        QVariantList values;   // name, memo, price, num
        bool fits;
    } cases[] = {
        {{QStringLiteral("0123456789"), QStringLiteral("printable ASCII well past eight bytes"), 12.5, 7}, true},
        {{ten, QStringLiteral("制表\t换行\r\n") + QString(300, QChar(u'长')), -1e12, -2147483647 - 1}, true},
        {{QString::fromUtf8("\xf0\xa0\x80\x80").repeated(10), QString::fromUtf8("\xc3\xa9\xf0\x9f\x98\x80"), 0.0, 0}, true},
        {{QVariant(), QVariant(), QVariant(), QVariant()}, true},
        {{ten + QStringLiteral("十"), QString(), 1.0, 1}, false},                       // 11 characters
        {{QString::fromUtf8("\xf0\xa0\x80\x80").repeated(11), QString(), 1.0, 1}, false},
        {{QStringLiteral("a"), QStringLiteral("abcdefghijk\x01"), 1.0, 1}, false},   // after eight plain bytes
        {{QStringLiteral("a"), QStringLiteral("abcdefgh") + QChar(0x7f), 1.0, 1}, false},
        {{QStringLiteral("a"), QStringLiteral("x") + QChar(0x85), 1.0, 1}, false},     // C1
        {{QStringLiteral("a"), QString(), 2e13, 1}, false},
        {{QStringLiteral("a"), QString(), 1.0, Q_INT64_C(3000000000)}, false},
    };
    // The condition stops a bad row by making the statement fail, not by leaving the row out of
    // the count, so the count is ignored and DbError alone means no fit. A faulty statement would
    // give false as well; the cases expected to fit show that the condition does run.
    const auto engineFits = [&] {
        try {
            // The condition's text follows where 1=1 directly, so it must bring its own leading
            // "and".
            db.scalar(QStringLiteral("select count(*) from t_fits r where 1=1") + fits.text, fits.params);
            return true;
        } catch (const db::DbError &) {
            return false;
        }
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.values.first().toString().toStdString() + " / " + c.values.at(1).toString().left(20).toStdString());
        // One row at a time: a bad row left from an earlier case would stop the query for a good
        // one.
        db.execute(QStringLiteral("delete from t_fits"));
        db.execute(QStringLiteral("insert into t_fits (name, memo, price, num) values (?, ?, ?, ?)"), c.values);
        // The row is read back so that CheckReceivedRow judges what the engine returns for it, not
        // the values as written above.
        const QVariantMap row = db.row(QStringLiteral("select name, memo, price, num from t_fits"));
        // A QVariantMap is sorted by key, so the values are put back into the order of columns,
        // which CheckReceivedRow expects.
        QVariantList read;
        for (const QString &column : columns)
            read << row.value(column);
        bool rowFits = true;
        try {
            CheckReceivedRow(QStringLiteral("t_fits"), columns, read, {{}, 1});
        } catch (const Refusal &) {
            rowFits = false;
        }
        // Both checks are compared with the same expectation, which makes them agree with each
        // other on each of these rows.
        EXPECT_EQ(rowFits, c.fits);
        EXPECT_EQ(engineFits(), c.fits);
    }
    // bytes that are no UTF-8 text (a surrogate, an overlong form, a cut sequence, a lone
    // continuation, a C1 control, beyond U+10FFFF), which only a SQLite file can hold
    for (const char *bytes : {"eda080", "e08080", "e4b8", "80", "c280", "f4908080"}) {
        if (db.engine() != db::Engine::SQLite)
            break;
        db.execute(QStringLiteral("delete from t_fits"));
        // SQLite's cast of a blob to text keeps the bytes as they are, which lets malformed text
        // into the column. The other columns stay null, and nulls fit, so only memo can stop the
        // query.
        db.execRaw(QStringLiteral("insert into t_fits (memo) values (cast(x'%1' as text))").arg(QLatin1String(bytes)));
        EXPECT_FALSE(engineFits()) << bytes;
    }
}
