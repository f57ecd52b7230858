// The eighteen-class increase/decrease table of 2020 for the operator's chosen unit U1: each class
// rule on a small card set of its own around the period's bounds, then the table's shape (class 12
// beside rows 20 and 21, codes of no rule, "其他", the totals), and the refusal of a class code
// that is not a number before anything is written.

#include <gtest/gtest.h>

#include <functional>

#include "IndustryDb.h"
#include "Refusals.h"
#include "core/data/AssetKinds.h"
#include "core/util/Text.h"
#include "industry/logic/EighteenClassTable.h"
#include "report/ReportPainter.h"

#include <QFont>
#include <QFontMetricsF>

namespace quorin::industry::test {
namespace {

using namespace Qt::StringLiterals;

// Checks the eighteen-class table by putting cards, disposals and value changes straight into the
// database, running the calculation and comparing each stored row as one line of text. The
// fixture's helpers write the rows, and table() runs the calculation into the shared scratch run
// and reads it back. A later run replaces the rows of the one before, so a test that reads the run
// itself must call table() first. Further tests cover rounding, exact quantities, the width of
// printed amounts, a refused class code and two operators at once. The figures below stand in the
// order opening, added, disposed, closing, each as quantity and then amount.
const QStringList kFigures{u"startnum"_s, u"starttotal"_s, u"addnum"_s, u"addtotal"_s,
                           u"subnum"_s,   u"subtotal"_s,   u"endnum"_s, u"endtotal"_s};

// "classify name 8 figures" of a row.
QString line(const QVariantMap &row)
{
    // The total row has an empty classify, so its line starts with a space, and its name holds
    // spaces too. Code that splits a line must therefore count its figures from the end.
    QStringList parts{row.value(u"classify"_s).toString(), row.value(u"name"_s).toString()};
    // Six places take off binary noise but are finer than the table's own two, so an amount of
    // 0.004 that the table failed to round would still show.
    for (const QString &f : kFigures)
        parts << NumberText(RoundTo(row.value(f).toDouble(), 6));
    return parts.join(u' ');
}

// Gives each test the own unit U1, chosen for the session, and a short class list. Card tables are
// not emptied by SetUp; a test that needs several card sets calls clearCards() between them.
class EighteenClass : public IndustryDb {
protected:
    void SetUp() override
    {
        IndustryDb::SetUp();
        seedOwnUnit();
        // The first figure is the value from which equipment and accessories count, here 500. A
        // test with amounts below it must set it to 0 first, or its cards leave the table.
        setBase(500, 100);
        // Nine codes stand for the whole scheme: 19 has no rule and must give zeros, while 20 and
        // 21 show again the books and furniture that 12 already holds. The order here fixes the
        // row indexes used by the tests.
        setClassList(u"classify18"_s, {{u"01"_s, u"通用设备"_s},
                                       {u"02"_s, u"专用设备"_s},
                                       {u"12"_s, u"图书文物家具"_s},
                                       {u"14"_s, u"房屋"_s},
                                       {u"15"_s, u"构筑物"_s},
                                       {u"16"_s, u"土地"_s},
                                       {u"19"_s, u"无规则"_s},
                                       {u"20"_s, u"图书文物"_s},
                                       {u"21"_s, u"家具被服动植物"_s}});
        chooseUnits(session, {u"U1"_s});
    }
    void TearDown() override { DropScratchRun(db(), run); }

    // Removes value changes, cards and disposals alike. A disposal or change left over from the
    // previous case would otherwise be counted for a card of the same code, since the cases reuse
    // codes such as E1. A kind is asked whether it has disposals before its disposal table is
    // named.
    static void clearCards()
    {
        db().execute(u"delete from bdk"_s);
        for (const AssetKind &kind : AssetKinds::instance().all()) {
            db().execute(u"delete from "_s + kind.table);
            if (kind.hasDisposals())
                db().execute(u"delete from "_s + kind.disposals.table);
        }
    }
    // A card of U1 of the kind; equipment and accessories in the industry class given.
    static void card(const char *kind, const char *code, double count, double value, const char *date,
                     const char *state = "0", const char *industryClass = nullptr, const QVariantMap &extra = {})
    {
        // The extra columns are taken first, so an industry class given as an argument wins over
        // one in extra. With a null class the column is not set at all, which differs from a class
        // missing in the list.
        QVariantMap columns = extra;
        if (industryClass)
            columns.insert(KindOf(QString::fromLatin1(kind)).industryClassColumn, QString::fromLatin1(industryClass));
        assets::test::InsertReportCard(db(), {.kind = QString::fromLatin1(kind), .code = QString::fromLatin1(code),
                                              .count = count, .value = value, .date = QString::fromLatin1(date),
                                              .state = QString::fromLatin1(state), .extra = columns});
    }
    static void equipment(const char *code, double price, const char *date, const char *industryClass,
                          const char *state = "0")
    {
        card("equipment", code, 1, price, date, state, industryClass);
    }
    // A disposal row of the card in U1.
    static void disposal(const char *kind, const char *code, double count, double value, const char *date)
    {
        // Table and column names come from the kind, as they differ between kinds. The quantity is
        // left out where the kind has no column for it, and the kind's mark is written where its
        // disposal table has a column for one.
        const AssetDisposals &d = KindOf(QString::fromLatin1(kind)).disposals;
        QVariantMap row{{d.codeColumn, QString::fromLatin1(code)}, {u"dwbm"_s, u"U1"_s}, {d.value, value},
                        {u"optiondate"_s, QString::fromLatin1(date)}};
        if (!d.count.isEmpty())
            row.insert(d.count, count);
        if (!d.kindColumn.isEmpty())
            row.insert(d.kindColumn, d.kindValue);
        assets::test::InsertRow(db(), d.table, row);
    }
    // A change of value of the card in U1.
    static void change(const char *kind, const char *code, const char *date, const char *registered, double amount)
    {
        // Writes the change row alone and leaves the card as it is. The caller must give the card
        // its value after the change: a card raised by 100 from 1000 is inserted at 1100.
        assets::test::InsertRow(db(), u"bdk"_s,
                                {{u"type"_s, KindOf(QString::fromLatin1(kind)).changeKind}, {u"classify"_s, u"调整"_s},
                                 {u"code"_s, QString::fromLatin1(code)}, {u"dwbm"_s, u"U1"_s},
                                 {u"sj"_s, QString::fromLatin1(date)}, {u"olddate"_s, QString::fromLatin1(registered)},
                                 {u"total"_s, amount}, {u"sign"_s, u"0"_s}});
    }

    // Runs the table for the period and returns its rows as text. The scope and the chosen units
    // are read from the session at each call, so chooseUnits() or setClassList() between two calls
    // takes effect in the next one.
    QStringList table(const char *start = "2020-01-01", const char *end = "2020-12-31")
    {
        RunEighteenClassChanges(db(), session, session.unitScopeOfVisibleUnits(), QString::fromLatin1(start),
                                QString::fromLatin1(end), chosenOf(session), run);
        QStringList lines;
        for (const QVariantMap &row : EighteenClassList(run).rows(db()))
            lines << line(row);
        return lines;
    }

    // Names the rows of the last run. Each call of table() passes it in again, which lets the new
    // run replace the old rows, and TearDown drops what is left.
    ScratchRun run;
};

// Each case compares one row and leaves the others unchecked. Cards carry their present value, so
// the table has to work back from it to the figures at the period's bounds.
TEST_F(EighteenClass, EachClassRuleOverThePeriodsBounds)
{
    const struct Case {
        const char *what;
        std::function<void()> cards;
        int row;                   // the row of the table (01 02 12 14 15 16 19 20 21)
        const char *expected;      // its classify, name and figures
    } cases[] = {
        {"equipment by the first two characters of its industry class",
         [] {
             // "010203" counts as 01 and "0201" as 02, so E2 must stay out of the row compared
             // here.
             equipment("E1", 1000, "2019-05-01", "010203");
             equipment("E2", 2000, "2019-05-01", "0201");
         },
         0, "01 通用设备 1 1000 0 0 0 0 1 1000"},
        {"disposed of on the start date: in the opening and the disposals",
         [] {
             // The start date belongs to the period: the card is still in the opening with 2000,
             // goes out as a disposal of 2000 and closes at 0.
             equipment("E1", 2000, "2018-01-01", "01", "1");
             disposal("equipment", "E1", 1, 2000, "2020-01-01");
         },
         0, "01 通用设备 1 2000 0 0 1 2000 0 0"},
        {"registered on the start date: an addition",
         [] { equipment("E1", 700, "2020-01-01", "01"); }, 0, "01 通用设备 0 0 1 700 0 0 1 700"},
        // idle cards are not held, so they are not added either: the closing stays the holding
        {"idle before the start and within the period: held, as a card in use is",
         [] {
             // State 8 counts as held. E1 opens at 800, E2 is added at 900, and the row closes at
             // 1700.
             equipment("E1", 800, "2019-01-01", "01", "8");
             equipment("E2", 900, "2020-03-01", "01", "8");
         },
         0, "01 通用设备 1 800 1 900 0 0 2 1700"},
        {"registered in the period, changed after the end: added at its registration figures",
         [] {
             // The card stands at 1100 today, but 100 of that came in 2021. Taken back, it leaves
             // 1000 both as the addition and as the closing.
             equipment("E1", 1100, "2020-06-01", "01");
             change("equipment", "E1", "2021-02-01", "2020-06-01", 100);
         },
         0, "01 通用设备 0 0 1 1000 0 0 1 1000"},
        {"registered before the start, changed after the end: the opening without the change",
         [] {
             equipment("E1", 1100, "2019-01-01", "01");
             change("equipment", "E1", "2021-02-01", "2019-01-01", 100);
         },
         0, "01 通用设备 1 1000 0 0 0 0 1 1000"},
        {"a lowering change in the period: a disposed amount, a raising one an added amount",
         [] {
             // E1 at 900 after -100 and E2 at 1100 after +100 both opened at 1000, together 2000.
             // The two changes go to separate columns and do not cancel out, and neither moves a
             // quantity.
             equipment("E1", 900, "2019-01-01", "01");
             change("equipment", "E1", "2020-05-01", "2019-01-01", -100);
             equipment("E2", 1100, "2019-01-01", "01");
             change("equipment", "E2", "2020-05-01", "2019-01-01", 100);
         },
         0, "01 通用设备 2 2000 0 100 0 100 2 2000"},
        {"the threshold: equipment from base on, accessories under it nowhere",
         [] {
             // 499.99 falls just under the base of 500, and 500 itself is in. Of the accessories
             // the one at 600 is in and the one at 100 is out, giving 500 + 600 = 1100. They have
             // quantity 0, so the row still counts one piece.
             equipment("E1", 499.99, "2019-01-01", "01");
             equipment("E2", 500, "2019-01-01", "01");
             card("accessories", "E2", 0, 100, "2019-01-01", "0", "01");
             card("accessories", "E2", 0, 600, "2019-01-01", "0", "01");
         },
         0, "01 通用设备 1 1100 0 0 0 0 1 1100"},
        {"a building disposed in the period takes its expansions with it",
         [] {
             // The expansion has no disposal row; its own column holds the date it went. The
             // building's 100 and the expansion's 20 make 120, and 50000 + 10000 make 60000, on
             // both sides.
             card("buildings", "H1", 100, 50000, "2015-01-01", "1");
             disposal("buildings", "H1", 100, 50000, "2020-06-30");
             card("expansions", "H1", 20, 10000, "2016-01-01", "1", nullptr,
                  {{KindOf(u"expansions"_s).disposedOn, u"2020-06-30"_s}});
         },
         3, "14 房屋 120 60000 0 0 120 60000 0 0"},
        {"land added counts its area",
         [] { card("land", "L1", 200, 8000, "2020-02-02"); }, 5, "16 土地 0 0 200 8000 0 0 200 8000"},
        {"land disposed of on the end date: its area in the opening and the disposals",
         [] {
             // The end date belongs to the period as the start date does.
             card("land", "L1", 200, 8000, "2018-01-01", "1");
             disposal("land", "L1", 200, 8000, "2020-12-31");
         },
         5, "16 土地 200 8000 0 0 200 8000 0 0"},
        {"a building in stocktaking state 2 registered in the period: not added",
         [] { card("buildings", "H1", 100, 50000, "2020-05-01", "2"); }, 3, "14 房屋 0 0 0 0 0 0 0 0"},
        // the furniture threshold of the seven-class table does not apply here
        {"furniture under the furniture threshold: in row 21",
         [] { card("furniture", "F1", 1, 50, "2019-01-01"); }, 8, "21 家具被服动植物 1 50 0 0 0 0 1 50"},
        {"equipment under the threshold disposed of in the period: nowhere",
         [] {
             equipment("E1", 400, "2018-01-01", "01", "1");
             disposal("equipment", "E1", 1, 400, "2020-02-02");
         },
         0, "01 通用设备 0 0 0 0 0 0 0 0"},
        {"registered and disposed of within the period: in the additions and the disposals",
         [] {
             // A card that came and went within the year leaves the closing at 0, yet both
             // movements must show; netting them would hide 1000 on each side.
             equipment("E1", 1000, "2020-02-01", "01", "1");
             disposal("equipment", "E1", 1, 1000, "2020-05-01");
         },
         0, "01 通用设备 0 0 1 1000 1 1000 0 0"},
        {"registered in the period and raised in it: added once, as it stands at the end",
         [] {
             // The raise is already inside the 1100 the card is added at. Adding the change as
             // well would give 1200.
             equipment("E1", 1100, "2020-03-01", "01");
             change("equipment", "E1", "2020-08-01", "2020-03-01", 100);
         },
         0, "01 通用设备 0 0 1 1100 0 0 1 1100"},
        {"a batch disposed of in two rows after a change: the change comes off once",
         [] {
             // Inserted directly because card() cannot set registered figures. The two disposals
             // make 840 + 1260 = 2100, and less the raise of 100 the opening is 2000. Taking the
             // raise off for each disposal row would leave 1900.
             assets::test::InsertReportCard(db(), {.kind = u"furniture"_s, .code = u"F1"_s, .count = 0, .value = 0,
                                                   .date = u"2019-01-01"_s, .state = u"1"_s, .registeredCount = 10,
                                                   .registeredValue = 2000});
             change("furniture", "F1", "2020-02-01", "2019-01-01", 100);
             disposal("furniture", "F1", 4, 840, "2020-03-01");
             disposal("furniture", "F1", 6, 1260, "2020-04-01");
         },
         8, "21 家具被服动植物 10 2000 0 100 10 2100 0 0"},
        {"a value change of books counts like any other",
         [] {
             // The registered 1000 is the opening, and the raise of 100 is an added amount with no
             // added quantity.
             assets::test::InsertReportCard(db(), {.kind = u"books"_s, .code = u"B1"_s, .count = 50, .value = 1100,
                                                   .date = u"2019-01-01"_s, .registeredCount = 50,
                                                   .registeredValue = 1000});
             change("books", "B1", "2020-04-04", "2019-01-01", 100);
         },
         7, "20 图书文物 50 1000 0 100 0 0 50 1100"},
        {"no cards: a row of zeros", [] {}, 2, "12 图书文物家具 0 0 0 0 0 0 0 0"},
    };
    // The class list and the chosen unit stay as SetUp left them; just the cards are replaced.
    // value() returns an empty string for a row that is not there, so a short table fails the
    // comparison and does not end the run.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        clearCards();
        c.cards();
        EXPECT_EQ(table().value(c.row), QString::fromUtf8(c.expected));
    }
}

TEST_F(EighteenClass, ClassTwelveBesideRowsTwentyAndTwentyOneAndTheTotals)
{
    // Class 12 takes E12 and all books, relics, furniture, clothing and things: 600 + 1000 + 2000
    // + 300 + 30 = 3930 in the opening. E12 is in neither row 20 nor 21, so those two hold 3330.
    // The total is 1000 + 3930 + 700 = 5630, and it shows amounts but zeros for quantities.
    equipment("E1", 1000, "2019-01-01", "0101");
    equipment("E12", 600, "2019-01-01", "1201");
    equipment("E99", 700, "2019-01-01", "9901");   // no class of the list
    equipment("E0", 800, "2020-03-01", nullptr);   // no class at all
    card("books", "B1", 10, 1000, "2019-01-01");
    card("relics", "R1", 1, 2000, "2019-01-01");
    card("furniture", "F1", 2, 300, "2019-01-01");
    card("clothing", "C1", 5, 500, "2020-08-08");
    card("things", "T1", 3, 30, "2019-01-01");
    const QStringList expected{
        u"01 通用设备 1 1000 0 0 0 0 1 1000"_s,
        u"02 专用设备 0 0 0 0 0 0 0 0"_s,
        u"12 图书文物家具 17 3930 5 500 0 0 22 4430"_s,
        u"14 房屋 0 0 0 0 0 0 0 0"_s,
        u"15 构筑物 0 0 0 0 0 0 0 0"_s,
        u"16 土地 0 0 0 0 0 0 0 0"_s,
        u"19 无规则 0 0 0 0 0 0 0 0"_s,
        u"20 图书文物 11 3000 0 0 0 0 11 3000"_s,
        u"21 家具被服动植物 5 330 5 500 0 0 10 830"_s,
        u"其他 其他 1 700 1 800 0 0 2 1500"_s,   // a key of its own, apart from the total row's
        // classes 1 to 18 and 其他: rows 20 and 21 hold again what class 12 holds
        u" 合  计 0 5630 0 1300 0 0 0 6930"_s,
    };
    EXPECT_EQ(table(), expected);
    // the closing of a year is the opening of the next
    EXPECT_EQ(table("2021-01-01", "2021-12-31").value(2), u"12 图书文物家具 22 4430 0 0 0 0 22 4430"_s);

    // a list without class 12: rows 20 and 21 alone hold the books and furniture, so the total
    // counts them
    setClassList(u"classify18"_s, {{u"01"_s, u"通用设备"_s}, {u"20"_s, u"图书文物"_s}, {u"21"_s, u"家具被服动植物"_s}});
    // Without class 12 in the list, E12 has no class either and joins E99 under 其他: 1000 + 3000 +
    // 330 + 1300 = 5630, the same total as before.
    EXPECT_EQ(table().last(), u" 合  计 0 5630 0 1300 0 0 0 6930"_s);

    // no unit chosen: rows of zeros
    chooseUnits(session, {});
    // The total row is checked with the rest. An empty choice must not be taken as a choice of all
    // units.
    for (const QString &row : table())
        EXPECT_TRUE(row.endsWith(u" 0 0 0 0 0 0 0 0"_s)) << row.toStdString();
}

// A card registered in the period and then lowered or partly disposed of in it is added at its
// registration figures; the lowering and the disposal are disposals, and every row still closes at
// its opening plus its additions less its disposals.
TEST_F(EighteenClass, ACardRegisteredAndDecreasedInThePeriodIsAddedWhole)
{
    equipment("E1", 800, "2020-03-01", "0101");   // registered at 1000
    change("equipment", "E1", "2020-07-01", "2020-03-01", -200);
    // The card stands at 35 for 1750 and was registered at 50 for 2500. The change takes 5 and
    // 250, the disposal 10 and 500, which makes 15 and 750 disposed.
    card("books", "B1", 35, 1750, "2020-03-01", "0", nullptr, {{"kc_num", 50}, {"kc_total", 2500}});
    // Written out because change() has no quantity, and this change lowers the count as well as
    // the amount.
    assets::test::InsertRow(db(), u"bdk"_s,
                            {{u"type"_s, KindOf(u"books"_s).changeKind}, {u"classify"_s, u"调整"_s}, {u"code"_s, u"B1"_s},
                             {u"dwbm"_s, u"U1"_s}, {u"sj"_s, u"2020-06-01"_s}, {u"olddate"_s, u"2020-03-01"_s},
                             {u"total"_s, -250}, {u"intotal"_s, -5}, {u"sign"_s, u"0"_s}});
    disposal("books", "B1", 10, 500, "2020-09-01");
    const QStringList lines = table();
    EXPECT_EQ(lines.value(0), u"01 通用设备 0 0 1 1000 0 200 1 800"_s);
    EXPECT_EQ(lines.value(2), u"12 图书文物家具 0 0 50 2500 15 750 35 1750"_s);
    EXPECT_EQ(lines.value(7), u"20 图书文物 0 0 50 2500 15 750 35 1750"_s);
    for (const QString &l : lines) {
        const QStringList f = l.split(u' ');
        const int n = f.size();
        // Quantities sit at the even offsets from the end and amounts at the odd ones: opening 8
        // and 7, added 6 and 5, disposed 4 and 3, closing 2 and 1. Counting from the end passes
        // over names with spaces in them.
        EXPECT_DOUBLE_EQ(f.at(n - 8).toDouble() + f.at(n - 6).toDouble() - f.at(n - 4).toDouble(), f.at(n - 2).toDouble())
            << l.toStdString();
        EXPECT_DOUBLE_EQ(f.at(n - 7).toDouble() + f.at(n - 5).toDouble() - f.at(n - 3).toDouble(), f.at(n - 1).toDouble())
            << l.toStdString();
    }
}

TEST_F(EighteenClass, TheTotalsRoundTheUnroundedSumsOnce)
{
    // Without a base of 0 the cards of 0.004 would be left out as too small.
    setBase(0, 0);
    setClassList(u"classify18"_s, {{u"01"_s, u"通用设备"_s}, {u"02"_s, u"专用设备"_s}, {u"13"_s, u"仪器仪表"_s}});
    for (const char *industryClass : {"01", "02", "13"})
        equipment(industryClass, 0.004, "2020-05-05", industryClass);
    const QStringList rows = table();
    // Three classes and the total. There is no 其他 row, as each card has a class of the list.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows.at(0), u"01 通用设备 0 0 1 0 0 0 1 0"_s);
    // Each class rounds 0.004 to 0, but the total rounds 0.012 to 0.01. Adding up the rounded rows
    // would give 0.
    EXPECT_EQ(rows.at(3), u" 合  计 0 0 0 0.01 0 0 0 0.01"_s);
}

TEST_F(EighteenClass, QuantitiesAreTheExactSumsOfTheCardsFigures)
{
    // areas of a tenth whose binary sums, in whatever order, fall beside the decimal ones
    int n = 0;
    // The four areas make 12980.6, and the four buildings below make 13711.8.
    for (double area : {4583.2, 2586.8, 2215.8, 3594.8}) {
        const QByteArray code = "L" + QByteArray::number(++n);
        card("land", code.constData(), area, 100, "2019-05-05");
    }
    n = 0;
    for (double area : {1857.1, 2574.5, 4478.6, 4801.6}) {
        const QByteArray code = "H" + QByteArray::number(++n);
        card("buildings", code.constData(), area, 100, "2020-05-05");
    }
    // H6 opens at 0.7 and is disposed of in the period, so class 14 closes at 0.7 + 13711.8 - 0.7.
    // The closing must come out as exactly 13711.8 after that detour.
    card("buildings", "H6", 0.7, 100, "2019-05-05", "1");
    disposal("buildings", "H6", 0.7, 100, "2020-06-06");
    // Called for the rows it stores. They are read again below as numbers, since line() rounds to
    // six places and would hide the difference looked for.
    table();
    QHash<QString, QVariantMap> rows;
    for (const QVariantMap &r : EighteenClassList(run).rows(db()))
        rows.insert(r.value(u"classify"_s).toString(), r);
    const struct {
        const char *classify;
        const char *column;
        double quantity;
    } cases[] = {
        {"16", "startnum", 12980.6}, {"16", "endnum", 12980.6},  {"14", "startnum", 0.7},
        {"14", "addnum", 13711.8},   {"14", "subnum", 0.7},      {"14", "endnum", 13711.8},
    };
    for (const auto &c : cases) {
        const double stored = rows.value(QString::fromLatin1(c.classify)).value(QString::fromLatin1(c.column)).toDouble();
        // Compares without tolerance on purpose. Seventeen digits in the message make a difference
        // in the last bit visible, where a shorter form would print two equal numbers.
        EXPECT_EQ(stored, c.quantity) << c.classify << " " << c.column << " " << QString::number(stored, 'g', 17).toStdString();
    }
}

TEST_F(EighteenClass, ThePortraitPrintShowsAmountsInTheMillionsWhole)
{
    setBase(0, 0);
    setClassList(u"classify18"_s, {{u"01"_s, u"通用设备"_s}});
    equipment("E1", 9876543.21, "2020-05-05", "01");
    table();
    const report::LaidOutDocument document = EighteenClassDocument(db(), run, QString(), u"2020-01-01"_s, u"2020-12-31"_s);
    ASSERT_EQ(document.pageCount(), 1);
    int amounts = 0;
    for (const report::LaidOutItem &item : document.pages.first().items) {
        // Picks the amount by its printed text, so a change in the number format shows up as a
        // wrong count at the end.
        if (item.kind != report::LaidOutItem::Kind::Text || item.text != u"9,876,543.21"_s)
            continue;
        QFont font;
        font.setFamilies(report::reportFontFamilies(item.family));
        font.setBold(item.bold);
        font.setPointSizeF(100);
        const QFontMetricsF metrics(font);
        // at 100 points, in the metrics' own dots per inch, scaled to the item's size
        const double textMm = metrics.horizontalAdvance(item.text) / metrics.fontDpi() * 25.4 * item.fontSize / 100;
        // Leaves at least 1 mm of the cell's width free beside the text at its full size.
        EXPECT_LE(textMm, item.rect.width() - 1.0) << item.text.toStdString();
        EXPECT_TRUE(item.autoShrink);   // a wider one prints smaller, never cut off
        ++amounts;
    }
    // The count also guards the loop: with no matching item its checks would not run at all and
    // the test would pass.
    EXPECT_EQ(amounts, 4);   // added and closing of the class row and of the totals
}

TEST_F(EighteenClass, AClassCodeThatIsNoNumberIsRefusedBeforeAnythingIsWritten)
{
    equipment("E1", 1000, "2019-01-01", "01");
    // A good run comes first, so that there are rows and a run id for the refused run to leave
    // untouched.
    const QStringList before = table();
    const QString runId = run.id;
    setClassList(u"classify18"_s, {{u"01"_s, u"通用设备"_s}, {u"1x"_s, u"坏"_s}});
    EXPECT_EQ(quorin::test::RefusalOf([this] { table(); }).message(),
              u"十八类分类表第2行的类别编码“1x”不是数字，请修改后再统计。"_s);
    // The old id and the old rows must both survive. A run that dropped its predecessor before
    // reading the class list would fail here.
    EXPECT_EQ(run.id, runId);
    QStringList kept;
    for (const QVariantMap &row : EighteenClassList(run).rows(db()))
        kept << line(row);
    EXPECT_EQ(kept, before);
}

// Two workstations of two operators run the table at once, round after round, each over its own
// chosen unit: each run holds its own full rows, and each new run replaces the workstation's last.
TEST_F(EighteenClass, TwoWorkstationsRunningAtOnceKeepTheirOwnRuns)
{
    addUnit(u"U2"_s, u"U1"_s, u"第二中学"_s);
    equipment("E1", 1000, "2019-01-01", "01");
    // Inserted directly because the card() helper writes for U1.
    assets::test::InsertReportCard(db(), {.kind = u"equipment"_s, .code = u"E2"_s, .unit = u"U2"_s, .count = 1,
                                          .value = 2000, .date = u"2019-01-01"_s,
                                          .extra = {{KindOf(u"equipment"_s).industryClassColumn, u"01"_s}}});
    const Session sessions[] = {session, otherSession()};
    chooseUnits(sessions[0], {u"U1"_s});
    chooseUnits(sessions[1], {u"U2"_s});
    const QString expected[] = {u"01 通用设备 1 1000 0 0 0 0 1 1000"_s, u"01 通用设备 1 2000 0 0 0 0 1 2000"_s};
    // Each worker has its own run and its own list of failures, so the two share nothing in the
    // test itself but the database.
    ScratchRun runs[2];
    QStringList failures[2];
    quorin::test::AtOnce(
        database(), kWorkstationRounds,
        [&](int which, int, const db::Database &own) {
            try {
                RunEighteenClassChanges(own, sessions[which], sessions[which].unitScopeOfVisibleUnits(), u"2020-01-01"_s,
                                        u"2020-12-31"_s, chosenOf(sessions[which]), runs[which]);
            } catch (const std::exception &e) {
                // Keeps the error as text for the check after the round, where both workers'
                // failures are compared with an empty list.
                failures[which] << QString::fromUtf8(e.what());
            }
        },
        [&](int round) {
            SCOPED_TRACE(round);
            EXPECT_EQ(failures[0] + failures[1], QStringList());
            for (int which : {0, 1}) {
                const QList<QVariantMap> rows = EighteenClassList(runs[which]).rows(db());
                // Nine classes and the total, with no 其他 row. A mix of the two runs would change
                // this number or the first line, where 1000 belongs to U1 and 2000 to U2.
                ASSERT_EQ(rows.size(), 10);
                EXPECT_EQ(line(rows.first()), expected[which]);
            }
            // Two runs of ten rows are all the table may hold after any round. If a new run did
            // not replace the last one, the second round would leave 40.
            EXPECT_EQ(count(u"gz16zj"_s), 20);
        });
    // TearDown drops the fixture's own run, which this test does not use, so these two are dropped
    // here.
    for (ScratchRun &r : runs)
        DropScratchRun(db(), r);
}

}  // namespace
}  // namespace quorin::industry::test
