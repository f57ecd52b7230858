// The rent detail of a schedule just generated: the deadlines of the document's saved rent items
// carried over to the rows of the same periods, the rows listed by deadline under the header.

#include <gtest/gtest.h>

#include "LeasesDb.h"
#include "QtPrint.h"
#include "leases/logic/RentDetail.h"

namespace quorin::leases {
namespace {

using namespace Qt::StringLiterals;

// Checks how deadlines already saved in zdzjmx return to a newly generated schedule, how the
// detail form is built from it, and how a schedule survives being turned into arguments and back.
// The helpers make a schedule in memory and save documents and items separately, so a test decides
// which periods have a saved counterpart. Carrying over changes the schedule in place; loading the
// detail carries the deadlines over too, then sorts the rows by them.
class RentDetailTest : public test::LeasesDb {
protected:
    void SetUp() override
    {
        LeasesDb::SetUp();
        session.CurUnitCode = u"U1"_s;
    }
    // The lease of three months from 2010-01-01 at 1000 a month, deadlines on the 10th.
    static ShownSchedule threeMonths()
    {
        // Every period ends on the 28th, also in January and March. Saved items must use the same
        // end dates, since a period is matched by its start and its end.
        ShownSchedule shown{u"ZL-201000001"_s, u"FW001"_s, u"临街门面"_s, u"门面"_s, {}};
        for (int month = 1; month <= 3; ++month)
            shown.schedule.rows << ScheduleRow{u"2010-%1-01"_s.arg(month, 2, 10, QChar(u'0')),
                                               u"2010-%1-28"_s.arg(month, 2, 10, QChar(u'0')),
                                               u"2010-%1-10"_s.arg(month, 2, 10, QChar(u'0')), 1000, 1000};
        return shown;
    }
    // The document's own dates equal the span of threeMonths(), 2010-01-01 to 2010-03-28, so the
    // period caption reads the same from either source.
    static void saveDocument(const QString &djh)
    {
        assets::test::InsertRow(db(), u"ry_zdd"_s, {{u"djh"_s, djh}, {u"dwbm"_s, u"U1"_s},
                                                    {u"startdate"_s, u"2010-01-01"_s}, {u"enddate"_s, u"2010-03-28"_s}});
    }
    // Writes the item without checking for its document, so a test can save items under a number
    // that has no ry_zdd row.
    static void saveItem(const QString &djh, const QString &start, const QString &end, const QString &jkqx)
    {
        assets::test::InsertRow(db(), u"zdzjmx"_s, {{u"djh"_s, djh}, {u"startdate"_s, start}, {u"enddate"_s, end},
                                                    {u"jkqx"_s, jkqx}, {u"price"_s, 1000}, {u"start"_s, u"未结清"_s}});
    }
    static QStringList deadlines(const RentSchedule &schedule)
    {
        QStringList texts;
        for (const ScheduleRow &row : schedule.rows)
            texts << row.jkqx;
        return texts;
    }
};

TEST_F(RentDetailTest, SavedDeadlinesAreCarriedToTheSamePeriods)
{
    saveDocument(u"ZL-201000001"_s);
    // the second period's deadline was moved; the third period is new; another document's item of
    // the first period and a particular amount over the whole term change nothing
    saveItem(u"ZL-201000001"_s, u"2010-01-01"_s, u"2010-01-28"_s, u"2010-01-10"_s);
    saveItem(u"ZL-201000001"_s, u"2010-02-01"_s, u"2010-02-28"_s, u"2010-02-20"_s);
    // A second saved item of the February period. The result keeps 2010-02-20, which was saved
    // first and is also the earlier of the two.
    saveItem(u"ZL-201000001"_s, u"2010-02-01"_s, u"2010-02-28"_s, u"2010-02-25"_s);
    // Starts on the same day as the first period but ends on 2010-03-28. Matching by start alone
    // could move January's deadline to 2010-03-01.
    saveItem(u"ZL-201000001"_s, u"2010-01-01"_s, u"2010-03-28"_s, u"2010-03-01"_s);
    // Has exactly the first period's dates under another number; without the filter on the
    // document, January could show 2010-01-05.
    saveItem(u"ZL-201000002"_s, u"2010-01-01"_s, u"2010-01-28"_s, u"2010-01-05"_s);

    struct Case {
        const char *name;
        QString djh;
        QStringList deadlines;
    };
    // ZL-201000003 has no saved items, so its generated deadlines on the 10th stay as they are.
    for (const Case &c : {Case{"saved lease", u"ZL-201000001"_s, {u"2010-01-10"_s, u"2010-02-20"_s, u"2010-03-10"_s}},
                          Case{"first generation", u"ZL-201000003"_s, {u"2010-01-10"_s, u"2010-02-10"_s, u"2010-03-10"_s}}}) {
        SCOPED_TRACE(c.name);
        // A fresh schedule for each case, because the call below alters the one it is given; a
        // reused one would bring 2010-02-20 into the second case.
        ShownSchedule shown = threeMonths();
        CarryOverDeadlines(db(), session.unitScope(), c.djh, shown.schedule);
        EXPECT_EQ(deadlines(shown.schedule), c.deadlines);
    }
}

TEST_F(RentDetailTest, TheFormListsTheRowsByDeadlineUnderTheHeader)
{
    saveDocument(u"ZL-201000001"_s);
    // the first period's deadline moved past the others'
    saveItem(u"ZL-201000001"_s, u"2010-01-01"_s, u"2010-01-28"_s, u"2010-03-15"_s);
    const RentDetail detail = LoadRentDetail(db(), session.unitScope(), threeMonths());
    EXPECT_EQ(detail.asset, u"资    产：FW001  临街门面"_s);
    EXPECT_EQ(detail.period, u"起止日期：2010-01-01 至 2010-03-28"_s);
    EXPECT_EQ(detail.rent, u"租金标准：1000"_s);
    QStringList listed;
    // Cell 3 is the period's start and cell 5 its deadline, so the joined text shows both the
    // order and which period moved.
    for (const QVariantList &row : detail.rows)
        listed << row.value(3).toString() + u" "_s + row.value(5).toString();
    // January comes last: its saved deadline of 2010-03-15 falls after 2010-02-10 and 2010-03-10.
    EXPECT_EQ(listed, QStringList({u"2010-02-01 2010-02-10"_s, u"2010-03-01 2010-03-10"_s, u"2010-01-01 2010-03-15"_s}));
    EXPECT_EQ(detail.rows.value(0),
              QVariantList({u"未结清"_s, u"FW001"_s, u"临街门面"_s, u"2010-02-01"_s, u"2010-02-28"_s, u"2010-02-10"_s, 1000.0,
                            0.0, 0.0, 0.0, 0.0, 0.0, u"门面"_s}));

    // a lease not saved yet: the span of its schedule
    ShownSchedule unsaved = threeMonths();
    // No ry_zdd row exists for this number, so the caption runs from the first row's start to the
    // last row's end.
    unsaved.djh = u"ZL-201000002"_s;
    EXPECT_EQ(LoadRentDetail(db(), session.unitScope(), unsaved).period, u"起止日期：2010-01-01 至 2010-03-28"_s);

    // no rows: the captions alone
    ShownSchedule empty = threeMonths();
    // The number still belongs to the saved document, yet the period caption stays blank: without
    // rows the document's dates are not shown either.
    empty.schedule.rows.clear();
    const RentDetail none = LoadRentDetail(db(), session.unitScope(), empty);
    EXPECT_EQ(QStringList({none.asset, none.period, none.rent}),
              QStringList({u"资    产："_s, u"起止日期："_s, u"租金标准："_s}));
    EXPECT_TRUE(none.rows.isEmpty());
}

TEST(RentScheduleArgs, TheScheduleTravelsThroughTheArguments)
{
    ShownSchedule shown{u"ZL-201000001"_s, u"FW001"_s, u"临街门面"_s, u"门面"_s, {}};
    // Price and contract price differ, as do the total and the contract amount below, so two
    // swapped fields would show. The half yuan would also reveal a figure cut to a whole number.
    shown.schedule.rows << ScheduleRow{u"2010-01-01"_s, u"2010-01-31"_s, u"2010-01-10"_s, 1000.5, 1000};
    shown.schedule.total = 1000.5;
    shown.schedule.contractAmount = 1000;
    const ShownSchedule back = ShownScheduleOf(ScheduleArgs(shown));
    EXPECT_EQ(QStringList({back.djh, back.code, back.name, back.bz}), QStringList({shown.djh, shown.code, shown.name, shown.bz}));
    // Must stop the test on failure, since first() below needs a list that is not empty.
    ASSERT_EQ(back.schedule.rows.size(), 1);
    const ScheduleRow &row = back.schedule.rows.first();
    EXPECT_EQ(QStringList({row.startdate, row.enddate, row.jkqx}), QStringList({u"2010-01-01"_s, u"2010-01-31"_s, u"2010-01-10"_s}));
    EXPECT_DOUBLE_EQ(row.price, 1000.5);
    EXPECT_DOUBLE_EQ(row.zhtprice, 1000);
    EXPECT_DOUBLE_EQ(back.schedule.total, 1000.5);
    EXPECT_DOUBLE_EQ(back.schedule.contractAmount, 1000);
}

}  // namespace
}  // namespace quorin::leases
