#include <gtest/gtest.h>

#include "AssetsDb.h"
#include "WorkflowDb.h"
#include "workflow/logic/DeclarationCardCheck.h"

namespace quorin::workflow::test {

using namespace Qt::StringLiterals;

using DeclarationCardCheck = WorkflowDb;

// Each declared asset is looked up on its unit's cards by number and name: the same value (within
// 0.1 万) passes, a number under another name is missing, a value 0.1 万 off differs; numbers are
// padded to 16 characters, longer ones listed as they are.
TEST_F(DeclarationCardCheck, ListsTheAssetsWithoutACardAndThoseOfAnotherValue)
{
    seedUnitLibrary();
    for (const auto &[number, name, price] : {std::tuple{"S1", "台式电脑", 5000.0}, std::tuple{"S2", "打印机", 20000.0},
                                              std::tuple{"S3", "投影仪", 8000.0}})
        assets::test::InsertRow(db(), u"apparatus"_s,
                                {{"fixtureno", QString::fromUtf8(number)}, {"name", QString::fromUtf8(name)},
                                 {"price", price}, {"dwbm", u"U2"_s}, {"num", 1}});
    const QList<DeclaredAsset> declared = {
        {u"S1"_s, u"台式电脑"_s, u"5999.99"_s},           // within 0.1 万
        {u"S2"_s, u"打印机"_s, u"19000"_s},               // 0.1 万 off
        {u"S3"_s, u"笔记本"_s, u"8000"_s},                // another name
        {u"ABCDEFGHIJKLMNOPQRS"_s, u"车"_s, u"1"_s},      // no card, longer than 16
        {u"  "_s, u"空行"_s, u"1"_s},                     // no number: not checked
    };
    const CardCheckResult result = CheckDeclaredCards(db(), session.unitScopeOfVisibleUnits(), u"U2"_s, declared);
    EXPECT_EQ(CardCheckText(result),
              u"卡片数据审核不通过通过！\r\r以下处置数据不存在卡片记录："_s
              u"\r    编号：S3                   名称：笔记本"_s
              u"\r    编号：ABCDEFGHIJKLMNOPQRS     名称：车"_s
              u"\r\r以下处置数据与卡片数据的价格不一致："_s
              u"\r    编号：S2                   名称：打印机(卡片价值：2.00万。申报价值：1.90万)"_s);

    EXPECT_EQ(CardCheckText(CheckDeclaredCards(db(), session.unitScopeOfVisibleUnits(), u"U2"_s, {declared.first()})),
              u"卡片数据审核全部通过！"_s);
    // another unit's card of that number is no card of this unit
    EXPECT_FALSE(CheckDeclaredCards(db(), session.unitScopeOfVisibleUnits(), u"U1"_s, {declared.first()}).passed());
}

}  // namespace quorin::workflow::test
