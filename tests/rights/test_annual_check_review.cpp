// The annual check records of the supervising department's database, by unit code and year: the
// latest year loaded, a save replacing that unit's year alone, and what a save refuses.
#include <gtest/gtest.h>

#include "BarredUnit.h"
#include "RightsDb.h"
#include "core/data/LoadedRows.h"
#include "core/data/Refusal.h"
#include "rights/logic/AnnualCheckReview.h"

namespace quorin::rights::test {

namespace {

using namespace Qt::StringLiterals;
using assets::test::InsertRow;

// The fixture keeps four rows in ndjc: two years of U1, one of U2, and one without a unit code
// that carries U1's name and a later year. A lookup by name instead of code, or a save that
// touches a neighbouring row, therefore shows up in records().
class AnnualCheckReview : public RightsDb {
protected:
    void SetUp() override
    {
        RightsDb::SetUp();
        // Emptied first, so that records() lists exactly the rows a test knows of.
        db().execute(u"delete from ndjc"_s);
        record(u"U1"_s, u"第一中学"_s, u"2011"_s, u"11.00"_s);
        record(u"U1"_s, u"第一中学"_s, u"2012"_s, u"12.00"_s);
        record(u"U2"_s, u"第二中学"_s, u"2012"_s, u"22.00"_s);
        record(QString(), u"第一中学"_s, u"2013"_s, u"unstamped"_s);   // the unit's own form, never uploaded
    }

    // Inserts straight into the table, so the starting rows don't depend on the save under test.
    static void record(const QString &unit, const QString &name, const QString &year, const QString &assets)
    {
        InsertRow(db(), u"ndjc"_s, {{u"dwbm"_s, unit}, {u"dwmc"_s, name}, {u"nd"_s, year}, {u"a4"_s, assets}});
    }
    // unit/year/a4 of every record, in order
    static QStringList records()
    {
        QStringList out;
        for (const QVariantMap &r : db().rows(u"select dwbm, nd, a4 from ndjc order by dwbm, nd"_s))
            out << r.value(u"dwbm"_s).toString() + u'/' + r.value(u"nd"_s).toString() + u'/' +
                       r.value(u"a4"_s).toString();
        // A row without a code reads "/2013/unstamped" and comes first, since '/' sorts before
        // 'U'.
        out.sort();   // the engines order a missing code apart
        return out;
    }
    UnitScope scope() const { return session.unitScopeOfVisibleUnits(); }
};

TEST_F(AnnualCheckReview, TheLatestYearIsLoadedAndASaveReplacesThatUnitsYearAlone)
{
    ReviewedAnnualCheck u1 = LoadReviewedAnnualCheck(db(), scope(), u"U1"_s);
    ASSERT_TRUE(u1.record);
    EXPECT_EQ(u1.record->value(u"nd"_s), u"2012"_s);
    EXPECT_EQ(u1.record->value(u"a4"_s), u"12.00"_s);
    // Both years of U1 are held, not just the one shown; the 2013 row has no code and isn't among
    // them.
    EXPECT_EQ(u1.loaded.size(), 2);

    AnnualCheckRecord sheet = *u1.record;
    sheet.insert(u"a4"_s, u"12.50"_s);
    sheet.insert(u"b3"_s, u"12.40"_s);
    // The loaded rows go back with the sheet for the save to compare with the table. It returns
    // the rows to hand to the next save, because u1.loaded still has 12.00 for 2012 and would now
    // count as changed.
    const QList<QVariantMap> saved = SaveReviewedAnnualCheck(db(), scope(), {u"U1"_s, sheet, u1.loaded});
    EXPECT_EQ(records(), (QStringList{u"/2013/unstamped"_s, u"U1/2011/11.00"_s, u"U1/2012/12.50"_s, u"U2/2012/22.00"_s}));
    EXPECT_EQ(db().scalar(u"select b3 from ndjc where dwbm='U1' and nd='2012'"_s).toString(), u"12.40"_s);

    // another year on the sheet adds that year, which is then the latest
    sheet.insert(u"nd"_s, u"2014"_s);
    sheet.insert(u"a4"_s, u"14.00"_s);
    SaveReviewedAnnualCheck(db(), scope(), {u"U1"_s, sheet, saved});
    EXPECT_EQ(records(), (QStringList{u"/2013/unstamped"_s, u"U1/2011/11.00"_s, u"U1/2012/12.50"_s, u"U1/2014/14.00"_s,
                                      u"U2/2012/22.00"_s}));
    EXPECT_EQ(LoadReviewedAnnualCheck(db(), scope(), u"U1"_s).record->value(u"a4"_s), u"14.00"_s);

    // a unit without a record: none, and a first save stores one
    const ReviewedAnnualCheck u3 = LoadReviewedAnnualCheck(db(), scope(), u"U3"_s);
    EXPECT_FALSE(u3.record);
    // The sheet has no unit name; the code beside it is enough to store the row.
    SaveReviewedAnnualCheck(db(), scope(), {u"U3"_s, {{u"nd"_s, u"2012"_s}, {u"a4"_s, u"3"_s}}, u3.loaded});
    EXPECT_EQ(db().scalar(u"select a4 from ndjc where dwbm='U3' and nd='2012'"_s).toString(), u"3"_s);
}

TEST_F(AnnualCheckReview, ASaveRefusesWithoutWritingAnything)
{
    const Session barring = assets::test::SeedBarredUnitWorld(db(), session);
    const ReviewedAnnualCheck u1 = LoadReviewedAnnualCheck(db(), scope(), u"U1"_s);
    QList<QVariantMap> stale = u1.loaded;
    // 11.99 is neither of U1's stored amounts (11.00 and 12.00), so the list is out of date
    // whichever row comes first.
    stale.first().insert(u"a4"_s, u"11.99"_s);
    struct Case {
        const char *name;
        ReviewSave save;
        UnitScope scope;
        QString message;
        QString field;
    };
    // This sheet is valid in itself, so the cases using it are refused for their unit, loaded rows
    // or scope.
    const AnnualCheckRecord sheet{{u"nd"_s, u"2012"_s}, {u"a4"_s, u"1"_s}};
    const QList<Case> cases = {
        {"no unit chosen", {QString(), sheet, {}}, scope(), u"请先选择单位"_s, {}},
        {"changed since loaded", {u"U1"_s, sheet, stale}, scope(), ChangedByOtherText(), {}},
        {"a text longer than its column", {u"U1"_s, {{u"nd"_s, u"2012"_s}, {u"a4"_s, QString(51, u'9')}}, u1.loaded},
         scope(), {}, u"e5"_s},
        {"a date that is none", {u"U1"_s, {{u"nd"_s, u"2012"_s}, {u"zgfzrdate"_s, u"2012-02-30"_s}}, u1.loaded},
         scope(), {}, u"e21"_s},
        {"a barred unit", {assets::test::kBarredUnit, sheet, {}}, barring.unitScopeOfVisibleUnits(),
         UnitScope::outOfScopeText(), {}},
    };
    // Taken after the barred unit is seeded, so that the seeding doesn't count as a change.
    const QStringList before = records();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            SaveReviewedAnnualCheck(db(), c.scope, c.save);
            ADD_FAILURE() << "saved";
        } catch (const Refusal &r) {
            // An empty message means the wording isn't compared. The field always is, so a case
            // without one expects a refusal that names no field.
            if (!c.message.isEmpty())
                EXPECT_EQ(r.message(), c.message);
            EXPECT_EQ(r.field(), c.field);
        }
        // Compared after each case, so a stray write is reported under the name of the case that
        // made it.
        EXPECT_EQ(records(), before);
    }
    // The checks in the loop don't end the test when they fail, so this cleanup still runs; an
    // ASSERT there would skip it.
    assets::test::ClearBarredUnitWorld(db());
}

}  // namespace

}  // namespace quorin::rights::test
