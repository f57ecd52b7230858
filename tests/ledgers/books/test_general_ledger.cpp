// The six-class movement of a month and the general ledger of a year over one fixture of cards
// registered, disposed of and lost through 2024: each month's closing is the next month's opening,
// the thresholds leave cheap equipment and furniture out of every figure, and the ledger's lines,
// balances and fillers follow the months.

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "LedgersDb.h"
#include "core/data/AssetKinds.h"
#include "core/data/Refusal.h"
#include "core/util/Text.h"
#include "ledgers/books/logic/GeneralLedger.h"
#include "ledgers/books/logic/SixClassMovement.h"

namespace quorin::ledgers::test {

namespace {

using namespace Qt::StringLiterals;

class GeneralLedgerTest : public LedgersDb {
protected:
    void SetUp() override
    {
        LedgersDb::SetUp();
        assets::test::InsertRow(db(), u"base"_s, {{"base", 500}, {"base1", 50}});
        add(u"house"_s, {{"code", "H1"}, {"state", "0"}, {"buildarea", 100}, {"total", 1000}, {"optiondate", "2023-06-01"}});
        add(u"house"_s, {{"code", "H2"}, {"state", "1"}, {"buildarea", 50}, {"total", 500}, {"optiondate", "2024-03-10"}});
        add(u"houselose"_s, {{"code", "H2"}, {"buildarea", 50}, {"total", 500}, {"optiondate", "2024-05-20"}});
        add(u"houseexpand"_s, {{"code", "H1"}, {"state", "0"}, {"buildarea", 20}, {"total", 200}, {"optiondate", "2024-02-05"}});
        add(u"apparatus"_s, {{"fixtureno", "A1"}, {"class6", "03"}, {"sign", "0"}, {"num", 1}, {"price", 800},
                             {"optiondate", "2023-12-01"}});
        // under the threshold: nowhere
        add(u"apparatus"_s, {{"fixtureno", "A2"}, {"class6", "02"}, {"sign", "0"}, {"num", 1}, {"price", 300},
                             {"optiondate", "2024-01-15"}});
        add(u"apparatus"_s, {{"fixtureno", "A3"}, {"class6", "02"}, {"sign", "2"}, {"num", 1}, {"price", 2000},
                             {"optiondate", "2024-06-01"}});
        add(u"apparatus"_s, {{"fixtureno", "A4"}, {"class6", "02"}, {"sign", "1"}, {"num", 1}, {"price", 900},
                             {"optiondate", "2023-01-01"}});
        add(u"fixlose"_s, {{"fixtureno", "A4"}, {"class6", "02"}, {"num", 1}, {"price", 900}, {"optiondate", "2024-02-01"}});
        add(u"fitment"_s, {{"fitmentno", "F1"}, {"sign", "0"}, {"dj", 100}, {"startnum", 4}, {"startprice", 400}, {"num", 3},
                           {"price", 300}, {"optiondate", "2024-04-01"}});
        add(u"fitlose"_s, {{"fitmentno", "F1"}, {"num", 1}, {"price", 100}, {"optiondate", "2024-04-20"}});
        add(u"fitment"_s, {{"fitmentno", "F2"}, {"sign", "0"}, {"dj", 20}, {"startnum", 1}, {"startprice", 20}, {"num", 1},
                           {"price", 20}, {"optiondate", "2024-04-01"}});
        add(u"relic"_s, {{"code", "R1"}, {"state", "0"}, {"kc_num", 2}, {"kc_total", 600}, {"num", 1}, {"total", 300},
                         {"optiondate", "2024-07-01"}});
        add(u"qtlose"_s, {{"code", "R1"}, {"classify", "04"}, {"num", 1}, {"total", 300}, {"optiondate", "2024-08-01"}});
        add(u"books"_s, {{"code", "K1"}, {"state", "0"}, {"kc_num", 10}, {"kc_total", 100}, {"num", 10}, {"total", 100},
                         {"optiondate", "2024-01-20"}});
        add(u"earth"_s, {{"code", "L1"}, {"state", "2"}, {"total", 5000}, {"optiondate", "2024-09-01"}});
        add(u"clothing"_s, {{"code", "C1"}, {"state", "0"}, {"kc_total", 100}, {"total", 100}, {"optiondate", "2024-10-01"}});
        add(u"things"_s, {{"code", "S1"}, {"state", "1"}, {"total", 50}, {"optiondate", "2023-01-01"}});
        add(u"qtlose"_s, {{"code", "S1"}, {"classify", "16"}, {"num", 1}, {"total", 50}, {"optiondate", "2024-11-15"}});
        // another unit's disposal under a number of this unit's: no part of H1's history
        add(u"houselose"_s, {{"code", "H1"}, {"buildarea", 100}, {"total", 1000}, {"optiondate", "2024-02-01"}, {"dwbm", "U9"}});
    }

    SixClassMovement month(int m)
    {
        return ComputeSixClassMovement(db(), session.unitScopeOfVisibleUnits(), u"2024-%1-01"_s.arg(m, 2, 10, QLatin1Char('0')),
                                       MonthEnd(2024, m));
    }
    QList<QVariantMap> ledger()
    {
        const ListQuery list = GeneralLedgerRows(run);
        return db().rows(list.sql, list.params);
    }
};

TEST_F(GeneralLedgerTest, AMonthsFiguresFollowTheCardsOfItsClasses)
{
    const SixClassMovement january = month(1);
    ASSERT_EQ(january.classes.size(), 6);
    // buildings 1000; equipment A4 held at the start of the year (disposed of in February); the
    // general equipment A1; the animal disposed of in November
    EXPECT_DOUBLE_EQ(january.find(u"01"_s)->startTotal, 1000);
    EXPECT_DOUBLE_EQ(january.find(u"01"_s)->startNum, 100);
    EXPECT_DOUBLE_EQ(january.find(u"02"_s)->startTotal, 900);
    EXPECT_DOUBLE_EQ(january.find(u"03"_s)->startTotal, 800);
    EXPECT_DOUBLE_EQ(january.find(u"06"_s)->startTotal, 50);
    EXPECT_DOUBLE_EQ(january.total.startTotal, 2750);
    // A2 is under the threshold: no addition in January
    EXPECT_DOUBLE_EQ(january.find(u"02"_s)->addTotal, 0);
    EXPECT_DOUBLE_EQ(january.find(u"05"_s)->addTotal, 100);
    EXPECT_DOUBLE_EQ(january.find(u"05"_s)->addNum, 10);

    const SixClassMovement april = month(4);
    // F1 added as registered, its disposal taken off; F2 is under base1
    EXPECT_DOUBLE_EQ(april.find(u"03"_s)->addTotal, 400);
    EXPECT_DOUBLE_EQ(april.find(u"03"_s)->addNum, 4);
    EXPECT_DOUBLE_EQ(april.find(u"03"_s)->subTotal, 100);
    EXPECT_DOUBLE_EQ(april.find(u"03"_s)->endTotal, 1100);
    // a card lost at the stocktaking ("2") is on no book: registered in June, it is neither added
    // nor taken off, and the class does not fall below what it holds
    const SixClassMovement june = month(6);
    EXPECT_DOUBLE_EQ(june.find(u"02"_s)->subTotal, 0);
    EXPECT_DOUBLE_EQ(june.find(u"02"_s)->subNum, 0);
    EXPECT_DOUBLE_EQ(june.find(u"02"_s)->endTotal, 0);
    // so is the land lost in September
    const SixClassMovement september = month(9);
    EXPECT_DOUBLE_EQ(september.find(u"06"_s)->addTotal, 0);
    EXPECT_DOUBLE_EQ(september.find(u"06"_s)->subTotal, 0);
    EXPECT_DOUBLE_EQ(september.find(u"06"_s)->endTotal, 50);
    // February: A4's disposal on its first day is held at its start and taken off within it; H1's
    // expansion
    const SixClassMovement february = month(2);
    EXPECT_DOUBLE_EQ(february.find(u"02"_s)->startTotal, 900);
    EXPECT_DOUBLE_EQ(february.find(u"02"_s)->subTotal, 900);
    EXPECT_DOUBLE_EQ(february.find(u"01"_s)->addTotal, 200);
    EXPECT_DOUBLE_EQ(february.find(u"01"_s)->subTotal, 0);
}

TEST_F(GeneralLedgerTest, EachMonthsClosingIsTheNextMonthsOpening)
{
    SixClassMovement previous = month(1);
    for (int m = 2; m <= 12; ++m) {
        const SixClassMovement current = month(m);
        for (const SixClassFigures &f : current.classes) {
            SCOPED_TRACE(u"%1 %2"_s.arg(m).arg(f.classify).toStdString());
            const SixClassFigures *before = previous.find(f.classify);
            ASSERT_TRUE(before);
            EXPECT_NEAR(before->endTotal, f.startTotal, 0.005);
            EXPECT_NEAR(before->endNum, f.startNum, 0.005);
            EXPECT_NEAR(f.endTotal, f.startTotal + f.addTotal - f.subTotal, 0.005);
        }
        EXPECT_NEAR(previous.total.endTotal, current.total.startTotal, 0.005);
        previous = current;
    }
}

// The books hold what the class statistics hold: a card found at the stocktaking ("3") or not yet
// accepted ("4") is on no book, a change of value moves the month it is dated in, and a class of
// classify6 takes the equipment of its class6.
TEST_F(GeneralLedgerTest, TheBooksMoveByTheHoldingRuleOfTheStatistics)
{
    add(u"apparatus"_s, {{"fixtureno", "A5"}, {"class6", "02"}, {"sign", "3"}, {"num", 1}, {"price", 700},
                         {"optiondate", "2024-03-01"}});
    add(u"apparatus"_s, {{"fixtureno", "A6"}, {"class6", "02"}, {"sign", "4"}, {"num", 1}, {"price", 600},
                         {"optiondate", "2024-03-02"}});
    add(u"apparatus"_s, {{"fixtureno", "A7"}, {"class6", "04"}, {"sign", "0"}, {"num", 1}, {"price", 1200},
                         {"optiondate", "2024-03-03"}});
    // A1 raised by 200 in May, lowered by 50 in October: its price of 800 is what it holds after both
    for (const auto &[day, total] : {std::pair{"2024-05-10", 200}, std::pair{"2024-10-10", -50}})
        add(u"bdk"_s, {{"type", "设备"}, {"classify", "调整"}, {"code", "A1"}, {"sj", day}, {"olddate", "2023-12-01"},
                       {"total", total}, {"sign", "0"}});
    struct Case {
        int month;
        const char *classify;
        double start, add, sub;
    };
    const QList<Case> cases{
        {3, "02", 0, 0, 0},          // A5 and A6 on no book
        {3, "04", 0, 1200, 0},       // A7 of class6 04 with the relics
        {5, "03", 950, 200, 0},      // A1 at 650 beside F1's 300, then its rise
        {10, "03", 1150, 0, 50},     // and its fall
        {12, "03", 1100, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.month);
        const SixClassMovement movement = month(c.month);
        const SixClassFigures *f = movement.find(QString::fromLatin1(c.classify));
        ASSERT_TRUE(f);
        EXPECT_DOUBLE_EQ(f->startTotal, c.start);
        EXPECT_DOUBLE_EQ(f->addTotal, c.add);
        EXPECT_DOUBLE_EQ(f->subTotal, c.sub);
    }
}

TEST_F(GeneralLedgerTest, APastYearHasEveryMonthItsCarriedLinesAndTwoPages)
{
    EXPECT_EQ(RunGeneralLedger(db(), session, session.unitScopeOfVisibleUnits(), u"2024"_s, QDate(2025, 1, 15), run), 38);
    const QList<QVariantMap> rows = ledger();
    ASSERT_EQ(rows.size(), 38);
    EXPECT_EQ(SqlText(rows.at(0).value("name")), u"       上年结转"_s);
    EXPECT_DOUBLE_EQ(rows.at(0).value("ye_total").toDouble(), 2750);
    EXPECT_DOUBLE_EQ(rows.at(0).value("zc2").toDouble(), 900);
    EXPECT_EQ(SqlText(rows.at(0).value("jd")), u"借"_s);
    // every month: its total line without a balance, then the cumulative line whose balance is the
    // month's closing
    for (int m = 1; m <= 12; ++m) {
        SCOPED_TRACE(m);
        const SixClassMovement movement = month(m);
        const QVariantMap &total = rows.at(2 * m - 1);
        const QVariantMap &cumulative = rows.at(2 * m);
        EXPECT_EQ(SqlText(total.value("name")), u"   本月合计"_s);
        EXPECT_EQ(SqlText(total.value("optiondate")), MonthEnd(2024, m));
        EXPECT_TRUE(total.value("ye_total").isNull());
        EXPECT_DOUBLE_EQ(total.value("jf_total").toDouble(), movement.total.addTotal);
        EXPECT_DOUBLE_EQ(total.value("df_total").toDouble(), movement.total.subTotal);
        EXPECT_EQ(SqlText(total.value("jd")), movement.total.addTotal - movement.total.subTotal >= 0 ? u"借"_s : u"贷"_s);
        EXPECT_EQ(SqlText(cumulative.value("name")), u"    累  计"_s);
        EXPECT_NEAR(cumulative.value("ye_total").toDouble(), movement.total.endTotal, 0.005);
        EXPECT_NEAR(cumulative.value("zc1").toDouble(), movement.find(u"01"_s)->endTotal, 0.005);
        EXPECT_EQ(SqlText(cumulative.value("jd")), u"借"_s);
    }
    // February's disposal of A4 outweighs the expansion added: the month is a credit, the balance
    // stays on the debit side
    EXPECT_EQ(SqlText(rows.at(3).value("jd")), u"贷"_s);
    EXPECT_EQ(SqlText(rows.at(17).value("jd")), u"借"_s);
    EXPECT_EQ(SqlText(rows.at(25).value("name")), u"      结转下年"_s);
    EXPECT_NEAR(rows.at(25).value("ye_total").toDouble(), rows.at(24).value("ye_total").toDouble(), 1e-9);
    for (int i = 26; i < 38; ++i) {
        EXPECT_EQ(SqlText(rows.at(i).value("optiondate")), QString());
        EXPECT_TRUE(rows.at(i).value("name").isNull());
    }
}

TEST_F(GeneralLedgerTest, TheYearEndsAtTheCurrentMonthAndRefusesWhatIsNoYear)
{
    struct Case {
        const char *year;
        QDate today;
        int rows;
        int lines;
    };
    const QList<Case> cases{{"2024", QDate(2024, 3, 10), 19, 7}, {"2024", QDate(2023, 6, 1), 19, 0},
                            {"2024", QDate(2024, 12, 31), 38, 26}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.today.toString().toStdString());
        EXPECT_EQ(RunGeneralLedger(db(), session, session.unitScopeOfVisibleUnits(), QString::fromUtf8(c.year), c.today, run),
                  c.rows);
        int lines = 0;
        for (const QVariantMap &row : ledger())
            lines += row.value("name").isNull() ? 0 : 1;
        EXPECT_EQ(lines, c.lines);
    }
    const ScratchRun shown = run;
    for (const QString &typed : {u""_s, u"abcd"_s, u"20x4"_s, u"24"_s}) {
        try {
            RunGeneralLedger(db(), session, session.unitScopeOfVisibleUnits(), typed, QDate(2025, 1, 1), run);
            ADD_FAILURE() << typed.toStdString();
        } catch (const Refusal &r) {
            EXPECT_EQ(r.message(), u"输入的年份无效!"_s);
            EXPECT_EQ(r.field(), u"year"_s);
        }
    }
    EXPECT_EQ(run.id, shown.id);
    EXPECT_EQ(MonthEnd(2000, 2), u"2000-02-29"_s);
    EXPECT_EQ(MonthEnd(2004, 2), u"2004-02-29"_s);
    EXPECT_EQ(MonthEnd(1900, 2), u"1900-02-28"_s);
    EXPECT_EQ(MonthEnd(2003, 2), u"2003-02-28"_s);
    EXPECT_EQ(MonthEnd(2024, 4), u"2024-04-30"_s);
}

// The year is read in one statement per kind of fixed-asset card, whatever the months: each card
// table and each table of a single kind's disposals is named by one statement; the change records
// and the disposals several kinds share are read by one statement for each kind, its own rows only.
TEST_F(GeneralLedgerTest, AYearReadsEachTableOnceForEveryMonth)
{
    const QList<ListQuery> statements = SixClassYearStatements(db(), session.unitScopeOfVisibleUnits(), 2024, 12);
    QMap<QString, QStringList> readers;   // a table and the kinds whose rows it holds
    for (const AssetKind &kind : AssetKinds::instance().all()) {
        // the six classes are of fixed assets: intangible assets are in none of them
        if (!kind.fixedAsset)
            continue;
        readers[kind.table] << kind.key;
        if (kind.hasDisposals())
            readers[kind.disposals.table] << kind.key;
        if (kind.hasChanges())
            readers[u"bdk"_s] << kind.key;
    }
    EXPECT_LE(statements.size(), AssetKinds::instance().all().size());
    for (auto table = readers.cbegin(); table != readers.cend(); ++table) {
        SCOPED_TRACE(table.key().toStdString());
        const QRegularExpression named(u"\\b%1\\b"_s.arg(table.key()));
        int naming = 0;
        for (const ListQuery &statement : statements)
            naming += statement.sql.contains(named) ? 1 : 0;
        EXPECT_LE(naming, table.value().size());
        if (table.value().size() == 1) {
            EXPECT_EQ(naming, 1);
        }
    }
}

}  // namespace

}  // namespace quorin::ledgers::test
