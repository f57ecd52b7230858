// The values the 华星 conversion writes: classification codes, card dates and codes, plates,
// ten-thousand figures, statistic row codes and the name dictionaries with their fallbacks.
#include <gtest/gtest.h>

#include <functional>

#include "financeexchange/logic/HuaxingValues.h"
#include "financeexchange/logic/TaskValues.h"

namespace quorin::financeexchange {

using namespace Qt::StringLiterals;

namespace {

// One line of the table below: a label, the call to make and the text it must give. The call is
// kept as a function, so it runs in the loop at the end, where a wrong result is reported with its
// label.
struct HxValueCase {
    const char *what;
    // The dictionary cases capture by reference. That holds because the dictionaries are locals of
    // the same test and outlive the list.
    std::function<QString()> value;
    QString expected;
};

// One key serves nearly all card kinds, so the codes differ only by what the kind makes of it.
// Equipment uses the leading 03 and gives 03U1F1-7, a vehicle puts 05 in its place. The record
// number matters to the record kinds alone: a furniture record 2 ends in -7-2, while a bedding
// record 3 drops the 7 and ends in -3.
HxCardKey hxKey(int record = 0)
{
    return {u"03"_s, u"U1"_s, u"F1"_s, u"7"_s, record};
}

}  // namespace

// Lengths in these rules are counted in bytes, with two for a Chinese character. 岭A1234 has 7 and
// is written out with a dot at the end, 岭A123 has 6 and becomes the secret text. A vehicle number
// of 14 bytes is cut to 12 characters, while 设备编号甲乙, six characters and 12 bytes, stays whole.
// Accessories keep even a long number.
TEST(HuaxingValues, Cases)
{
    // A dictionary with two rows of one name (the lower code wins), and a change-mode list that
    // holds only the name as written on cards.
    const HxDictionaries dictionaries({{u"21"_s, u"调拔"_s}, {u"03"_s, u"购置"_s}, {u"02"_s, u"购置"_s}},
                                      {{u"01"_s, u"办公"_s}}, {{u"01"_s, u"在使用"_s}, {u"02"_s, u"在用"_s}});
    // The lists are change modes, uses and conditions, in this order. Card names are translated
    // before the search: 调拨 is looked up as 调拔, so this list, which has only the card's spelling,
    // gives the fallback 17. In the same way 在用 finds 在使用 with 01 although the list above also
    // holds 在用 with 02. Unknown uses and conditions fall back to 05.
    const HxDictionaries transferAsWritten({{u"22"_s, u"调拨"_s}}, {}, {});
    // GetBmbm takes off six trailing zeros at most, so eight zeros leave 00, yet the short 0100
    // stays as it is. Dates need a four-digit year and dashes; otherwise the date is 2000-01-01
    // and the date number 0. TenThousandText gives 0.00 for abc instead of refusing. Z1-1 counts
    // from its total in row 7: row 8 is Hy10, row 14 is Hy16, and row 15 jumps to Hy20. Z1-2 does
    // the same one row later. In the Z2 sheets the number simply goes up by one per row: row 9 of
    // Z2-2 is Hy1 and row 12 of Z2-7 is Hy4.
    const QList<HxValueCase> cases = {
        // classification codes
        {"trailing zeros of six stripped", [] { return GetBmbm(u"010200"_s); }, u"0102"_s},
        {"no trailing zero unchanged", [] { return GetBmbm(u"010203"_s); }, u"010203"_s},
        {"all zeros empty", [] { return GetBmbm(u"000000"_s); }, QString()},
        {"eight digits keep all but six zeros at most", [] { return GetBmbm(u"01020000"_s); }, u"0102"_s},
        {"eight digits of zeros keep two", [] { return GetBmbm(u"00000000"_s); }, u"00"_s},
        {"eight digits without zeros unchanged", [] { return GetBmbm(u"01020304"_s); }, u"01020304"_s},
        {"short code kept as the target's function keeps it", [] { return GetBmbm(u"0100"_s); }, u"0100"_s},
        {"short code of zeros empty", [] { return GetBmbm(u"0000"_s); }, QString()},
        {"empty code empty", [] { return GetBmbm({}); }, QString()},
        // dates and date numbers
        {"ISO date kept", [] { return DateOrDefault(u"2012-05-06"_s); }, u"2012-05-06"_s},
        {"single-digit month and day", [] { return DateOrDefault(u"2012-5-6"_s); }, u"2012-05-06"_s},
        {"slashes are no date", [] { return DateOrDefault(u"2012/05/06"_s); }, u"2000-01-01"_s},
        {"zero is no date", [] { return DateOrDefault(u"0"_s); }, u"2000-01-01"_s},
        {"empty is no date", [] { return DateOrDefault({}); }, u"2000-01-01"_s},
        {"impossible day is no date", [] { return DateOrDefault(u"2012-02-30"_s); }, u"2000-01-01"_s},
        {"date among blanks", [] { return DateOrDefault(u" 2012-05-06 "_s); }, u"2012-05-06"_s},
        {"time part is no date", [] { return DateOrDefault(u"2012-05-06 10:30"_s); }, u"2000-01-01"_s},
        {"two-digit year is no date", [] { return DateOrDefault(u"12-05-06"_s); }, u"2000-01-01"_s},
        {"three-digit day is no date", [] { return DateOrDefault(u"2012-05-006"_s); }, u"2000-01-01"_s},
        {"date number of a date", [] { return DateNumber(u"2012-05-06"_s); }, u"20120506"_s},
        {"date number of slashes", [] { return DateNumber(u"2012/05/06"_s); }, u"0"_s},
        {"date number of empty", [] { return DateNumber({}); }, u"0"_s},
        {"defaulted empty text", [] { return DefaultedText({}); }, u"0"_s},
        {"defaulted text as read", [] { return DefaultedText(u"12.5"_s); }, u"12.5"_s},
        // card codes
        {"equipment", [] { return HxCardCode(HxCardKind::Equipment, hxKey()); }, u"03U1F1-7"_s},
        {"accessory", [] { return HxCardCode(HxCardKind::Accessory, {u"03"_s, u"U1"_s, u"F1"_s, u"2"_s}); },
         u"03U1F1-F2"_s},
        {"vehicle", [] { return HxCardCode(HxCardKind::Vehicle, hxKey()); }, u"05U1F1-7"_s},
        {"vehicle number of 14 bytes cut to 12 characters",
         [] { return HxCardCode(HxCardKind::Vehicle, {{}, u"U1"_s, u"ABCDEFGHIJKLMN"_s, u"7"_s}); },
         u"05U1ABCDEFGHIJKL-7"_s},
        {"equipment number of 12 bytes whole",
         [] { return HxCardCode(HxCardKind::Equipment, {u"03"_s, u"U1"_s, u"设备编号甲乙"_s, u"7"_s}); },
         u"03U1设备编号甲乙-7"_s},
        {"accessory keeps a long number",
         [] { return HxCardCode(HxCardKind::Accessory, {u"03"_s, u"U1"_s, u"ABCDEFGHIJKLMN"_s, u"1"_s}); },
         u"03U1ABCDEFGHIJKLMN-F1"_s},
        {"house", [] { return HxCardCode(HxCardKind::House, hxKey()); }, u"02U1F1-7"_s},
        {"land", [] { return HxCardCode(HxCardKind::Land, hxKey()); }, u"01U1F1-7"_s},
        {"furniture", [] { return HxCardCode(HxCardKind::Furniture, hxKey()); }, u"11U1F1-7"_s},
        {"furniture record", [] { return HxCardCode(HxCardKind::FurnitureRecord, hxKey(2)); }, u"11PU1F1-7-2"_s},
        {"bedding", [] { return HxCardCode(HxCardKind::Bedding, hxKey()); }, u"11SU1F1-7"_s},
        {"bedding record", [] { return HxCardCode(HxCardKind::BeddingRecord, hxKey(3)); }, u"11SpU1F1-3"_s},
        {"animals and plants", [] { return HxCardCode(HxCardKind::Things, hxKey()); }, u"11wU1F1-7"_s},
        {"animals and plants record", [] { return HxCardCode(HxCardKind::ThingsRecord, hxKey(1)); },
         u"11wpU1F1-1"_s},
        {"book", [] { return HxCardCode(HxCardKind::Book, hxKey()); }, u"10U1F1-7"_s},
        {"book record", [] { return HxCardCode(HxCardKind::BookRecord, hxKey(1)); }, u"10PU1F1-7-1"_s},
        {"relic", [] { return HxCardCode(HxCardKind::Relic, hxKey()); }, u"10SU1F1-7"_s},
        {"relic record", [] { return HxCardCode(HxCardKind::RelicRecord, hxKey(2)); }, u"10kU1F1-2"_s},
        // plates
        {"plate of 8 bytes", [] { return PlateText(u"岭A12345"_s); }, u"岭A12345."_s},
        {"plate of 7 bytes", [] { return PlateText(u"岭A1234"_s); }, u"岭A1234."_s},
        {"plate of 6 bytes kept secret", [] { return PlateText(u"岭A123"_s); }, u"岭.车牌号保密"_s},
        {"empty plate kept secret", [] { return PlateText({}); }, u"岭.车牌号保密"_s},
        // ten thousands
        {"last year's figure", [] { return TenThousandText(u"1234567"_s); }, u"123.46"_s},
        {"a difference", [] { return TenThousandText(u"65433"_s); }, u"6.54"_s},
        {"no number", [] { return TenThousandText(u"abc"_s); }, u"0.00"_s},
        {"negative", [] { return TenThousandText(u"-50000"_s); }, u"-5.00"_s},
        // statistic row codes
        {"Z1-1 total", [] { return HyRowCode(u"Z1-1"_s, 7); }, u"Hy00"_s},
        {"Z1-1 first after the total", [] { return HyRowCode(u"Z1-1"_s, 8); }, u"Hy10"_s},
        {"Z1-1 last before the jump", [] { return HyRowCode(u"Z1-1"_s, 14); }, u"Hy16"_s},
        {"Z1-1 after the jump", [] { return HyRowCode(u"Z1-1"_s, 15); }, u"Hy20"_s},
        {"Z1-1 above the total", [] { return HyRowCode(u"Z1-1"_s, 6); }, QString()},
        {"Z1-2 total", [] { return HyRowCode(u"Z1-2"_s, 8); }, u"Hy00"_s},
        {"Z1-2 after the jump", [] { return HyRowCode(u"Z1-2"_s, 16); }, u"Hy20"_s},
        {"Z1-5 row", [] { return HyRowCode(u"Z1-5"_s, 10); }, u"Hy10"_s},
        {"Z1-6 after the jump", [] { return HyRowCode(u"Z1-6"_s, 17); }, u"Hy20"_s},
        {"Z2-1 total", [] { return HyRowCode(u"Z2-1"_s, 7); }, u"Hy0"_s},
        {"Z2-2 row", [] { return HyRowCode(u"Z2-2"_s, 9); }, u"Hy1"_s},
        {"Z2-7 row", [] { return HyRowCode(u"Z2-7"_s, 12); }, u"Hy4"_s},
        {"another table", [] { return HyRowCode(u"Z3-1"_s, 9); }, QString()},
        // dictionaries
        {"调拨 finds the 调拔 row", [&] { return dictionaries.changeMode(u"调拨"_s); }, u"21"_s},
        {"a dictionary holding only 调拨 falls back",
         [&] { return transferAsWritten.changeMode(u"调拨"_s); }, u"17"_s},
        {"equal names take the lowest code", [&] { return dictionaries.changeMode(u"购置"_s); }, u"02"_s},
        {"在用 finds the 在使用 row", [&] { return dictionaries.condition(u"在用"_s); }, u"01"_s},
        {"unknown condition", [&] { return dictionaries.condition(u"损坏"_s); }, u"05"_s},
        {"use found", [&] { return dictionaries.use(u"办公"_s); }, u"01"_s},
        {"unknown use", [&] { return dictionaries.use(u"教学"_s); }, u"05"_s},
        {"empty name in no row", [&] { return dictionaries.use({}); }, u"05"_s},
    };
    // The expectation does not end the test, so one run shows each case that fails. A null QString
    // equals an empty one here, so cases expecting QString() accept either.
    for (const HxValueCase &c : cases)
        EXPECT_EQ(c.value(), c.expected) << c.what;
}

}  // namespace quorin::financeexchange
