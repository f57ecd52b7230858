// The value functions of the offline package import: fitted texts, card sorts, the coded texts of
// units and cards, and the lookups by id.
#include <gtest/gtest.h>

#include <functional>

#include "financeexchange/logic/OfflineValues.h"

namespace quorin::financeexchange::test {

using namespace Qt::StringLiterals;

// Table-driven check of the value functions: the lookups are filled by hand in memory, so no
// database is needed, and one loop at the end runs each row and compares the text it gives with
// the expected one.
TEST(OfflineValues, Cases)
{
    ReceiveLookups lookups;
    // Keyed by number, while catalogCode takes text: "5" finds this row, "6" is a number without a
    // row and gives an empty text, and "abc" is no number and gives "99".
    lookups.catalogue.insert(5, u"2010101"_s);
    // Keyed by the four-character code. The id "12" is padded to "0012" and finds the name;
    // "123456" is cut to "1234", which has no row, so only the code and its dot come back.
    lookups.departments.insert(u"0012"_s, u"财务科"_s);
    // The key is table and column joined by a dot. The stored text is already in its final form, a
    // code part of seven characters and then the name; a failed lookup gives seven blanks, the
    // width of that code part.
    lookups.dictionaries[u"jc_financesattach.rwid1"_s].insert(u"7"_s, u"7      X"_s);
    // 79 single bytes, so one double-byte character after them makes 81: at a limit of 80 it would
    // be split and is dropped whole. In the 82 case the outer blanks bring the text to 84 bytes,
    // so it keeps its last character only if trimming comes before cutting.
    const QString a79(79, u'a');
    // 43 characters of two bytes each are 86 bytes; a limit of 80 keeps 40 of them.
    const QString chinese43 = QString(43, QChar(0x4e2d));

    struct Case {
        const char *what;
        // Called only in the loop below; the rows capture the locals above by reference, so those
        // must outlive the list.
        std::function<QString()> value;
        // QString comparison treats null and empty as equal, so QString() here accepts either.
        QString expected;
    };
    // Input that is no number and a number without a meaning are separate cases: acquisition "x"
    // falls back to a default text, "9" gives an empty one, while a use state is empty for both.
    const QList<Case> cases = {
        // a double-byte character over the edge is left out whole
        {"fit 81 bytes to 80", [&] { return FitText(a79 + u"中"_s, 80); }, a79},
        {"fit 81 bytes to 82", [&] { return FitText(u"  "_s + a79 + u"中 "_s, 82); }, a79 + u"中"_s},
        {"fit 86 double-byte bytes to 80", [&] { return FitText(chinese43, 80); }, chinese43.left(40)},
        {"fit cleans", [] { return FitText(u" a\r\nb"_s + QChar(23) + u"c "_s, 10); }, u"abc"_s},
        {"card sort 1369", [] { return CardTypeToClass11(u"1369"_s); }, u"01"_s},
        {"card sort 1377", [] { return CardTypeToClass11(u"1377"_s); }, u"11"_s},
        {"card sort of no number", [] { return CardTypeToClass11(u"abc"_s); }, u"11"_s},
        {"card sort of no class", [] { return CardTypeToClass11(u"1400"_s); }, QString()},
        {"unit kind 1", [] { return UnitKindText(u"1"_s); }, u"01      行政单位"_s},
        {"unit kind 3", [] { return UnitKindText(u"3"_s); }, u"0201       财政补助"_s},
        {"unit kind 6", [] { return UnitKindText(u"6"_s); }, QString()},
        {"unit class 7", [] { return UnitClassText(u"7"_s); }, u"0106     检查机关"_s},
        {"unit class 10", [] { return UnitClassText(u"10"_s); }, QString()},
        {"unit class 19", [] { return UnitClassText(u"19"_s); }, u"0299     事业其他"_s},
        {"unit class 1", [] { return UnitClassText(u"1"_s); }, QString()},
        {"unit level 4", [] { return UnitLevelText(u"4"_s); }, u"4       县级"_s},
        {"unit level 0", [] { return UnitLevelText(u"0"_s); }, QString()},
        {"acquired of no number", [] { return AcquireModeText(u"x"_s); }, u"购买"_s},
        {"acquired 2", [] { return AcquireModeText(u"2"_s); }, u"捐赠"_s},
        {"acquired 9", [] { return AcquireModeText(u"9"_s); }, QString()},
        {"use 4", [] { return UseDirectionText(u"4"_s); }, u"行政"_s},
        {"use of nothing", [] { return UseDirectionText(QString()); }, u"教学"_s},
        {"state 1", [] { return UseStateText(u"1"_s); }, u"在用"_s},
        {"state 0", [] { return UseStateText(u"0"_s); }, QString()},
        {"state of no number", [] { return UseStateText(u"x"_s); }, QString()},
        {"disposal 5", [] { return DisposalKindText(u"5"_s); }, u"丢失"_s},
        {"disposal of nothing", [] { return DisposalKindText(QString()); }, u"报废"_s},
        {"disposal 6", [] { return DisposalKindText(u"6"_s); }, QString()},
        {"catalogue 5", [&] { return lookups.catalogCode(u"5"_s); }, u"2010101"_s},
        {"catalogue of no number", [&] { return lookups.catalogCode(u"abc"_s); }, u"99"_s},
        {"catalogue of no row", [&] { return lookups.catalogCode(u"6"_s); }, QString()},
        {"department 12", [&] { return lookups.departmentText(u"12"_s); }, u"0012.财务科"_s},
        {"department of no row", [&] { return lookups.departmentText(u"123456"_s); }, u"1234."_s},
        {"dictionary 7", [&] { return lookups.dictionaryText(u"jc_financesattach"_s, u"rwid1"_s, u"7"_s); },
         u"7      X"_s},
        {"dictionary of nothing", [&] { return lookups.dictionaryText(u"jc_financesattach"_s, u"rwid1"_s, {}); },
         QString(7, u' ')},
        {"dictionary of no number",
         [&] { return lookups.dictionaryText(u"jc_financesattach"_s, u"rwid1"_s, u"abc"_s); }, QString(7, u' ')},
        {"dictionary of no row", [&] { return lookups.dictionaryText(u"jc_financesattach"_s, u"rwid1"_s, u"8"_s); },
         QString(7, u' ')},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.value(), c.expected) << c.what;
}

}  // namespace quorin::financeexchange::test
