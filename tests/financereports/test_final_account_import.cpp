// "提决算数" on a small package: each unit with a package code gets its balance sheet (by its four
// figures) and personnel table of the report date through the page save, in place of what it had
// for that date; an unset folder or a placeholder of no field is refused with the settings' message
// and leaves every unit's tables as they were.
#include <QTemporaryDir>

#include "AssetsDb.h"
#include "FinalAccountPackageFiles.h"
#include "FinanceReportsDb.h"
#include "FinanceUnitWorld.h"
#include "Refusals.h"
#include "core/settings/Settings.h"
#include "financereports/logic/FinalAccountPackage.h"

namespace quorin::financereports {
namespace {

using namespace Qt::StringLiterals;

class FinalAccountImportTest : public test::FinanceReportsDb {
protected:
    void SetUp() override
    {
        FinanceReportsDb::SetUp();
        m_previous = ProgramDir();
        SetProgramDir(home.path());
        test::SeedFinanceUnit(db());   // A1 司法局 with its balance sheet and staffing table of the date
        db().execute(u"update hzfmb set js_dwbm='J1' where a7='A1'"_s);
        for (const char *unit : {"I2", "I3", "I4"})
            assets::test::InsertRow(db(), u"hzfmb"_s,
                                    {{"dwdm", unit}, {"a7", unit}, {"a1", unit}, {"xx_1", QString::fromLatin1(unit)},
                                     {"js_dwbm", QString::fromLatin1(unit).replace(u'I', u'J')}});
        db().execute(u"update hzfmb set js_dwbm='' where a7='I4'"_s);
        test::InstallFinalAccountTemplates();
        test::WriteFinalAccountPackage(folder.path());
        SetFinalAccountPackageFolder(folder.path());
    }
    void TearDown() override { SetProgramDir(m_previous); }

    // The stored a<n> of a unit's table line of the date.
    QString stored(const QString &unit, const QString &table, int pxl, int column, const QString &times = test::kReportDate)
    {
        return db().scalar(u"select a%1 from n_czb_gzbb where dwbm=? and biaoshi=? and times=? and pxl=?"_s.arg(column),
                           {unit, table, times, pxl})
            .toString();
    }
    int lines(const QString &unit, const QString &table) const
    {
        return count(u"n_czb_gzbb"_s, u"dwbm=? and biaoshi=? and times=?"_s, {unit, table, test::kReportDate});
    }
    UnitScope visible() const { return session.unitScopeOfVisibleUnits(); }

    QTemporaryDir home;
    QTemporaryDir folder;

private:
    QString m_previous;
};

TEST_F(FinalAccountImportTest, EachUnitGetsItsTablesOfTheDateFromThePackage)
{
    test::StoreTextRow(db(), u"A1"_s, u"行政资产负债表"_s, 5, {{"a3", "1"}}, u"2012-12-31"_s);
    const FinalAccountImport done = ImportFinalAccounts(db(), visible(), test::kReportDate);
    EXPECT_EQ(done.units, 3);

    const QString admin = u"行政资产负债表"_s, institution = u"事业单位资产负债表"_s, staff = u"机构人员情况表"_s;
    EXPECT_EQ(lines(u"A1"_s, admin), 24);   // rows 5 to 28 replace the fixture's lines
    EXPECT_EQ(stored(u"A1"_s, admin, 5, 1), u"流动资产"_s);
    EXPECT_EQ(stored(u"A1"_s, admin, 5, 3), u"1234567.89"_s);   // the unit's first record
    EXPECT_EQ(stored(u"A1"_s, admin, 5, 4), u"12.00"_s);
    EXPECT_EQ(stored(u"A1"_s, admin, 5, 8), u"3.00"_s);
    EXPECT_EQ(stored(u"A1"_s, admin, 14, 3), u"0.00"_s);        // the fixture's 2500000 is gone
    EXPECT_EQ(stored(u"A1"_s, admin, 5, 3, u"2012-12-31"_s), u"1"_s);   // another date stays
    EXPECT_EQ(lines(u"A1"_s, institution), 0);
    EXPECT_EQ(stored(u"A1"_s, staff, 8, 3), u"  12"_s);          // as the field holds it
    EXPECT_EQ(stored(u"A1"_s, staff, 8, 1), u"合计"_s);
    EXPECT_EQ(stored(u"A1"_s, staff, 26, 4), u"0"_s);            // the fixture's 2 is gone

    EXPECT_EQ(lines(u"I2"_s, admin), 0);
    EXPECT_EQ(stored(u"I2"_s, institution, 5, 3), u"500.00"_s);
    EXPECT_EQ(stored(u"I2"_s, institution, 5, 7), u"7.00"_s);
    EXPECT_EQ(lines(u"I2"_s, staff), 0);                          // no YSF04 record
    EXPECT_EQ(lines(u"I3"_s, admin) + lines(u"I3"_s, institution), 0);   // its four figures are 0
    EXPECT_EQ(stored(u"I3"_s, staff, 8, 3), u"8"_s);
    EXPECT_EQ(count(u"n_czb_gzbb"_s, u"dwbm='I4'"_s), 0);           // no package code
}

TEST_F(FinalAccountImportTest, AFaultOfTheSettingsOrThePackageLeavesEveryTableAsItWas)
{
    const int before = count(u"n_czb_gzbb"_s);
    const QString settings = FinalAccountSettingsText();
    test::WriteInstalledTemplate(FinalAccountTable::Institution, "size 9 36\ncell 3,5 TZZ9\n");
    const Refusal missingField = quorin::test::RefusalOf([&] { ImportFinalAccounts(db(), visible(), test::kReportDate); });
    EXPECT_TRUE(missingField.message().startsWith(settings)) << missingField.message().toStdString();
    EXPECT_TRUE(missingField.message().contains(u"ZZ9"_s));
    EXPECT_EQ(count(u"n_czb_gzbb"_s), before);
    EXPECT_EQ(stored(u"A1"_s, u"行政资产负债表"_s, 14, 3), u"2500000"_s);   // A1 came first: not kept either

    SetFinalAccountPackageFolder(QString());
    EXPECT_TRUE(quorin::test::RefusalOf([&] { ImportFinalAccounts(db(), visible(), test::kReportDate); })
                    .message()
                    .startsWith(settings));
    SetFinalAccountPackageFolder(folder.filePath(u"无此目录"_s));
    EXPECT_TRUE(quorin::test::RefusalOf([&] { ImportFinalAccounts(db(), visible(), test::kReportDate); })
                    .message()
                    .startsWith(settings));
    EXPECT_EQ(count(u"n_czb_gzbb"_s), before);
}

TEST_F(FinalAccountImportTest, TheReportDateIsCheckedAndStoredAsTheViewerStoresIt)
{
    const int before = count(u"n_czb_gzbb"_s);
    for (const QString &date : {QString(), u"2023-13-31"_s, u"2023/12/31"_s}) {
        const Refusal refused = quorin::test::RefusalOf([&] { ImportFinalAccounts(db(), visible(), date); });
        EXPECT_EQ(refused.field(), u"startdate"_s) << date.toStdString();
        EXPECT_TRUE(refused.message().contains(u"报表日期"_s)) << refused.message().toStdString();
    }
    EXPECT_EQ(count(u"n_czb_gzbb"_s), before);

    // typed with a time of day: stored under the date alone, in place of the unit's table
    EXPECT_EQ(ImportFinalAccounts(db(), visible(), test::kReportDate + u" 00:00:00"_s).units, 3);
    EXPECT_EQ(lines(u"A1"_s, u"行政资产负债表"_s), 24);
    EXPECT_EQ(stored(u"A1"_s, u"行政资产负债表"_s, 5, 3), u"1234567.89"_s);
}

}  // namespace
}  // namespace quorin::financereports
