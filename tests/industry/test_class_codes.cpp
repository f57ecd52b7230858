// The class lists the industry tables count by: read by the number of their codes, and refused,
// naming the row, when a code is not a whole number.

#include <gtest/gtest.h>

#include "IndustryDb.h"
#include "Refusals.h"
#include "industry/logic/ClassCodes.h"

namespace quorin::industry::test {
namespace {

using namespace Qt::StringLiterals;

using ClassCodes = IndustryDb;

TEST_F(ClassCodes, AListIsReadByTheNumberOfItsCodesAndACodeThatIsNoNumberIsRefusedWithItsRow)
{
    struct Case {
        const char *what;
        QList<QPair<QString, QString>> rows;
        QStringList read;     // code:number:name, in the order read
        QString refusal;      // empty: read
    };
    const QList<Case> cases = {
        {"codes of one and two digits by number", {{u"10"_s, u"十"_s}, {u"2"_s, u"二"_s}, {u"01"_s, u"一"_s}},
         {u"01:1:一"_s, u"2:2:二"_s, u"10:10:十"_s}, {}},
        {"spaces around a code", {{u" 3 "_s, u"三"_s}}, {u"3:3:三"_s}, {}},
        {"no rows", {}, {}, {}},
        {"a letter", {{u"01"_s, u"一"_s}, {u"0a"_s, u"甲"_s}},
         {}, u"七类分类表第2行的类别编码“0a”不是数字，请修改后再统计。"_s},
        {"a decimal", {{u"1.5"_s, u"半"_s}}, {}, u"七类分类表第1行的类别编码“1.5”不是数字，请修改后再统计。"_s},
        {"a sign", {{u"-1"_s, u"负"_s}}, {}, u"七类分类表第1行的类别编码“-1”不是数字，请修改后再统计。"_s},
        {"an empty code", {{u"02"_s, u"二"_s}, {QString(), u"空"_s}}, {}, u"七类分类表第1行的类别编码“”不是数字，请修改后再统计。"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        setClassList(u"tj_classify6"_s, c.rows);
        const auto read = [this] { return ReadClassList(db(), u"tj_classify6"_s, u"七类分类表"_s); };
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(quorin::test::RefusalOf(read).message(), c.refusal);
            continue;
        }
        QStringList rows;
        for (const ClassRow &row : read())
            rows << u"%1:%2:%3"_s.arg(row.code).arg(row.number).arg(row.name);
        EXPECT_EQ(rows, c.read);
    }
}

}  // namespace
}  // namespace quorin::industry::test
