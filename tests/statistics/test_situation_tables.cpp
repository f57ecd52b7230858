// The two tables of the whole database on the small world of StatisticsWorld.h, over every unit
// the operator may see (U1, U2, U3 and U9; BU is barred): the eleven-class change table worked by
// hand from the increase/decrease table of U1 plus the class-03 cards of the other units, its
// disposals and lowering changes apart, and the basic situation figures with their identities.

#include <gtest/gtest.h>

#include "StatisticsWorld.h"
#include "TransferDb.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/Units.h"
#include "core/util/Text.h"
#include "report/LaidOutDocument.h"
#include "statistics/logic/BasicSituation.h"
#include "statistics/logic/ElevenClassChangeTable.h"
#include "statistics/logic/ElevenClassTables.h"

namespace quorin::statistics::test {

namespace {

QString situationText(double v)
{
    return NumberText(RoundTo(v, 6));
}

class SituationTables : public transfer::test::TransferDb {
protected:
    void SetUp() override
    {
        TransferDb::SetUp();
        SeedStatisticsWorld(db());
        session = assets::test::SeedBarredUnitWorld(db(), session);
        db().execute(QStringLiteral("delete from housestates"));
    }
    void TearDown() override
    {
        DropScratchRun(db(), run);
        assets::test::ClearBarredUnitWorld(db());
    }
    UnitScope scope() const { return session.unitScopeOfVisibleUnits(); }

    // Every row as its sixteen figures.
    QList<QStringList> changeTable(const char *start, const char *end)
    {
        RunElevenClassChangeTable(db(), session, scope(), QString::fromLatin1(start), QString::fromLatin1(end), run);
        QList<QStringList> rows;
        for (const QVariantMap &row : ChangeTableList(run).rows(db())) {
            QStringList cells;
            for (const QString &f : ChangeTableFigures())
                cells << situationText(row.value(f).toDouble());
            rows << cells;
        }
        return rows;
    }
    QMap<int, QString> situation(const char *start, const char *end)
    {
        return ComputeBasicSituation(db(), session, scope(), QString::fromLatin1(start), QString::fromLatin1(end));
    }

    ScratchRun run;
};

// opening, new, disposed, other decrease (quantity and amount each): the row's sixteen figures.
QStringList changeRow(double sq, double st, double aq, double at, double dq, double dt, double oq, double ot)
{
    QStringList cells;
    for (double v : {sq, st, aq, at, aq, at, 0.0, 0.0, dq + oq, dt + ot, dq, dt, oq, ot, sq + aq - dq - oq, st + at - dt - ot})
        cells << situationText(v);
    return cells;
}

TEST_F(SituationTables, TheChangeTableOfEveryVisibleUnit)
{
    // a disposal and a change under U9 of a card number only U1 has are tied to no card
    db().execute(QStringLiteral("insert into fixlose (fixtureno, dwbm, class11, num, price, optiondate) values "
                                "('E1', 'U9', '03', 1, 3000, '2020-05-05')"));
    db().execute(QStringLiteral("insert into bdk (type, classify, code, dwbm, sj, olddate, total, sign) values "
                                "('设备', '调整', 'E1', 'U9', '2020-05-05', '2019-05-01', -500, '0')"));
    const QList<QStringList> expected{
        changeRow(1000, 50000, 200, 8000, 200, 8000, 0, 0),      // L2 added and disposed
        changeRow(120, 110000, 15, 2000, 20, 10000, 0, 5000),    // X1 disposed; H1's −5000 another decrease
        changeRow(5, 16500, 2, 1850, 0, 0, 0, 0),                // U1's with U2, U3 and U9's cards
        changeRow(1, 800, 0, 0, 1, 800, 0, 0),
        changeRow(1, 2000, 0, 0, 1, 2000, 0, 0),                 // E10 disposed on the start
        changeRow(1, 1500, 0, 0, 0, 0, 0, 0),
        changeRow(0, 0, 0, 0, 0, 0, 0, 0),
        changeRow(0, 0, 0, 0, 0, 0, 0, 0),
        changeRow(0, 0, 0, 0, 0, 0, 0, 0),
        changeRow(51, 10000, 110, 3300, 20, 600, 5, 100),        // B1's part disposed; B0 lowered by 5 and 100
        changeRow(13, 1300, 5, 550, 2, 200, 0, 0),
        changeRow(1, 600, 0, 0, 0, 0, 0, 0),                     // 其他: E7 of no class
        changeRow(0, 192700, 0, 15700, 0, 21600, 0, 5100),       // 合  计: amounts only
    };
    EXPECT_EQ(changeTable("2020-01-01", "2020-12-31"), expected);
    const QList<QVariantMap> rows = ChangeTableList(run).rows(db());
    EXPECT_EQ(rows.first().value(QStringLiteral("code")).toString(), QStringLiteral("01"));
    EXPECT_EQ(rows.at(11).value(QStringLiteral("name")).toString(), OtherClassRowName());
    EXPECT_EQ(rows.last().value(QStringLiteral("name")).toString(), ChangesTotalName());
    for (const QVariantMap &row : rows) {
        EXPECT_EQ(row.value(QStringLiteral("dwbm")).toString(), QStringLiteral("U1"));
        EXPECT_EQ(row.value(QStringLiteral("dwname")).toString(), QStringLiteral("第一中学"));
        EXPECT_EQ(row.value(QStringLiteral("nd")).toString(), QStringLiteral("2020-12-31"));
    }
}

TEST_F(SituationTables, PeriodsOfTheChangeTableFollowOn)
{
    const auto ends = [](const QList<QStringList> &rows, int q, int m) {
        QStringList out;
        for (const QStringList &r : rows.mid(0, rows.size() - 1))
            out << r.at(q) + QLatin1Char('/') + r.at(m);
        return out;
    };
    const QStringList firstEnd = ends(changeTable("2019-01-01", "2020-06-30"), 14, 15);
    EXPECT_EQ(firstEnd, ends(changeTable("2020-07-01", "2021-12-31"), 0, 1));
    // the end of a period is the holding at its end: the eleven-class table of every visible unit
    const QStringList end = ends(changeTable("2020-01-01", "2020-12-31"), 14, 15);
    ScratchRun held;
    ScratchRun chosen;
    SaveCheckedUnits(db(), session, {QStringLiteral("U1"), QStringLiteral("U2"), QStringLiteral("U3"), QStringLiteral("U9")},
                     chosen);
    RunElevenClassTable(db(), session, scope(), UnitChoice::selected(chosen), QStringLiteral("2020-12-31"), held);
    QStringList holdings;
    for (const QVariantMap &row : HoldingsList(held).rows(db()))
        holdings << situationText(row.value(QStringLiteral("price")).toDouble()) + QLatin1Char('/') + situationText(row.value(QStringLiteral("total")).toDouble());
    DropScratchRun(db(), held);
    EXPECT_EQ(end, holdings.mid(0, holdings.size() - 1));

    // a reversed period keeps its opening
    for (const QStringList &row : changeTable("2020-12-31", "2020-01-01"))
        EXPECT_EQ(row.at(15), row.at(1));
}

TEST_F(SituationTables, TheBasicSituationFigures)
{
    // class6 and national codes chosen so that each row of purpose and contents has its cards
    for (const auto &[cards, column, value] :
         {std::tuple{"'E1','E6'", "class6", "02"}, std::tuple{"'E2','E11'", "class6", "03"},
          std::tuple{"'E20'", "classifyno", "531601"}, std::tuple{"'E4'", "classifyno", "531602"},
          std::tuple{"'E30'", "classifyno", "530101"}, std::tuple{"'E7'", "classifyno", "535001"},
          std::tuple{"'E90'", "classifyno", "690101"},
          std::tuple{"'E2'", "classifyno", "690102"}, std::tuple{"'E1'", "state", "闲置"}})
        db().execute(QStringLiteral("update apparatus set %1=? where fixtureno in (%2)")
                         .arg(QString::fromLatin1(column), QString::fromLatin1(cards)),
                     {QString::fromUtf8(value)});
    db().execute(QStringLiteral("update accessory set class6='02'"));
    db().execute(QStringLiteral("update house set uses='职工住宅' where code='H1'"));
    db().execute(QStringLiteral("update houseexpand set uses='福利设施'"));
    const QString condition = QStringLiteral(
        "insert into housestates (housecode, dwbm, buildarea, states, state, optiondate) values ('H1', ?, ?, ?, ?, ?)");
    db().execute(condition, {"U1", 3000, "危房", "0", "2019-05-05"});
    db().execute(condition, {"U1", 1500, "危房", "0", "2020-05-05"});
    db().execute(condition, {"U1", 500, "修复", "0", "2020-08-08"});
    // a dangerous building disposed of, its record marked with it
    assets::test::InsertReportCard(db(), {.kind = QStringLiteral("buildings"), .code = QStringLiteral("H3"), .count = 200,
                                          .value = 1000, .date = QStringLiteral("2010-01-01"), .state = QStringLiteral("1")});
    db().execute(QString(condition).replace(QStringLiteral("'H1'"), QStringLiteral("'H3'")), {"U1", 200, "危房", "1", "2020-09-09"});
    // a dangerous record of a building lost at a stocktaking counts nowhere
    assets::test::InsertReportCard(db(), {.kind = QStringLiteral("buildings"), .code = QStringLiteral("H4"), .count = 700,
                                          .value = 1000, .date = QStringLiteral("2010-01-01"), .state = QStringLiteral("2")});
    db().execute(QString(condition).replace(QStringLiteral("'H1'"), QStringLiteral("'H4'")), {"U1", 700, "危房", "0", "2019-05-05"});
    db().execute(condition, {"BU", 9000, "危房", "0", "2020-05-05"});   // barred

    const QMap<int, QString> f = situation("2020-01-01", "2020-12-31");
    const QMap<int, QString> expected{
        {11, "19.27"}, {12, "1.57"}, {13, "2.67"}, {14, "18.17"},
        {17, "0.31"},   // E1 idle: 3000 at present, its −100 after the end put back
        {16, "17.86"},
        {19, "9.70"},  {20, "9.50"},   // H1 staff housing; X2 no building of that use
        {21, "0.44"},   // E1, its accessory, E6 (disposed after the end)
        {22, "0.33"},   // E2 at 950, E11, furniture at 850
        {23, "0.66"},   // E20, E30, E7; E4 under the threshold
        {24, "0.21"},   // the cars E20 and E4 whatever their price
        {25, "0.80"},  {26, "0.53"},   // E90 and E2; E1, E6, E11 of no such code
        {27, "0.90"},  {28, "0.36"},  {29, "5.08"},
        {36, "0.12"},  {37, "0.12"},  {38, "0.00"},   // H1 115 m² and X2 5 m²
        {39, "3"},     {40, "2"},     {41, "2"},   // E1's two pieces and E6
        {43, "3.00"},  {44, "1.50"},  {45, "0.70"},  {46, "0.50"},  {47, "3.80"},
    };
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        EXPECT_EQ(f.value(it.key()), it.value()) << "row " << it.key();
    EXPECT_EQ(f.size(), 28);

    // a reversed period: no movements, the end equal to the opening
    const QMap<int, QString> reversed = situation("2020-12-31", "2020-01-01");
    EXPECT_EQ(reversed.value(12), QStringLiteral("0.00"));
    EXPECT_EQ(reversed.value(13), QStringLiteral("0.00"));
    EXPECT_EQ(reversed.value(14), reversed.value(11));
    EXPECT_THROW(situation("2020-02-30", "2020-12-31"), Refusal);
}

// BU's cards (EBAR, 100000) are in no figure: the golden tables above leave them out; nor does a
// table or page name them, with any extent of the scope.
TEST_F(SituationTables, TheBarredUnitCountsNowhere)
{
    const assets::test::BarredUnitCase changeTable{
        QStringLiteral("RunElevenClassChangeTable"),
        [](const db::Database &d, const Session &s, const UnitScope &sc) {
            ScratchRun own;
            RunElevenClassChangeTable(d, s, sc, QStringLiteral("2020-01-01"), QStringLiteral("2020-12-31"), own);
            const QStringList texts = assets::test::TextsOf(d, ChangeTableList(own))
                + assets::test::TextsOf(ElevenClassChangeTableDocument(d, own, s.CurUnitCode, QStringLiteral("2020-01-01"),
                                                                       QStringLiteral("2020-12-31")));
            DropScratchRun(d, own);
            return texts;
        },
        {}};
    const assets::test::BarredUnitCase situation{
        QStringLiteral("ComputeBasicSituation"),
        [](const db::Database &d, const Session &s, const UnitScope &sc) {
            return assets::test::TextsOf(
                BasicSituationDocument(ComputeBasicSituation(d, s, sc, QStringLiteral("2020-01-01"), QStringLiteral("2020-12-31"))));
        },
        {}};
    for (const auto &c : {changeTable, situation})
        assets::test::CheckBarredUnitCase(db(), session, c, {QStringLiteral("apparatus"), QStringLiteral("housestates")});
}

TEST_F(SituationTables, TheBasicSituationPage)
{
    QMap<int, QString> figures{{11, QStringLiteral("19.27")}, {14, QStringLiteral("手填")}};
    const QString page = BasicSituationDocument(figures).toPlainText();
    for (const char16_t *part : {u"固定资产基本情况表", u"单位：万元", u"制表单位：", u"(一)、年初固定资产", u"19.27", u"手填", u"╳",
                                 u"(四) 年末数 (千平方米)", u"14行=(11+12-13)行", u"4行≥5行"})
        EXPECT_TRUE(page.contains(QString::fromUtf16(part))) << QString::fromUtf16(part).toStdString();
}

}  // namespace

}  // namespace quorin::statistics::test
