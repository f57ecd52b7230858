// The eleven-class detail ledger on a fixture of a few cards per class: entry rows raised by
// accessories and expansions, disposals after their card, stocktaking losses as one credit, the
// tables of classes 10 and 11 under one balance, a card's companions found in its own unit only,
// the total and filler rows, the filters and the refusals.

#include <gtest/gtest.h>

#include "LedgersDb.h"
#include "core/data/Refusal.h"
#include "core/util/Text.h"
#include "ledgers/books/logic/ElevenClassLedger.h"

namespace quorin::ledgers::test {

namespace {

using namespace Qt::StringLiterals;

// The rows are chosen so that a wrong join, order or column changes a listed figure. Rows without
// dwbm belong to U1; those of U2 repeat a number of U1 to show that companions are matched by unit
// as well.
class ElevenClassLedgerTest : public LedgersDb {
protected:
    void SetUp() override
    {
        LedgersDb::SetUp();
        // class 03: a card with two accessories (and one of another unit under the same number), a
        // disposed card with its disposal, a lost card; a card of class 04 beside them
        add(u"apparatus"_s, {{"fixtureno", "E1"}, {"name", "车床"}, {"class11", "03"}, {"sign", "0"}, {"num", 1}, {"price", 1000},
                             {"optiondate", "2024-01-10"}, {"voucher", "V1"}, {"office", "00001、办公室"}, {"classifyno", "3"}});
        // Accessories count whatever their sign: E1 is entered at 1000 + 100 + 50 = 1150. The 999
        // of U2 would make it 2149.
        add(u"accessory"_s, {{"fixtureno", "E1"}, {"price", 100}, {"sign", "0"}});
        add(u"accessory"_s, {{"fixtureno", "E1"}, {"price", 50}, {"sign", "1"}});
        add(u"accessory"_s, {{"fixtureno", "E1"}, {"price", 999}, {"dwbm", "U2"}});
        // The price is that of the whole card, not of one piece: two pieces are entered as 2/500.
        add(u"apparatus"_s, {{"fixtureno", "E2"}, {"name", "铣床"}, {"class11", "03"}, {"sign", "1"}, {"num", 2}, {"price", 500},
                             {"optiondate", "2024-02-01"}, {"office", "00003、教务处"}, {"classifyno", "1"}});
        // The disposal is dated a year after E3's card yet is expected before it, which shows that
        // a disposal follows its own card and is not sorted in by date.
        add(u"fixlose"_s, {{"fixtureno", "E2"}, {"name", "铣床处置"}, {"num", 2}, {"price", 500}, {"optiondate", "2025-03-01"},
                           {"voucher", "D1"}});
        add(u"fixlose"_s, {{"fixtureno", "E1"}, {"name", "他单位的处置"}, {"num", 1}, {"price", 70}, {"dwbm", "U2"}});
        // Sign 2 gives a single credit row and no entry, so the balance falls from 1/1150 to
        // 0/950.
        add(u"apparatus"_s, {{"fixtureno", "E3"}, {"name", "刨床"}, {"class11", "03"}, {"sign", "2"}, {"num", 1}, {"price", 200},
                             {"optiondate", "2024-03-01"}, {"classifyno", "2"}});
        // Dated before every card of class 03, so it would head that ledger if the class were not
        // applied.
        add(u"apparatus"_s, {{"fixtureno", "E4"}, {"name", "电脑"}, {"class11", "04"}, {"sign", "0"}, {"num", 1}, {"price", 5000},
                             {"optiondate", "2024-01-01"}});
        // class 02: a building with two expansions
        add(u"house"_s, {{"code", "B1"}, {"name", "教学楼"}, {"state", "0"}, {"buildarea", 800.5}, {"total", 1000},
                         {"optiondate", "2020-01-01"}});
        add(u"houseexpand"_s, {{"code", "B1"}, {"total", 100}, {"state", "0"}});
        add(u"houseexpand"_s, {{"code", "B1"}, {"total", 50}, {"state", "1"}});
        // class 10: a book card with a partial disposal, a lost book card, then a relic
        add(u"books"_s, {{"code", "T1"}, {"name", "图书甲"}, {"state", "0"}, {"price", 10}, {"kc_num", 5}, {"kc_total", 50},
                         {"num", 3}, {"total", 30}, {"optiondate", "2024-01-01"}});
        add(u"bookslose"_s, {{"code", "T1"}, {"name", "图书甲处置"}, {"num", 2}, {"price", 10}, {"total", 20},
                             {"optiondate", "2024-05-01"}});
        // The registered 3/30 and the present 5/50 differ on purpose, to show which pair a loss
        // credits. With 3/30 the balance goes from 3/30 to 0/0.
        add(u"books"_s, {{"code", "T2"}, {"name", "图书乙"}, {"state", "2"}, {"price", 10}, {"kc_num", 3}, {"kc_total", 30},
                         {"num", 5}, {"total", 50}, {"optiondate", "2024-02-01"}});
        // Older than both book cards but listed after them: the tables of a class follow one
        // another, and dates order the cards only within a table.
        add(u"relic"_s, {{"code", "W1"}, {"name", "古画"}, {"state", "0"}, {"price", 700}, {"kc_num", 1}, {"kc_total", 700},
                         {"num", 1}, {"total", 700}, {"optiondate", "2023-01-01"}});
        // qtlose holds the disposals of several kinds, told apart by classify. This one shares the
        // relic's number only and must not appear under it.
        add(u"qtlose"_s, {{"code", "W1"}, {"classify", "15"}, {"name", "另一类的处置"}, {"num", 1}, {"total", 5}});
        // class 11: furniture disposed of in part, a furniture loss after a partial disposal, an
        // animal, a batch of clothing
        add(u"fitment"_s, {{"fitmentno", "F1"}, {"name", "课桌"}, {"sign", "0"}, {"dj", 100}, {"startnum", 5}, {"startprice", 500},
                           {"num", 3}, {"price", 300}, {"optiondate", "2024-01-01"}});
        add(u"fitlose"_s, {{"fitmentno", "F1"}, {"name", "课桌处置"}, {"num", 2}, {"price", 200}, {"optiondate", "2024-06-01"}});
        // The loss credits the registered 2/300 and not the remaining 1/150, which takes the
        // balance from 3/300 to 1/0.
        add(u"fitment"_s, {{"fitmentno", "F2"}, {"name", "椅子"}, {"sign", "2"}, {"dj", 150}, {"startnum", 2}, {"startprice", 300},
                           {"num", 1}, {"price", 150}, {"optiondate", "2024-02-01"}});
        add(u"things"_s, {{"code", "S1"}, {"name", "松树"}, {"state", "0"}, {"num", 1}, {"total", 80}, {"optiondate", "2024-01-01"}});
        add(u"clothing"_s, {{"code", "C1"}, {"name", "被褥"}, {"state", "0"}, {"price", 10}, {"kc_num", 10}, {"kc_total", 100},
                            {"num", 10}, {"total", 100}, {"optiondate", "2024-01-01"}});
    }

    QList<QVariantMap> ledger()
    {
        const ListQuery list = DetailLedgerRows(run);
        return db().rows(list.sql, list.params);
    }
    // code|name|debit|credit|balance of the rows before the total row
    QStringList book(const DetailLedgerRequest &request)
    {
        // The run is handed over by reference and each call replaces its ledger, so one fixture
        // can ask for several books in turn.
        RunElevenClassLedger(db(), session, session.unitScopeOfVisibleUnits(), request, run);
        QStringList rows;
        for (const QVariantMap &r : ledger()) {
            if (SqlText(r.value("name")) == u"合计："_s)
                break;
            // Quantities are joined as stored texts and amounts as numbers, so an empty side of a
            // row reads "/0": no quantity, and an amount that converts to 0.
            rows << QStringList{SqlText(r.value("code")), SqlText(r.value("name")),
                                SqlText(r.value("jf_num")) + u"/"_s + NumberText(r.value("jf_total").toDouble()),
                                SqlText(r.value("df_num")) + u"/"_s + NumberText(r.value("df_total").toDouble()),
                                SqlText(r.value("ye_num")) + u"/"_s + NumberText(r.value("ye_total").toDouble())}
                        .join(u'|');
        }
        return rows;
    }
    static DetailLedgerRequest classOf(const QString &item)
    {
        DetailLedgerRequest r;
        r.classItem = item;
        return r;
    }
};

TEST_F(ElevenClassLedgerTest, EachClassListsItsCardsDisposalsAndLossesWithARunningBalance)
{
    struct Case {
        const char *item;
        QStringList rows;
    };
    // The balance can be followed by hand. Class 11 goes 5/500, 3/300 after the disposal, 1/0
    // after the loss, 2/80 with the tree and 12/180 with the clothing, across three registers
    // without starting again.
    const QList<Case> cases{
        {"03、专用设备",
         {u"E1|车床+附件|1/1150|/0|1/1150"_s, u"E2|铣床|2/500|/0|3/1650"_s, u"E2|铣床处置|/0|2/500|1/1150"_s,
          u"E3|刨床|/0|1/200|0/950"_s}},
        {"02、房屋及建筑物", {u"B1|教学楼+扩建|800.5/1150|/0|800.5/1150"_s}},
        // the lost book credits what it registered; the relic's balance goes on from the books'
        {"10、图书文物及陈列品",
         {u"T1|图书甲|5/50|/0|5/50"_s, u"T1|图书甲处置|/0|2/20|3/30"_s, u"T2|图书乙|/0|3/30|0/0"_s, u"W1|古画|1/700|/0|1/700"_s}},
        // the furniture loss moves the balance by the figures it shows
        {"11、家具用具及其他",
         {u"F1|课桌|5/500|/0|5/500"_s, u"F1|课桌处置|/0|2/200|3/300"_s, u"F2|椅子|/0|2/300|1/0"_s, u"S1|松树|1/80|/0|2/80"_s,
          u"C1|被褥|10/100|/0|12/180"_s}},
        {"01、土地", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(book(classOf(QString::fromUtf8(c.item))), c.rows);
    }
}

TEST_F(ElevenClassLedgerTest, EveryBalanceFollowsFromTheRowsAndTheTotalRowClosesTheBook)
{
    // Every class is run, those without cards too; for them the loop over the rows ends at once
    // and the total row must hold zeros.
    for (const QString &item : ElevenClassItems()) {
        SCOPED_TRACE(item.toStdString());
        RunElevenClassLedger(db(), session, session.unitScopeOfVisibleUnits(), classOf(item), run);
        const QList<QVariantMap> rows = ledger();
        double quantity = 0, amount = 0, debit = 0, credit = 0;
        int n = 0;
        // n is kept after the loop: it is the place of the total row, or rows.size() if there is
        // none.
        for (; n < rows.size() && SqlText(rows.at(n).value("name")) != u"合计："_s; ++n) {
            const QVariantMap &r = rows.at(n);
            quantity += r.value("jf_num").toDouble() - r.value("df_num").toDouble();
            amount += r.value("jf_total").toDouble() - r.value("df_total").toDouble();
            debit += r.value("jf_total").toDouble();
            credit += r.value("df_total").toDouble();
            EXPECT_NEAR(r.value("ye_total").toDouble(), amount, 1e-6);
            EXPECT_NEAR(r.value("ye_num").toDouble(), quantity, 1e-9);
        }
        // Stops the test when no total row was found, since rows.at(n) would then be out of range.
        ASSERT_LT(n, rows.size());
        const QVariantMap &total = rows.at(n);
        EXPECT_NEAR(total.value("jf_total").toDouble(), debit, 1e-6);
        EXPECT_NEAR(total.value("df_total").toDouble(), credit, 1e-6);
        EXPECT_NEAR(total.value("ye_total").toDouble(), amount, 1e-6);
        EXPECT_EQ(SqlText(total.value("ye_num")), NumberText(quantity));
        // whole pages of 20 rows, the rows after the total blank
        EXPECT_EQ(rows.size() % 20, 0);
        for (int i = n + 1; i < rows.size(); ++i) {
            EXPECT_EQ(SqlText(rows.at(i).value("name")), QString());
            EXPECT_EQ(rows.at(i).value("ye_total").toDouble(), 0);
        }
    }
}

TEST_F(ElevenClassLedgerTest, FillerRowsCompleteTheLastPage)
{
    // The total row takes a place on the page as well: 7 rows and the total leave 12 of 20 places,
    // 19 rows leave none, and 20 rows push the total onto a second page with 19 places to fill.
    EXPECT_EQ(FillerCount(7, 20), 12);
    EXPECT_EQ(FillerCount(19, 20), 0);
    EXPECT_EQ(FillerCount(20, 20), 19);
    EXPECT_EQ(FillerCount(0, 20), 19);
    // an empty class: the total row of zeros and 19 blank rows
    RunElevenClassLedger(db(), session, session.unitScopeOfVisibleUnits(), classOf(u"05、交通运输设备"_s), run);
    const QList<QVariantMap> rows = ledger();
    ASSERT_EQ(rows.size(), 20);
    EXPECT_EQ(SqlText(rows.at(0).value("name")), u"合计："_s);
    EXPECT_EQ(SqlText(rows.at(0).value("ye_num")), u"0"_s);
}

TEST_F(ElevenClassLedgerTest, ACardWithoutAStateKeepsItsDisposals)
{
    // No sign is given for this card. The price of 300.25 is exact in binary, so the balance after
    // the disposal is exactly 0.
    add(u"apparatus"_s, {{"fixtureno", "E5"}, {"name", "客车"}, {"class11", "05"}, {"num", 1}, {"price", 300.25},
                         {"optiondate", "2024-04-01"}});
    add(u"fixlose"_s, {{"fixtureno", "E5"}, {"name", "客车处置"}, {"num", 1}, {"price", 300.25}, {"optiondate", "2024-09-01"}});
    EXPECT_EQ(book(classOf(u"05、交通运输设备"_s)),
              (QStringList{u"E5|客车|1/300.25|/0|1/300.25"_s, u"E5|客车处置|/0|1/300.25|0/0"_s}));
}

TEST_F(ElevenClassLedgerTest, TheFiltersChooseTheCardsNotTheirDisposals)
{
    struct Case {
        const char *what;
        std::function<void(DetailLedgerRequest &)> set;
        QStringList codes;
    };
    // Both ends of the date range count, as E2 and E3 lie on them, and so does a price equal to
    // the least price. The department is matched by the code before the 、 in the office. By
    // classification the order is 1, 2, 3, that is E2, E3, E1. E2 appears twice because its
    // disposal comes with it, though that has neither an office nor a date in the range.
    const QList<Case> cases{
        {"registered in February and March, its later disposal kept",
         [](DetailLedgerRequest &r) {
             r.byDate = true;
             r.startDate = u"2024-02-01"_s;
             r.endDate = u"2024-03-01"_s;
         },
         {u"E2"_s, u"E2"_s, u"E3"_s}},
        {"one department", [](DetailLedgerRequest &r) { r.byDepartment = true; r.department = u"00003"_s; }, {u"E2"_s, u"E2"_s}},
        {"a least price", [](DetailLedgerRequest &r) { r.byThreshold = true; r.threshold = u"500"_s; },
         {u"E1"_s, u"E2"_s, u"E2"_s}},
        {"by classification", [](DetailLedgerRequest &r) { r.sort = LedgerSort::Classification; },
         {u"E2"_s, u"E2"_s, u"E3"_s, u"E1"_s}},
        {"by number", [](DetailLedgerRequest &r) { r.sort = LedgerSort::Number; }, {u"E1"_s, u"E2"_s, u"E2"_s, u"E3"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DetailLedgerRequest request = classOf(u"03、专用设备"_s);
        c.set(request);
        QStringList codes;
        for (const QString &row : book(request))
            codes << row.section(u'|', 0, 0);
        EXPECT_EQ(codes, c.codes);
    }
}

TEST_F(ElevenClassLedgerTest, RefusalsComeBeforeTheShownLedgerIsReplaced)
{
    RunElevenClassLedger(db(), session, session.unitScopeOfVisibleUnits(), classOf(u"03、专用设备"_s), run);
    // A valid ledger is made first, and its run is copied to compare with after each refusal.
    const ScratchRun shown = run;
    struct Case {
        DetailLedgerRequest request;
        QString message;
        QString field;
    };
    DetailLedgerRequest letters = classOf(u"03、专用设备"_s);
    letters.byThreshold = true;
    letters.threshold = u"abc"_s;
    DetailLedgerRequest badDate = classOf(u"03、专用设备"_s);
    badDate.byDate = true;
    badDate.startDate = u"2024-02-30"_s;
    badDate.endDate = u"2024-03-01"_s;
    // Each refusal names the request's field along with the message: a missing class, a price that
    // is no number, and a day that February 2024 does not have.
    const QList<Case> cases{{classOf(QString()), u"请选择资产类别！"_s, u"class11"_s},
                            {letters, u"单价不是有效的金额：abc"_s, u"price"_s},
                            {badDate, u"开始日期不是有效的日期：2024-02-30（2024年2月没有30日）"_s, u"startdate"_s}};
    for (const Case &c : cases) {
        try {
            RunElevenClassLedger(db(), session, session.unitScopeOfVisibleUnits(), c.request, run);
            ADD_FAILURE() << "no refusal";
        } catch (const Refusal &r) {
            EXPECT_EQ(r.message(), c.message);
            EXPECT_EQ(r.field(), c.field);
        }
        // The same id alone would not show that the rows survived. The ledger of class 03 has 4
        // rows, the total and 15 fillers, so 20 must still be there.
        EXPECT_EQ(run.id, shown.id);
        EXPECT_EQ(RunRowCount(db(), run), 20);
    }
}

}  // namespace

}  // namespace quorin::ledgers::test
