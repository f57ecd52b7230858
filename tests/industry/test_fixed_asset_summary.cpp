// The fixed-asset summary on one small set of cards of the chosen unit U1 (and of U9, not chosen)
// around the period 2020: a row per class with cards, in ten-thousand yuan, and the total row from
// the unrounded figures.

#include <gtest/gtest.h>

#include "IndustryDb.h"
#include "Refusals.h"
#include "core/data/AssetKinds.h"
#include "core/data/UnitScope.h"
#include "industry/logic/FixedAssetSummary.h"

namespace quorin::industry::test {
namespace {

using namespace Qt::StringLiterals;
using assets::test::InsertReportCard;

class FixedAssetSummary : public IndustryDb {
protected:
    void SetUp() override
    {
        IndustryDb::SetUp();
        seedOwnUnit();
        for (const char *table : {"apparatus", "accessory", "house", "earth"})
            db().execute(u"delete from "_s + QString::fromLatin1(table));
        chooseUnits(session, {u"U1"_s});
    }

    // A card of the kind: number, industry class, count, value (equipment: the unit price), net
    // value, use kind, day registered, state, unit; equipment also its unit of measure.
    static void card(const char *kind, const char *code, const char *cls, double count, double value, double net,
                     const char *use, const char *date, const char *state = "0", const char *unit = "U1",
                     const char *measure = "")
    {
        const QString kindKey = QString::fromLatin1(kind);
        const AssetKind &described = KindOf(kindKey);
        QVariantMap extra{{described.netValueColumn, net}, {described.useKindColumn, QString::fromLatin1(use)}};
        if (!described.industryClassColumn.isEmpty())
            extra.insert(described.industryClassColumn, QString::fromLatin1(cls));
        if (!described.measureColumn.isEmpty())
            extra.insert(described.measureColumn, QString::fromUtf8(measure));
        InsertReportCard(db(), {.kind = kindKey, .code = QString::fromLatin1(code), .unit = QString::fromLatin1(unit),
                                .count = count, .value = value, .date = QString::fromLatin1(date),
                                .state = QString::fromLatin1(state), .extra = extra});
    }

    // The rows of the run: class|unit of measure|count|the six amounts.
    QStringList rowsOf(const ScratchRun &run) const
    {
        QStringList rows;
        const SqlCondition ofRun = run.rows();
        for (const QVariantMap &r : db().rows(u"select * from gz16zj where 1=1"_s + ofRun.text + u" order by xh"_s, ofRun.params)) {
            QStringList cells{r.value(u"classify"_s).toString(), r.value(u"name"_s).toString(),
                              QString::number(r.value(u"startnum"_s).toDouble())};
            for (const char *amount : {"starttotal", "addnum", "addtotal", "subnum", "subtotal", "endtotal"})
                cells << QString::number(r.value(QString::fromLatin1(amount)).toDouble(), 'f', 2);
            cells << r.value(u"y11"_s).toString();
            rows << cells.join(u'|');
        }
        return rows;
    }
    ScratchRun summary(const QString &start = u"2020-01-01"_s, const QString &end = u"2020-12-31"_s) const
    {
        ScratchRun run;
        RunFixedAssetSummary(db(), session, session.unitScopeOfVisibleUnits(), start, end, chosenOf(session), run);
        return run;
    }
};

TEST_F(FixedAssetSummary, EachClassSumsItsCardsOfTheChosenUnitsRegisteredInThePeriod)
{
    for (const auto &[code, prefix, name, units] :
         QList<std::tuple<const char *, const char *, const char16_t *, const char16_t *>>{
             {"1", "01", u"通用设备", u""},  {"2", "02", u"附件类", u""},     {"3", "03", u"无卡片类", u""},
             {"4", "0201", u"附件细类", u""}, {"16", "1001", u"房屋", u"间"}, {"46", "1002", u"构筑物", u"座"},
             {"61", "", u"土地", u""},        {"70", "", u"其他类", u""}})
        addClassHz(QString::fromLatin1(code), QString::fromLatin1(prefix), QString::fromUtf16(name), QString::fromUtf16(units));

    // equipment: 2 items at 100 operating (cost 200, not the price alone), idle and disposed cards
    // counted, registered on the first and on the last day counted
    card("equipment", "E1", "0101", 2, 100, 160, "2", "2020-01-01", "0", "U1", "台");
    card("equipment", "E2", "0102", 1, 300, 240, "1", "2020-12-31", "8", "U1", "件");
    card("equipment", "E7", "0103", 1, 500, 0, "", "2020-06-01", "1", "U1", "套");
    // left out: stocktaking state 3, before and after the period, a unit not chosen
    card("equipment", "E3", "0104", 1, 7000, 0, "2", "2020-05-05", "3");
    card("equipment", "E4", "0105", 1, 7000, 0, "2", "2019-12-31");
    card("equipment", "E5", "0106", 1, 7000, 0, "2", "2021-01-01", "0", "U1", "箱");
    card("equipment", "E6", "0107", 1, 7000, 0, "2", "2020-05-05", "0", "U9");
    // an accessory alone in its class (value only, no count), on the prefixes of two classes
    card("accessories", "E1", "0201", 0, 120, 100, "2", "2020-02-02");
    // buildings counted by card; a unit of measure by the class's code range
    card("buildings", "H1", "100101", 300, 50000, 40000, "1", "2020-03-03");
    card("buildings", "H2", "100102", 100, 30000, 30000, "2", "2020-04-04", "8");
    card("buildings", "S1", "100201", 10, 12345, 10000, "2", "2020-05-05");
    // land, whatever its class: one row per card in its use-kind pair
    card("land", "L1", "", 1000, 100000, 90000, "1", "2020-07-07");
    card("land", "L2", "", 200, 20000, 20000, "2", "2020-08-08");
    card("land", "L3", "", 200, 20000, 20000, "2", "2019-08-08");

    EXPECT_EQ(rowsOf(summary()),
              (QStringList{
                  u"通用设备|台|4|0.10|0.04|0.02|0.02|0.03|0.02|"_s,
                  u"附件类||0|0.01|0.01|0.01|0.01|0.00|0.00|"_s,
                  u"附件细类||0|0.01|0.01|0.01|0.01|0.00|0.00|"_s,
                  u"房屋|平方米|2|8.00|7.00|3.00|3.00|5.00|4.00|"_s,
                  u"构筑物|座|1|1.23|1.00|1.23|1.00|0.00|0.00|"_s,
                  u"土地|平方米|1|10.00|9.00|0.00|0.00|10.00|9.00|"_s,
                  u"土地|平方米|1|2.00|2.00|2.00|2.00|0.00|0.00|"_s,
                  // from the yuan: 213585, 190600, 62785, 60360, 150300, 130240 (the rows add to 21.35 ...)
                  u"合计||9|21.36|19.06|6.28|6.04|15.03|13.02|"_s,
              }));
}

TEST_F(FixedAssetSummary, WithoutClassesOrChosenUnitsOnlyTheTotalIsWrittenAndAClassCodeThatIsNoNumberIsRefused)
{
    card("equipment", "E1", "0101", 2, 100, 160, "2", "2020-01-01");
    const QString zeros = u"合计||0|0.00|0.00|0.00|0.00|0.00|0.00|"_s;
    EXPECT_EQ(rowsOf(summary()), QStringList{zeros});
    addClassHz(u"1"_s, u"01"_s, u"通用设备"_s);
    chooseUnits(session, {});
    EXPECT_EQ(rowsOf(summary()), QStringList{zeros});

    chooseUnits(session, {u"U1"_s});
    addClassHz(u"1a"_s, u"02"_s, u"坏类"_s);
    const int before = count(u"gz16zj"_s);
    EXPECT_EQ(quorin::test::RefusalOf([this] { summary(); }).message(),
              u"固定资产汇总分类表第2行的类别编码“1a”不是数字，请修改后再统计。"_s);
    EXPECT_EQ(count(u"gz16zj"_s), before);
    EXPECT_EQ(quorin::test::RefusalOf([this] { summary(u"2020-01-01"_s, QString()); }).field(), u"DateTimePicker1"_s);
}

TEST_F(FixedAssetSummary, TwoWorkstationsSummingAtOnceEachKeepTheirOwnFullRows)
{
    addClassHz(u"1"_s, u"01"_s, u"通用设备"_s);
    card("equipment", "E1", "0101", 2, 100, 160, "2", "2020-01-01", "0", "U1", "台");
    card("equipment", "E9", "0101", 1, 900, 900, "2", "2020-01-01", "0", "U9", "台");
    const Session other = otherSession();
    chooseUnits(other, {u"U9"_s});
    RunAtOnce(
        database(), session, other,
        [this](const db::Database &own, const Session &at, ScratchRun &run) {
            RunFixedAssetSummary(own, at, at.unitScopeOfVisibleUnits(), u"2020-01-01"_s, u"2020-12-31"_s, chosenOf(at), run);
        },
        [this](const ScratchRun &run) { return rowsOf(run); },
        {u"通用设备|台|2|0.02|0.02|0.02|0.02|0.00|0.00|"_s, u"合计||2|0.02|0.02|0.02|0.02|0.00|0.00|"_s},
        {u"通用设备|台|1|0.09|0.09|0.09|0.09|0.00|0.00|"_s, u"合计||1|0.09|0.09|0.09|0.09|0.00|0.00|"_s});
}

}  // namespace
}  // namespace quorin::industry::test
