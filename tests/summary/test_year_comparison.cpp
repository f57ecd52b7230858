// The comparison of a unit's cards with the past-years database: this year's cards the past year
// lacks, the past year's cards nothing matched (of the chosen unit only) and the changes of the
// matched equipment cards, on a past-years database of two units.
#include <gtest/gtest.h>

#include "Refusals.h"
#include "SummaryDb.h"
#include "core/data/UnitScope.h"
#include "report/LaidOutDocument.h"
#include "summary/logic/YearComparison.h"

using namespace quorin;
using namespace quorin::summary;
using quorin::test::RefusalOf;

namespace {

// Compares a unit's cards in the working database with those in a past-years database, and checks
// the three results. A test fills both sides, builds a request and runs compare. This year's
// unmatched cards are then read from the working database by the run handle in the result, and the
// changed equipment comes back as text lines. The past side is kept as marks in the past tables
// themselves: hdbz is 1 for a matched row and 0 for an unmatched one, and PastOnlyList depends on
// the marks the last run left.
class YearComparison : public summary::test::SummaryDb {
protected:
    void SetUp() override
    {
        SummaryDb::SetUp();
        // These are the tables of the four kinds compared in the tests. They are set up on the
        // past side before any test asks past() for the database.
        pastYears({QStringLiteral("apparatus"), QStringLiteral("house"), QStringLiteral("earth"), QStringLiteral("books")});
        clear({QStringLiteral("hzfmb"), QStringLiteral("department")});
        db().execute(QStringLiteral("insert into department (name) values ('第一中学')"));
        // U1 is the operator's own unit. U2 and U3 hang directly below it in the library, U7 one
        // level further down.
        insert(db(), QStringLiteral("fmb"), {{QStringLiteral("dwdm"), QStringLiteral("U1")}, {QStringLiteral("a7"), QStringLiteral("U1")},
                                             {QStringLiteral("a1"), QStringLiteral("第一中学")}});
        libraryUnit(QStringLiteral("U2"), QStringLiteral("U1"), QStringLiteral("第二中学"));
        libraryUnit(QStringLiteral("U3"), QStringLiteral("U1"), QStringLiteral("第三中学"));
        libraryUnit(QStringLiteral("U7"), QStringLiteral("U2"), QStringLiteral("第七中学"));   // not directly below
    }
    static const db::Database &past() { return pastYears(); }

    // The defaults describe a card that takes part: dated before both cut-offs and with sign 0. A
    // test changes only the value it is about.
    static void equipment(const db::Database &d, const QString &unit, const QString &name, const QString &no, double price,
                          const QString &model, const QString &date = QStringLiteral("2010-01-01"), const QString &sign = QStringLiteral("0"))
    {
        // hdbz starts at 1, as if an earlier run had matched the card. A 0 found later was
        // therefore written by the run under test.
        insert(d, QStringLiteral("apparatus"),
               {{QStringLiteral("dwbm"), unit}, {QStringLiteral("dwname"), name}, {QStringLiteral("classifyno"), QStringLiteral("03010101")},
                {QStringLiteral("fixtureno"), no}, {QStringLiteral("name"), QStringLiteral("设备") + no}, {QStringLiteral("price"), price},
                {QStringLiteral("num"), 1}, {QStringLiteral("specify"), model}, {QStringLiteral("optiondate"), date},
                {QStringLiteral("sign"), sign}, {QStringLiteral("hdbz"), QStringLiteral("1")}});
    }
    ComparisonRequest request(ComparedKind kind, const QString &code = QStringLiteral("U2"), const QString &name = QStringLiteral("第二中学"))
    {
        ComparisonRequest r;
        r.kind = kind;
        r.unitCode = code;
        r.unitName = name;
        // The cut-offs lie a year apart, one for each database. A card dated within 2013 counts on
        // this year's side but not on the past side.
        r.currentCutoff = QStringLiteral("2013-12-31");
        r.pastCutoff = QStringLiteral("2012-12-31");
        return r;
    }
    // The scope is read from the session at each call, so a bar set just before takes effect. With
    // the default for replaced there is no earlier run to clear away.
    ComparisonResult compare(const ComparisonRequest &r, const ScratchRun &replaced = {})
    {
        return RunYearComparison(db(), past(), session, session.unitScopeOfVisibleUnits(), r, replaced);
    }
    // Keeps the order in which the rows come, so the comparisons check the order of the list as
    // well as its content.
    static QStringList codes(const QList<QVariantMap> &rows)
    {
        QStringList out;
        for (const QVariantMap &r : rows)
            out << r.value(QStringLiteral("code")).toString();
        return out;
    }
    static QStringList marked(const QString &table, const QString &codeColumn, const QString &mark)
    {
        QStringList out;
        // Table and column names go into the statement text, where %1 fills both the select and
        // the order by. The mark is bound as a parameter.
        for (const QVariantMap &r : past().rows(QStringLiteral("select %1 from %2 where hdbz=? order by %1").arg(codeColumn, table), {mark}))
            out << r.first().toString();
        return out;
    }
};

TEST_F(YearComparison, EquipmentGivesTheThreeResults)
{
    equipment(db(), QStringLiteral("U2"), QStringLiteral("第二中学"), QStringLiteral("A1"), 100, QStringLiteral("M1"));
    equipment(db(), QStringLiteral("U2"), QStringLiteral("第二中学"), QStringLiteral("A2"), 200, QStringLiteral("M2"));
    equipment(db(), QStringLiteral("U2"), QStringLiteral("第二中学"), QStringLiteral("A3"), 30.5, QStringLiteral("M3"));
    equipment(db(), QStringLiteral("U2"), QStringLiteral("第二中学"), QStringLiteral("A4"), 40, QStringLiteral("M4"), QStringLiteral("2010-01-01"),
              QStringLiteral("1"));   // disposed: not compared
    equipment(db(), QStringLiteral("U2"), QStringLiteral("第二中学"), QStringLiteral("A6"), 60, QStringLiteral("M6"));
    // Dated one day after this year's cut-off of 2013-12-31, so A8 is left out. With A4 disposed
    // of, A1, A2, A3 and A6 remain, which are the four compared.
    equipment(db(), QStringLiteral("U2"), QStringLiteral("第二中学"), QStringLiteral("A8"), 80, QStringLiteral("M8"), QStringLiteral("2014-01-01"));
    // the past year: A1 as now (100.00 is 100), A2 with another price and model, A5 gone since,
    // A6 registered after the past cut-off; U3's rows stay as they are
    equipment(past(), QStringLiteral("U2"), QStringLiteral("第二中学"), QStringLiteral("A1"), 100.00, QStringLiteral("M1"));
    // The only matched card that differs. Price 150 against 200 and model M1 against M2 give one
    // header and two lines, with prices shown to two decimals; A1 is equal in both and gives none.
    equipment(past(), QStringLiteral("U2"), QStringLiteral("第二中学"), QStringLiteral("A2"), 150, QStringLiteral("M1"));
    equipment(past(), QStringLiteral("U2"), QStringLiteral("第二中学"), QStringLiteral("A5"), 50, QStringLiteral("M5"));
    equipment(past(), QStringLiteral("U2"), QStringLiteral("第二中学"), QStringLiteral("A6"), 60, QStringLiteral("M6"), QStringLiteral("2013-02-01"));
    // Another unit's row, inserted with mark 1. It has to keep that mark, as the run may reset
    // only the rows of the chosen unit.
    equipment(past(), QStringLiteral("U3"), QStringLiteral("第三中学"), QStringLiteral("A9"), 90, QStringLiteral("M9"));

    QList<int> places;
    ComparisonRequest r = request(ComparedKind::Equipment);
    r.progress = [&](int i, int n, const QString &line) {
        // The position counts from 1 and reaches the total: with four cards the steps are 25, 50,
        // 75 and 100.
        places << i * 100 / n;
        EXPECT_TRUE(line.startsWith(QStringLiteral("正在核对分类号为：03010101")));
    };
    const ComparisonResult result = compare(r);
    EXPECT_EQ(result.compared, 4);
    EXPECT_EQ(places, (QList<int>{25, 50, 75, 100}));

    // this year's cards the past year lacks, amounts with their decimals
    const QList<QVariantMap> now = CurrentOnlyList(result.run).rows(db());
    // A3 has no past row at all. A6 has one, but its date of 2013-02-01 lies after the past
    // cut-off, so it does not count as a match.
    EXPECT_EQ(codes(now), (QStringList{QStringLiteral("A3"), QStringLiteral("A6")}));
    // The card was given a price of 30.5 and a number of 1 but no total, so the total is worked
    // out from these and must not lose its decimals.
    EXPECT_DOUBLE_EQ(now.first().value(QStringLiteral("total")).toDouble(), 30.5);
    EXPECT_EQ(now.first().value(QStringLiteral("classifyno")).toString(), QStringLiteral("03010101"));
    // The list gives the unit's name, not its code, under office.
    EXPECT_EQ(now.first().value(QStringLiteral("office")).toString(), QStringLiteral("第二中学"));

    // the changed card: one header and a line per change
    EXPECT_EQ(result.differences,
              (QStringList{QStringLiteral("资产编号为：A2  资产名称为：设备A2  的数据存在如下问题："),
                           QStringLiteral("       往年价格为：150.00  现在价格为：200.00"),
                           QStringLiteral("       往年型号为：M1  现在型号为：M2")}));

    // the past year's unmatched rows: the chosen unit's only
    EXPECT_EQ(marked(QStringLiteral("apparatus"), QStringLiteral("fixtureno"), QStringLiteral("1")),
              (QStringList{QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A9")}));
    // A6 appears in both lists, because the past row dated after the cut-off cannot be matched
    // from either side. A9 is missing here since it belongs to U3.
    EXPECT_EQ(codes(PastOnlyList(session, ComparedKind::Equipment, QStringLiteral("第二中学")).rows(past())),
              (QStringList{QStringLiteral("A5"), QStringLiteral("A6")}));

    // the two check lists
    const report::LaidOutDocument current = CurrentOnlyDocument(db(), result.run, QStringLiteral("U2"), QStringLiteral("2014-03-01"));
    const QString currentText = current.allTexts().join(u' ');
    for (const char *expected : {"资产核对清单", "(本年有而往年没有的资产)", "核对日期：2014-03-01", "A3", "合计数量：2", "合计金额：90.50"})
        EXPECT_TRUE(currentText.contains(QString::fromUtf8(expected))) << expected;
    // The past list is made from both databases. Its amount is A5 with 50 plus A6 with 60, which
    // is 110.00.
    const QString pastText =
        PastOnlyDocument(db(), past(), session, ComparedKind::Equipment, QStringLiteral("U2"), QStringLiteral("第二中学"),
                         QStringLiteral("2014-03-01"))
            .allTexts()
            .join(u' ');
    for (const char *expected : {"(本年没有而往年有的资产)", "设备名称", "A5", "合计金额：110.00"})
        EXPECT_TRUE(pastText.contains(QString::fromUtf8(expected))) << expected;

    // a second run replaces the first run's rows
    const ComparisonResult again = compare(r, result.run);
    EXPECT_EQ(CurrentOnlyList(result.run).rows(db()).size(), 0);
    EXPECT_EQ(CurrentOnlyList(again.run).rows(db()).size(), 2);
}

// Two registers are compared: every card still on one, idle, lost at a stocktaking or not yet
// accepted as much as in use; a card disposed of has left it.
TEST_F(YearComparison, EveryCardStillOnTheRegisterIsCompared)
{
    const QString name = QStringLiteral("第二中学");
    const QString day = QStringLiteral("2010-01-01");
    // One card for each state. Only D1, with state 1, may drop out of the comparison.
    for (const auto &[no, state] : {std::pair{"I8", "8"}, std::pair{"L2", "2"}, std::pair{"N4", "4"}, std::pair{"D1", "1"}}) {
        equipment(db(), QStringLiteral("U2"), name, QString::fromLatin1(no), 100, QStringLiteral("M"), day,
                  QString::fromLatin1(state));
        // The past card's number gets a P added, so nothing matches. Every card that is compared
        // then has to show up in one of the two lists, which makes a skipped state visible.
        equipment(past(), QStringLiteral("U2"), name, QString::fromLatin1(no) + QStringLiteral("P"), 100, QStringLiteral("M"),
                  day, QString::fromLatin1(state));
    }
    const ComparisonResult result = compare(request(ComparedKind::Equipment));
    // Three of the four cards take part, and the same three states appear on the past side.
    EXPECT_EQ(result.compared, 3);
    EXPECT_EQ(codes(CurrentOnlyList(result.run).rows(db())),
              (QStringList{QStringLiteral("I8"), QStringLiteral("L2"), QStringLiteral("N4")}));
    EXPECT_EQ(codes(PastOnlyList(session, ComparedKind::Equipment, name).rows(past())),
              (QStringList{QStringLiteral("I8P"), QStringLiteral("L2P"), QStringLiteral("N4P")}));
}

TEST_F(YearComparison, CodeKeyedKindsMatchOnTheUnitsNameAndTheCode)
{
    struct Case {
        ComparedKind kind;
        QString table;
        QString classify;
        QVariantMap more;   // the figures of the unmatched card
        double num;
    };
    // The list's num comes from a different column for each kind: buildarea for buildings, area
    // for land, where it is given as text, and num for books. The class number is also set by
    // kind, as the cards carry none, and stays empty for books.
    const QList<Case> cases = {
        {ComparedKind::Buildings, QStringLiteral("house"), QStringLiteral("02000000"), {{QStringLiteral("buildarea"), 120.75}, {QStringLiteral("total"), 9.5}}, 120.75},
        {ComparedKind::Land, QStringLiteral("earth"), QStringLiteral("01000000"), {{QStringLiteral("area"), QStringLiteral("12.5")}, {QStringLiteral("total"), 9.5}}, 12.5},
        {ComparedKind::Books, QStringLiteral("books"), QString(), {{QStringLiteral("num"), 3}, {QStringLiteral("total"), 9.5}}, 3},
    };
    for (const Case &c : cases) {
        // Names the table in a failure message, since the three kinds run through the same checks.
        SCOPED_TRACE(c.table.toStdString());
        const auto cardOf = [&](const db::Database &d, const QString &code, const QString &unitName, const QVariantMap &more) {
            // hdbz is not given here, unlike in equipment, so C1's mark of 1 at the end is looked
            // for on a row that was inserted without one.
            QVariantMap row{{QStringLiteral("dwbm"), QStringLiteral("U2")}, {QStringLiteral("dwname"), unitName},
                            {QStringLiteral("code"), code},           {QStringLiteral("name"), QStringLiteral("卡片") + code},
                            {QStringLiteral("optiondate"), QStringLiteral("2011-05-01")}, {QStringLiteral("state"), QStringLiteral("0")}};
            row.insert(more);
            insert(d, c.table, row);
        };
        cardOf(db(), QStringLiteral("C1"), QStringLiteral("第二中学"), {});
        // Carries the figures of its kind, because C2 is the card expected in the list. C1 will be
        // matched and needs none.
        cardOf(db(), QStringLiteral("C2"), QStringLiteral("第二中学"), c.more);
        cardOf(past(), QStringLiteral("C1"), QStringLiteral("第二中学"), {});
        // the same code under another unit name is no match
        cardOf(past(), QStringLiteral("C2"), QStringLiteral("旧名称"), {});
        const ComparisonResult result = compare(request(c.kind));
        const QList<QVariantMap> now = CurrentOnlyList(result.run).rows(db());
        // ASSERT rather than EXPECT, as first() on an empty list would be invalid.
        ASSERT_EQ(codes(now), QStringList{QStringLiteral("C2")});
        EXPECT_EQ(now.first().value(QStringLiteral("classifyno")).toString(), c.classify);
        EXPECT_DOUBLE_EQ(now.first().value(QStringLiteral("num")).toDouble(), c.num);
        EXPECT_DOUBLE_EQ(now.first().value(QStringLiteral("total")).toDouble(), 9.5);
        EXPECT_TRUE(result.differences.isEmpty());
        EXPECT_EQ(marked(c.table, QStringLiteral("code"), QStringLiteral("1")), QStringList{QStringLiteral("C1")});
        // The past C2 is unmatched too, but it stands under 旧名称. The list goes by the unit's name,
        // so it is not shown for 第二中学 even though its unit code is U2.
        EXPECT_TRUE(PastOnlyList(session, c.kind, QStringLiteral("第二中学")).rows(past()).isEmpty());
        db().execute(QStringLiteral("delete from ") + c.table);
        // Ends the run for this kind, after its cards are deleted, before the next kind begins.
        EndScratchRun(db(), result.run);
    }
}

TEST_F(YearComparison, AUnitWithoutCardsResetsItsMarksAndRefusalsWriteNothing)
{
    equipment(past(), QStringLiteral("U2"), QStringLiteral("第二中学"), QStringLiteral("A1"), 1, QStringLiteral("M"));
    // U2 has no card this year, yet the run must still reset its past marks. If A1 kept the 1 it
    // was inserted with, it would look matched and be missing from the past year's list.
    const ComparisonResult none = compare(request(ComparedKind::Equipment));
    EXPECT_EQ(none.compared, 0);
    EXPECT_EQ(CurrentOnlyList(none.run).rows(db()).size(), 0);
    EXPECT_EQ(marked(QStringLiteral("apparatus"), QStringLiteral("fixtureno"), QStringLiteral("0")), QStringList{QStringLiteral("A1")});

    // Puts the mark back to 1, so that a refused request which had already reset it would show in
    // the last check.
    past().execute(QStringLiteral("update apparatus set hdbz='1'"));
    ComparisonRequest noUnit = request(ComparedKind::Equipment, QString(), QString());
    // The refusal names the input at fault, here the unit. The bad date below is reported under
    // enddate1, the past cut-off.
    EXPECT_EQ(RefusalOf([&] { compare(noUnit); }).field(), QStringLiteral("cboffice"));
    ComparisonRequest badDate = request(ComparedKind::Equipment);
    // A day that does not exist: February 2012 has 29 days. The text has the right form, so only a
    // check of the calendar can refuse it.
    badDate.pastCutoff = QStringLiteral("2012-02-30");
    EXPECT_EQ(RefusalOf([&] { compare(badDate); }).field(), QStringLiteral("enddate1"));
    // Barred only now, so that the two refusals above come from the request itself and not from
    // the scope.
    bar(QStringLiteral("U2"));
    EXPECT_EQ(RefusalOf([&] { compare(request(ComparedKind::Equipment)); }).message(), UnitScope::outOfScopeText());
    // After all three refusals the mark is still 1, so none of them got as far as resetting it.
    EXPECT_EQ(marked(QStringLiteral("apparatus"), QStringLiteral("fixtureno"), QStringLiteral("1")), QStringList{QStringLiteral("A1")});
}

TEST_F(YearComparison, TheUnitsOfferedAreTheVisibleOnesBelowTheOwnUnit)
{
    bar(QStringLiteral("U3"));
    const QList<ComparisonUnit> units = ComparisonUnits(db(), session.unitScopeOfVisibleUnits());
    // U3 is barred, U7 lies below U2 and not directly below U1, and U1 itself is not offered. That
    // leaves U2.
    ASSERT_EQ(units.size(), 1);
    EXPECT_EQ(units.first().code, QStringLiteral("U2"));
    EXPECT_EQ(units.first().name, QStringLiteral("第二中学"));
    // The years run from 2000 up to and including the given one, so any year before 2000 gives an
    // empty list.
    EXPECT_EQ(ComparisonYears(2002), (QStringList{QStringLiteral("2000"), QStringLiteral("2001"), QStringLiteral("2002")}));
    EXPECT_TRUE(ComparisonYears(1999).isEmpty());
    // A year becomes its last day, in the same form as the cut-offs of a request.
    EXPECT_EQ(YearCutoff(QStringLiteral("2012")), QStringLiteral("2012-12-31"));
}

}  // namespace
