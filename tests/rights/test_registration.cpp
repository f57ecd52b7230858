#include <gtest/gtest.h>

#include "RegistrationWorld.h"
#include "core/data/LoadedRows.h"
#include "core/data/Refusal.h"
#include "rights/logic/Registration.h"

namespace quorin::rights::test {

using namespace Qt::StringLiterals;

using Registration = RegistrationWorld;

namespace {

// What the sheet hands the save: the loaded row's texts with the operator's changes.
QHash<QString, QString> SheetValues(const QVariantMap &shown, const QHash<QString, QString> &typed)
{
    QHash<QString, QString> values;
    for (const QString &column : RegistrationFigures() + RegistrationTextColumns() + RegistrationDateColumns())
        values.insert(column, shown.value(column).toString());
    for (auto it = typed.cbegin(); it != typed.cend(); ++it)
        values.insert(it.key(), it.value());
    return values;
}

}  // namespace

// Item 10 follows 11 + 12 + 13 in the general form, and is "0" once one of them is no number.
TEST(RegistrationRules, DeclaredOperatingTotalFollowsItsParts)
{
    struct Case {
        QString outside, leased, other, total;
    };
    const QList<Case> cases = {
        {u"1"_s, u"2"_s, u"12.5"_s, u"15.5"_s},
        {u"0.1"_s, u"0.2"_s, u"0"_s, u"0.3"_s},
        {u" 100 "_s, u"-20"_s, u"0.25"_s, u"80.25"_s},
        {u"1"_s, u"2"_s, u""_s, u"0"_s},
        {u"1"_s, u"abc"_s, u"3"_s, u"0"_s},
        {u"1,000"_s, u"2"_s, u"3"_s, u"0"_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DeclaredOperatingTotal(c.outside, c.leased, c.other), c.total) << c.other.toStdString();
}

// The two kinds open the sheet: a supervising department verifies its reporting units, a unit types
// its own "other", a summary unit is totalled and never verified, and the remark closes on a
// reporting unit.
TEST(RegistrationRules, TheTwoKindsDecideWhatOpens)
{
    struct Case {
        bool own, selected;
        bool verified, opinion, other, summary, verify, remarkClosed;
    };
    const QList<Case> cases = {
        {true, false, true, true, false, false, true, true},
        {true, true, false, true, false, true, false, false},
        {false, false, false, false, true, false, true, true},
        {false, true, false, false, true, true, false, false},
    };
    for (const Case &c : cases) {
        const SheetEnabling e = EnablingOf(c.own, c.selected);
        EXPECT_EQ(e.verifiedFigures, c.verified) << c.own << c.selected;
        EXPECT_EQ(e.supervisorOpinion, c.opinion) << c.own << c.selected;
        EXPECT_EQ(e.declaredOther, c.other) << c.own << c.selected;
        EXPECT_EQ(e.summaryCommand, c.summary) << c.own << c.selected;
        EXPECT_EQ(e.verifyCommand, c.verify) << c.own << c.selected;
        EXPECT_EQ(e.remarkClosed, c.remarkClosed) << c.own << c.selected;
    }
}

// A stored date that is no calendar day, or none, shows today.
TEST(RegistrationRules, DateThatDoesNotParseShowsToday)
{
    const QDate today(2026, 12, 16);
    EXPECT_EQ(RegistrationDateOrToday(u"2011-05-03"_s, today), QDate(2011, 5, 3));
    EXPECT_EQ(RegistrationDateOrToday(u"2011-05-03 10:00:00"_s, today), QDate(2011, 5, 3));
    for (const QString &text : {u""_s, u"无"_s, u"2011-02-30"_s, u"2011-05-03x"_s})
        EXPECT_EQ(RegistrationDateOrToday(text, today), today) << text.toStdString();
}

// Label2 counts the year's registrations of the year's units, Label3 the year's units; each with
// the reporting units among them.
TEST_F(Registration, CountsOfTheYear)
{
    addRegistration(u"S1"_s, u"教育厅"_s, u"U1"_s, u"2012"_s, 1);
    const RegistrationCounts counts = CountRegistrations(db(), session.unitScopeOfVisibleUnits(), u"2012"_s);
    EXPECT_EQ(RegisteredCountText(counts), u"产权单位总户数：3    基层户数：2"_s);
    EXPECT_EQ(AnnualCountText(counts), u"年报单位总户数：4    基层户数：2"_s);
    const RegistrationCounts before = CountRegistrations(db(), session.unitScopeOfVisibleUnits(), u"2011"_s);
    EXPECT_EQ(RegisteredCountText(before), u"产权单位总户数：1    基层户数：1"_s);
    EXPECT_EQ(AnnualCountText(before), u"年报单位总户数：1    基层户数：1"_s);
}

// The save replaces the unit's row of the year, sealed with its code, the unit's particulars from
// its record; the row of another year stays.
TEST_F(Registration, SaveReplacesTheRowOfTheYearWithTheSeal)
{
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    const RegistrationLoad load = LoadRegistration(db(), scope, unit(u"R2"_s), u"2012"_s);
    ASSERT_EQ(load.loaded.size(), 1);
    EXPECT_EQ(load.shown.value(u"zctotal0"_s).toString(), u"20"_s);
    EXPECT_EQ(load.shown.value(u"zctotal1"_s).toString(), QString());

    RegistrationSave save;
    save.unit = unit(u"R2"_s);
    save.year = u"2012"_s;
    save.loaded = load.loaded;
    save.values = SheetValues(load.shown, {{u"others0"_s, u"12.5"_s}, {u"zctotal1"_s, u"19.75"_s},
                                           {u"addr"_s, u" 长安路1号 "_s}, {u"opendate"_s, u"1990-09-01"_s},
                                           {u"zgremark"_s, u"同意\n"_s}, {u"fztotal0"_s, u""_s}});
    const QList<QVariantMap> stored = SaveRegistration(db(), scope, save);
    ASSERT_EQ(stored.size(), 1);

    const QVariantMap row = db().row(u"select * from n_tassetreg where comid='R2' and sbnd='2012'"_s);
    EXPECT_EQ(row.value(u"xa_sh"_s).toString(), RegistrationSeal(u"R2"_s));
    EXPECT_EQ(row.value(u"comname"_s).toString(), u"卫生厅"_s);
    EXPECT_EQ(row.value(u"updwdm"_s).toString(), u"U1"_s);
    EXPECT_EQ(row.value(u"bank"_s).toString(), u"工行"_s);
    EXPECT_EQ(row.value(u"accounts"_s).toString(), u"6222"_s);
    EXPECT_EQ(row.value(u"addr"_s).toString(), u"长安路1号"_s);
    EXPECT_EQ(row.value(u"opendate"_s).toString(), u"1990-09-01"_s);
    EXPECT_EQ(row.value(u"zgremark"_s).toString(), u"同意\n"_s);
    EXPECT_DOUBLE_EQ(row.value(u"others0"_s).toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(row.value(u"zctotal1"_s).toDouble(), 19.75);
    EXPECT_TRUE(row.value(u"fztotal0"_s).isNull());
    EXPECT_DOUBLE_EQ(figure(u"R2"_s, u"2011"_s, u"zctotal0"_s), 30);
    EXPECT_EQ(db().scalar(u"select count(*) from n_tassetreg where comid='R2'"_s).toInt(), 2);
}

// A figure that is no number is refused naming its field, and nothing is written.
TEST_F(Registration, FigureThatIsNoNumberIsRefusedNamingTheField)
{
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    const RegistrationLoad load = LoadRegistration(db(), scope, unit(u"R1"_s), u"2012"_s);
    RegistrationSave save{unit(u"R1"_s), u"2012"_s, SheetValues(load.shown, {{u"yqnum1"_s, u"12台"_s}}), load.loaded};
    try {
        SaveRegistration(db(), scope, save);
        FAIL() << "refused";
    } catch (const Refusal &refusal) {
        EXPECT_EQ(refusal.field(), u"yqnum1"_s);
        EXPECT_TRUE(refusal.message().contains(u"专用仪器设备（主管部门核实）"_s)) << refusal.message().toStdString();
    }
    EXPECT_DOUBLE_EQ(figure(u"R1"_s, u"2012"_s, u"zctotal0"_s), 10);
    EXPECT_TRUE(db().row(u"select yqnum1 from n_tassetreg where comid='R1'"_s).value(u"yqnum1"_s).isNull());
}

// A renamed unit no longer finds its row, and its save still replaces it (by code and year); a row
// changed by another workstation since the load refuses the save.
TEST_F(Registration, RenamedUnitAndChangedRows)
{
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    db().execute(u"update hzfmb_nb set a1='第一中学（新）' where dwdm='R1'"_s);
    const RegistrationLoad load = LoadRegistration(db(), scope, unit(u"R1"_s), u"2012"_s);
    EXPECT_TRUE(load.shown.isEmpty());
    ASSERT_EQ(load.loaded.size(), 1);

    RegistrationSave save{unit(u"R1"_s), u"2012"_s, SheetValues({}, {{u"zctotal0"_s, u"5"_s}}), load.loaded};
    db().execute(u"update n_tassetreg set zctotal0=11 where comid='R1'"_s);
    try {
        SaveRegistration(db(), scope, save);
        FAIL() << "refused";
    } catch (const Refusal &refusal) {
        EXPECT_EQ(refusal.message(), ChangedByOtherText());
    }
    save.loaded = LoadRegistration(db(), scope, unit(u"R1"_s), u"2012"_s).loaded;
    SaveRegistration(db(), scope, save);
    const QList<QVariantMap> rows = db().rows(u"select comname, zctotal0 from n_tassetreg where comid='R1'"_s);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().value(u"comname"_s).toString(), u"第一中学（新）"_s);
    EXPECT_DOUBLE_EQ(rows.first().value(u"zctotal0"_s).toDouble(), 5);
}

// The automatic verification copies the declared figures of the year's rows below the top unit
// that miss a verified figure: other years, other parents and rows verified in full stay.
TEST_F(Registration, AutomaticVerificationOnlyOnTheYearShown)
{
    EXPECT_EQ(VerifyDeclaredFigures(db(), session.unitScopeOfVisibleUnits(), u"2012"_s), 1);
    const QStringList verified = RegistrationFigureColumns(1);
    for (int k = 0; k < verified.size(); ++k) {
        EXPECT_DOUBLE_EQ(figure(u"R2"_s, u"2012"_s, verified.at(k)), 20 + k) << verified.at(k).toStdString();
        EXPECT_DOUBLE_EQ(figure(u"R9"_s, u"2012"_s, verified.at(k)), 7);
    }
    EXPECT_TRUE(db().row(u"select zctotal1 from n_tassetreg where comid='R2' and sbnd='2011'"_s)
                    .value(u"zctotal1"_s)
                    .isNull());
    EXPECT_TRUE(db().row(u"select zctotal1 from n_tassetreg where comid='R1'"_s).value(u"zctotal1"_s).isNull());
}

// In a reporting unit's database nobody verifies: the run is refused and writes nothing.
TEST_F(Registration, AutomaticVerificationOnlyInSummaryDatabases)
{
    setOwnKind(u"填报单位"_s);
    EXPECT_THROW(VerifyDeclaredFigures(db(), session.unitScopeOfVisibleUnits(), u"2012"_s), Refusal);
    EXPECT_TRUE(db().row(u"select zctotal1 from n_tassetreg where comid='R2' and sbnd='2012'"_s)
                    .value(u"zctotal1"_s)
                    .isNull());
}

}  // namespace quorin::rights::test
