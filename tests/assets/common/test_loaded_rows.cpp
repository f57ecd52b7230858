// Two workstations on one database: a save writes over the rows its form loaded (the depreciation
// base, the department shares of a card) only while they are still stored as loaded.

#include "AssetsDb.h"
#include "Refusals.h"
#include "assets/common/logic/DepartmentShares.h"
#include "assets/common/logic/Depreciation.h"
#include "assets/common/logic/LoadedRows.h"

namespace quorin::assets::test {

using quorin::test::RefusalOf;

namespace {

// Plays both workstations in one test: db() is the connection of workstation A and
// otherWorkstation() that of B. A save given a pointer to what was loaded compares that with the
// stored rows first; a save without it, as B's are here, goes ahead without the comparison.
class TwoWorkstations : public AssetsDb {
protected:
    static double storedSource();
};

const DepreciationKey kBaseKey{QStringLiteral("设备"), QStringLiteral("W0001"), QStringLiteral("小轿车"), QStringLiteral("U1")};

// Only the book value is set, so the saves of a test are told apart by this one number.
DepreciationBase baseOf(double source)
{
    DepreciationBase b;
    b.source = source;
    return b;
}

// Worth 10000, so the shares below carry amounts that match their ratios, such as 40 with 4000 and
// 60 with 6000.
const SharedCard kSharedCard{QStringLiteral("W0001"), QStringLiteral("小轿车"), QStringLiteral("531101"),
                             QStringLiteral("10000"), QStringLiteral("U1")};

// Takes plain ASCII for code, ratio and amount, as fromLatin1 would garble other text. The
// department name is the same for each code.
DepartmentShare shareOf(const char *code, const char *ratio, const char *amount)
{
    return {QString::fromLatin1(code), QStringLiteral("办公室"), QString::fromLatin1(ratio), QString::fromLatin1(amount)};
}

// A missing row reads as the source of a default base, which avoids dereferencing an empty
// optional.
double TwoWorkstations::storedSource()
{
    return LoadDepreciationBase(db(), kBaseKey).value_or(DepreciationBase{}).source;
}

}  // namespace

// NULL and empty text are taken as equal, while 0 and NULL are not. A number on one side is enough
// to compare by value, so 12.3 equals "12.30"; two texts are compared as they stand, which keeps
// the code 00001 apart from 1.
TEST(LoadedRows, StoredValuesCompareAsStored)
{
    const struct {
        const char *label;
        QVariant loaded, now;
        bool same;
    } cases[] = {
        {"NULL and empty text", QVariant(), QStringLiteral(""), true},
        {"empty text and NULL", QStringLiteral(""), QVariant(QMetaType(QMetaType::QString)), true},
        {"NULL and a text", QVariant(), QStringLiteral("ACME"), false},
        {"a numeric read as text", 12.3, QStringLiteral("12.30"), true},
        {"an integer and a double", 1000, 1000.0, true},
        {"zero is a value", 0.0, QVariant(), false},
        {"different amounts", 12.3, 12.31, false},
        {"texts that look like numbers stay texts", QStringLiteral("00001"), QStringLiteral("1"), false},
        {"ISO dates", QStringLiteral("2024-02-29"), QStringLiteral("2024-02-29"), true},
        {"another day", QStringLiteral("2024-02-29"), QStringLiteral("2024-03-01"), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SameStoredValue(c.loaded, c.now), c.same) << c.label;

    const QVariantMap a{{QStringLiteral("bmbh"), QStringLiteral("00001")}, {QStringLiteral("zybl"), 40.0}};
    const QVariantMap b{{QStringLiteral("bmbh"), QStringLiteral("00002")}, {QStringLiteral("zybl"), 60.0}};
    EXPECT_TRUE(SameRows({a, b}, {b, a})) << "in any order";
    // Both sides have two rows, so comparing the counts would not do: b has no partner, and a may
    // be matched only once.
    EXPECT_FALSE(SameRows({a, b}, {a, a}));
    EXPECT_FALSE(SameRows({a}, {a, b})) << "a row added";
    EXPECT_FALSE(SameRows({a}, {})) << "the row deleted";
}

// Workstation A loaded the base; B saved another one; A's save is refused and B's base stays. Once
// A has loaded it again, A saves, and saves again: each save holds the base as it left it.
TEST_F(TwoWorkstations, AStaleDepreciationBaseIsNotWrittenOver)
{
    SaveDepreciationBase(db(), kBaseKey, baseOf(1000), false);
    LoadedBase mine{kBaseKey, LoadDepreciationBase(db(), kBaseKey)};

    SaveDepreciationBase(otherWorkstation(), kBaseKey, baseOf(1100), true);
    // True would permit replacing the row, so the refusal stems from the loaded base: 1000 was
    // loaded, 1100 is stored.
    EXPECT_EQ(RefusalOf([&] { SaveDepreciationBase(db(), kBaseKey, baseOf(1200), true, {}, &mine); }).message(),
              msg::changedByOther());
    EXPECT_DOUBLE_EQ(storedSource(), 1100);

    mine = {kBaseKey, LoadDepreciationBase(db(), kBaseKey)};
    EXPECT_EQ(SaveDepreciationBase(db(), kBaseKey, baseOf(1200), true, {}, &mine), QStringLiteral("完成数据修改!"));
    // Nothing is loaded in between: the save before has brought mine up to 1200 through the
    // pointer. Were it still at 1100, this save would be refused as a change by someone else.
    EXPECT_EQ(SaveDepreciationBase(db(), kBaseKey, baseOf(1250), true, {}, &mine), QStringLiteral("完成数据修改!"));
    EXPECT_DOUBLE_EQ(storedSource(), 1250);
}

// A base that another workstation stored where A loaded none, or deleted after A loaded it, is a
// change as well: A's save writes nothing.
TEST_F(TwoWorkstations, ABaseAddedOrDeletedSinceLoadingIsAChange)
{
    // An empty optional records that no base was stored at loading, which is not the same as
    // passing no LoadedBase at all.
    LoadedBase none{kBaseKey, std::nullopt};
    SaveDepreciationBase(otherWorkstation(), kBaseKey, baseOf(700), false);
    // Without a loaded base, false and an existing row would give an empty text; with one, the
    // change is refused instead.
    EXPECT_EQ(RefusalOf([&] { SaveDepreciationBase(db(), kBaseKey, baseOf(800), false, {}, &none); }).message(),
              msg::changedByOther());
    EXPECT_DOUBLE_EQ(storedSource(), 700);

    LoadedBase loaded{kBaseKey, LoadDepreciationBase(db(), kBaseKey)};
    otherWorkstation().execute(QStringLiteral("delete from zjbase"));
    EXPECT_EQ(RefusalOf([&] { SaveDepreciationBase(db(), kBaseKey, baseOf(800), false, {}, &loaded); }).message(),
              msg::changedByOther());
    // The refused save must not bring the deleted row back by inserting it.
    EXPECT_EQ(count(QStringLiteral("zjbase")), 0);
}

// Saving shares replaces the whole set of the card, so a stale save would drop the second
// department that B added.
TEST_F(TwoWorkstations, StaleDepartmentSharesAreNotReplaced)
{
    SaveDepartmentShares(db(), kSharedCard, {shareOf("00001", "100", "10000")});
    LoadedShares mine{kSharedCard, LoadDepartmentShares(db(), kSharedCard)};

    SaveDepartmentShares(otherWorkstation(), kSharedCard, {shareOf("00001", "40", "4000"), shareOf("00002", "60", "6000")});
    EXPECT_EQ(RefusalOf([&] { SaveDepartmentShares(db(), kSharedCard, {shareOf("00001", "50", "5000")}, &mine); }).message(),
              msg::changedByOther());
    EXPECT_EQ(count(QStringLiteral("bmmore")), 2);
    EXPECT_EQ(count(QStringLiteral("bmmore"), QStringLiteral("bmbh='00002' and zybl=60")), 1);

    mine = {kSharedCard, LoadDepartmentShares(db(), kSharedCard)};
    // Typed as 50.00, the ratio must still match the stored number when the next save compares it
    // with what this one left in mine.
    EXPECT_EQ(SaveDepartmentShares(db(), kSharedCard, {shareOf("00001", "50.00", "5000")}, &mine), QStringLiteral("保存成功"));
    EXPECT_EQ(SaveDepartmentShares(db(), kSharedCard, {shareOf("00001", "55", "5500")}, &mine), QStringLiteral("保存成功"));
    EXPECT_EQ(count(QStringLiteral("bmmore")), 1);
    EXPECT_EQ(count(QStringLiteral("bmmore"), QStringLiteral("zybl=55")), 1);
}

}  // namespace quorin::assets::test
