// The follow-up items of intangible assets: what an item added to an asset is stored with, its ids,
// the checks in the window's order, the lists of live assets and items, a change and a deletion.

#include <gtest/gtest.h>

#include "IntangibleDb.h"
#include "assets/intangible/logic/FollowUpItems.h"
#include "assets/intangible/logic/IntangibleRegister.h"
#include "core/data/Refusal.h"
#include "core/util/Text.h"

namespace quorin::intangible::test {

namespace {

// Adds, changes, deletes and lists the items hung on intangible assets, with the assets in wxzc
// and the items in wxfj. SetUp() stores a live asset with sign 0 and a disposed one with sign 2.
// item() plays the window: it copies columns from the chosen asset's row, adds the item's own, and
// the result goes to AddFollowUpItem(). For a change the item is loaded, altered and handed to
// ModifyFollowUpItem(). The list functions return a query with its parameters, which listed()
// runs.
class FollowUpItemsTest : public IntangibleDb {
protected:
    void SetUp() override
    {
        IntangibleDb::SetUp();
        storeAsset(QStringLiteral("ZC20240001"), QStringLiteral("计算机软件"), QStringLiteral("0"));
        storeAsset(QStringLiteral("ZC20240002"), QStringLiteral("商标"), QStringLiteral("2"));
    }
    // The one number fills both code and fixtureno, and the one name both name and fixturename.
    void storeAsset(const QString &number, const QString &name, const QString &sign)
    {
        db().execute(QStringLiteral("insert into wxzc (code, fixtureno, name, fixturename, wxname, classifyno, price, sign, office2) "
                                    "values (?, ?, ?, ?, '著作权', '17000000', 1000, ?, '信息中心')"),
                     {number, number, name, name, sign});
    }
    // The item as the window holds it after the asset of the number was chosen.
    assets::CardValues item(const QString &assetNumber, const QString &itemNumber, const QString &price = QStringLiteral("100"))
    {
        assets::CardValues v(&FollowUpItemTable());
        // The asset is read by its number alone, whatever its sign, so a test can hold one that is
        // disposed of as if that had happened after it was chosen.
        const QVariantMap asset = db().row(QStringLiteral("select * from wxzc where code=?"), {assetNumber});
        for (const char *c : {"classifyno", "fixtureno", "wxname", "code", "office2"})
            v.set(QString::fromLatin1(c), SqlText(asset.value(QString::fromLatin1(c))));
        // The asset's name goes into fixturename, because name is the item's own name, set on the
        // next line. The item's own number goes into specify, while code and fixtureno stay those
        // of the asset.
        v.set(QStringLiteral("fixturename"), SqlText(asset.value("name")));
        v.set(QStringLiteral("name"), QStringLiteral("功能升级"));
        v.set(QStringLiteral("specify"), itemNumber);
        v.set(QStringLiteral("price"), price);
        v.set(QStringLiteral("optiondate"), QStringLiteral("2024-06-01"));
        return v;
    }
    // Joins message and column with a slash. A save that goes through gives "saved", so an
    // expected success is compared in the same way as a refusal.
    QString refusalOf(const std::function<void()> &save)
    {
        try {
            save();
        } catch (const Refusal &r) {
            return r.message() + QLatin1Char('/') + r.field();
        }
        return QStringLiteral("saved");
    }
    // Keeps the order of the query and returns one column of it as text, so each test compares
    // just the column it is about.
    QStringList listed(const ListQuery &list, const char *column)
    {
        QStringList values;
        for (const QVariantMap &row : db().rows(list.sql, list.params))
            values << SqlText(row.value(QString::fromLatin1(column)));
        return values;
    }
};

TEST_F(FollowUpItemsTest, AnItemTakesItsAssetAndTwoInARowGetConsecutiveIds)
{
    const int first = AddFollowUpItem(db(), session, item(QStringLiteral("ZC20240001"), QStringLiteral("F1")));
    const int second = AddFollowUpItem(db(), session, item(QStringLiteral("ZC20240001"), QStringLiteral("F2"), QStringLiteral("50")));
    // Compared with the first id and not with a fixed number, so it does not matter where the
    // counting starts.
    EXPECT_EQ(second, first + 1);
    const QVariantMap row = db().row(QStringLiteral("select * from wxfj where id=?"), {first});
    EXPECT_EQ(SqlText(row.value("code")), QStringLiteral("ZC20240001"));
    EXPECT_EQ(SqlText(row.value("fixtureno")), QStringLiteral("ZC20240001"));
    EXPECT_EQ(SqlText(row.value("fixturename")), QStringLiteral("计算机软件"));
    EXPECT_EQ(SqlText(row.value("wxname")), QStringLiteral("著作权"));
    EXPECT_EQ(SqlText(row.value("classifyno")), QStringLiteral("17000000"));
    EXPECT_EQ(SqlText(row.value("office2")), QStringLiteral("信息中心"));
    // item() never sets sign, so the 0 of a live item comes from the code being tested.
    EXPECT_EQ(SqlText(row.value("sign")), QStringLiteral("0"));
    EXPECT_EQ(SqlText(row.value("optiondate")), QStringLiteral("2024-06-01"));
    EXPECT_DOUBLE_EQ(row.value("price").toDouble(), 100);
}

TEST_F(FollowUpItemsTest, ItemsAreRefusedAsTheWindowSays)
{
    // F1 has to be taken before the loop, for the case that types it again.
    AddFollowUpItem(db(), session, item(QStringLiteral("ZC20240001"), QStringLiteral("F1")));
    // an item of the disposed asset keeps its number taken
    db().execute(QStringLiteral("insert into wxfj (code, fixtureno, specify, name, price, sign) values ('ZC20240002', 'ZC20240002', 'F9', '旧', 5, '2')"));
    struct Case {
        const char *what;
        const char *column;
        QString text;
        QString expected;
    };
    // The text 1..2 is not empty, so it gets the message about an invalid value and not the one
    // asking for a value. F9 hangs on the other asset and is refused here all the same, so a
    // number is looked for over the items of all assets.
    const QList<Case> cases{
        {"no asset located", "classifyno", QString(), QStringLiteral("请先定位附件！/classifyno")},
        {"no name", "name", QString(), QStringLiteral("请输入附件名称！/name")},
        {"no value", "price", QString(), QStringLiteral("请输入单价！/price")},
        {"a value that is none", "price", QStringLiteral("1..2"), QStringLiteral("输入的单价无效！/price")},
        {"a number of this asset's", "specify", QStringLiteral("F1"), QStringLiteral("该记录已经存在，请重新输入！/specify")},
        {"a disposed asset's item's number", "specify", QStringLiteral("F9"), QStringLiteral("该记录已经存在，请重新输入！/specify")},
        {"a date that is none", "optiondate", QStringLiteral("2024-02-30"),
         QStringLiteral("登记日期不是有效的日期：2024-02-30（2024年2月没有30日）/optiondate")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        assets::CardValues typed = item(QStringLiteral("ZC20240001"), QStringLiteral("F5"));
        // Written over after item() has copied the asset, so an empty classifyno looks like a
        // window in which no asset was chosen.
        typed.set(QString::fromLatin1(c.column), c.text);
        EXPECT_EQ(refusalOf([&] { AddFollowUpItem(db(), session, typed); }), c.expected);
    }
    // the first item without a number is taken, the second is not
    EXPECT_EQ(refusalOf([&] { AddFollowUpItem(db(), session, item(QStringLiteral("ZC20240001"), QString())); }),
              QStringLiteral("saved"));
    // An empty number counts as a number: the save before stored one, and this one collides with
    // it.
    EXPECT_EQ(refusalOf([&] { AddFollowUpItem(db(), session, item(QStringLiteral("ZC20240001"), QString())); }),
              QStringLiteral("该记录已经存在，请重新输入！/specify"));
    // nor is one hung on an asset disposed of meanwhile
    EXPECT_EQ(refusalOf([&] { AddFollowUpItem(db(), session, item(QStringLiteral("ZC20240002"), QStringLiteral("F7"))); }),
              QStringLiteral("该无形资产已不存在，请重新查询！/classifyno"));
    // F1, the F9 inserted directly and the one item without a number; the refused items left no
    // row.
    EXPECT_EQ(count(QStringLiteral("wxfj")), 3);
}

TEST_F(FollowUpItemsTest, TheListsShowLiveAssetsAndTheirItemsOnly)
{
    AddFollowUpItem(db(), session, item(QStringLiteral("ZC20240001"), QStringLiteral("F1")));
    db().execute(QStringLiteral("insert into wxfj (code, fixtureno, fixturename, specify, name, price, sign) "
                                "values ('ZC20240002', 'ZC20240002', '商标', 'F9', '旧', 5, '2')"));
    const UnitScope scope = session.unitScope();
    // Both asset numbers begin with ZC2024, so only the sign keeps ZC20240002 out of the list.
    EXPECT_EQ(listed(FollowUpAssetList(FollowUpSearch::Number, QStringLiteral("ZC2024"), scope), "fixtureno"),
              QStringList{QStringLiteral("ZC20240001")});
    // Both assets have the class 17000000, so here too the sign alone decides.
    EXPECT_EQ(listed(FollowUpAssetList(FollowUpSearch::Class, QStringLiteral("1700"), scope), "name"),
              QStringList{QStringLiteral("计算机软件")});
    // The disposed asset is called 商标, so the word would match it; the list is empty because of
    // its sign.
    EXPECT_TRUE(listed(FollowUpAssetList(FollowUpSearch::Name, QStringLiteral("商"), scope), "name").isEmpty());
    EXPECT_EQ(listed(FollowUpItemList(FollowUpSearch::Number, QStringLiteral("ZC"), scope), "name"),
              QStringList{QStringLiteral("功能升级")});
    // In the item list a name search goes by the item's own name: 功能 is in 功能升级 but not in the
    // asset's name 计算机软件.
    EXPECT_EQ(listed(FollowUpItemList(FollowUpSearch::Name, QStringLiteral("功能"), scope), "fixtureno"),
              QStringList{QStringLiteral("ZC20240001")});
    // an asset's name typed with a wildcard is looked for as typed
    EXPECT_TRUE(listed(FollowUpAssetList(FollowUpSearch::Name, QStringLiteral("%"), scope), "name").isEmpty());
}

TEST_F(FollowUpItemsTest, AnItemIsChangedAndDeleted)
{
    const int id = AddFollowUpItem(db(), session, item(QStringLiteral("ZC20240001"), QStringLiteral("F1")));
    const int other = AddFollowUpItem(db(), session, item(QStringLiteral("ZC20240001"), QStringLiteral("F2")));
    // The loaded values also tell which row is meant, as ModifyFollowUpItem() is given no id
    // beside them.
    assets::CardValues changed = *LoadFollowUpItem(db(), session.unitScope(), id);
    changed.set(QStringLiteral("price"), QStringLiteral("120"));
    // F2 belongs to the other item, so this save is refused. The price of 120 stays in the values
    // and is stored by the second save.
    changed.set(QStringLiteral("specify"), QStringLiteral("F2"));
    EXPECT_EQ(refusalOf([&] { ModifyFollowUpItem(db(), session, changed); }), QStringLiteral("该记录已经存在，请重新输入！/specify"));
    // F1 is the item's own number, which must not count as taken when the item itself is modified.
    changed.set(QStringLiteral("specify"), QStringLiteral("F1"));
    ModifyFollowUpItem(db(), session, changed);
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("select price from wxfj where id=?"), {id}).toDouble(), 120);
    EXPECT_EQ(SqlText(db().scalar(QStringLiteral("select sign from wxfj where id=?"), {id})), QStringLiteral("0"));
    // The id 0 means that no item was chosen, and it is refused with a message of its own.
    EXPECT_EQ(refusalOf([&] { DeleteFollowUpItem(db(), session, 0); }), QStringLiteral("请先定位附件的主设备！/classifyno"));
    DeleteFollowUpItem(db(), session, other);
    // count() takes in rows of any sign, so the deleted item is really gone from wxfj and not just
    // marked as disposed of.
    EXPECT_EQ(count(QStringLiteral("wxfj")), 1);
}

}  // namespace

}  // namespace quorin::intangible::test
