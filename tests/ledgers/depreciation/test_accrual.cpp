// The depreciation accrual over hand-worked cards: a regular period, the month that reaches the
// life and the one after, cards taken into use on the period's edges, migrated cards, disposed and
// over-age cards, a book value of 0; the history up to a date over leap years and a life of 0;
// the period refused when it overlaps or runs backwards, and a failure at one card leaving both
// tables as they were. The dialog offers its periods and runs both accruals.

#include <QLabel>
#include <QPushButton>

#include "../books/LedgersDb.h"
#include "FormDriver.h"
#include "core/data/Refusal.h"
#include "core/util/CurrentPeriod.h"
#include "ledgers/depreciation/forms/Frm_jtzj.h"
#include "ledgers/depreciation/logic/Accrual.h"
#include "ui/forms/DateInput.h"

namespace quorin::ledgers::test {

namespace {

using namespace Qt::StringLiterals;

struct Card {
    const char *drinum;
    const char *qydate;
    double source;
    double monthzje;
    double ljzj = 0;
    int monthzj = 0;
    int zjns = 5;
    const char16_t *zjstate = u"在提";
    double cz = 0;
    const char *classify = "设备";
    const char *dwbm = "U1";
};

class Accrual : public LedgersDb {
protected:
    static void card(const Card &c)
    {
        add(u"zjbase"_s, {{"classify", QString::fromUtf8(c.classify)}, {"drinum", c.drinum}, {"driname", u"卡片"_s + c.drinum},
                          {"dwbm", c.dwbm}, {"qydate", c.qydate}, {"source", c.source}, {"monthzje", c.monthzje},
                          {"ljzj", c.ljzj}, {"monthzj", c.monthzj}, {"zjns", c.zjns}, {"nzjl", 19.2}, {"cz", c.cz},
                          {"jz", c.source - c.ljzj}, {"zjstate", QString::fromUtf16(c.zjstate)}, {"yqmonth", 0}});
    }
    // An accrual already run for the period (one row, of a card of no interest).
    static void accrued(const char *start, const char *end)
    {
        add(u"fqzj"_s, {{"classify", "设备"}, {"drinum", "OLD"}, {"startdate", start}, {"enddate", end}, {"times", 1}});
    }
    static QVariantMap base(const char *drinum, const char *classify = "设备", const char *dwbm = "U1")
    {
        return db().row(u"select monthzj, ljzj, jz, zjstate, yqmonth, lastdate from zjbase where drinum=? and classify=? and dwbm=?"_s,
                        {drinum, QString::fromUtf8(classify), dwbm});
    }
    static QList<QVariantMap> history(const char *drinum)
    {
        return db().rows(u"select times, source, ljzj, jz, bqzj, synx, nzjl, jzl, startdate, enddate, dwbm, num, jsdate"
                         " from fqzj where drinum=? order by enddate"_s,
                         {drinum});
    }
    static void clear()
    {
        db().execute(u"delete from zjbase"_s);
        db().execute(u"delete from fqzj"_s);
    }
    UnitScope scope() const { return session.unitScopeOfVisibleUnits(); }
    AccrualResult period(const QDate &start, const QDate &end)
    {
        return AccruePeriod(db(), scope(), start, end, QDate(2002, 8, 1));
    }
};

struct PeriodCase {
    const char *name;
    Card card;
    QDate start, end;
    // expected: the fqzj row written (times 0: none), then the base after the run
    int times;
    double ljzj, jz;
    const char16_t *jzl;
    int monthzj;
    const char16_t *zjstate;
    int yqmonth;
};

TEST_F(Accrual, ARegularPeriodMovesEachAccruingCardOnByExactlyOneMonth)
{
    const QDate jul1(2002, 7, 1), jul30(2002, 7, 30);
    const QList<PeriodCase> cases{
        // the period after 2002-06-30: 1000 with 100 accrued over 4 months at 25 a month
        {"regular", {"A1", "2002-01-15", 1000, 25, 100, 4}, jul1, jul30, 5, 125, 875, u"87.50%", 5, u"在提", 0},
        // taken into use on the last day of a month: accrued first in the period starting the next day
        {"lastday", {"A2", "2002-01-31", 1200, 20}, QDate(2002, 2, 1), QDate(2002, 3, 2), 1, 20, 1180, u"98.33%", 1, u"在提", 0},
        {"onstart", {"A3", "2002-07-01", 1000, 25}, jul1, jul30, 0, 0, 1000, nullptr, 0, u"在提", 0},
        {"daybefore", {"A4", "2002-06-30", 1000, 25}, jul1, jul30, 1, 25, 975, u"97.50%", 1, u"在提", 0},
        // migrated with 24 months and their depreciation entered
        {"migrated", {"A5", "1999-01-01", 2400, 20, 480, 24}, jul1, jul30, 25, 500, 1900, u"79.17%", 25, u"在提", 0},
        // the 60th month of a 5-year life is accrued in full and makes the card over-age
        {"sixtieth", {"A6", "1997-01-01", 600, 10, 590, 59}, jul1, jul30, 60, 600, 0, u"0.00%", 60, u"逾龄", 0},
        // over-age: no row, one month more beyond the life
        {"overage", {"A7", "1997-01-01", 600, 10, 600, 60, 5, u"逾龄"}, jul1, jul30, 0, 600, 0, nullptr, 60, u"逾龄", 1},
        {"disposed", {"A8", "2001-01-01", 600, 10, 100, 10, 5, u"报损"}, jul1, jul30, 0, 100, 500, nullptr, 10, u"报损", 0},
        // a book value of 0 has a net-value rate of 0 rather than a division by it
        {"nobookvalue", {"A9", "2001-01-01", 0, 0}, jul1, jul30, 1, 0, 0, u"0.00%", 1, u"在提", 0},
        // the default period after 07-01..07-30 starts on the last day of July
        {"startlastday", {"B1", "2002-07-30", 1000, 25}, QDate(2002, 7, 31), QDate(2002, 8, 29), 1, 25, 975, u"97.50%", 1, u"在提", 0},
        {"startlastdaynot", {"B2", "2002-07-31", 1000, 25}, QDate(2002, 7, 31), QDate(2002, 8, 29), 0, 0, 1000, nullptr, 0, u"在提", 0},
    };
    for (const PeriodCase &c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        card(c.card);
        period(c.start, c.end);
        const QList<QVariantMap> rows = history(c.card.drinum);
        if (c.times == 0) {
            EXPECT_TRUE(rows.isEmpty());
        } else {
            ASSERT_EQ(rows.size(), 1);
            const QVariantMap &r = rows.first();
            EXPECT_EQ(r.value("times").toInt(), c.times);
            EXPECT_DOUBLE_EQ(r.value("ljzj").toDouble(), c.ljzj);
            EXPECT_DOUBLE_EQ(r.value("jz").toDouble(), c.jz);
            EXPECT_DOUBLE_EQ(r.value("bqzj").toDouble(), c.card.monthzje);
            EXPECT_DOUBLE_EQ(r.value("source").toDouble(), c.card.source);
            EXPECT_EQ(r.value("jzl").toString(), QString::fromUtf16(c.jzl));
            EXPECT_EQ(r.value("nzjl").toString(), u"19.2%"_s);
            EXPECT_EQ(r.value("synx").toInt(), c.card.zjns);
            EXPECT_EQ(r.value("num").toInt(), 1);
            EXPECT_EQ(r.value("dwbm").toString(), u"U1"_s);
            EXPECT_EQ(r.value("jsdate").toString(), u"2002-08-01"_s);
            EXPECT_EQ(r.value("startdate").toString(), c.start.toString(Qt::ISODate));
            EXPECT_EQ(r.value("enddate").toString(), c.end.toString(Qt::ISODate));
        }
        const QVariantMap b = base(c.card.drinum);
        EXPECT_EQ(b.value("monthzj").toInt(), c.monthzj);
        EXPECT_DOUBLE_EQ(b.value("ljzj").toDouble(), c.ljzj);
        EXPECT_DOUBLE_EQ(b.value("jz").toDouble(), c.jz);
        EXPECT_EQ(b.value("zjstate").toString(), QString::fromUtf16(c.zjstate));
        EXPECT_EQ(b.value("yqmonth").toInt(), c.yqmonth);
    }
}

TEST_F(Accrual, CardsOfOneNumberInTwoUnitsOrKindsAreAccruedEachOnItsOwn)
{
    card({"N1", "2001-01-01", 1000, 10, 50, 5});
    card({"N1", "2001-01-01", 3000, 30, 300, 10, 5, u"在提", 0, "房屋"});
    card({"N1", "2001-01-01", 500, 5, 0, 0, 5, u"在提", 0, "设备", "U2"});
    period(QDate(2002, 7, 1), QDate(2002, 7, 30));
    EXPECT_DOUBLE_EQ(base("N1").value("ljzj").toDouble(), 60);
    EXPECT_DOUBLE_EQ(base("N1", "房屋").value("ljzj").toDouble(), 330);
    EXPECT_EQ(base("N1", "房屋").value("monthzj").toInt(), 11);
    EXPECT_DOUBLE_EQ(base("N1", "设备", "U2").value("ljzj").toDouble(), 5);
    EXPECT_EQ(db().scalar(u"select count(*) from fqzj where drinum='N1' and dwbm='U2'"_s).toInt(), 1);
    // every accruing card keeps its net value the book value less what has accrued
    EXPECT_EQ(db().scalar(u"select count(*) from zjbase where zjstate='在提' and abs(jz-(source-ljzj))>0.00001"_s).toInt(), 0);
}

TEST_F(Accrual, APeriodThatOverlapsOneAccruedOrRunsBackwardsIsRefusedAndWritesNothing)
{
    card({"A1", "2002-01-15", 1000, 25, 100, 4});
    accrued("2002-06-01", "2002-06-30");
    struct Case {
        QDate start, end;
        QString message;
    };
    for (const Case &c : QList<Case>{{QDate(2002, 6, 1), QDate(2002, 6, 30), accrualmsg::overlaps()},
                                     {QDate(2002, 6, 30), QDate(2002, 7, 29), accrualmsg::overlaps()},
                                     {QDate(2002, 5, 1), QDate(2002, 6, 1), accrualmsg::overlaps()},
                                     {QDate(2002, 7, 10), QDate(2002, 7, 1), accrualmsg::endBeforeStart()}}) {
        SCOPED_TRACE(c.start.toString(Qt::ISODate).toStdString());
        try {
            period(c.start, c.end);
            ADD_FAILURE() << "not refused";
        } catch (const Refusal &r) {
            EXPECT_EQ(r.message(), c.message);
        }
        EXPECT_EQ(count(u"fqzj"_s), 1);
        EXPECT_EQ(base("A1").value("monthzj").toInt(), 4);
    }
    // the same period run twice accrues once
    period(QDate(2002, 7, 1), QDate(2002, 7, 30));
    EXPECT_THROW(period(QDate(2002, 7, 1), QDate(2002, 7, 30)), Refusal);
    EXPECT_EQ(base("A1").value("monthzj").toInt(), 5);
    EXPECT_EQ(history("A1").size(), 1);
}

TEST_F(Accrual, AFailureAtOneCardLeavesBothTablesAsTheyWere)
{
    card({"A1", "2002-01-15", 1000, 25, 100, 4});
    card({"A2", "2002-01-15", 1000, 25, 100, 4});
    card({"A3", "2002-01-15", 1000, 25, 100, 4});
    // the third card's history row cannot be written: its number is taken in a unique index
    accrued("2002-06-01", "2002-06-30");
    db().execute(u"update fqzj set drinum='A3', dwbm='U9'"_s);
    db().execute(u"create unique index ix_fqzj_test_failure on fqzj (drinum)"_s);
    EXPECT_THROW(period(QDate(2002, 7, 1), QDate(2002, 7, 30)), db::DbError);
    db().execute(u"drop index ix_fqzj_test_failure"_s);
    EXPECT_EQ(count(u"fqzj"_s), 1);
    EXPECT_EQ(count(u"zjbase"_s, u"monthzj=4 and ljzj=100 and lastdate is null"_s), 3);
}

TEST_F(Accrual, TheRatesAreWrittenAsTheyReadWholeOrOverdrawn)
{
    card({"R1", "2001-01-01", 100, 30, 90, 3});
    db().execute(u"update zjbase set nzjl=20"_s);
    period(QDate(2002, 7, 1), QDate(2002, 7, 30));
    const QVariantMap r = history("R1").first();
    EXPECT_EQ(r.value("nzjl").toString(), u"20%"_s);
    EXPECT_EQ(r.value("jzl").toString(), u"-20.00%"_s);
    EXPECT_DOUBLE_EQ(r.value("jz").toDouble(), -20);
}

struct HistoryCase {
    const char *name;
    Card card;
    QDate date;
    int monthzj;
    double ljzj, jz;
    const char16_t *jzl;
    const char16_t *zjstate;
    int yqmonth;
};

TEST_F(Accrual, TheHistoryCountsTheMonthsFromTheDateTakenIntoUse)
{
    const QList<HistoryCase> cases{
        {"lastday", {"H1", "2002-01-31", 1200, 20}, QDate(2002, 2, 28), 1, 20, 1180, u"98.33%", u"在提", 0},
        {"samemonth", {"H2", "2002-02-01", 1200, 20}, QDate(2002, 2, 28), 0, 0, 1200, u"100.00%", u"在提", 0},
        {"leapday", {"H3", "2003-02-28", 1200, 20}, QDate(2004, 2, 29), 12, 240, 960, u"80.00%", u"在提", 0},
        {"leapstart", {"H4", "2004-02-29", 1200, 20}, QDate(2005, 2, 28), 12, 240, 960, u"80.00%", u"在提", 0},
        // a card entered with depreciation of its own gets the months counted instead
        {"entered", {"H5", "2000-06-15", 1200, 20, 999, 7}, QDate(2001, 6, 30), 12, 240, 960, u"80.00%", u"在提", 0},
        // beyond the life: the whole depreciable amount, over-age by the months past it
        {"overage", {"H6", "1995-06-01", 1000, 15, 0, 0, 5, u"在提", 100}, QDate(2001, 6, 30), 60, 900, 0, u"0", u"逾龄", 12},
        {"nolife", {"H7", "2001-01-10", 1000, 0, 0, 0, 0, u"在提", 50}, QDate(2001, 6, 30), 0, 950, 0, u"0", u"逾龄", 5},
        // a disposed card stays disposed
        {"disposed", {"H8", "1995-06-01", 1000, 15, 0, 0, 5, u"报损", 100}, QDate(2001, 6, 30), 60, 900, 0, u"0", u"报损", 12},
        {"nobookvalue", {"H9", "2001-01-10", 0, 0}, QDate(2001, 6, 30), 5, 0, 0, u"0.00%", u"在提", 0},
    };
    for (const HistoryCase &c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        card(c.card);
        AccrueHistory(db(), scope(), c.date, QDate(2002, 8, 1));
        const QList<QVariantMap> rows = history(c.card.drinum);
        ASSERT_EQ(rows.size(), 1);
        const QVariantMap &r = rows.first();
        EXPECT_EQ(r.value("times").toInt(), 1);
        EXPECT_DOUBLE_EQ(r.value("ljzj").toDouble(), c.ljzj);
        EXPECT_DOUBLE_EQ(r.value("bqzj").toDouble(), c.ljzj);
        EXPECT_DOUBLE_EQ(r.value("jz").toDouble(), c.jz);
        EXPECT_EQ(r.value("jzl").toString(), QString::fromUtf16(c.jzl));
        EXPECT_EQ(r.value("startdate").toString(), c.date.addDays(-30).toString(Qt::ISODate));
        EXPECT_EQ(r.value("enddate").toString(), c.date.toString(Qt::ISODate));
        const QVariantMap b = base(c.card.drinum);
        EXPECT_EQ(b.value("monthzj").toInt(), c.monthzj);
        EXPECT_DOUBLE_EQ(b.value("ljzj").toDouble(), c.ljzj);
        EXPECT_DOUBLE_EQ(b.value("jz").toDouble(), c.jz);
        EXPECT_EQ(b.value("zjstate").toString(), QString::fromUtf16(c.zjstate));
        EXPECT_EQ(b.value("yqmonth").toInt(), c.yqmonth);
        EXPECT_EQ(b.value("lastdate").toString(), c.date.toString(Qt::ISODate));
    }
}

TEST_F(Accrual, AfterTheHistoryTheNextPeriodFollowsItAndLeavesDisposedCardsAlone)
{
    card({"D1", "1995-06-01", 1000, 15, 0, 0, 5, u"报损", 100});
    card({"C1", "2000-01-15", 1200, 20});
    EXPECT_TRUE(AccrualDefaultsOf(db(), scope()).historyOffered);
    // with no accrual yet, the current month and the history up to the end of the month before
    const AccrualDefaults first = AccrualDefaultsOf(db(), scope(), QDate(2026, 3, 15));
    EXPECT_EQ(first.start, QDate(2026, 3, 1));
    EXPECT_EQ(first.end, QDate(2026, 3, 31));
    EXPECT_EQ(first.history, QDate(2026, 2, 28));
    AccrueHistory(db(), scope(), QDate(2001, 6, 30));
    EXPECT_THROW(AccrueHistory(db(), scope(), QDate(2001, 7, 31)), Refusal);

    const AccrualDefaults next = AccrualDefaultsOf(db(), scope());
    EXPECT_FALSE(next.historyOffered);
    EXPECT_EQ(next.start, QDate(2001, 7, 1));
    EXPECT_EQ(next.end, QDate(2001, 7, 30));
    const AccrualResult result = period(next.start, next.end);
    EXPECT_EQ(result.accrued, 1);
    EXPECT_EQ(history("D1").size(), 1);
    EXPECT_EQ(base("D1").value("yqmonth").toInt(), 12);
    EXPECT_EQ(base("C1").value("monthzj").toInt(), 18);
    EXPECT_DOUBLE_EQ(base("C1").value("ljzj").toDouble(), 360);
}

class AccrualForm : public Accrual, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        Accrual::SetUp();
        startForms(db(), session);
    }
    void TearDown() override
    {
        stopForms();
        Accrual::TearDown();
    }
};

TEST_F(AccrualForm, TheDialogBuildsTheHistoryThenAccruesThePeriodThatFollows)
{
    card({"C1", "2000-01-15", 1200, 20});
    auto form = open<TFrm_jtzj>();
    const QDate month = FirstDayOfMonth();
    EXPECT_EQ(form->dtp_start->dateText(), month.toString(Qt::ISODate));
    EXPECT_EQ(form->dtp_end->dateText(), month.addMonths(1).addDays(-1).toString(Qt::ISODate));
    EXPECT_EQ(form->dtp_lszj->dateText(), month.addDays(-1).toString(Qt::ISODate));
    EXPECT_FALSE(form->dtp_start->isEnabled());
    EXPECT_TRUE(form->Pan_ls->isVisible());

    type(form->dtp_lszj, u"2001-12-31"_s);
    click(form.get(), "BitBtn3");
    EXPECT_EQ(op.messages, QStringList{accrualmsg::historyDone()});
    EXPECT_EQ(base("C1").value("monthzj").toInt(), 23);
    EXPECT_FALSE(form->Pan_ls->isVisible());
    EXPECT_EQ(form->dtp_start->dateText(), u"2002-01-01"_s);
    EXPECT_EQ(form->dtp_end->dateText(), u"2002-01-30"_s);

    op.clear();
    type(form->dtp_end, u"2002-01-31"_s);
    click(form.get(), "BitBtn1");
    EXPECT_EQ(op.messages, QStringList{accrualmsg::done()});
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(base("C1").value("monthzj").toInt(), 24);
    EXPECT_EQ(history("C1").last().value("enddate").toString(), u"2002-01-31"_s);

    // a failure at a card: the error shown, not the completion, and nothing written
    // the card's next month is taken in a unique index
    add(u"fqzj"_s, {{"classify", "设备"}, {"drinum", "C1"}, {"times", 25}, {"startdate", "1990-01-01"}, {"enddate", "1990-01-30"},
                    {"dwbm", "U9"}});
    db().execute(u"create unique index ix_fqzj_test_form on fqzj (drinum, times)"_s);
    auto failing = open<TFrm_jtzj>();
    op.clear();
    type(failing->dtp_end, u"2002-02-28"_s);
    click(failing.get(), "BitBtn1");
    db().execute(u"drop index ix_fqzj_test_form"_s);
    db().execute(u"delete from fqzj where dwbm='U9'"_s);
    EXPECT_FALSE(op.messages.contains(accrualmsg::done()));
    EXPECT_EQ(op.errors.size(), 1);
    EXPECT_EQ(base("C1").value("monthzj").toInt(), 24);
    EXPECT_EQ(history("C1").size(), 2);

    // the same period again: refused, the dialog stays
    auto again = open<TFrm_jtzj>();
    op.clear();
    type(again->dtp_end, u"2002-01-15"_s);
    click(again.get(), "BitBtn1");
    EXPECT_EQ(op.messages, QStringList{accrualmsg::endBeforeStart()});
    EXPECT_TRUE(again->isVisible());
    EXPECT_EQ(base("C1").value("monthzj").toInt(), 24);
}

TEST_F(AccrualForm, WithNothingToAccrueTheDialogSaysSoAndStays)
{
    auto form = open<TFrm_jtzj>();
    click(form.get(), "BitBtn3");
    EXPECT_EQ(op.messages, QStringList{accrualmsg::nothingForHistory()});
    EXPECT_TRUE(form->Pan_ls->isVisible());
    op.clear();
    click(form.get(), "BitBtn1");
    EXPECT_EQ(op.messages, QStringList{accrualmsg::nothingToAccrue()});
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(db().scalar(u"select count(*) from fqzj"_s).toInt(), 0);
}

}  // namespace

}  // namespace quorin::ledgers::test
