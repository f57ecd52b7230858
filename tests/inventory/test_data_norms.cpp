// The data-norm grids: the unit's vehicles (by the industry's class column), buildings and land
// held on the books, and the remainders of area and value.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "Refusals.h"
#include "ReportCards.h"
#include "TransferDb.h"
#include "core/settings/Settings.h"
#include "inventory/logic/DataNorms.h"

using namespace quorin;
using namespace quorin::inventory;
using namespace Qt::StringLiterals;
using quorin::test::RefusalOf;

namespace {

// Lays out a row of 19 cells: five leading ones, the area at 5, its remainder at 6, five uses from
// 7, the value at 12, its remainder at 13 and five uses from 14. Both remainders start empty, so a
// result in them can only come from the computation. Each list of uses must have five entries, or
// the later cells shift.
QStringList areaRow(const QString &area, const QStringList &uses, const QString &value, const QStringList &valueUses)
{
    return QStringList{u"1"_s, u"F1"_s, u"楼"_s, u"2020-01-01"_s, u"021"_s, area, QString()} + uses +
           QStringList{value, QString()} + valueUses;
}

TEST(DataNormRemainders, AreTheFigureLessItsUses)
{
    // The first case gives 100 - 20 - 10 - 5 = 65 and 1000 - 100 = 900; a blank use and one in
    // letters count as nought. In doubles 0.3 - 0.1 - 0.1 falls just short of 0.1, so the decimals
    // case needs the result rounded before it is shown.
    struct Case {
        const char *what;
        QStringList row;
        bool computed;
        QString area, value;
    } cases[] = {
        {"uses of a building", areaRow(u"100"_s, {u"20"_s, u"10"_s, u"0"_s, u"0"_s, u"5"_s}, u"1000"_s,
                                       {u"100"_s, QString(), u"甲"_s, u"0"_s, u"0"_s}), true, u"65"_s, u"900"_s},
        {"decimals", areaRow(u"0.3"_s, {u"0.1"_s, u"0.1"_s, QString(), QString(), QString()}, u"0"_s,
                             {QString(), QString(), QString(), QString(), QString()}), true, u"0.1"_s, u"0"_s},
        // a remainder a hair below zero shows 0, not "-0"; a use typed ".5" is half
        {"a use a hair over the area", areaRow(u"0"_s, {u"0.0000001"_s, QString(), QString(), QString(), QString()}, u"10"_s,
                                               {u".5"_s, QString(), QString(), QString(), QString()}), true, u"0"_s, u"9.5"_s},
        {"an area that is no number", areaRow(u"x"_s, {u"1"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s}, u"1"_s,
                                              {u"1"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s}), false, QString(), QString()},
    };
    // Taken by plain reference because RecomputeRemainders writes into the row.
    for (Case &c : cases) {
        SCOPED_TRACE(c.what);
        // When the area is no number the call returns false and both remainders stay empty, even
        // though the value and its uses in that row could be computed.
        EXPECT_EQ(RecomputeRemainders(c.row), c.computed);
        EXPECT_EQ(c.row.at(kAreaRemainderColumn), c.area);
        EXPECT_EQ(c.row.at(kValueRemainderColumn), c.value);
    }
}

class DataNorms : public transfer::test::TransferDb {
protected:
    void SetUp() override
    {
        TransferDb::SetUp();
        // The settings go to a file in the test's own folder, because a test below writes the
        // industry there and the vehicle list depends on it.
        SetRegistryFile(m_dir.filePath(u"registry.ini"_s));
    }
    // The file goes away with m_dir when the fixture is destroyed, so the settings are turned away
    // from it first.
    void TearDown() override { SetRegistryFile(QString()); }
    // The class is given twice, as classifyno and as classifyno11, and the two may disagree. The
    // tests use that to see which column the choice of vehicles follows.
    void vehicle(const QString &unit, const QString &number, const QString &cls, const QString &cls11, const QString &sign)
    {
        insert(db(), u"apparatus"_s, {{u"dwbm"_s, unit}, {u"fixtureno"_s, number}, {u"name"_s, u"轿车"_s}, {u"classifyno"_s, cls},
                                      {u"classifyno11"_s, cls11}, {u"sign"_s, sign}, {u"price"_s, 250000.0}, {u"zd3"_s, u"财政在编"_s},
                                      {u"cp"_s, u"京A1"_s}, {u"assetno"_s, u"公务用车"_s}});
    }
    QTemporaryDir m_dir;
};

TEST_F(DataNorms, ListsTheUnitsLiveVehiclesBuildingsAndLand)
{
    vehicle(u"U1"_s, u"C1"_s, u"531601"_s, u"7001"_s, u"0"_s);
    vehicle(u"U1"_s, u"C2"_s, u"531602"_s, u"531602"_s, u"1"_s);   // disposed
    vehicle(u"U2"_s, u"C3"_s, u"531603"_s, u"531603"_s, u"0"_s);   // another unit
    vehicle(u"U1"_s, u"C4"_s, u"711701"_s, u"531604"_s, u"0"_s);   // a vehicle by the education class only
    insert(db(), u"house"_s, {{u"dwbm"_s, u"U1"_s}, {u"code"_s, u"F1"_s}, {u"name"_s, u"教学楼"_s}, {u"state"_s, u"0"_s},
                              {u"buildarea"_s, 100.0}, {u"usecz"_s, 20.0}, {u"usecj"_s, 10.0}, {u"useqt"_s, u"5"_s},
                              {u"total"_s, 1000.0}, {u"usecz_p"_s, 100.0}});
    insert(db(), u"house"_s, {{u"dwbm"_s, u"U1"_s}, {u"code"_s, u"F2"_s}, {u"name"_s, u"旧楼"_s}, {u"state"_s, u"1"_s},
                              {u"buildarea"_s, 50.0}, {u"total"_s, 10.0}});

    // No industry is set yet, so classifyno decides: C1 with 531601 is a vehicle and C4 with
    // 711701 is not, whatever their classifyno11 says.
    DataNormRows rows = LoadDataNorms(db(), session.unitScope(), u"U1"_s);
    ASSERT_EQ(rows.vehicles.size(), 1);
    const QStringList &car = rows.vehicles.at(0);
    EXPECT_EQ(car.mid(1, 3), (QStringList{u"C1"_s, u"轿车"_s, QString()}));
    // Columns 4 to 11: the price without decimals, classifyno, zd3, cp, three cells the card
    // leaves blank, and assetno.
    EXPECT_EQ(car.mid(4), (QStringList{u"250000"_s, u"531601"_s, u"财政在编"_s, u"京A1"_s, QString(), QString(), QString(),
                                       u"公务用车"_s}));
    ASSERT_EQ(rows.buildings.size(), 1);
    // The load fills in the remainders itself: 100 - 20 - 10 - 5 = 65, and 1000 - 100 = 900 below.
    // Uses the card does not hold count as nought.
    EXPECT_EQ(rows.buildings.at(0).at(kAreaRemainderColumn), u"65"_s);
    EXPECT_EQ(rows.buildings.at(0).at(kValueRemainderColumn), u"900"_s);
    EXPECT_TRUE(rows.land.isEmpty());

    // the education industry chooses vehicles by classifyno11; column 5 still shows classifyno
    ASSERT_TRUE(WriteRegStr(QString::fromLatin1(kProgramRegistryKey), u"hy"_s, u"教育行业"_s));
    // Loaded afresh, as the earlier rows were chosen before the industry was set. Now C4 qualifies
    // by its 531604 and C1 drops out with 7001.
    rows = LoadDataNorms(db(), session.unitScope(), u"U1"_s);
    ASSERT_EQ(rows.vehicles.size(), 1);
    EXPECT_EQ(rows.vehicles.at(0).at(1), u"C4"_s);
    EXPECT_EQ(rows.vehicles.at(0).at(5), u"711701"_s);

    // a unit outside the scope is refused
    EXPECT_EQ(RefusalOf([&] { LoadDataNorms(db(), session.unitScope(), u"U2"_s); }).message(), u"无权查看该单位的数据！"_s);
}

TEST_F(DataNorms, ListsTheCardsHeldOnTheBooksIdleOnesIncluded)
{
    // of each kind an idle card (…8), one lost at a stocktaking (…2) and one not yet accepted (…4)
    for (const char *state : {"8", "2", "4"}) {
        const QString s = QString::fromLatin1(state);
        vehicle(u"U1"_s, u"C"_s + s, u"531601"_s, u"7001"_s, s);
        // Codes are the first letter of the kind and the state, so the idle building is b8 and the
        // idle land l8.
        for (const char *kind : {"buildings", "land"})
            assets::test::InsertReportCard(db(), {.kind = QString::fromLatin1(kind), .code = QString::fromLatin1(kind).left(1) + s,
                                                  .count = 10, .value = 100, .state = s});
    }
    const DataNormRows rows = LoadDataNorms(db(), session.unitScope(), u"U1"_s);
    // Column 1 holds the card number in all three grids, so one helper serves them.
    const auto numbers = [](const QList<QStringList> &listed) {
        QStringList out;
        for (const QStringList &row : listed)
            out << row.at(1);
        return out;
    };
    // Of states 8, 2 and 4 only 8 is listed, and the rule is the same for vehicles, buildings and
    // land.
    EXPECT_EQ(numbers(rows.vehicles), QStringList{u"C8"_s});
    EXPECT_EQ(numbers(rows.buildings), QStringList{u"b8"_s});
    EXPECT_EQ(numbers(rows.land), QStringList{u"l8"_s});
}

}  // namespace
