// The appendix lists of a unit and year: the rows of the unit and of the units below it by level
// code, of the report year only, within the unit scope (the barred unit BU and BU2 below it never
// listed), and the records the spreadsheet export writes of them.
#include <gtest/gtest.h>

#include "BarredUnit.h"
#include "FinanceReportsDb.h"
#include "core/data/Refusal.h"
#include "financereports/logic/AppendixTables.h"

namespace quorin::financereports::test {
namespace {

using assets::test::InsertRow;
using namespace Qt::StringLiterals;

// The own unit TOP (fmb, no level code) and the unit library below it:
//   U1 001 > K1 001001 > K2 001001001
//          > BU 001999 > BU2 001999001   (barred for the operator)
//   O  002
// Institution rows of 2013 for U1, K1, K2, O, BU, BU2 and X9 (no unit of the library), of 2012 for
// K1; enterprise-managed rows of 2013 for K2 and O.
class AppendixListsOfUnit : public FinanceReportsDb {
protected:
    void SetUp() override
    {
        FinanceReportsDb::SetUp();
        db().execute(u"delete from fmb"_s);
        InsertRow(db(), u"fmb"_s, {{"dwdm", "TOP"}, {"a7", "TOP"}, {"a1", "财政局"}, {"xx_1", ""}});
        session = assets::test::SeedBarredUnitWorld(db(), session);
        const std::pair<const char *, const char *> library[] = {{"K1", "001001"}, {"K2", "001001001"}, {"O", "002"}};
        for (const auto &[code, level] : library)
            InsertRow(db(), u"hzfmb"_s, {{"dwdm", code}, {"a7", code}, {"a1", code}, {"xx_1", level}});
        for (const char *unit : {"U1", "K1", "K2", "O", "BU", "BU2", "X9"})
            institution(unit, "2013");
        institution("K1", "2012");
        for (const char *unit : {"K2", "O"})
            InsertRow(db(), u"qiyhglsydwgyzcqkb"_s,
                      {{"f_dwbm", unit}, {"f_year", "2013"}, {"danwmc", QString::fromLatin1(unit) + u"公司"_s}, {"qit", 7}});
    }
    void TearDown() override
    {
        assets::test::ClearBarredUnitWorld(db());
        FinanceReportsDb::TearDown();
    }
    void institution(const char *unit, const char *year)
    {
        InsertRow(db(), u"shiydwgyzcqkb"_s,
                  {{"f_id", QString::fromLatin1(unit) + QString::fromLatin1(year)}, {"f_dwbm", unit}, {"f_year", year},
                   {"danwmc", QString::fromLatin1(unit) + u"所"_s}, {"renybzs", 12}, {"zhicze", 1234.5},
                   {"lianxdh", "5550"}});
    }
    static QStringList units(const AppendixList &list)
    {
        QStringList out;
        const int column = int(list.fields.indexOf(u"f_dwbm"_s));
        for (const QVariantList &row : list.rows)
            out << row.value(column).toString();
        return out;
    }
};

TEST_F(AppendixListsOfUnit, TheUnitAndTheUnitsBelowItOfTheYearWithinTheScope)
{
    struct Case {
        const char *unit;
        const char *date;
        bool currentUnitOnly;   // the scope of the current unit U1 alone
        QStringList institution;
        QStringList enterprise;
    };
    const QList<Case> cases = {
        {"U1", "2013-12-31", false, {u"K1"_s, u"K2"_s, u"U1"_s}, {u"K2"_s}},
        {"K1", "2013-12-31", false, {u"K1"_s, u"K2"_s}, {u"K2"_s}},
        {"K2", "2013-12-31", false, {u"K2"_s}, {u"K2"_s}},
        {"K1", "2012-12-31", false, {u"K1"_s}, {}},
        {"O", "2013-12-31", false, {u"O"_s}, {u"O"_s}},
        // the own unit without a level code: every unit of the library the operator may see
        {"TOP", "2013-12-31", false, {u"K1"_s, u"K2"_s, u"O"_s, u"U1"_s}, {u"K2"_s, u"O"_s}},
        // a unit the library does not know: its own rows
        {"X9", "2013-12-31", false, {u"X9"_s}, {}},
        {"U1", "2013-12-31", true, {u"U1"_s}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.unit) + " " + c.date + (c.currentUnitOnly ? " current unit" : ""));
        const UnitScope scope = c.currentUnitOnly ? session.unitScope() : session.unitScopeOfVisibleUnits();
        const AppendixLists lists = LoadAppendixLists(db(), scope, QString::fromLatin1(c.unit), QString::fromLatin1(c.date));
        EXPECT_EQ(units(lists.institution), c.institution);
        EXPECT_EQ(units(lists.enterprise), c.enterprise);
    }
}

TEST_F(AppendixListsOfUnit, RefusesAUnitOutsideTheScopeAndAMissingUnitOrDate)
{
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    EXPECT_THROW(LoadAppendixLists(db(), scope, assets::test::kBarredUnit, u"2013-12-31"_s), Refusal);
    EXPECT_THROW(LoadAppendixLists(db(), scope, u" "_s, u"2013-12-31"_s), Refusal);
    EXPECT_THROW(LoadAppendixLists(db(), scope, u"U1"_s, QString()), Refusal);
}

// The export's records: from the row shown on, the fields from the unit's name on (34 and 27),
// as texts; the rows keep the lists' columns, the hidden ones first.
TEST_F(AppendixListsOfUnit, TheRecordsOfTheExportStartAtTheRowShown)
{
    const AppendixLists lists = LoadAppendixLists(db(), session.unitScopeOfVisibleUnits(), u"U1"_s, u"2013-12-31"_s);
    ASSERT_EQ(lists.institution.rows.size(), 3);
    EXPECT_EQ(lists.institution.fields.first(), u"f_id"_s);
    EXPECT_EQ(lists.institution.fieldsOfRow(0).value(u"danwmc"_s).toString(), u"K1所"_s);

    const QList<QStringList> records = AppendixRecords(AppendixSheet::Institution, lists.institution, 1);
    ASSERT_EQ(records.size(), 2);
    const QStringList captions = AppendixRecordCaptions(AppendixSheet::Institution);
    ASSERT_EQ(captions.size(), 34);
    EXPECT_EQ(captions.first(), u"单位基本情况|单位名称"_s);
    EXPECT_EQ(captions.value(1), u"单位基本情况|单位性质分类|是否会计改革"_s);
    EXPECT_EQ(captions.last(), u"联系电话"_s);
    ASSERT_EQ(records.first().size(), 34);
    const auto at = [&](const QString &heading) { return records.first().value(captions.indexOf(heading)); };
    EXPECT_EQ(at(u"单位基本情况|单位名称"_s), u"K2所"_s);
    EXPECT_EQ(at(u"单位基本情况|人员编制数"_s), u"12"_s);
    EXPECT_EQ(at(u"国有资产情况|资产总额"_s), u"1234.5"_s);
    EXPECT_EQ(at(u"国有资产情况|负债总额"_s), QString());
    EXPECT_EQ(at(u"联系电话"_s), u"5550"_s);
    EXPECT_EQ(records.last().first(), u"U1所"_s);

    const QList<QStringList> enterprise = AppendixRecords(AppendixSheet::EnterpriseManaged, lists.enterprise, -1);
    ASSERT_EQ(enterprise.size(), 1);
    ASSERT_EQ(enterprise.first().size(), 27);
    EXPECT_EQ(enterprise.first().first(), u"K2公司"_s);
    EXPECT_EQ(enterprise.first().last(), u"7"_s);
    EXPECT_EQ(AppendixRecordCaptions(AppendixSheet::EnterpriseManaged).value(18), u"国有资产情况|其中|其中|国家资本"_s);
    EXPECT_TRUE(AppendixRecords(AppendixSheet::Institution, lists.institution, 3).isEmpty());
}

}  // namespace
}  // namespace quorin::financereports::test
