// The numbering of new furniture cards: the proposal from the unit's highest number for each digit
// count and with the year prefix on and off, the settings that choose them, the stepping of single
// items and of a copy, and the checks of a new number's counter.

#include <QDate>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "FurnitureDb.h"
#include "assets/furniture/logic/FurnitureNumbering.h"
#include "core/data/Refusal.h"
#include "core/settings/Settings.h"

namespace quorin::furniture::test {

namespace {

// Checks how a new card's number is derived from the numbers a unit already has, with a fixed day
// so that the year prefix is 2024 whenever the tests run. The digit count and prefix switch read
// from the settings are what the proposal takes, along with the unit scope and the day. It finds
// the highest number, cuts off the counter at its end and steps it. Stepping a copy and checking
// digits work on the text alone, without the database.
const QDate kToday(2024, 5, 6);

class FurnitureNumbering : public FurnitureDb {
protected:
    void SetUp() override
    {
        FurnitureDb::SetUp();
        // The program directory is shared by the whole process, so the old one is kept here and
        // put back in TearDown. Otherwise later tests would look in a directory that no longer
        // exists.
        m_previous = ProgramDir();
        SetProgramDir(m_dir.path());
    }
    void TearDown() override { SetProgramDir(m_previous); }

    // Deleted with the fixture object, which happens after TearDown has already switched the
    // program directory back.
    QTemporaryDir m_dir;
    QString m_previous;
};

TEST_F(FurnitureNumbering, TheProposalStepsTheUnitsHighestNumber)
{
    const struct {
        const char *name;
        QStringList numbers;   // the unit's cards
        // The number of characters at the end taken as the counter. With 4, 20240123 splits into
        // 2024 and 0123 and becomes 20240124.
        int digits;
        // When set, only numbers of the current year count, so 20230099 is passed over and the
        // seed 20240000 is stepped. When not set, numbers compare as text: 7 ranks above 15 and
        // 100, and its successor is padded to 08.
        bool yearPrefix;
        QString highest;       // as the hint shows it
        // Empty when there is nothing to propose, as for 20249999 with four digits. With three
        // digits 2024999 does go on, to 20241000.
        std::optional<QString> next;
    } cases[] = {
        {"no card of the year", {QStringLiteral("20230099")}, 4, true, QStringLiteral("20240000"), QStringLiteral("20240001")},
        {"N 4", {QStringLiteral("20240007"), QStringLiteral("20240123")}, 4, true, QStringLiteral("20240123"), QStringLiteral("20240124")},
        {"N 4 at its end", {QStringLiteral("20249999")}, 4, true, QStringLiteral("20249999"), std::nullopt},
        {"N 3 grows a digit", {QStringLiteral("2024999")}, 3, true, QStringLiteral("2024999"), QStringLiteral("20241000")},
        {"N 5", {QStringLiteral("202400999")}, 5, true, QStringLiteral("202400999"), QStringLiteral("202401000")},
        {"N 2 from the seed", {}, 2, true, QStringLiteral("20240000"), QStringLiteral("20240001")},
        {"N 5 from the seed", {}, 5, true, QStringLiteral("20240000"), QStringLiteral("20240001")},
        {"year prefix off: text order", {QStringLiteral("15"), QStringLiteral("7"), QStringLiteral("100")}, 2, false,
         QStringLiteral("7"), QStringLiteral("08")},
        {"year prefix off, no card", {}, 4, false, QStringLiteral("0"), std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so cards of the case before would otherwise count towards
        // the highest number.
        db().execute(QStringLiteral("delete from fitment"));
        for (const QString &number : c.numbers)
            storeFurniture(number);
        // another unit's higher numbers are never proposed
        storeFurniture(QStringLiteral("20245555"), QStringLiteral("U2"));
        const NumberProposal p = ProposeFurnitureNumber(db(), session.unitScope(), c.digits, c.yearPrefix, kToday);
        EXPECT_EQ(p.highest, c.highest);
        EXPECT_EQ(p.next, c.next);
    }
}

TEST_F(FurnitureNumbering, ACounterThatIsNoNumberIsNamed)
{
    storeFurniture(QStringLiteral("2024AB12"));
    try {
        // The last three characters of 2024AB12 are B12, and the refusal names just that part.
        ProposeFurnitureNumber(db(), session.unitScope(), 3, true, kToday);
        FAIL() << "no refusal";
    } catch (const Refusal &r) {
        EXPECT_EQ(r.message(), QStringLiteral("B12 不是有效的整数"));
    }
}

TEST_F(FurnitureNumbering, TheSettingsChooseTheDigitCountAndTheYearPrefix)
{
    // Nothing has been saved yet, so these are the defaults.
    NumberSettings s = ReadNumberSettings();
    EXPECT_EQ(s.digits, 4);
    EXPECT_TRUE(s.yearPrefix);
    ASSERT_TRUE(SaveDigitCount(QStringLiteral("5")));
    ASSERT_TRUE(WriteIniStr(QString(), QStringLiteral("设置"), QStringLiteral("最大编号"), QStringLiteral("其他")));
    s = ReadNumberSettings();
    EXPECT_EQ(s.digits, 5);
    EXPECT_EQ(s.digitsText, QStringLiteral("5"));
    EXPECT_FALSE(s.yearPrefix);
    // with the prefix off the highest number covers every number of the unit
    storeFurniture(QStringLiteral("20240003"));
    storeFurniture(QStringLiteral("A100"));
    // As text A100 ranks above 20240003, although it does not begin with the year.
    EXPECT_EQ(HighestFurnitureNumber(db(), session.unitScope(), s.yearPrefix, kToday), QStringLiteral("A100"));
    // Saving accepts a text that is no number. Only reading falls back to 4 digits.
    ASSERT_TRUE(SaveDigitCount(QStringLiteral("几位")));
    EXPECT_EQ(ReadNumberSettings().digits, 4);
}

TEST_F(FurnitureNumbering, AfterSingleItemsTheNumberIsTheHighestPlusOne)
{
    EXPECT_EQ(NumberAfterSingleItems(db(), session.unitScope(), true, kToday), QStringLiteral("20240001"));
    storeFurniture(QStringLiteral("20240005"));
    EXPECT_EQ(NumberAfterSingleItems(db(), session.unitScope(), true, kToday), QStringLiteral("20240006"));
    storeFurniture(QStringLiteral("2024X"));
    // 2024X is now the highest number as text but cannot be counted on. No refusal follows: the
    // result starts again at 20240001, even though 20240005 exists.
    EXPECT_EQ(NumberAfterSingleItems(db(), session.unitScope(), true, kToday), QStringLiteral("20240001"));
}

TEST_F(FurnitureNumbering, ACopyStepsByItsLastFourDigitsWhateverTheDigitCount)
{
    EXPECT_EQ(NextNumberByFour(QStringLiteral("A-0009")), QStringLiteral("A-0010"));
    // At 9999 the number comes back unchanged, so a caller cannot take a changed number for
    // granted.
    EXPECT_EQ(NextNumberByFour(QStringLiteral("A-9999")), QStringLiteral("A-9999"));
    EXPECT_THROW(CheckFourDigits(QStringLiteral("A-09X9")), Refusal);
    EXPECT_NO_THROW(CheckFourDigits(QStringLiteral("A-0009")));
    // Only the end is checked, here the six digits 000123.
    EXPECT_NO_THROW(CheckNumberDigits(QStringLiteral("2024000123"), 6));
    try {
        // The last four characters are 0A01, and the letter among them causes the refusal.
        CheckNumberDigits(QStringLiteral("20240A01"), 4);
        FAIL() << "no refusal";
    } catch (const Refusal &r) {
        EXPECT_EQ(r.message(), QStringLiteral("本系统末尾所支持数字编号位数有误!"));
        EXPECT_EQ(r.field(), QStringLiteral("fitmentno"));
    }
}

}  // namespace

}  // namespace quorin::furniture::test
