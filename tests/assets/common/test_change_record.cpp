// Change records over a card's columns: a kind's table built on common rows, the comparison of a
// stored and a typed card as column -> value maps, and the record stored and read back.
#include "AssetsDb.h"
#include "assets/common/logic/ChangeRecord.h"
#include "core/util/Text.h"

namespace quorin::assets::test {

namespace {

// The rows shared by the kinds, without a kind text or a heading, which titled() adds. Each row
// names its column, its label, how its values are compared and which part of the record a change
// of it fills.
const ChangeTable &commonRows()
{
    static const ChangeTable table{QString(),
                                   QString(),
                                   {Watch(QStringLiteral("name"), QStringLiteral("名称：")),
                                    Watch(QStringLiteral("price"), QStringLiteral("金额："), CompareAs::Number, ChangeEffect::Price),
                                    Watch(QStringLiteral("buydate"), QStringLiteral("购买日期："), CompareAs::Date),
                                    Watch(QStringLiteral("dutyman"), QStringLiteral("保管员："), CompareAs::Text, ChangeEffect::Keeper)}};
    return table;
}

}  // namespace

TEST(ChangeTable, AKindAddsAndRewordsRowsOfTheCommonOnes)
{
    // Each step gives back a table to go on with. replacing() finds its row by the column and
    // leaves it in place; adding() puts the new rows right after the named column, or at the end
    // when, as with "none", there is no such column.
    const ChangeTable kind = commonRows()
                                 .titled(QStringLiteral("类型：房屋"), QStringLiteral("修改记录如下："))
                                 .replacing(Watch(QStringLiteral("dutyman"), QStringLiteral("保管人："), CompareAs::Text,
                                                  ChangeEffect::Keeper))
                                 .adding(QStringLiteral("name"), {Watch(QStringLiteral("area"), QStringLiteral("面积："), CompareAs::Number),
                                                                  Watch(QStringLiteral("floors"), QStringLiteral("层数："))})
                                 .adding(QStringLiteral("none"), {Watch(QStringLiteral("last"), QStringLiteral("末项："))});
    EXPECT_EQ(kind.columns(), (QStringList{"name", "area", "floors", "price", "buydate", "dutyman", "last"}));
    EXPECT_EQ(kind.kindText, QStringLiteral("类型：房屋"));
    // Row 5 is the dutyman, moved from 3 by the two rows added before it. Its one label "保管人："
    // yields both the old and the new wording of the memo.
    EXPECT_EQ(kind.fields.at(5).oldLabel, QStringLiteral(".原保管人："));
    EXPECT_EQ(kind.fields.at(5).newLabel, QStringLiteral(" 新保管人："));
    EXPECT_EQ(kind.fields.at(5).effect, ChangeEffect::Keeper);
    EXPECT_EQ(commonRows().columns(), (QStringList{"name", "price", "buydate", "dutyman"})) << "the common rows stay";
}

TEST(ChangeTable, OnlyRealChangesAreListedInTheTablesOrder)
{
    const ChangeTable table = commonRows().titled(QStringLiteral(" 类型：房屋"), QStringLiteral("修改记录如下："));
    const QVariantMap stored{{"name", QStringLiteral("教学楼")}, {"price", 100.0}, {"buydate", QStringLiteral("2020-01-05")},
                             {"dutyman", QStringLiteral("甲")}};
    // Starts as a copy of the stored card, so what differs is only what the next lines set.
    QVariantMap typed = stored;
    typed["price"] = QStringLiteral("100.00");                 // the same number written another way
    typed["buydate"] = QStringLiteral("2020/1/5 00:00:00");   // the same day
    // The price is compared as a number and the buydate as a day, so another spelling of the same
    // value is no change, and a record without changes is empty.
    EXPECT_TRUE(BuildChangeRecord(table, stored, typed, QStringLiteral("2024-06-01"), QStringLiteral("张三")).isEmpty());

    typed["price"] = 80.5;
    typed["dutyman"] = QStringLiteral("乙");
    // A column the table does not watch leaves no line in the memo, even though the stored card
    // lacks it.
    typed["unwatched"] = QStringLiteral("x");
    const ChangeRecord r = BuildChangeRecord(table, stored, typed, QStringLiteral("2024-06-01"), QStringLiteral("张三"));
    // Only changed rows are listed and numbered, in the order of the table: the unchanged name
    // takes no number, so the price is 1 and the dutyman 2. The price line also carries its
    // difference, 80.5 - 100 = -19.5.
    EXPECT_EQ(r.memo, QStringLiteral("操作日期：2024-06-01 类型：房屋\r\n修改记录如下：\r\n1.原金额：100 新金额：80.5　差额：-19.5\r\n"
                                     "2.原保管员：甲 新保管员：乙\r\n操作员:张三"));
    // The total is the difference of the row marked ChangeEffect::Price; the row marked Keeper
    // fills the old and the new man below.
    EXPECT_DOUBLE_EQ(r.total, -19.5);
    EXPECT_EQ(r.oldMan, QStringLiteral("甲"));
    EXPECT_EQ(r.newMan, QStringLiteral("乙"));
    // No row of this table has an effect for office, state or place, so these stay empty.
    EXPECT_TRUE(r.oldOffice.isEmpty() && r.oldState.isEmpty() && r.oldPlace.isEmpty());
}

using ChangeRecords = AssetsDb;

TEST_F(ChangeRecords, AStoredRecordIsReadBackForItsCardKindAndUnit)
{
    const ChangeRecord r =
        BuildChangeRecord(commonRows(), {{"name", QStringLiteral("旧")}}, {{"name", QStringLiteral("新")}}, TodayText(), QStringLiteral("张三"));
    // The same record is stored twice under the same kind and number, and the unit that closes the
    // braces tells the two apart. The reads below depend on that.
    StoreChangeRecord(db(), session, {QStringLiteral("房屋"), QStringLiteral("F01"), QStringLiteral("新"), QStringLiteral("0201"),
                                      QString(), QStringLiteral("栋"), QString(), QStringLiteral("U1")},
                      r);
    StoreChangeRecord(db(), session, {QStringLiteral("房屋"), QStringLiteral("F01"), QStringLiteral("新"), QString(), QString(),
                                      QString(), QString(), QStringLiteral("U2")},
                      r);
    const QVariantMap row = db().row(QStringLiteral("select * from bdk where dwbm='U1'"));
    EXPECT_EQ(row.value("type").toString(), QStringLiteral("房屋"));
    // The storing sets this word itself; the change-log view of the card editor picks its rows by
    // it.
    EXPECT_EQ(row.value("classify").toString(), QStringLiteral("修改"));
    EXPECT_EQ(row.value("sj").toString(), TodayText());
    EXPECT_EQ(row.value("dwname").toString(), QStringLiteral("第一中学"));
    EXPECT_EQ(row.value("sign").toString(), QStringLiteral("0"));
    EXPECT_EQ(db().scalar(QStringLiteral("select dwname from bdk where dwbm='U2'")).toString(), QString())
        << "another unit's name is left to the upload";

    // A single memo comes back although two rows carry this kind and number, since the row of U2
    // is left out.
    EXPECT_EQ(ChangeMemos(db(), session.unitScope(), QStringLiteral("房屋"), QStringLiteral("F01"), QStringLiteral("U1")), QStringList{r.memo});
    EXPECT_TRUE(ChangeMemos(db(), session.unitScope(), QStringLiteral("设备"), QStringLiteral("F01"), QStringLiteral("U1")).isEmpty());
    // An empty unit matches no record; it does not stand for all units.
    EXPECT_TRUE(ChangeMemos(db(), session.unitScope(), QStringLiteral("房屋"), QStringLiteral("F01"), QString()).isEmpty());
}

}  // namespace quorin::assets::test
