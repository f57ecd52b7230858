// Accessories, repairs and usage entries refuse what cannot be stored before they write: the
// amount, the date or the text, named by its caption, with the field to focus.
#include <functional>

#include "EquipmentDb.h"
#include "Refusals.h"
#include "assets/equipment/logic/Accessories.h"
#include "assets/equipment/logic/Repairs.h"
#include "assets/equipment/logic/UsageEntries.h"

using namespace quorin;
using namespace quorin::equipment;
using quorin::equipment::test::EquipmentDb;
using quorin::test::RefusalOf;

namespace {

class EntryChecks : public EquipmentDb {
protected:
    // The base runs first because the deletes need its database. czxl and sbsylr have to start
    // empty, as expectRefused compares their row counts with 0.
    void SetUp() override
    {
        EquipmentDb::SetUp();
        for (const char *table : {"czxl", "sbsylr"})
            db().execute(QStringLiteral("delete from ") + QString::fromLatin1(table));
    }
};

struct EntryCase {
    const char *label;
    // Takes no arguments, so entries of different types can share one check. The values are bound
    // when the case is built, and the call runs later.
    std::function<void()> call;
    QString message;
    const char *field;
};

// Each call is refused as said and leaves the table as it was.
void expectRefused(const QList<EntryCase> &cases, const std::function<int()> &rows)
{
    // Needs an empty table at the start. Counting after each call reports a case that writes under
    // its own label, though the cases after it then fail too.
    for (const EntryCase &c : cases) {
        const Refusal r = RefusalOf(c.call);
        EXPECT_EQ(r.message(), c.message) << c.label;
        EXPECT_EQ(r.field(), QString::fromLatin1(c.field)) << c.label;
        EXPECT_EQ(rows(), 0) << c.label;
    }
}

}  // namespace

TEST_F(EntryChecks, AccessoriesTakeAmountsDatesAndTextsThatFit)
{
    const assets::CardValues card = *LoadEquipmentCard(db(), storeCard(QStringLiteral("K0001"), QStringLiteral("U1")));
    AccessoryEntry good;
    good.name = QStringLiteral("打印头");
    good.price = QStringLiteral("120.50");
    good.buydate = QStringLiteral("2024-03-01");
    // Builds a call from a changed copy of good. The copy is captured by value because e is gone
    // when expectRefused runs the call; card lives until the test ends, so a reference will do.
    auto spoiled = [&](const std::function<void(AccessoryEntry &)> &spoil) {
        AccessoryEntry e = good;
        spoil(e);
        return [&card, e, this] { AddAccessory(db(), session, session.unitScope(), card, e); };
    };
    // The unit price 9999999999999 is itself below 10万亿, which is 10 to the power 13. Two of them
    // make 19999999999998, past the limit, so the refusal names total and not price. The long name
    // is one character over its 200.
    expectRefused(
        {
            {"price 1e309", spoiled([](AccessoryEntry &e) { e.price = QStringLiteral("1e309"); }), QStringLiteral("输入的单价无效！"), "price"},
            {"price of 400 digits", spoiled([](AccessoryEntry &e) { e.price = QString(400, QLatin1Char('9')); }),
             QStringLiteral("输入的单价无效！"), "price"},
            {"amount past the range", spoiled([](AccessoryEntry &e) { e.price = QStringLiteral("9999999999999"); e.num = 2; }),
             QStringLiteral("合计金额不是有效的金额：19999999999998（绝对值须小于10万亿）"), "total"},
            {"no such day", spoiled([](AccessoryEntry &e) { e.buydate = QStringLiteral("2024-02-30"); }),
             QStringLiteral("购置日期不是有效的日期：2024-02-30（2024年2月没有30日）"), "buydate"},
            {"long name", spoiled([](AccessoryEntry &e) { e.name = QString(201, QChar(u'件')); }),
             QStringLiteral("附件名称不能超过200个字符（现有201个字符）"), "name"},
        },
        [] { return count(QStringLiteral("accessory")); });
    // The unspoiled entry is stored, which shows that the refusals came from the changed field.
    AddAccessory(db(), session, session.unitScope(), card, good);
    EXPECT_EQ(db().scalar(QStringLiteral("select buydate from accessory")).toString(), QStringLiteral("2024-03-01"));
}

TEST_F(EntryChecks, RepairsTakeCostsDatesAndTextsThatFit)
{
    const RepairAsset asset{QStringLiteral("设备"), QStringLiteral("K0002"), QStringLiteral("小轿车")};
    RepairEntry good;
    good.fixid = QStringLiteral("1");
    good.fixdate = QStringLiteral("2024-05-06");
    good.kind = 0;
    good.fixm = QStringLiteral("300");
    good.account = QStringLiteral("修缮费");
    good.lic1 = QStringLiteral("记-12");
    good.sendad = QStringLiteral("修理厂");
    good.sendman = QStringLiteral("李四");
    // The asset is a parameter as well, because one case spoils the asset and leaves the entry
    // good.
    auto spoiled = [&](const std::function<void(RepairEntry &)> &spoil, const RepairAsset &of) {
        RepairEntry e = good;
        spoil(e);
        return [of, e, this] { AddRepair(db(), of, e); };
    };
    // The name comes from the asset and not from the typed entry, yet AddRepair has to check its
    // length too: 101 characters against a limit of 100.
    RepairAsset longName = asset;
    longName.name = QString(101, QChar(u'车'));
    expectRefused(
        {
            {"cost inf", spoiled([](RepairEntry &e) { e.fixm = QStringLiteral("inf"); }, asset), QStringLiteral("数据存储错误，请重试"), "fixm"},
            {"cost of 400 digits", spoiled([](RepairEntry &e) { e.fixm = QString(400, QLatin1Char('9')); }, asset),
             QStringLiteral("数据存储错误，请重试"), "fixm"},
            {"a word for a date", spoiled([](RepairEntry &e) { e.fixdate = QStringLiteral("明天"); }, asset),
             QStringLiteral("修理日期不是有效的日期：明天（应为YYYY-MM-DD）"), "fixdate"},
            {"no date", spoiled([](RepairEntry &e) { e.fixdate.clear(); }, asset), QStringLiteral("请输入修理日期！"), "fixdate"},
            {"long place", spoiled([](RepairEntry &e) { e.sendad = QString(101, QChar(u'地')); }, asset),
             QStringLiteral("送修地点不能超过100个字符（现有101个字符）"), "sendad"},
            {"the asset's long name", spoiled([](RepairEntry &) {}, longName),
             QStringLiteral("资产名称不能超过100个字符（现有101个字符）"), "name"},
        },
        [] { return count(QStringLiteral("czxl")); });
    AddRepair(db(), asset, good);
    // The copy keeps the fixid, so the date alone differs. A modification has to make the same
    // date check as an addition and leave the stored date alone.
    RepairEntry changed = good;
    changed.fixdate = QStringLiteral("2024-13-45");
    EXPECT_EQ(RefusalOf([&] { ModifyRepair(db(), asset, changed); }).message(),
              QStringLiteral("修理日期不是有效的日期：2024-13-45（月份应为01至12）"));
    EXPECT_EQ(db().scalar(QStringLiteral("select fixdate from czxl")).toString(), QStringLiteral("2024-05-06"));
}

TEST_F(EntryChecks, UsageEntriesTakeAmountsDatesAndTextsThatFit)
{
    // Filled by position: a member inserted or moved in UsageEntry would shift these values. The
    // fourth is startdate, the fifth syje.
    const UsageEntry good{QStringLiteral("531101"), QStringLiteral("K0003"), QStringLiteral("小轿车"), QStringLiteral("2024-01-31"),
                          QStringLiteral("1500.5"), QStringLiteral("教学"), QStringLiteral("李四"), QStringLiteral("00001、办公室"),
                          QString()};
    auto spoiled = [&](const std::function<void(UsageEntry &)> &spoil) {
        UsageEntry e = good;
        spoil(e);
        return [e, this] { AddUsageEntry(db(), session.unitScope(), e); };
    };
    // These messages repeat the rejected amount, unlike the fixed texts for the accessory price
    // and the repair cost. 2023 is no leap year, so 29 February does not exist.
    expectRefused(
        {
            {"amount in words", spoiled([](UsageEntry &e) { e.syje = QStringLiteral("一千"); }), QStringLiteral("收益金额不是有效的金额：一千"), "syje"},
            {"amount 1e309", spoiled([](UsageEntry &e) { e.syje = QStringLiteral("1e309"); }), QStringLiteral("收益金额不是有效的金额：1e309"), "syje"},
            {"no such day", spoiled([](UsageEntry &e) { e.startdate = QStringLiteral("2023-02-29"); }),
             QStringLiteral("登记时间不是有效的日期：2023-02-29（2023年2月没有29日）"), "startdate"},
            {"long keeper", spoiled([](UsageEntry &e) { e.dutyman = QString(51, QChar(u'人')); }),
             QStringLiteral("负责人不能超过50个字符（现有51个字符）"), "dutyman"},
        },
        [] { return count(QStringLiteral("sbsylr")); });
    AddUsageEntry(db(), session.unitScope(), good);
    UsageEntry changed = good;
    // A third decimal is refused and not rounded, so the stored 1500.5 remains.
    changed.syje = QStringLiteral("12.345");
    EXPECT_EQ(RefusalOf([&] { ModifyUsageEntry(db(), session.unitScope(), changed); }).message(), QStringLiteral("收益金额不是有效的金额：12.345（最多2位小数）"));
    EXPECT_EQ(db().scalar(QStringLiteral("select syje from sbsylr")).toString(), QStringLiteral("1500.5"));
}
