// The final-account package read into a unit's tables: the balance sheet by its four figures, the
// placeholders of the installed templates replaced by the fields (trimmed in the balance sheets, as
// they are in the personnel table), a unit's first record only, and a placeholder naming a field the
// table lacks refused by name.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "FinalAccountPackageFiles.h"
#include "Refusals.h"
#include "core/data/Refusal.h"
#include "core/settings/Settings.h"
#include "office/OfficeError.h"

namespace quorin::financereports {
namespace {

using namespace Qt::StringLiterals;

class FinalAccountPackageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previous = ProgramDir();
        SetProgramDir(home.path());
        test::InstallFinalAccountTemplates();
        test::WriteFinalAccountPackage(folder.path());
    }
    void TearDown() override { SetProgramDir(m_previous); }

    QTemporaryDir home;
    QTemporaryDir folder;

private:
    QString m_previous;
};

TEST_F(FinalAccountPackageTest, EachUnitGetsItsBalanceSheetByItsFiguresAndItsPersonnelTable)
{
    const FinalAccountPackage package = ReadFinalAccountPackage(folder.path());
    struct Case {
        const char *account;
        std::optional<FinalAccountTable> balance;
        QList<QPair<QPoint, QString>> balanceCells;
        QList<QPair<QPoint, QString>> personnelCells;   // empty: no personnel table
    };
    const Case cases[] = {
        {"J1", FinalAccountTable::Administrative,
         {{{3, 5}, u"1234567.89"_s}, {{4, 5}, u"12"_s}, {{7, 5}, u"0.00"_s}, {{8, 5}, u"3.00"_s},
          {{1, 5}, u"流动资产"_s}, {{6, 5}, u"20"_s},             // captions and line numbers as they are
          {{3, 6}, u"备注文字"_s},                                 // "TA03  附注": field A03, trimmed
          {{4, 6}, u"t小写"_s},                                    // no capital T: no placeholder
          {{3, 30}, u"5.00"_s}},
         {{{3, 8}, u"  12"_s}, {{4, 8}, u"3"_s}, {{1, 8}, u"合计"_s}}},
        {"J2", FinalAccountTable::Institution, {{{3, 5}, u"500.00"_s}, {{7, 5}, u"7.00"_s}}, {}},
        {"J3", std::nullopt, {}, {{{3, 8}, u"8"_s}, {{4, 8}, u"1"_s}}},
        {"J9", std::nullopt, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.account);
        const FinalAccountUnit unit = FinalAccountTablesOf(package, u"U"_s, QString::fromLatin1(c.account));
        EXPECT_EQ(unit.balanceKind, c.balance);
        for (const auto &[cell, text] : c.balanceCells)
            EXPECT_EQ(unit.balance.text(cell.x(), cell.y()), text) << cell.x() << "," << cell.y();
        EXPECT_EQ(unit.personnel.has_value(), !c.personnelCells.isEmpty());
        for (const auto &[cell, text] : c.personnelCells)
            EXPECT_EQ(unit.personnel->text(cell.x(), cell.y()), text) << cell.x() << "," << cell.y();
    }
}

TEST_F(FinalAccountPackageTest, AMissingFieldTableOrTemplateIsRefusedByName)
{
    test::WriteInstalledTemplate(FinalAccountTable::Institution, "size 9 36\ncell 3,5 TZZ9\n");
    const FinalAccountPackage package = ReadFinalAccountPackage(folder.path());
    EXPECT_TRUE(quorin::test::RefusalOf([&] { FinalAccountTablesOf(package, u"U"_s, u"J2"_s); }).message().contains(u"ZZ9"_s));

    QFile::remove(FinalAccountPackageTable(folder.path(), u"YSF04"_s));
    EXPECT_TRUE(quorin::test::RefusalOf([&] { ReadFinalAccountPackage(folder.path()); }).message().contains(u"YSF04"_s));
    QFile::remove(ProgramPath(FinalAccountTemplatePath(FinalAccountTable::Personnel)));
    EXPECT_TRUE(quorin::test::RefusalOf([&] { ReadFinalAccountPackage(folder.path()); }).message().contains(u"YS_RYQKJK.grd"_s));
}

TEST_F(FinalAccountPackageTest, ADamagedTableIsRefusedNamingTheFile)
{
    const QString table = FinalAccountPackageTable(folder.path(), u"YSZ12"_s);
    QFile damaged(table);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write(QByteArray(40, '\x03'));
    damaged.close();
    try {
        ReadFinalAccountPackage(folder.path());
        FAIL() << "read a damaged table";
    } catch (const office::OfficeError &e) {
        EXPECT_TRUE(e.message().contains(QFileInfo(table).fileName())) << e.message().toStdString();
    }
}

}  // namespace
}  // namespace quorin::financereports
