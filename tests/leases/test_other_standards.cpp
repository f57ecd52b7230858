// The other rent standards of a lease document: the two date rules of adding a stretch, and the
// save that replaces the document's stored stretches, on both engines.

#include <gtest/gtest.h>

#include "LeasesDb.h"
#include "QtPrint.h"
#include "Refusals.h"
#include "core/data/LoadedRows.h"
#include "core/util/Text.h"
#include "leases/logic/OtherStandards.h"

namespace quorin::leases {
namespace {

using namespace Qt::StringLiterals;
using quorin::test::RefusalOf;

// Checks the other rent standards at two levels. NewStretch feeds CheckNewStretch a list of
// stretches and one candidate, without a database, and expects either the next start date or a
// refusal text. OtherStandardsSave stores two stretches for one document and one for another, then
// loads, saves and reads back zdqtbzmx. A save is given the rows its caller loaded and returns the
// rows to pass to the next save; if the stored rows no longer match, it is refused and they stay
// as they are.
struct NewStretchCase {
    const char *name;
    QStringList listedEnds;
    QString start;
    QString end;
    QString refusal;     // empty: accepted
    QString nextStart;   // where the start moves when accepted
    QString rent = u"900"_s;
};

// Lets GoogleTest print the case's name in its messages instead of the raw bytes of the struct.
std::ostream &operator<<(std::ostream &os, const NewStretchCase &c)
{
    return os << c.name;
}

class NewStretch : public ::testing::TestWithParam<NewStretchCase> {};

TEST_P(NewStretch, FollowsTheTwoDateRules)
{
    const NewStretchCase &c = GetParam();
    QList<StretchLine> listed;
    // The listed stretches share their start and rent, so a case varies nothing but their ends.
    for (const QString &end : c.listedEnds)
        listed << StretchLine{u"2007-01-01"_s, end, u"900"_s};
    // A case that should be accepted but is refused throws out of the test body, which GoogleTest
    // reports as a failure.
    if (c.refusal.isEmpty())
        EXPECT_EQ(CheckNewStretch(listed, {c.start, c.end, c.rent}), c.nextStart);
    else
        EXPECT_EQ(RefusalOf([&] { CheckNewStretch(listed, {c.start, c.end, c.rent}); }).message(), c.refusal);
}

// An accepted stretch moves the start to the day after its end: 2008-06-30 gives 2008-07-01, and
// the leap day 2008-02-29 gives 2008-03-01. Starting on the latest listed end is still allowed. In
// the overlap case the latest end is listed first, so 2008-06-29 is refused although it lies after
// the last listed end, 2007-12-31. The tests are named by index because the descriptions contain
// blanks and commas, which GoogleTest does not accept in names.
INSTANTIATE_TEST_SUITE_P(
    OtherStandards, NewStretch,
    ::testing::Values(
        NewStretchCase{"first stretch, any start", {}, u"2008-01-01"_s, u"2008-06-30"_s, {}, u"2008-07-01"_s},
        NewStretchCase{"starting on the latest end", {u"2008-06-30"_s}, u"2008-06-30"_s, u"2008-12-31"_s, {},
                       u"2009-01-01"_s},
        NewStretchCase{"starting before the latest end", {u"2008-06-30"_s, u"2007-12-31"_s}, u"2008-06-29"_s,
                       u"2008-12-31"_s, OverlappingStretchText(), {}},
        NewStretchCase{"one day", {}, u"2008-02-29"_s, u"2008-02-29"_s, {}, u"2008-03-01"_s},
        NewStretchCase{"ending the day before it starts", {}, u"2008-07-01"_s, u"2008-06-30"_s, BadStretchDatesText(), {}},
        NewStretchCase{"a day the calendar lacks", {}, u"2008-01-01"_s, u"2008-02-30"_s,
                       u"终止日期不是有效的日期：2008-02-30（2008年2月没有30日）"_s, {}},
        NewStretchCase{"a rent standard that is no amount", {}, u"2008-01-01"_s, u"2008-06-30"_s,
                       u"租金标准不是有效的金额：一千"_s, {}, u"一千"_s}),
    [](const ::testing::TestParamInfo<NewStretchCase> &info) { return std::to_string(info.index); });

class OtherStandardsSave : public test::LeasesDb {
protected:
    void SetUp() override
    {
        LeasesDb::SetUp();
        session.CurUnitCode = u"U1"_s;
        InsertRow(u"ry_zdd"_s, {{u"djh"_s, kDjh}, {u"dwbm"_s, u"U1"_s}});
        // Inserted in date order, so the order by id in stored() gives them back the same way.
        for (const auto &[start, end, price] : {std::tuple{u"2010-01-01"_s, u"2010-06-30"_s, 1000.0},
                                                std::tuple{u"2010-07-01"_s, u"2010-12-31"_s, 1100.0}})
            InsertRow(u"zdqtbzmx"_s, {{u"djh"_s, kDjh}, {u"startdate"_s, start}, {u"enddate"_s, end},
                                      {u"zjprice"_s, price}, {u"bz"_s, u"0"_s}});
        // another document's stretch, which no save of this one touches
        InsertRow(u"zdqtbzmx"_s, {{u"djh"_s, u"ZL-201000002"_s}, {u"startdate"_s, u"2010-01-01"_s},
                                  {u"enddate"_s, u"2010-12-31"_s}, {u"zjprice"_s, 500.0}, {u"bz"_s, u"0"_s}});
    }
    static void InsertRow(const QString &table, const QVariantMap &row) { assets::test::InsertRow(db(), table, row); }
    // One text per stretch, read straight from the table and not through LoadOtherStandards, so a
    // fault shared by load and save would still show. Ordering by id gives the order of insertion.
    static QStringList stored(const QString &djh = kDjh)
    {
        QStringList texts;
        for (const QVariantMap &row :
             db().rows(u"select startdate, enddate, zjprice, bz from zdqtbzmx where djh=? order by id"_s, {djh}))
            texts << u"%1 %2 %3 %4"_s.arg(row.value(u"startdate"_s).toString(), row.value(u"enddate"_s).toString(),
                                          NumberText(row.value(u"zjprice"_s).toDouble()), row.value(u"bz"_s).toString());
        return texts;
    }
    static inline const QString kDjh = u"ZL-201000001"_s;
};

TEST_F(OtherStandardsSave, TheListReplacesTheStoredStretches)
{
    struct Case {
        const char *name;
        QList<StretchLine> lines;
        QStringList stored;
    };
    // The cases build on each other: the second one loads the three stretches the first one saved
    // and empties them. In the first, the last stretch starts on 2010-09-30, the very day the one
    // before it ends, which the save accepts as well.
    const QList<Case> cases{
        {"one changed, one added",
         {{u"2010-01-01"_s, u"2010-06-30"_s, u"1000"_s}, {u"2010-07-01"_s, u"2010-09-30"_s, u"1150.5"_s},
          {u"2010-09-30"_s, u"2010-12-31"_s, u"1200"_s}},
         {u"2010-01-01 2010-06-30 1000 0"_s, u"2010-07-01 2010-09-30 1150.5 0"_s, u"2010-09-30 2010-12-31 1200 0"_s}},
        {"emptied", {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Loaded anew in each round, because the rows must match what is stored at the time of the
        // save.
        const QList<QVariantMap> loaded = LoadOtherStandards(db(), session.unitScope(), kDjh);
        const QList<QVariantMap> saved = SaveOtherStandards(db(), session.unitScope(), kDjh, loaded, c.lines);
        EXPECT_EQ(stored(), c.stored);
        // what the save returns is what a load gives now: the next save passes it as loaded
        EXPECT_EQ(StretchLinesOf(saved), c.lines);
        EXPECT_EQ(StretchLinesOf(saved), StretchLinesOf(LoadOtherStandards(db(), session.unitScope(), kDjh)));
    }
    // Checked after both saves, the emptying one included: replacing the stretches is limited to
    // the document's own number.
    EXPECT_EQ(stored(u"ZL-201000002"_s), QStringList{u"2010-01-01 2010-12-31 500 0"_s});
}

TEST_F(OtherStandardsSave, TheScheduleTakesTheStoredStretchesInTheirOrder)
{
    QStringList texts;
    // Here the price arrives as a number and not as typed text, so NumberText turns 1000.0 into
    // 1000 for the comparison.
    for (const OtherRentStandard &s : StoredOtherStandards(db(), session.unitScope(), kDjh))
        texts << s.startdate + u" "_s + s.enddate + u" "_s + NumberText(s.zjprice);
    EXPECT_EQ(texts, QStringList({u"2010-01-01 2010-06-30 1000"_s, u"2010-07-01 2010-12-31 1100"_s}));
}

TEST_F(OtherStandardsSave, ARefusedSaveKeepsTheStoredStretches)
{
    const QStringList before = stored();
    const QList<QVariantMap> loaded = LoadOtherStandards(db(), session.unitScope(), kDjh);
    struct Case {
        const char *name;
        QList<QVariantMap> loaded;
        QList<StretchLine> lines;
        QString refusal;
    };
    // Changing this copy has the same effect as a change by somebody else: the loaded price 990 no
    // longer agrees with the stored 1000. The table itself is not touched.
    QList<QVariantMap> stale = loaded;
    stale[0][u"zjprice"_s] = 990.0;
    // In the first case only the second line is bad, so a save that wrote the good line before
    // checking the rest would be noticed. In the second the new list is empty, so a save that
    // ignored the mismatch would delete both stretches.
    const QList<Case> cases{
        {"a standard that is no amount",
         loaded,
         {{u"2010-01-01"_s, u"2010-06-30"_s, u"1000"_s}, {u"2010-07-01"_s, u"2010-12-31"_s, u"一千"_s}},
         u"租金标准不是有效的金额：一千"_s},
        {"rows changed since they were loaded", stale, {}, ChangedByOtherText()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RefusalOf([&] { SaveOtherStandards(db(), session.unitScope(), kDjh, c.loaded, c.lines); }).message(),
                  c.refusal);
        // Compared after each refusal, so a partial write is tied to the case named in the trace.
        EXPECT_EQ(stored(), before);
    }
}

// Stretches typed before their document is saved belong to its number; they are listed and saved
// again before the document exists.
TEST_F(OtherStandardsSave, ADocumentNotSavedYetKeepsItsStretches)
{
    // SetUp stores no ry_zdd row under this number, so the stretches have no document to belong to
    // yet.
    const QString djh = u"ZL-201000009"_s;
    EXPECT_TRUE(LoadOtherStandards(db(), session.unitScope(), djh).isEmpty());
    const QList<StretchLine> lines{{u"2011-01-01"_s, u"2011-12-31"_s, u"800"_s}};
    // Nothing was stored for this number, so an empty list is the correct loaded state.
    SaveOtherStandards(db(), session.unitScope(), djh, {}, lines);
    EXPECT_EQ(StretchLinesOf(LoadOtherStandards(db(), session.unitScope(), djh)), lines);
}

}  // namespace
}  // namespace quorin::leases
