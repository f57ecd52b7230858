// The value functions the task files and the Jiuqi files fill their fields with.
#include <gtest/gtest.h>

#include <functional>

#include "core/util/Gbk.h"
#include "financeexchange/logic/TaskValues.h"

namespace quorin::financeexchange {

using namespace Qt::StringLiterals;

namespace {

// Runs the value functions on literal input and compares the exact GBK bytes they give. A row
// carries a lambda instead of a result, so its function runs only when the loop in the test calls
// it. Functions that return text pass through the helper that encodes it, while PadFieldWidth
// returns bytes that are compared directly. The catalogue lookup has a test of its own, with a
// small sorted table that its expected ids depend on.
struct ValueCase {
    const char *what;
    std::function<QByteArray()> value;
    QByteArray expected;   // GBK bytes
};

// Field widths count GBK bytes and not characters, so text is encoded before it is compared: ten
// Chinese characters fill a width of 20.
QByteArray gbk(const QString &text)
{
    return ToGbk(text);
}

}  // namespace

TEST(TaskValues, Cases)
{
    // Width 20 keeps ten of these characters. With a Latin letter in front, nine of them end at
    // byte 19 and the tenth would end at 21, so it is dropped whole. Two lambdas capture this
    // string by reference, so the rows must run while it is in scope.
    const QString eleven = u"一二三四五六七八九十甲"_s;   // 22 bytes
    // Cleaning comes before measuring: the fit to 4 reduces its input to "ab" and then puts two
    // dashes in front. PadFieldWidth fills up to one byte more than its width: at width 8, A and
    // three Chinese characters take 7 bytes and two blanks make 9. The halves use 0.125 because
    // binary floating point holds it exactly, so the rounding meets a true tie, which 1.005 would
    // not give.
    const QList<ValueCase> cases = {
        // fitted and cut fields
        {"nine digits fit width 9 whole",
         [] { return gbk(FitFieldWidth(u"123456789012"_s, 9, u" "_s)); }, "123456789"},
        {"short number padded with zeros in front",
         [] { return gbk(FitFieldWidth(u"12345"_s, 9, u"0"_s)); }, "000012345"},
        {"short code padded with blanks in front", [] { return gbk(FitFieldWidth(u"U1"_s, 9, u" "_s)); },
         "       U1"},
        {"22-byte Chinese name at 20 keeps 20 bytes",
         [&] { return gbk(FitFieldWidth(eleven, 20, {})); }, gbk(eleven.left(10))},
        {"Latin letter and 11 Chinese at 20 keeps 19 bytes",
         [&] { return gbk(FitFieldWidth(u"A"_s + eleven, 20, {})); }, gbk(u"A"_s + eleven.left(9))},
        {"fit cleans line breaks and character 23",
         [] { return gbk(FitFieldWidth(u" a\r\nb\x17 "_s, 4, u"-"_s)); }, "--ab"},
        {"cut leaves a short value as it is",
         [] { return gbk(CutFieldWidth(u"a\nb  "_s, 9)); }, "a\nb  "},
        {"cut cleans and cuts a long value",
         [] { return gbk(CutFieldWidth(u" 第一中学附属\n小学 "_s, 9)); }, gbk(u"第一中学"_s)},
        // fixed-width Jiuqi fields take width + 1 bytes
        {"pad field: cut inside a double-byte character, two blanks",
         [] { return PadFieldWidth(u"A第一中学"_s, 8); }, gbk(u"A第一中"_s) + "  "},
        {"pad field: a character whose second byte is below A0 is kept whole",
         [] { return PadFieldWidth(u"A镕镕"_s, 4); }, gbk(u"A镕"_s) + "  "},
        {"pad field: blanks only give width + 1 blanks", [] { return PadFieldWidth(u" \r\n "_s, 5); },
         QByteArray(6, ' ')},
        {"pad field: short value", [] { return PadFieldWidth(u"176"_s, 8); }, "176      "},
        // dates and numbers
        {"date kept in ISO form", [] { return gbk(DateOrDefault(u"2024-3-5"_s)); }, "2024-03-05"},
        {"30 February is no date", [] { return gbk(DateOrDefault(u"2023-02-30"_s)); }, "2000-01-01"},
        {"date with a time is no date", [] { return gbk(DateOrDefault(u"2023-02-03 10:00:00"_s)); }, "2000-01-01"},
        {"empty date", [] { return gbk(DateOrDefault({})); }, "2000-01-01"},
        {"valid number kept as written", [] { return gbk(ValidNumberOrZero(u"1234.50"_s)); }, "1234.50"},
        {"no number gives zero", [] { return gbk(ValidNumberOrZero(u"12元"_s)); }, "0"},
        {"empty number gives zero", [] { return gbk(ValidNumberOrZero({})); }, "0"},
        {"shortest number form", [] { return gbk(NumberTextOrZero(u"1234.50"_s)); }, "1234.5"},
        {"whole number form", [] { return gbk(NumberTextOrZero(u"1,200.00"_s)); }, "1200"},
        {"shortest form of no number", [] { return gbk(NumberTextOrZero(u"—"_s)); }, "0"},
        {"two decimals", [] { return gbk(TwoDecimals(1150)); }, "1150.00"},
        {"two decimals round half away", [] { return gbk(TwoDecimals(0.125)); }, "0.13"},
        {"two decimals of a negative half", [] { return gbk(TwoDecimals(-0.125)); }, "-0.13"},
        {"plain number", [] { return gbk(PlainNumberOrZero(u" 12.5 "_s)); }, "12.5"},
        {"plain number refuses a minus", [] { return gbk(PlainNumberOrZero(u"-3"_s)); }, "0"},
        {"plain number refuses a comma", [] { return gbk(PlainNumberOrZero(u"1,000"_s)); }, "0"},
        {"plain number refuses a point at the end", [] { return gbk(PlainNumberOrZero(u"3."_s)); }, "0"},
        {"plain number refuses two points", [] { return gbk(PlainNumberOrZero(u"1.2.3"_s)); }, "0"},
        {"empty text becomes a star", [] { return gbk(EmptyToStar({})); }, "*"},
        {"text stays", [] { return gbk(EmptyToStar(u"台"_s)); }, gbk(u"台"_s)},
        // codes
        {"reception car", [] { return gbk(VehicleUseCode(u"接待用车"_s)); }, "5"},
        {"leaders' car", [] { return gbk(VehicleUseCode(u"领导用车"_s)); }, "1"},
        {"other use", [] { return gbk(VehicleUseCode(u"其他"_s)); }, "6"},
        {"class 05", [] { return gbk(Class11ToBillTag(u"05"_s)); }, "1362"},
        {"class 09", [] { return gbk(Class11ToBillTag(u"09"_s)); }, "1367"},
        {"class 11", [] { return gbk(Class11ToBillTag(u"11"_s)); }, "1377"},
        {"class outside the eleven", [] { return gbk(Class11ToBillTag(u"12"_s)); }, ""},
    };
    // EXPECT lets the remaining rows run after a failure, and the row's text tells which one
    // failed.
    for (const ValueCase &c : cases)
        EXPECT_EQ(c.value(), c.expected) << c.what;
}

// Covers the order of the lookup: the whole code, then the code without its trailing zeros, then
// ever shorter prefixes, and 1111 when nothing matches.
TEST(TaskValues, CatalogRwID)
{
    // sorted by standard code, as the catalogue is loaded
    const Catalogue catalogue = {
        {u"01"_s, u"R01"_s},         {u"0101"_s, u"R0101"_s},   {u"010101"_s, u"R010101"_s},
        {u"02"_s, u"R02"_s},         {u"0201"_s, u"R0201"_s},   {u"021"_s, u"R021"_s},
        {u"0211"_s, u"R0211"_s},     {u"90"_s, u"R90"_s},       {u"901000"_s, u"R901000"_s},
    };
    // The results depend on the sort order. For 0102 the prefix 010 fits both 0101 and 010101, and
    // the shorter one sorts first, so R0101 is expected. The empty code needs its own row because
    // every entry begins with an empty prefix, which would otherwise give R01.
    const struct {
        const char *code;
        const char *rwid;
    } cases[] = {
        {"010101", "R010101"},   // found whole
        {"010100", "R0101"},     // two trailing zeros dropped: 0101
        {"021000", "R021"},      // three: 021
        {"020000", "R02"},       // four and more: 02
        {"010000", "R01"},
        {"011000", "R01"},       // 011 not there, nor 01 1.., so the first two
        {"021100", "R0211"},     // 0211
        {"021199", "R0211"},     // no trailing zero: 02119 no, 0211 yes
        {"901000", "R901000"},   // a code beginning with 90 is looked up as it stands
        {"9010", "R901000"},     // another length as it stands, then by prefix
        {"0101", "R0101"},
        {"0102", "R0101"},       // prefixes of a short code: 0102, then 010
        {"330000", "1111"},      // no match
        {"", "1111"},            // no code: not the first entry
    };
    // The codes and ids are plain ASCII, so reading them as Latin-1 loses nothing.
    for (const auto &c : cases)
        EXPECT_EQ(CatalogRwID(catalogue, QString::fromLatin1(c.code)), QString::fromLatin1(c.rwid)) << c.code;
}

}  // namespace quorin::financeexchange
