// The intangible-asset register's own rules: what a new asset is stored with, the numbers it
// refuses, the ids the database gives, the change record of a modification, the follow-up items
// that go with a deleted asset, and the printed card.

#include <gtest/gtest.h>

#include "IntangibleDb.h"
#include "PrintedCells.h"
#include "assets/intangible/logic/IntangibleCards.h"
#include "assets/intangible/logic/IntangibleRegister.h"
#include "core/data/Refusal.h"
#include "core/util/Text.h"

namespace quorin::intangible::test {

namespace {

// Checks the register of intangible assets from the first save to deletion and the printed card.
// asset() supplies the typed fields of a complete asset, which the tests alter and pass to the
// insert, save-as and update functions. Update and delete work on an asset read back with
// loaded(), so the asset must have been saved first. The results are read from wxzc for the
// assets, wxfj for their items and bdk for the change records. Refusals are compared as text
// through refusalOf().
class IntangibleRegisterTest : public IntangibleDb {
protected:
    // Returns the fields as typed in the window, keyed by column name and held as text, the value
    // included. The summary bz is left empty, which lets a later test fill it for the first time.
    static QHash<QString, QString> asset(const QString &number, const QString &value = QStringLiteral("1000"))
    {
        return {{"code", number},
                {"wxname", QStringLiteral("著作权")},
                {"name", QStringLiteral("计算机软件")},
                {"price", value},
                {"jyzl", QStringLiteral("非经营性")},
                {"qdfs", QStringLiteral("自创")},
                {"voucher", QStringLiteral("记-12")},
                {"office2", QStringLiteral("信息中心")},
                {"dutyman", QStringLiteral("王五")},
                {"optiondate", QStringLiteral("2024-03-01")},
                {"accountdate", QStringLiteral("2024-03-05")},
                {"bz", QString()}};
    }
    // Runs the save and gives "message/field" when it is refused, "saved" when it goes through.
    // Other exceptions pass on and fail the test.
    QString refusalOf(const std::function<void()> &save)
    {
        try {
            save();
        } catch (const Refusal &r) {
            return r.message() + QLatin1Char('/') + r.field();
        }
        return QStringLiteral("saved");
    }
    // Reads the asset anew on each call, so an update is compared with what is stored at that
    // moment. The result is dereferenced unchecked: the id must belong to an asset within the
    // session's units.
    assets::CardValues loaded(int id) { return *LoadIntangible(db(), session.unitScope(), id); }
    // Ties an item to its asset by writing the asset's number into both code and fixtureno. The
    // item's own number goes into specify, which is how the deletion test tells the items apart.
    void addItem(const QString &assetNumber, const QString &itemNumber, double value)
    {
        db().execute(QStringLiteral("insert into wxfj (code, fixtureno, fixturename, wxname, name, specify, price, sign) "
                                    "values (?, ?, '计算机软件', '著作权', '升级', ?, ?, '0')"),
                     {assetNumber, assetNumber, itemNumber, value});
    }
};

TEST_F(IntangibleRegisterTest, ANewAssetIsStoredWithTheRegistersFixedValues)
{
    const int id = InsertIntangible(db(), session, asset(QStringLiteral("ZC20240001")));
    const QVariantMap row = db().row(QStringLiteral("select * from wxzc where id=?"), {id});
    EXPECT_EQ(SqlText(row.value("code")), QStringLiteral("ZC20240001"));
    EXPECT_EQ(SqlText(row.value("classifyno")), QStringLiteral("17000000"));
    EXPECT_EQ(SqlText(row.value("sign")), QStringLiteral("0"));
    // fixtureno and fixturename repeat the typed number and name, although asset() holds no such
    // keys.
    EXPECT_EQ(SqlText(row.value("fixtureno")), QStringLiteral("ZC20240001"));
    EXPECT_EQ(SqlText(row.value("fixturename")), QStringLiteral("计算机软件"));
    // asset() types neither syqs nor tsqs, yet a new row holds 1 in both.
    EXPECT_EQ(row.value("syqs").toInt(), 1);
    EXPECT_EQ(row.value("tsqs").toInt(), 1);
    EXPECT_DOUBLE_EQ(row.value("price").toDouble(), 1000.0);
    EXPECT_EQ(SqlText(row.value("optiondate")), QStringLiteral("2024-03-01"));
    // the asset is the current unit's from its first save
    EXPECT_EQ(SqlText(row.value("dwbm")), session.CurUnitCode);
    // and the register lists it
    const ListQuery list = IntangibleList(QStringLiteral("17000000"), session.unitScope());
    EXPECT_EQ(db().rows(list.sql, list.params).size(), 1);
}

TEST_F(IntangibleRegisterTest, NumbersAndValuesAreRefusedAsTheRegisterSays)
{
    // This asset takes up a number and is then marked as disposed of, so that the duplicate case
    // below meets a row whose sign is not '0'.
    InsertIntangible(db(), session, asset(QStringLiteral("ZC20230009")));
    db().execute(QStringLiteral("update wxzc set sign='2'"));   // disposed of: its number stays taken
    struct Case {
        const char *what;
        QString number;
        QString value;
        QString name;
        QString expected;
    };
    const QString name = QStringLiteral("计算机软件");
    // The cases run in order on one database, so the saved ones stay. Only the end of a number is
    // tested: "ZC20240001" ends in the eight digits 20240001, while the last eight characters of
    // "ZC2024-01" are "C2024-01" and are refused. The number "8" can serve three cases because
    // none of them is saved.
    const QList<Case> cases{
        {"last eight characters digits", QStringLiteral("ZC20240001"), QStringLiteral("1000"), name, QStringLiteral("saved")},
        {"a short number", QStringLiteral("7"), QStringLiteral("1000"), name, QStringLiteral("saved")},
        {"not a number at its end", QStringLiteral("ZC2024-01"), QStringLiteral("1000"), name,
         QStringLiteral("本系统无形资产编号必须为数字！/code")},
        {"a disposed asset's number", QStringLiteral("ZC20230009"), QStringLiteral("1000"), name,
         QStringLiteral("该编号已经存在，请重新输入！/code")},
        {"no number", QString(), QStringLiteral("1000"), name, QStringLiteral("请输入编号/code")},
        {"no name", QStringLiteral("8"), QStringLiteral("1000"), QString(), QStringLiteral("请输入名称/name")},
        {"no value", QStringLiteral("8"), QString(), name, QStringLiteral("请输入单价！/price")},
        {"a value that is none", QStringLiteral("8"), QStringLiteral("1.2.3"), name, QStringLiteral("输入的单价无效！/price")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QHash<QString, QString> typed = asset(c.number, c.value);
        // asset() has no parameter for the name, so it is replaced here; an empty one tests the
        // missing name.
        typed.insert(QStringLiteral("name"), c.name);
        EXPECT_EQ(refusalOf([&] { InsertIntangible(db(), session, typed); }), c.expected);
    }
    // The disposed asset plus the two cases that end in "saved"; the six refusals added no row.
    EXPECT_EQ(count(QStringLiteral("wxzc")), 3);
    // a save-as copy under the number of its original is refused the same way
    EXPECT_EQ(refusalOf([&] { SaveIntangibleAs(db(), session, asset(QStringLiteral("7"))); }),
              QStringLiteral("该编号已经存在，请重新输入！/code"));
}

TEST_F(IntangibleRegisterTest, TheDatabaseGivesIdsThatAreNeverGivenAgain)
{
    const int first = InsertIntangible(db(), session, asset(QStringLiteral("1")));
    const int second = SaveIntangibleAs(db(), session, asset(QStringLiteral("2")));
    EXPECT_GT(second, first);
    // Deletes the asset with the highest id. Were new ids taken as the highest present plus one,
    // the next asset would get this id again and the last check would fail.
    DeleteIntangible(db(), session, loaded(second));
    const int third = InsertIntangible(db(), session, asset(QStringLiteral("3")));
    EXPECT_GT(third, second);
}

TEST_F(IntangibleRegisterTest, AModificationLeavesItsChangeRecordAndKeepsTheNumber)
{
    const int id = InsertIntangible(db(), session, asset(QStringLiteral("ZC20240001")));
    addItem(QStringLiteral("ZC20240001"), QStringLiteral("F1"), 100);
    // The typed number differs on purpose: the update has to keep the stored ZC20240001 and
    // neither store nor record the other one.
    QHash<QString, QString> typed = asset(QStringLiteral("ZC20249999"), QStringLiteral("1200"));
    typed.insert(QStringLiteral("name"), QStringLiteral("资产管理软件"));
    typed.insert(QStringLiteral("dutyman"), QStringLiteral("赵六"));
    typed.insert(QStringLiteral("bz"), QStringLiteral("首次摘要"));   // from none: no line of its own
    const QString memo = UpdateIntangible(db(), session, loaded(id), typed);

    const QVariantMap row = db().row(QStringLiteral("select * from wxzc where id=?"), {id});
    EXPECT_EQ(SqlText(row.value("code")), QStringLiteral("ZC20240001"));
    EXPECT_EQ(SqlText(row.value("fixturename")), QStringLiteral("资产管理软件"));
    EXPECT_EQ(SqlText(row.value("bz")), QStringLiteral("首次摘要"));
    // Six lines: the heading with the date, the introduction, three numbered changes and the
    // operator. Neither the typed number nor the first summary gets a line.
    const QStringList lines = memo.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 6) << memo.toStdString();
    EXPECT_TRUE(lines.at(0).startsWith(QStringLiteral("操作日期："))) << lines.at(0).toStdString();
    EXPECT_TRUE(lines.at(0).endsWith(QStringLiteral("类型：无形资产，方式：修改")));
    EXPECT_EQ(lines.at(1), QStringLiteral("修改记录如下:"));
    EXPECT_EQ(lines.at(2), QStringLiteral("1.原名称：计算机软件 新名称：资产管理软件"));
    // The difference is new minus old, 1200 - 1000 = 200, and the record's total below holds the
    // same figure.
    EXPECT_EQ(lines.at(3), QStringLiteral("2.原价值：1000 新价值：1200　差额：200"));
    EXPECT_EQ(lines.at(4), QStringLiteral("3.原责任人：王五 新责任人：赵六"));
    EXPECT_EQ(lines.at(5), QStringLiteral("操作员:张三"));

    const QVariantMap record = db().row(QStringLiteral("select * from bdk"));
    EXPECT_EQ(SqlText(record.value("type")), QStringLiteral("无形资产"));
    EXPECT_EQ(SqlText(record.value("classify")), QStringLiteral("修改"));
    EXPECT_EQ(SqlText(record.value("code")), QStringLiteral("ZC20240001"));
    EXPECT_EQ(SqlText(record.value("name")), QStringLiteral("资产管理软件"));
    // In a change record classifyno holds the id of the asset as text, not the class number that
    // wxzc keeps under the same column name.
    EXPECT_EQ(SqlText(record.value("classifyno")), QString::number(id));
    // Read with toString() so that the single blank itself is compared.
    EXPECT_EQ(record.value("specify").toString(), QStringLiteral(" "));
    EXPECT_EQ(SqlText(record.value("office_2")), QStringLiteral("信息中心"));
    EXPECT_DOUBLE_EQ(record.value("oldtotal").toDouble(), 1000);
    EXPECT_DOUBLE_EQ(record.value("newtotal").toDouble(), 1200);
    EXPECT_DOUBLE_EQ(record.value("total").toDouble(), 200);
    EXPECT_EQ(SqlText(record.value("oldman")), QStringLiteral("王五"));
    EXPECT_EQ(SqlText(record.value("newman")), QStringLiteral("赵六"));
    // The department was not changed, so the record names no old one, while office_2 above still
    // carries the current one.
    EXPECT_TRUE(SqlText(record.value("oldoffice")).isEmpty());
    // the items carry their asset's new name
    EXPECT_EQ(SqlText(db().scalar(QStringLiteral("select fixturename from wxfj"))), QStringLiteral("资产管理软件"));

    // the same value written another way, and nothing else changed: no record
    typed.insert(QStringLiteral("price"), QStringLiteral("1200.00"));
    // loaded(id) now holds the values of the first update, so "1200.00" is compared with a stored
    // 1200. Values are compared as numbers, not as text, and the empty memo goes with no new row
    // in bdk.
    EXPECT_TRUE(UpdateIntangible(db(), session, loaded(id), typed).isEmpty());
    EXPECT_EQ(count(QStringLiteral("bdk")), 1);
}

TEST_F(IntangibleRegisterTest, DeletingAnAssetTakesItsItemsAndLeavesItsChangeRecords)
{
    const int id = InsertIntangible(db(), session, asset(QStringLiteral("ZC20240001")));
    InsertIntangible(db(), session, asset(QStringLiteral("ZC20240002")));
    addItem(QStringLiteral("ZC20240001"), QStringLiteral("F1"), 100);
    addItem(QStringLiteral("ZC20240001"), QStringLiteral("F2"), 50);
    addItem(QStringLiteral("ZC20240002"), QStringLiteral("F3"), 10);
    // An empty number is refused for a new asset but not here, since a modification keeps the
    // stored number.
    QHash<QString, QString> typed = asset(QString());
    // The voucher is the one stored field that changes, which is enough to leave a change record
    // for the last check.
    typed.insert(QStringLiteral("voucher"), QStringLiteral("记-13"));
    UpdateIntangible(db(), session, loaded(id), typed);
    // The asset is loaded again after the update, so the deletion gets its current values.
    DeleteIntangible(db(), session, loaded(id));
    EXPECT_EQ(count(QStringLiteral("wxzc")), 1);
    // Three items were added, two of them to the deleted asset; F3 belongs to the other asset and
    // must stay.
    EXPECT_EQ(count(QStringLiteral("wxfj")), 1);
    EXPECT_EQ(count(QStringLiteral("wxfj"), QStringLiteral("specify='F3'")), 1);
    EXPECT_EQ(count(QStringLiteral("bdk"), QStringLiteral("code='ZC20240001'")), 1);
}

TEST_F(IntangibleRegisterTest, TheCardPrintsTheFieldsAsTheyStand)
{
    QHash<QString, QString> typed = asset(QStringLiteral("ZC20240001"));
    typed.insert(QStringLiteral("price"), QStringLiteral("1000.5"));
    typed.insert(QStringLiteral("bz"), QStringLiteral("软件著作权登记"));
    // The card is built from the typed fields alone: no asset has been inserted in this test.
    const report::LaidOutDocument card = IntangibleCardDocument(db(), session.CurUnitCode, typed);
    ASSERT_EQ(card.pages.size(), 1);
    EXPECT_TRUE(card.allTexts().contains(QStringLiteral("无形资产管理卡")));
    using assets::test::ValueBeside;
    EXPECT_EQ(ValueBeside(card, QStringLiteral("编    号")), QStringLiteral("ZC20240001"));
    EXPECT_EQ(ValueBeside(card, QStringLiteral("资产类型")), QStringLiteral("著作权"));
    EXPECT_EQ(ValueBeside(card, QStringLiteral("名    称")), QStringLiteral("计算机软件"));
    EXPECT_EQ(ValueBeside(card, QStringLiteral("经营类型")), QStringLiteral("非经营性"));
    EXPECT_EQ(ValueBeside(card, QStringLiteral("取得方式")), QStringLiteral("自创"));
    EXPECT_EQ(ValueBeside(card, QStringLiteral("二级部门")), QStringLiteral("信息中心"));
    EXPECT_EQ(ValueBeside(card, QStringLiteral("登记日期")), QStringLiteral("2024-03-01"));
    EXPECT_EQ(ValueBeside(card, QStringLiteral("报帐日期")), QStringLiteral("2024-03-05"));
    // The value is printed as typed, not padded to 1000.50.
    EXPECT_EQ(ValueBeside(card, QStringLiteral("价值")), QStringLiteral("1000.5"));
    EXPECT_EQ(ValueBeside(card, QStringLiteral("责 任 人")), QStringLiteral("王五"));
    EXPECT_EQ(ValueBeside(card, QStringLiteral("摘 要")), QStringLiteral("软件著作权登记"));
}

}  // namespace

}  // namespace quorin::intangible::test
