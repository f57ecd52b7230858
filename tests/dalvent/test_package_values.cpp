// The values the packages write and read: dates, codes, department forms, categories.

#include <gtest/gtest.h>

#include <functional>

#include "dalvent/logic/PackageCards.h"
#include "dalvent/logic/PackageValues.h"

namespace quorin::dalvent::test {

using namespace Qt::StringLiterals;

namespace {

// Checks the conversions between package values and card values, from dates and prices to
// department and class codes, as one table of cases. Each case pairs a label and a function with
// the text it should give; numbers and optionals are turned into text first, so a single string
// comparison serves every row. A missing optional becomes the word none, which keeps it apart from
// an empty string. The test builds the list and then calls the functions one after another.
struct Case {
    const char *what;
    std::function<QString()> value;
    QString expected;
};

QString Text(const std::optional<qint64> &n)
{
    return n ? QString::number(*n) : u"none"_s;
}

// Overload for text results: an optional that holds an empty string stays empty, only one without
// a value reads none.
QString Text(const std::optional<QString> &s)
{
    return s ? *s : u"none"_s;
}

}  // namespace

// Dates need eight digits that form a real day: 20000229 passes, 20070230 and a bare 2008 give an
// empty string. Years count by calendar year alone, so 1999-12-31 gives 2007 - 1999 = 8. A price
// is divided only by a whole count above zero: 1000 by 4 is 250, while 2.5 and 0 leave 1000.
TEST(PackageValues, Cases)
{
    // Export ids are filled with zeros to nine digits, 00101 becoming 000000101. The first two
    // digits of the class code pick the six-class code, and in categories 10 and 11 also the kind:
    // 10 with 85 is a book, with 86 a relic.
    const QList<Case> cases{
        {"calendar date", [] { return PackageDate(u"20060517"_s); }, u"2006-05-17"_s},
        {"no such day", [] { return PackageDate(u"20070230"_s); }, u""_s},
        {"empty date", [] { return PackageDate(u""_s); }, u""_s},
        {"year alone", [] { return PackageDate(u"2008"_s); }, u""_s},
        {"leap day", [] { return PackageDate(u"20000229"_s); }, u"2000-02-29"_s},
        {"no year 0", [] { return PackageDate(u"00000101"_s); }, u""_s},
        {"blanks round the digits", [] { return PackageDate(u" 00010101 "_s); }, u"0001-01-01"_s},
        {"date number", [] { return Text(PackageDateNumber(u"2006-05-17"_s)); }, u"20060517"_s},
        {"date number of no date", [] { return Text(PackageDateNumber(u"2006-5-17"_s)); }, u"none"_s},
        {"years of 2006", [] { return QString::number(YearsTo2007(u"2006-05-17"_s)); }, u"1"_s},
        {"years of 1999", [] { return QString::number(YearsTo2007(u"1999-12-31"_s)); }, u"8"_s},
        {"unit price of 4", [] { return QString::number(UnitPriceOf(1000, u"4"_s)); }, u"250"_s},
        {"unit price of 2.5", [] { return QString::number(UnitPriceOf(1000, u"2.5"_s)); }, u"1000"_s},
        {"unit price of 0", [] { return QString::number(UnitPriceOf(1000, u"0"_s)); }, u"1000"_s},
        {"use direction 02", [] { return UseDirectionText(u"02"_s); }, u"出租"_s},
        {"use direction 07", [] { return UseDirectionText(u"07"_s); }, u"其中后勤使用"_s},
        {"use direction empty", [] { return UseDirectionText(u""_s); }, u"其中后勤使用"_s},
        {"use state 04", [] { return UseStateText(u"04"_s); }, u"毁坏不能用"_s},
        {"use state 07", [] { return UseStateText(u"07"_s); }, u"在用"_s},
        {"use state empty", [] { return UseStateText(u""_s); }, u"在用"_s},
        {"department of three", [] { return DepartmentKey(u"101"_s); }, u"00101"_s},
        {"department of four", [] { return DepartmentKey(u"0101"_s); }, u"0101"_s},
        {"package id of five", [] { return ExportDeptId(u"00101"_s); }, u"000000101"_s},
        {"package id of seven", [] { return ExportDeptId(u"0010101"_s); }, u"000010101"_s},
        {"first five", [] { return FirstFive(u"00101.财务科"_s); }, u"00101"_s},
        {"middle three", [] { return MiddleThree(u"00101.财务科"_s); }, u"101"_s},
        {"padded", [] { return PaddedDept(u"00101.财务科"_s); }, u"000000101"_s},
        {"padded second level", [] { return PaddedDept(u"0010101.会计组"_s); }, u"000010101"_s},
        {"six class 02", [] { return Text(SixClassCode(u"020101"_s)); }, u"01"_s},
        {"six class 25", [] { return Text(SixClassCode(u"250101"_s)); }, u"02"_s},
        {"six class 10", [] { return Text(SixClassCode(u"100101"_s)); }, u"03"_s},
        {"six class 85", [] { return Text(SixClassCode(u"850101"_s)); }, u"05"_s},
        {"six class 99", [] { return Text(SixClassCode(u"990000"_s)); }, u"04"_s},
        {"six class 01", [] { return Text(SixClassCode(u"010101"_s)); }, u"06"_s},
        {"six class 90", [] { return Text(SixClassCode(u"900101"_s)); }, u"06"_s},
        {"six class of letters", [] { return Text(SixClassCode(u"AB0101"_s)); }, u"none"_s},
        {"vehicle", [] { return Text(PackageKindOf(u"05"_s, u"250101"_s)); }, u"equipment"_s},
        {"book", [] { return Text(PackageKindOf(u"10"_s, u"850101"_s)); }, u"books"_s},
        {"relic", [] { return Text(PackageKindOf(u"10"_s, u"860101"_s)); }, u"relics"_s},
        {"bedding", [] { return Text(PackageKindOf(u"11"_s, u"910101"_s)); }, u"clothing"_s},
        {"category 11 of 93", [] { return Text(PackageKindOf(u"11"_s, u"930101"_s)); }, u"none"_s},
        {"category 12", [] { return Text(PackageKindOf(u"12"_s, u"900101"_s)); }, u"none"_s},
        {"equipment left out",
         [] {
             CategoryChoice choice;
             // This one flag stands for seven package categories, 03 to 09; the other flags keep
             // their defaults and exclude nothing.
             choice.equipment = false;
             return choice.excludedTypes().join(u',');
         },
         u"03,04,05,06,07,08,09"_s},
        {"office found", [] { return OfficeTexts({{u"00101"_s, u"财务科"_s}}).of(u"101"_s); }, u"00101.财务科"_s},
        {"office missing", [] { return OfficeTexts({}).of(u"101"_s); }, u"."_s},
        {"offices asked again",
         [] {
             const OfficeTexts offices({{u"00101"_s, u"财务科"_s}});
             // Asked in a statement of its own, as C++ sets no order for the operands of a plus.
             // It shows that neither a repeated question nor a miss such as 102 changes the answer
             // for 101.
             const QString first = offices.of(u"101"_s);
             return offices.of(u"102"_s) + u'|' + offices.of(u"101"_s) + u'|' + first;
         },
         u".|00101.财务科|00101.财务科"_s},
        {"card's six class",
         [] {
             const OfficeTexts none({});
             QString classes;
             // Category and kind stay the same for all four codes, so the class can only follow
             // the class code: 25 gives 02, 85 gives 05, 99 gives 04, and a bare 02 is long enough
             // to give 01.
             for (const QString &code : {u"250101"_s, u"850101"_s, u"990000"_s, u"02"_s})
                 classes += PackageCardOf(QVariantMap{{u"assetstype"_s, u"03"_s}, {u"assetssortcode"_s, code}},
                                          u"furniture"_s, Target::Summary, none)
                                .class6
                            + u',';
             return classes;
         },
         u"02,05,04,01,"_s},
    };
    // EXPECT lets the loop go on after a mismatch, so one run reports every failing row by its
    // label.
    for (const Case &c : cases)
        EXPECT_EQ(c.value(), c.expected) << c.what;
}

}  // namespace quorin::dalvent::test
