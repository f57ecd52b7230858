// The disposal details of the summary database worked by hand on the small world of
// QuickReportsDb.h: one line per disposal of the units chosen and the period, the thresholds, the
// card of the disposal's own unit (relics from relic), the class of an equipment class6 outside
// the six, a quantity of 0, the disposals left out with their reason, and a run that replaces the
// rows of its units and period alone.

#include <gtest/gtest.h>

#include "BarredUnit.h"
#include "QuickReportsDb.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/util/Text.h"
#include "quickreports/logic/DisposalDetails.h"

namespace quorin::quickreports::test {

namespace {

using namespace Qt::StringLiterals;

const DisposalDetailsRequest kYear2020{{u"U1"_s, u"U2"_s}, u"2020-01-01"_s, u"2020-12-31"_s};

class DisposalDetails : public QuickReportsDb {
protected:
    void SetUp() override
    {
        QuickReportsDb::SetUp();
        seedDisposalWorld(db());
    }
    UnitScope scope() const { return session.unitScopeOfVisibleUnits(); }

    // code -> the line's columns as texts
    QMap<QString, QStringList> lines(const QString &where = u"nd='2020-12-31'"_s)
    {
        QMap<QString, QStringList> out;
        for (const QVariantMap &row : db().rows(u"select * from mxlose where "_s + where)) {
            QStringList cells;
            for (const char *f : {"aclassifyno", "aname", "abuydate", "nuseyear", "nnum", "nprice", "dj", "field2",
                                  "field1", "aremark", "astyle", "dwbm", "dwname", "nd"}) {
                const QVariant v = row.value(QString::fromLatin1(f));
                cells << (v.typeId() == QMetaType::Double ? NumberText(v.toDouble()) : v.toString());
            }
            out.insert(row.value(u"code"_s).toString(), cells);
        }
        return out;
    }
};

TEST_F(DisposalDetails, EachKindOfDisposalIsOneLineWorkedByHand)
{
    const DisposalDetailsRun run = BuildDisposalDetails(db(), session, scope(), kYear2020);
    EXPECT_EQ(run.written, 7);
    const QMap<QString, QStringList> expected{
        {u"E1"_s, {u"一般设备"_s, u"设备型号A"_s, u"2013-05-01"_s, u"7"_s, u"1"_s, u"3000"_s, u"3000"_s, u"财务处"_s,
                   u"张三"_s, u"旧设备"_s, u"报废"_s, u"U1"_s, u"第一中学"_s, u"2020-12-31"_s}},
        // a class6 outside the six classes is special equipment; dated on the last day of the period
        {u"E2"_s, {u"专用设备"_s, u"设备型号A"_s, u"2018-01-01"_s, u"2"_s, u"1"_s, u"800"_s, u"800"_s, u"财务处"_s,
                   u"张三"_s, u"旧设备"_s, u"报废"_s, u"U1"_s, u"第一中学"_s, u"2020-12-31"_s}},
        {u"F1"_s, {u"一般设备"_s, u"桌木"_s, u"2015-06-06"_s, u"5"_s, u"2"_s, u"200"_s, u"100"_s, u"教务处"_s,
                   u""_s, u""_s, u"调拨"_s, u"U2"_s, u"第二中学"_s, u"2020-12-31"_s}},
        {u"B1"_s, {u"图   书"_s, u"图书"_s, u"2019-01-01"_s, u"1"_s, u"20"_s, u"600"_s, u"30"_s, u"图书馆"_s,
                   u"李四"_s, u""_s, u"报损"_s, u"U1"_s, u"第一中学"_s, u"2020-12-31"_s}},
        {u"H1"_s, {u"房屋建筑物"_s, u"平房"_s, u"2000-01-01"_s, u"20"_s, u"120"_s, u"50000.46"_s, u"80000.13"_s,
                   u"总务处"_s, u""_s, u""_s, u"报废"_s, u"U1"_s, u"第一中学"_s, u"2020-12-31"_s}},
        // a relic's card is read from relic
        {u"R1"_s, {u"其    它"_s, u"R1"_s, u"2010-01-01"_s, u"10"_s, u"1"_s, u"9000"_s, u"9000"_s, u""_s, u""_s,
                   u""_s, u"出售"_s, u"U1"_s, u"第一中学"_s, u"2020-12-31"_s}},
        // no quantity: no unit price
        {u"L2"_s, {u"其    它"_s, u"L2"_s, u"2019-02-02"_s, u"1"_s, u"0"_s, u"8000"_s, u"0"_s, u""_s, u""_s, u""_s,
                   u"出售"_s, u"U1"_s, u"第一中学"_s, u"2020-12-31"_s}},
    };
    const QMap<QString, QStringList> got = lines();
    EXPECT_EQ(got.keys(), expected.keys());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        EXPECT_EQ(got.value(it.key()), it.value()) << it.key().toStdString();
    // the bedding whose card is gone is told, not dropped in silence
    ASSERT_EQ(run.left.size(), 1);
    EXPECT_TRUE(run.left.first().contains(u"X9"_s) && run.left.first().contains(u"找不到资产卡片"_s))
        << run.left.first().toStdString();
}

TEST_F(DisposalDetails, ARunReplacesTheRowsOfItsUnitsAndPeriodAlone)
{
    const auto keep = [this](const char *code, const char *dwbm, const QVariant &nd) {
        assets::test::InsertRow(db(), u"mxlose"_s, {{"code", code}, {"dwbm", dwbm}, {"nd", nd}, {"aclassifyno", "一般设备"}});
    };
    keep("OTHERUNIT", "U9", u"2020-12-31"_s);
    keep("LASTYEAR", "U1", u"2019-12-31"_s);
    keep("IMPORTED", "U1", QVariant());   // a line a spreadsheet brought
    keep("OLD", "U1", u"2020-12-31"_s);
    BuildDisposalDetails(db(), session, scope(), kYear2020);
    const QMap<QString, QStringList> first = lines(u"1=1"_s);
    for (const char *code : {"OTHERUNIT", "LASTYEAR", "IMPORTED"})
        EXPECT_TRUE(first.contains(QString::fromLatin1(code))) << code;
    EXPECT_FALSE(first.contains(u"OLD"_s));
    EXPECT_EQ(first.size(), 3 + 7);
    // a second run of the same units and period gives the same table
    BuildDisposalDetails(db(), session, scope(), kYear2020);
    EXPECT_EQ(lines(u"1=1"_s), first);
}

// Two runs of the same units and end but another start are two periods: each keeps and lists its
// own lines, and a run again replaces its own alone.
TEST_F(DisposalDetails, RunsOfOneEndAndAnotherStartKeepTheirOwnLines)
{
    const DisposalDetailsRequest secondHalf{kYear2020.units, u"2020-07-01"_s, kYear2020.end};
    const auto listed = [this](const DisposalDetailsRequest &request) {
        QStringList codes;
        for (const QVariantMap &row : DisposalDetailsList(scope(), request, DisposalOrder::ByClass).rows(db()))
            codes << row.value(u"code"_s).toString();
        codes.sort();
        return codes;
    };
    BuildDisposalDetails(db(), session, scope(), kYear2020);
    const QStringList year = listed(kYear2020);
    ASSERT_EQ(year.size(), 7);
    BuildDisposalDetails(db(), session, scope(), secondHalf);
    const QStringList half = listed(secondHalf);
    ASSERT_LT(half.size(), year.size());
    EXPECT_EQ(listed(kYear2020), year);
    BuildDisposalDetails(db(), session, scope(), kYear2020);
    EXPECT_EQ(listed(secondHalf), half);
    EXPECT_EQ(count(u"mxlose"_s), year.size() + half.size());
}

TEST_F(DisposalDetails, ListsSortsAndSums)
{
    BuildDisposalDetails(db(), session, scope(), kYear2020);
    QStringList byKind;
    for (const QVariantMap &row : DisposalDetailsList(scope(), kYear2020, DisposalOrder::ByKind).rows(db()))
        byKind << row.value(u"astyle"_s).toString();
    EXPECT_EQ(byKind, (QStringList{u"出售"_s, u"出售"_s, u"报废"_s, u"报废"_s, u"报废"_s, u"报损"_s, u"调拨"_s}));
    EXPECT_EQ(DisposalDetailsList(scope(), kYear2020, DisposalOrder::ByClass, u"报废"_s).rows(db()).size(), 3);
    EXPECT_EQ(DisposalTotalsText(db(), DisposalDetailsList(scope(), kYear2020, DisposalOrder::ByClass)),
              u"      合计数量：145     合计金额：71600.46"_s);
    QStringList sums;
    for (const QVariantMap &row : DisposalKindSums(scope(), kYear2020).rows(db()))
        sums << row.value(u"astyle"_s).toString() + row.value(u"dwname"_s).toString() + u" "_s
                    + NumberText(row.value(u"num"_s).toDouble()) + u" "_s + NumberText(row.value(u"price"_s).toDouble());
    EXPECT_EQ(sums, (QStringList{u"出售第一中学 1 17000"_s, u"报废第一中学 122 53800.46"_s, u"报损第一中学 20 600"_s,
                                 u"调拨第二中学 2 200"_s}));
}

TEST_F(DisposalDetails, RefusesWithoutAUnitOfTheScope)
{
    for (const QStringList &units : {QStringList{}, QStringList{u"NOSUCH"_s}}) {
        try {
            BuildDisposalDetails(db(), session, session.unitScope(), {units, u"2020-01-01"_s, u"2020-12-31"_s});
            ADD_FAILURE() << "no refusal";
        } catch (const Refusal &r) {
            EXPECT_EQ(r.message(), u"请先选择要统计的单位！"_s);
        }
    }
    EXPECT_EQ(count(u"mxlose"_s), 0);
}

TEST_F(DisposalDetails, TheBarredUnitIsNeitherListedNorReplaced)
{
    session = assets::test::SeedBarredUnitWorld(db(), session);
    assets::test::InsertRow(db(), u"apparatus"_s, {{"fixtureno", "EBAR"}, {"dwbm", "BU"}, {"name", "禁区设备"},
                                                   {"buydate", "2018-01-01"}, {"price", 9000}, {"sign", "1"}});
    assets::test::InsertRow(db(), u"fixlose"_s, {{"fixtureno", "EBAR"}, {"dwbm", "BU"}, {"name", "禁区设备"}, {"num", 1},
                                                 {"price", 9000}, {"optiondate", "2020-02-02"}, {"class6", "03"}});
    assets::test::InsertRow(db(), u"mxlose"_s, {{"code", "BAR1"}, {"dwbm", "BU"}, {"nd", "2020-12-31"},
                                                {"aname", "禁区设备"}});
    const DisposalDetailsRequest request{{u"U1"_s, u"BU"_s}, u"2020-01-01"_s, u"2020-12-31"_s};
    const assets::test::BarredUnitCase built{
        u"国有资产处置情况明细表"_s,
        [&](const db::Database &d, const Session &s, const UnitScope &sc) {
            BuildDisposalDetails(d, s, sc, request);
            return assets::test::TextsOf(d, DisposalDetailsList(sc, request, DisposalOrder::ByClass));
        },
        [&](const db::Database &d, const Session &s, const UnitScope &sc) { BuildDisposalDetails(d, s, sc, request); },
    };
    assets::test::CheckBarredUnitCase(db(), session, built, {u"mxlose"_s, u"fixlose"_s});
    assets::test::ClearBarredUnitWorld(db());
}

}  // namespace

}  // namespace quorin::quickreports::test
