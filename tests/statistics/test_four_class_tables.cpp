// The four-class tables of budget units on the small world of StatisticsWorld.h, its equipment
// given national class codes (E1 4631…, general; E2 45…, general by its class and medical; E6 5…,
// a vehicle; E7 70…, special and broadcasting; E11 43…, general by its class and press) and F1 a
// unit price of 100: the golden tables of U1 worked by hand from the eleven-class ones, and the end
// of the increase/decrease table equal to the holdings at its end.

#include <gtest/gtest.h>

#include "StatisticsWorld.h"
#include "TransferDb.h"
#include "core/data/Session.h"
#include "core/util/Text.h"
#include "statistics/logic/FourClassTables.h"

namespace quorin::statistics::test {

namespace {

class FourClassTables : public transfer::test::TransferDb {
protected:
    void SetUp() override
    {
        TransferDb::SetUp();
        SeedStatisticsWorld(db());
        session = assets::test::SeedBarredUnitWorld(db(), session);
        for (const auto &[card, code] : {std::pair{"E1", "4631001"}, std::pair{"E2", "4520"}, std::pair{"E6", "5010"},
                                         std::pair{"E7", "7010"}, std::pair{"E11", "4301"}})
            db().execute(QStringLiteral("update apparatus set classifyno=? where fixtureno=?"),
                         {QString::fromLatin1(code), QString::fromLatin1(card)});
        db().execute(QStringLiteral("update fitment set dj=100"));
    }
    void TearDown() override
    {
        DropScratchRun(db(), run);
        assets::test::ClearBarredUnitWorld(db());
    }

    // Each row as "classify name quantity amount".
    QStringList table(const QStringList &units, const char *date, double *total = nullptr)
    {
        const double t = RunFourClassTable(db(), session, session.unitScopeOfVisibleUnits(), UnitChoice::listed(units),
                                           QString::fromLatin1(date), run);
        if (total)
            *total = t;
        QStringList lines;
        for (const QVariantMap &row : FourClassList(run).rows(db()))
            lines << QStringList{row.value(QStringLiteral("classify")).toString(), row.value(QStringLiteral("name")).toString(),
                                 NumberText(RoundTo(row.value(QStringLiteral("price")).toDouble(), 6)),
                                 NumberText(RoundTo(row.value(QStringLiteral("total")).toDouble(), 6))}
                         .join(QLatin1Char('|'));
        return lines;
    }

    // Each row of the increase/decrease table of 2020 as "classify|name|" and its eight figures.
    QStringList changes()
    {
        RunFourClassChanges(db(), session, session.unitScopeOfVisibleUnits(), UnitChoice::listed({QStringLiteral("U1")}),
                            QStringLiteral("2020-01-01"), QStringLiteral("2020-12-31"), run);
        const QStringList fields{QStringLiteral("startnum"), QStringLiteral("starttotal"), QStringLiteral("addnum"),
                                 QStringLiteral("addtotal"), QStringLiteral("subnum"),   QStringLiteral("subtotal"),
                                 QStringLiteral("endnum"),   QStringLiteral("endtotal")};
        QStringList got;
        for (const QVariantMap &row : ChangesList(run).rows(db())) {
            QStringList cells{row.value(QStringLiteral("classify")).toString(), row.value(QStringLiteral("name")).toString()};
            for (const QString &f : fields)
                cells << (row.value(f).isNull() ? QStringLiteral("null") : NumberText(RoundTo(row.value(f).toDouble(), 6)));
            got << cells.join(QLatin1Char('|'));
        }
        return got;
    }

    ScratchRun run;
};

TEST_F(FourClassTables, TheNineRowsOfAUnitAsOfADate)
{
    double total = 0;
    EXPECT_EQ(table({QStringLiteral("U1")}, "2020-12-31", &total),
              (QStringList{
                  QStringLiteral("01|房屋及构筑物|115|97000"),
                  QStringLiteral("02|交通运输工具类|1|700"),            // E6, disposed after the day
                  // E1 with its accessory, E2, E11; furniture, books, the relic, clothing, animals;
                  // land by its value alone
                  QStringLiteral("03|通用设备类|156|70400"),
                  QStringLiteral("04|专用设备类|1|600"),                // E7, of no eleven class
                  QStringLiteral("04(1)|  其中:医疗卫生类|1|950"),       // E2, counted in 03 as well
                  QStringLiteral("04(2)|  其中:广播电视类|1|600"),
                  QStringLiteral("04(3)|  其中:科研类|0|0"),
                  QStringLiteral("04(4)|  其中:文化体育类|0|0"),
                  QStringLiteral("04(5)|  其中:新闻出版、公安政法及其他类|1|1500"),
              }));
    // the rows 01 to 04 cover every card once: the eleven-class total of the day
    EXPECT_DOUBLE_EQ(total, 168700);
    for (const QVariantMap &row : FourClassList(run).rows(db())) {
        EXPECT_EQ(row.value(QStringLiteral("dwbm")).toString(), QStringLiteral("U1"));
        EXPECT_EQ(row.value(QStringLiteral("nd")).toString(), QStringLiteral("2020-12-31"));
    }

    // furniture from the unit price base1 on; another unit computed still stamps the own unit
    db().execute(QStringLiteral("update base set base1=200"));
    EXPECT_EQ(table({QStringLiteral("U1")}, "2020-12-31").at(2), QStringLiteral("03|通用设备类|148|69550"));
    EXPECT_EQ(table({QStringLiteral("U2")}, "2020-12-31").at(2), QStringLiteral("03|通用设备类|1|2000"));
    EXPECT_EQ(FourClassList(run).rows(db()).first().value(QStringLiteral("dwbm")).toString(), QStringLiteral("U1"));

    // a unit barred to the operator counts nothing: nine rows of zeros
    const QStringList barred = table({assets::test::kBarredUnit}, "2020-12-31", &total);
    ASSERT_EQ(barred.size(), 9);
    for (const QString &line : barred)
        EXPECT_TRUE(line.endsWith(QStringLiteral("|0|0"))) << line.toStdString();
    EXPECT_EQ(total, 0);
}

TEST_F(FourClassTables, ThePrintedTable)
{
    double total = 0;
    table({QStringLiteral("U1")}, "2020-12-31", &total);
    const report::LaidOutDocument doc = FourClassTableDocument(db(), run, QStringLiteral("U1"), total);
    EXPECT_EQ(doc.pageSizeMm, QSizeF(297, 210));
    const QString text = doc.toPlainText();
    for (const char16_t *part : {u"预算单位资产四类统计表", u"单位：第一中学", u"计量单位：平方米、台（件）、元", u"资 产 分 类 名",
                                 u"  其中:医疗卫生类", u"70,400.00", u"合   计：", u"168700", u"打印日期："})
        EXPECT_TRUE(text.contains(QString::fromUtf16(part))) << QString::fromUtf16(part).toStdString() << "\n" << text.toStdString();
}

TEST_F(FourClassTables, IncreaseAndDecreaseOfAPeriodEndsAtTheHoldingsOfItsEnd)
{
    const QStringList got = changes();
    EXPECT_EQ(got, (QStringList{
                       QStringLiteral("01|房屋及构筑物类|120|110000|15|2000|20|15000|115|97000"),
                       // E10 (class 05) disposed on the start, E6 (a vehicle by its code) added
                       QStringLiteral("02|交通运输入工具类|1|2000|1|700|1|2000|1|700"),
                       // land moves the value alone: its disposal is taken off with it
                       QStringLiteral("03|通用设备类|67|66300|116|13000|27|8900|156|70400"),
                       QStringLiteral("04|专用设备类|2|1400|0|0|1|800|1|600"),
                       QStringLiteral("04(1)|  医疗卫生类|0|0|1|950|0|0|1|950"),
                       QStringLiteral("04(2)|  广播电视类|1|600|0|0|0|0|1|600"),
                       QStringLiteral("04(3)|  科研类|0|0|0|0|0|0|0|0"),
                       QStringLiteral("04(4)|  文化体育类|0|0|0|0|0|0|0|0"),
                       QStringLiteral("04(5)|  新闻出版、公安政法及其他类|1|1500|0|0|0|0|1|1500"),
                       QStringLiteral("|合  计|null|179700|null|15700|null|26700|null|168700"),
                   }));

    // the end of the period is the holdings table at its end, row by row
    QStringList ends;
    for (const QString &line : got.mid(0, 9))
        ends << line.section(QLatin1Char('|'), 0, 0) + QLatin1Char('|') + line.section(QLatin1Char('|'), -2);
    QStringList held;
    for (const QString &line : table({QStringLiteral("U1")}, "2020-12-31"))
        held << line.section(QLatin1Char('|'), 0, 0) + QLatin1Char('|') + line.section(QLatin1Char('|'), -2);
    EXPECT_EQ(ends, held);
}

// Rows 02 to 04(5) count whole pieces: each of the opening, added and taken-off counts is rounded
// to the nearest whole number, halves to the even neighbour, before the end is worked out from
// them; row 01's areas keep their hundredths. A change of one and a half volumes of B0 in the
// period (a change record's quantity is a decimal on every engine) makes row 03's opening
// 67 − 1.5 = 65.5 and its additions 117.5: 66 and 118, so the end is 66 + 118 − 27 = 157.
TEST_F(FourClassTables, RowsOfPiecesCountWholePiecesHalvesToTheEvenOne)
{
    assets::test::InsertRow(db(), QStringLiteral("bdk"),
                            {{"type", "图书"}, {"classify", "调整"}, {"code", "B0"}, {"dwbm", "U1"}, {"sj", "2020-07-07"},
                             {"olddate", "2019-01-01"}, {"total", 0}, {"buildarea", 0}, {"intotal", 1.5}, {"sign", "0"}});
    assets::test::InsertReportCard(db(), {.kind = QStringLiteral("buildings"), .code = QStringLiteral("H9"), .count = 2.5,
                                          .value = 100, .date = QStringLiteral("2020-05-05")});
    const QStringList got = changes();
    EXPECT_EQ(got.at(0), QStringLiteral("01|房屋及构筑物类|120|110000|17.5|2100|20|15000|117.5|97100"));
    EXPECT_EQ(got.at(2), QStringLiteral("03|通用设备类|66|66300|118|13000|27|8900|157|70400"));
}

}  // namespace

}  // namespace quorin::statistics::test
