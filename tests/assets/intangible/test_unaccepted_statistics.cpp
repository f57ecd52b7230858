// The statistics of unaccepted assets on one small world (UnacceptedCards.h): the class rows of
// the eleven-class table, the eleven- and six-class increase/decrease tables and the distribution
// over units, the units each covers, and the laid-out texts of the four printed tables.

#include <gtest/gtest.h>

#include "IntangibleDb.h"
#include "Refusals.h"
#include "UnacceptedCards.h"
#include "assets/intangible/logic/UnacceptedStatistics.h"
#include "BarredUnit.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/util/Text.h"

namespace quorin::intangible::test {

namespace {

// A class row as the tables hold it: classify, name, then the figures in column order; an empty
// figure stands for NULL.
struct ExpectedRow {
    const char *classify;
    // UTF-16 text, hence the u"" literals in the tables and fromUtf16 in the comparison.
    const char16_t *name;
    // Stands in the order of the field names handed to expectRows, which must name at least as
    // many fields as there are figures.
    QList<QVariant> figures;
};

QString figureText(const QVariant &v)
{
    return v.isNull() ? QStringLiteral("null") : NumberText(RoundTo(v.toDouble(), 6));
}

// Compares the rows by position, so their order is checked as well.
void expectRows(const QList<QVariantMap> &rows, const QStringList &fields, const QList<ExpectedRow> &expected)
{
    // Stops before the loop when the sizes differ, as the loop indexes both lists by the same i.
    // The ASSERT leaves only this function; the calling test goes on.
    ASSERT_EQ(rows.size(), expected.size());
    for (int i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows.at(i).value(QStringLiteral("classify")).toString(), QString::fromUtf8(expected.at(i).classify));
        EXPECT_EQ(rows.at(i).value(QStringLiteral("name")).toString(), QString::fromUtf16(expected.at(i).name));
        // The figures of a row are gathered first and compared once, so a failure shows the whole
        // row rather than a single column.
        QStringList got, want;
        for (int f = 0; f < expected.at(i).figures.size(); ++f) {
            got << figureText(rows.at(i).value(fields.at(f)));
            want << figureText(expected.at(i).figures.at(f));
        }
        EXPECT_EQ(got, want);
    }
}

// The clicked unit comes first and the units below it follow. The order matters, because the list
// is compared whole with the codes of ChooseUnits.
const QStringList kUnits{QStringLiteral("U1"), QStringLiteral("U2"), QStringLiteral("00000")};
// A null that still has the type double, for the quantities the six-class total row leaves empty.
const QVariant kNull = QVariant(QMetaType::fromType<double>());

// Seeds the same small world for each test. A Run function computes a table into scratch rows and
// sets run to refer to them; the matching List function then gives the query that reads these
// rows, and the Document function prints them. Since the tests pass the same run again and again,
// rowsOf() has to be called before the next Run function if the earlier figures are still needed.
class UnacceptedStatistics : public IntangibleDb {
protected:
    void SetUp() override
    {
        IntangibleDb::SetUp();
        SeedUnacceptedWorld(db());
    }
    // Runs after each test, including those that never seeded the barred unit.
    void TearDown() override { assets::test::ClearBarredUnitWorld(db()); }

    // The units the session's operator may see. The Run functions take this scope in addition to
    // the chosen units.
    UnitScope visible() const { return session.unitScopeOfVisibleUnits(); }
    QList<QVariantMap> rowsOf(const ListQuery &list) const { return list.rows(db()); }
    ScratchRun run;
};

TEST_F(UnacceptedStatistics, ClickingAUnitChoosesItAndEveryUnitBelowIt)
{
    const ChosenUnits chosen = ChooseUnits(db(), session, visible(), QStringLiteral("U1"));
    EXPECT_EQ(chosen.codes, kUnits);
    // items lists only the units below the clicked one, as "code.name", while codes above also
    // holds U1 itself.
    EXPECT_EQ(chosen.items, (QStringList{QStringLiteral("U2.第二中学"), QStringLiteral("00000.本级机关")}));
    // A unit with none below it gives just its own code.
    EXPECT_EQ(ChooseUnits(db(), session, visible(), QStringLiteral("U2")).codes, QStringList{QStringLiteral("U2")});
}

TEST_F(UnacceptedStatistics, ElevenClassTableAsOfADateWithThePrintedTotalTheSumOfItsRows)
{
    // The function returns the total to be printed; the table itself has no total row, only the
    // twelve class rows.
    const double total = RunElevenClassTable(db(), session, visible(), kUnits, QStringLiteral("2020-12-31"), run);
    // price holds the quantity (or area), num 0; equipment of no class in "其他"
    const QList<ExpectedRow> expected{
        {"01", u"土地", {0.0, 0.0, 0.0}},
        {"02", u"房屋及构筑物", {350.75, 0.0, 620000.0}},
        {"03", u"通用设备", {3.0, 0.0, 1110.01}},   // 1000.004 + 10 + the accessory's 100.005
        {"04", u"专用设备", {3.0, 0.0, 1200.0}},
        {"05", u"交通运输设备", {1.0, 0.0, 50000.0}},
        {"06", u"电气设备", {0.0, 0.0, 0.0}},
        {"07", u"电子产品通讯设备", {0.0, 0.0, 0.0}},
        {"08", u"仪器仪表及量具类", {0.0, 0.0, 0.0}},
        {"09", u"文化体育设备", {0.0, 0.0, 0.0}},
        {"10", u"图书文物及陈列品", {102.0, 0.0, 8000.0}},
        {"11", u"家具用具及其他", {31.0, 0.0, 2550.0}},
        {"其他", u"其他", {1.0, 0.0, 88.0}},
    };
    expectRows(rowsOf(ElevenClassList(run)), {QStringLiteral("price"), QStringLiteral("num"), QStringLiteral("total")}, expected);
    // the sum of the rows as printed (the unrounded values add up to 682948.009)
    EXPECT_DOUBLE_EQ(total, 682948.01);

    // the cut-off date: nothing registered after 2019-06-01 counts
    RunElevenClassTable(db(), session, visible(), kUnits, QStringLiteral("2019-06-01"), run);
    const QList<QVariantMap> early = rowsOf(ElevenClassList(run));
    // Index 2 is class 03. Its equipment comes to 1000.004 + 10 = 1010.004, stored to two decimals
    // as 1010.00.
    EXPECT_DOUBLE_EQ(early.at(2).value(QStringLiteral("total")).toDouble(), 1010.0);   // A1 and A9, not the accessory
    // Index 1 is class 02, whose buildings are all registered after the cut-off date.
    EXPECT_DOUBLE_EQ(early.at(1).value(QStringLiteral("total")).toDouble(), 0.0);
}

TEST_F(UnacceptedStatistics, ElevenClassChangesOfAPeriodWithTheirTotalRow)
{
    // Covers the whole of 2020. The closing figures are opening plus additions minus reductions:
    // buildings have 300.25 + 50.5 = 350.75 in area and 600000 + 20000 = 620000 in value.
    RunElevenClassChanges(db(), session, visible(), kUnits, QStringLiteral("2020-01-01"), QStringLiteral("2020-12-31"), run);
    // startnum, starttotal, addnum, addtotal, subnum, subtotal, endnum, endtotal; quantities as
    // summed, values to fen; the total row's quantities 0
    const QList<ExpectedRow> expected{
        {"01", u"土地", {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0}},
        {"02", u"房屋及构筑物", {300.25, 600000.0, 50.5, 20000.0, 0.0, 0.0, 350.75, 620000.0}},
        {"03", u"通用设备", {3.0, 1110.01, 0.0, 0.0, 0.0, 0.0, 3.0, 1110.01}},
        {"04", u"专用设备", {0.0, 0.0, 3.0, 1200.0, 0.0, 0.0, 3.0, 1200.0}},
        {"05", u"交通运输设备", {0.0, 0.0, 1.0, 50000.0, 0.0, 0.0, 1.0, 50000.0}},
        {"06", u"电气设备", {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0}},
        {"07", u"电子产品通讯设备", {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0}},
        {"08", u"仪器仪表及量具类", {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0}},
        {"09", u"文化体育设备", {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0}},
        // additions of books and relics count the registered figures
        {"10", u"图书文物及陈列品", {100.0, 3000.0, 3.0, 6000.0, 0.0, 0.0, 103.0, 9000.0}},
        // furniture added counts startnum and startprice
        {"11", u"家具用具及其他", {20.0, 400.0, 13.0, 2550.0, 0.0, 0.0, 33.0, 2950.0}},
        {"其他", u"其他", {1.0, 88.0, 0.0, 0.0, 0.0, 0.0, 1.0, 88.0}},
        {"", u"合  计", {0.0, 604598.01, 0.0, 79750.0, 0.0, 0.0, 0.0, 684348.01}},
    };
    const QStringList fields = QStringList{QStringLiteral("startnum"), QStringLiteral("starttotal"), QStringLiteral("addnum"),
                                           QStringLiteral("addtotal"),  QStringLiteral("subnum"),     QStringLiteral("subtotal"),
                                           QStringLiteral("endnum"),    QStringLiteral("endtotal")};
    // The last expected row is the total: 604598.01 + 79750 = 684348.01. That is 1400 more than
    // the eleven-class table gives for the same day, 1000 of it from class 10 and 400 from class
    // 11.
    expectRows(rowsOf(ChangesList(run)), fields, expected);

    // a start after the end adds nothing; the opening still counts what came before the start
    RunElevenClassChanges(db(), session, visible(), kUnits, QStringLiteral("2020-06-01"), QStringLiteral("2020-01-01"), run);
    const QList<QVariantMap> reversed = rowsOf(ChangesList(run));
    EXPECT_DOUBLE_EQ(reversed.last().value(QStringLiteral("addtotal")).toDouble(), 0.0);
    // Index 4 is class 05. Its 50000 was an addition in the run over the whole year; with the
    // start moved to 2020-06-01 it falls before the period and moves into the opening.
    EXPECT_DOUBLE_EQ(reversed.at(4).value(QStringLiteral("starttotal")).toDouble(), 50000.0);
}

TEST_F(UnacceptedStatistics, SixClassChangesCoverEveryUnitWithNullTotalQuantities)
{
    // rows of the U2 only are counted too: the six classes filter no chosen unit
    RunSixClassChanges(db(), session, visible(), QStringLiteral("2020-01-01"), QStringLiteral("2020-12-31"), run);
    // The classes are grouped differently but share out the same cards, so the total row has the
    // same values as in the eleven-class changes. Class 02 joins the special equipment with the
    // vehicle: 3 + 1 = 4 in number and 1200 + 50000 = 51200 in value.
    const QList<ExpectedRow> expected{
        {"01", u"房屋及建筑物", {300.25, 600000.0, 50.5, 20000.0, 0.0, 0.0, 350.75, 620000.0}},
        {"02", u"专用设备", {0.0, 0.0, 4.0, 51200.0, 0.0, 0.0, 4.0, 51200.0}},
        // furniture, general equipment and its accessories
        {"03", u"一般设备", {3.0, 1110.01, 12.0, 2400.0, 0.0, 0.0, 15.0, 3510.01}},
        {"04", u"文物及陈列品", {0.0, 0.0, 3.0, 6000.0, 0.0, 0.0, 3.0, 6000.0}},
        {"05", u"图书", {100.0, 3000.0, 0.0, 0.0, 0.0, 0.0, 100.0, 3000.0}},
        // clothing and animals and plants: values only
        {"06", u"其他", {0.0, 400.0, 0.0, 150.0, 0.0, 0.0, 0.0, 550.0}},
        {"其他", u"其他", {1.0, 88.0, 0.0, 0.0, 0.0, 0.0, 1.0, 88.0}},
        {"", u"合  计", {kNull, 604598.01, kNull, 79750.0, kNull, 0.0, kNull, 684348.01}},
    };
    const QStringList fields = QStringList{QStringLiteral("startnum"), QStringLiteral("starttotal"), QStringLiteral("addnum"),
                                           QStringLiteral("addtotal"),  QStringLiteral("subnum"),     QStringLiteral("subtotal"),
                                           QStringLiteral("endnum"),    QStringLiteral("endtotal")};
    // The quantities of the total row are NULL here, whereas the eleven-class table holds 0 in
    // them; figureText keeps the two apart.
    expectRows(rowsOf(ChangesList(run)), fields, expected);
}

TEST_F(UnacceptedStatistics, DistributionHasARowPerUnitWithTheWholeDatabasesOtherAssetsOnTheUnit00000)
{
    RunUnitDistribution(db(), session, visible(), run);
    const QList<QVariantMap> rows = rowsOf(DistributionList(run));
    ASSERT_EQ(rows.size(), 3);
    // Writes a row as one line of text, so a whole unit is compared at once.
    const auto figures = [](const QVariantMap &row) {
        QStringList texts;
        for (const char *f : {"xh", "name", "yqsl", "yqje", "jjsl", "jjje", "fwsl", "fwje", "tssl", "tsje", "tdsl", "tdje", "sxsl",
                              "sxje", "bfsl", "bfje", "wwsl", "wwje", "hj"}) {
            const QVariant v = row.value(QString::fromLatin1(f));
            // The test on 'n' picks out "name", the only field in the list that begins with that
            // letter. A further field beginning with n would be printed as raw text instead of a
            // rounded number.
            texts << (f[0] == 'n' ? v.toString() : NumberText(RoundTo(v.toDouble(), 6)));
        }
        return texts.join(QLatin1Char(' '));
    };
    // equipment in state '5' counts here; values as summed
    EXPECT_EQ(figures(rows.at(0)), QStringLiteral("1 第一中学 6 51988.009 10 2000 300.25 600000 100 3000 0 0 0 0 0 0 0 0 656988.009"));
    EXPECT_EQ(figures(rows.at(1)), QStringLiteral("2 第二中学 3 1200 0 0 50.5 20000 0 0 0 0 0 0 0 0 0 0 21200"));
    // The unit's own values and the assets gathered on it add up the same way: 10 + 80000 + 150 +
    // 400 + 5000 = 85560.
    EXPECT_EQ(figures(rows.at(2)), QStringLiteral("3 本级机关 1 10 0 0 0 0 0 0 1000.5 80000 1 150 20 400 2 5000 85560"));

    // the thresholds of base: equipment and accessories below 500, furniture below 3000 leave out
    db().execute(QStringLiteral("insert into base (base, base1) values (500, 3000)"));
    // The distribution is computed again because the rows of the first run were made without
    // thresholds.
    RunUnitDistribution(db(), session, visible(), run);
    const QVariantMap u1 = rowsOf(DistributionList(run)).first();
    EXPECT_DOUBLE_EQ(u1.value(QStringLiteral("yqsl")).toDouble(), 4.0);
    // 51988.009 - 51500.004 = 488.005 is left out, the accessory's 100.005 among it, and the
    // quantity falls from 6 to 4.
    EXPECT_DOUBLE_EQ(u1.value(QStringLiteral("yqje")).toDouble(), 51500.004);
    // The furniture of U1, 2000 before, drops out entirely.
    EXPECT_DOUBLE_EQ(u1.value(QStringLiteral("jjje")).toDouble(), 0.0);
}

TEST_F(UnacceptedStatistics, AnElevenClassRunWithoutChosenUnitsIsRefusedAndKeepsTheShownRun)
{
    RunElevenClassTable(db(), session, visible(), kUnits, QStringLiteral("2020-12-31"), run);
    // A copy taken before the refused calls, to show afterwards that they left run as it was.
    const ScratchRun shown = run;
    EXPECT_EQ(quorin::test::RefusalOf([&] { RunElevenClassTable(db(), session, visible(), {}, QStringLiteral("2020-12-31"), run); }).message(),
              QStringLiteral("请先选择单位"));
    EXPECT_EQ(quorin::test::RefusalOf([&] {
                  RunElevenClassChanges(db(), session, visible(), {}, QStringLiteral("2020-01-01"), QStringLiteral("2020-12-31"), run);
              }).message(),
              QStringLiteral("请先选择单位"));
    EXPECT_EQ(run.id, shown.id);
    // Besides the unchanged id, the rows must still be there: eleven classes and "其他". A refusal
    // therefore has to come before the old run is replaced.
    EXPECT_EQ(RunRowCount(db(), run), 12);
    // a date that is no calendar day is refused by name
    const Refusal bad = quorin::test::RefusalOf(
        [&] { RunSixClassChanges(db(), session, visible(), QStringLiteral("2020-02-30"), QStringLiteral("2020-12-31"), run); });
    // Only the beginning of the message is compared; the field checked below tells which of the
    // two dates was meant.
    EXPECT_TRUE(bad.message().startsWith(QStringLiteral("起始时间不是有效的日期"))) << bad.message().toStdString();
    EXPECT_EQ(bad.field(), QStringLiteral("startdate"));
}

// The operator's barred unit BU, below U1, counts nowhere: not among the units a click on U1
// chooses, not in the six classes over every unit, and it has no row of the distribution.
TEST_F(UnacceptedStatistics, TheBarredUnitsCardsCountNowhere)
{
    // Returns a session of its own. The calls below must use it and its scope, since the fixture's
    // session and visible() are not those of the barred operator.
    const Session barred = assets::test::SeedBarredUnitWorld(db(), session);
    db().execute(QStringLiteral("insert into apparatus (fixtureno,name,dwbm,class11,class6,num,price,sign,optiondate) "
                                "values ('BAR1','禁区设备','BU','03','03',1,7777,'4','2019-01-01')"));
    const UnitScope scope = barred.unitScopeOfVisibleUnits();
    const ChosenUnits chosen = ChooseUnits(db(), barred, scope, QStringLiteral("U1"));
    EXPECT_FALSE(chosen.codes.contains(assets::test::kBarredUnit));
    // The barred code is added to the chosen ones by hand. The scope must keep it out even when a
    // caller names it.
    RunElevenClassTable(db(), barred, scope, chosen.codes + QStringList{assets::test::kBarredUnit}, QStringLiteral("2020-12-31"), run);
    // If the barred card were counted, its 7777 would raise class 03 from 1110.01 to 8887.01.
    EXPECT_DOUBLE_EQ(rowsOf(ElevenClassList(run)).at(2).value(QStringLiteral("total")).toDouble(), 1110.01);
    RunSixClassChanges(db(), barred, scope, QStringLiteral("2020-01-01"), QStringLiteral("2020-12-31"), run);
    // Index 2 is class 03 of the six. The card is dated 2019-01-01, before the period, so it would
    // show in the opening value.
    EXPECT_DOUBLE_EQ(rowsOf(ChangesList(run)).at(2).value(QStringLiteral("starttotal")).toDouble(), 1110.01);

    const assets::test::BarredUnitCase distribution{
        QStringLiteral("RunUnitDistribution"),
        [](const db::Database &d, const Session &s, const UnitScope &sc) {
            // The case makes its own run and leaves the fixture's alone.
            ScratchRun own;
            RunUnitDistribution(d, s, sc, own);
            // Joins the texts of the rows and of the printed table, so a barred unit appearing in
            // either one would be found.
            return assets::test::TextsOf(d, DistributionList(own)) + assets::test::TextsOf(DistributionDocument(d, own, s.CurUnitCode));
        },
        {}};
    assets::test::CheckBarredUnitCase(db(), barred, distribution, {QStringLiteral("apparatus"), QStringLiteral("hzfmb")});
}

TEST_F(UnacceptedStatistics, TheFourPrintedTablesAsLaidOut)
{
    RunElevenClassTable(db(), session, visible(), kUnits, QStringLiteral("2020-12-31"), run);
    // The total is handed in by the caller, not computed by the document. It is expected without
    // thousands separators, "682948.01", while the rows print "620,000.00".
    const QString eleven = ElevenClassDocument(db(), run, QStringLiteral("U1"), 682948.01).toPlainText();
    for (const char *text : {"未验收资产十一类统计表", "单位：第一中学", "计量单位：平方米、台（件）、元", "类  别", "资 产 分 类 名",
                             "数量（或面积）", "金     额", "房屋及构筑物", "350.75", "620,000.00", "1,110.01", "合   计：",
                             "682948.01", "打印日期："})
        EXPECT_TRUE(eleven.contains(QString::fromUtf8(text))) << text << "\n" << eleven.toStdString();

    RunElevenClassChanges(db(), session, visible(), kUnits, QStringLiteral("2020-01-01"), QStringLiteral("2020-12-31"), run);
    // The last argument tells the document which table the run holds: false gives the eleven-class
    // title on a page of 210 x 297 mm, true the six-class title on 297 x 420 mm. It has to match
    // the Run function called just before.
    const report::LaidOutDocument changes =
        ChangesDocument(db(), run, QStringLiteral("U1"), QStringLiteral("2020-01-01"), QStringLiteral("2020-12-31"), false);
    EXPECT_EQ(changes.pageSizeMm, QSizeF(210, 297));
    for (const char *text : {"未验收资产十一类增减表", "时间：2020-01-01 至 2020-12-31", "期 初 数", "本 期 增 加 数", "本 期 减 少 数",
                             "期  末  数", "数  量", "金  额（元）", "合  计", "604,598.01", "684,348.01", "审核：", "制表："})
        EXPECT_TRUE(changes.toPlainText().contains(QString::fromUtf8(text))) << text << "\n" << changes.toPlainText().toStdString();

    // Takes over run from the eleven-class changes, whose document has already been laid out
    // above.
    RunSixClassChanges(db(), session, visible(), QStringLiteral("2020-01-01"), QStringLiteral("2020-12-31"), run);
    const report::LaidOutDocument six =
        ChangesDocument(db(), run, session.CurUnitCode, QStringLiteral("2020-01-01"), QStringLiteral("2020-12-31"), true);
    EXPECT_EQ(six.pageSizeMm, QSizeF(297, 420));
    for (const char *text : {"未验收资产六类增减表", "单位：第一中学", "一般设备", "3,510.01"})
        EXPECT_TRUE(six.toPlainText().contains(QString::fromUtf8(text))) << text;

    RunUnitDistribution(db(), session, visible(), run);
    const report::LaidOutDocument distribution = DistributionDocument(db(), run, session.CurUnitCode);
    // The distribution has a pair of columns for each kind of asset and is laid out in landscape,
    // wider than high.
    EXPECT_EQ(distribution.pageSizeMm, QSizeF(420, 297));
    for (const char *text : {"未验收资产部门分布情况表", "序号", "部门", "房屋建筑面积", "牲畜数量", "文物金额", "合计金额", "本级机关",
                             "85,560.00", "第.1.页", "打印时间："})
        EXPECT_TRUE(distribution.toPlainText().contains(QString::fromUtf8(text))) << text << "\n" << distribution.toPlainText().toStdString();
}

}  // namespace

}  // namespace quorin::intangible::test
