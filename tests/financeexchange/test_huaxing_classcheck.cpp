// The class check of the 华星 target: leaf codes by prefix in both schemes, derived card columns,
// net-value and disposal records, the statistic and change-analysis derivations, and the refusal
// of a second check before the target is initialised again.
#include <gtest/gtest.h>

#include "HuaxingTarget.h"
#include "core/data/Refusal.h"
#include "financeexchange/logic/HuaxingClassCheck.h"
#include "financeexchange/logic/HuaxingSetup.h"
#include "financeexchange/logic/HuaxingTables.h"

namespace quorin::financeexchange {

using namespace Qt::StringLiterals;

namespace {

// The check runs in the tests' 华星 target, emptied by step 2 and given its own classification lists.
class HuaxingClassCheck : public test::HuaxingTarget {
protected:
    void SetUp() override
    {
        HuaxingTarget::SetUp();
        if (!IsSkipped())
            clear();
    }
    static void clear()
    {
        InitialiseHuaxing(target());
        for (const QString &table : {u"t_zcfl06"_s, u"t_zcfl"_s})
            target().execute(u"delete from "_s + table);
    }
    // A card: code, class, category, entry date, disposed flag, disposal date, value.
    static void card(const QString &code, const QString &cls, const QString &category, const QString &entered,
                     int disposed, const QString &disposedOn, double value)
    {
        target().execute(u"insert into t_zckp(f_bm, f_flbm, f_hxzl, f_dw, f_fjd9, f_rzrq, f_bf, f_bfrq, f_rztzh, f_pzh, "
                         "f_dwbm, f_initje, f_initsl, f_zbg, f_fbg) values(?, ?, ?, '', 12, ?, ?, ?, '', 'P1', 'L1', ?, "
                         "1, '001', '002')"_s,
                         {code, cls, category, entered, disposed, disposedOn, value});
    }
    static void classRow(const QString &table, const QString &code, int leaf, const QString &category,
                         const QString &measure = {})
    {
        target().execute(u"insert into %1(f_bm, f_end, f_hzlx2, f_hzlx3, f_dw) values(?, ?, ?, ?, ?)"_s.arg(table),
                         {code, leaf, category, category, measure});
    }
    // The conversion writes every figure of the statistic and analysis rows, 0 where it has none.
    static void zeroEmptyFigures(const QString &table)
    {
        for (const auto &column : HuaxingTable(table).columns)
            if (column.second != HxKind::Text)
                target().execute(u"update %1 set %2=0 where %2 is null"_s.arg(table, column.first));
    }
    static QVariantMap cardRow(const QString &code)
    {
        return target().row(u"select * from t_zckp where f_bm=?"_s, {code});
    }
};

}  // namespace

TEST_F(HuaxingClassCheck, Schemes)
{
    const db::Database &hx = target();

    // Six classes: leaves of the six-class list, units of measure from the eleven-class list.
    classRow(u"t_zcfl06"_s, u"0102011"_s, 1, u"03"_s);
    classRow(u"t_zcfl06"_s, u"01020"_s, 0, u"03"_s);
    classRow(u"t_zcfl06"_s, u"0103001"_s, 1, u"04"_s);
    classRow(u"t_zcfl06"_s, u"0201001"_s, 1, u"02"_s);
    classRow(u"t_zcfl"_s, u"0102011"_s, 1, u"03"_s, u"台"_s);
    classRow(u"t_zcfl"_s, u"0103001"_s, 1, u"04"_s, u"辆"_s);
    card(u"A"_s, u"0102099"_s, u"99"_s, u"2010-05-06"_s, 0, u"1900-01-01"_s, 100);   // five characters
    card(u"B"_s, u"0103999"_s, u"04"_s, u"2010-05-06"_s, 0, u"1900-01-01"_s, 200);   // four characters
    card(u"C"_s, u"0999"_s, u"07"_s, u""_s, 0, u"1900-01-01"_s, 300);                  // no leaf, no date
    card(u"D"_s, u"0201001"_s, u"02"_s, u"2012-03-31"_s, 1, u"1900-01-01"_s, 400);     // disposed, no date
    card(u"E"_s, u"0102011"_s, u"03"_s, u"2011-01-15"_s, 1, u"2013-07-20"_s, 500);     // disposed on a day
    // Statistics of one administrative unit: basic situation and land, total rows.
    hx.execute(u"insert into t_tjbb(f_dw, f_year, f_row, f_sheetid, f_field1, f_field3) "
               "values('L1', '2012', 'Hy00', 'BasicQK_XZ', 100, 50)"_s);
    hx.execute(u"insert into t_tjbb(f_dw, f_year, f_row, f_sheetid, f_field2) "
               "values('L1', '2012', 'Hy00', 'TDQK_XZ', 20)"_s);
    hx.execute(u"insert into biandqkfxb(f_dwbm, f_year, gudzc_shangnbbs_xz, fanwgzw_dangnbbs_xz, qic_dangnbbs_xz, "
               "danj20wsb_dangnbbs_xz) values('L1', '2012', 25, 5, 3, 2)"_s);

    zeroEmptyFigures(u"t_tjbb"_s);
    zeroEmptyFigures(u"biandqkfxb"_s);

    std::vector<QString> stages;
    CheckHuaxingClasses(hx, ClassScheme::Six, [&stages](const QString &text) { stages.push_back(text); });

    struct CardCase {
        QString code, cls, category, measure, entered, disposedOn;
    };
    const QList<CardCase> cards = {
        {u"A"_s, u"0102011"_s, u"03"_s, u"台"_s, u"2010-05-06"_s, u"1900-01-01"_s},
        {u"B"_s, u"0103001"_s, u"04"_s, u"辆"_s, u"2010-05-06"_s, u"1900-01-01"_s},
        {u"C"_s, u"0999"_s, u"07"_s, u"件"_s, u"1950-01-01"_s, u"1900-01-01"_s},
        {u"D"_s, u"0201001"_s, u"02"_s, u"件"_s, u"2012-03-31"_s, u"2012-04-01"_s},
        {u"E"_s, u"0102011"_s, u"03"_s, u"台"_s, u"2011-01-15"_s, u"2013-07-20"_s},
    };
    for (const CardCase &c : cards) {
        const QVariantMap row = cardRow(c.code);
        EXPECT_EQ(row.value(u"f_flbm"_s).toString(), c.cls) << c.code.toStdString();
        EXPECT_EQ(row.value(u"f_hxzl"_s).toString(), c.category) << c.code.toStdString();
        EXPECT_EQ(row.value(u"f_dw"_s).toString(), c.measure) << c.code.toStdString();
        EXPECT_EQ(row.value(u"f_rzrq"_s).toString(), c.entered) << c.code.toStdString();
        EXPECT_EQ(row.value(u"f_bfrq"_s).toString(), c.disposedOn) << c.code.toStdString();
        EXPECT_EQ(row.value(u"f_rztzh"_s).toString(), u"0"_s);
        EXPECT_EQ(row.value(u"f_pzh"_s).toString(), u"P1"_s);
    }
    // Land and houses copy their area figure.
    EXPECT_EQ(hx.rows(u"select f_bm from t_zckp where f_fjd20=12"_s), QList<QVariantMap>({{{u"f_bm"_s, u"D"_s}}}));

    // Net values a month before entry, open or ending a month before disposal.
    const QList<QVariantMap> periods =
        hx.rows(u"select f_zcbm, f_startperiod, f_endperiod, f_je from t_netvalue order by f_zcbm"_s);
    ASSERT_EQ(periods.size(), 5);
    const QList<QStringList> expectedPeriods = {
        {u"A"_s, u"2010-04-06"_s, u"9999-12-31"_s}, {u"B"_s, u"2010-04-06"_s, u"9999-12-31"_s},
        {u"C"_s, u"1949-12-01"_s, u"9999-12-31"_s}, {u"D"_s, u"2012-02-29"_s, u"2012-03-01"_s},
        {u"E"_s, u"2010-12-15"_s, u"2013-06-20"_s}};
    for (int i = 0; i < periods.size(); ++i) {
        EXPECT_EQ(QStringList({periods[i].value(u"f_zcbm"_s).toString(), periods[i].value(u"f_startperiod"_s).toString(),
                               periods[i].value(u"f_endperiod"_s).toString()}),
                  expectedPeriods[i]);
    }
    // One disposal record per disposed card, on its disposal day.
    const QList<QVariantMap> disposals =
        hx.rows(u"select f_ozcbh, f_rq, f_qrrq, f_djlx, f_je, f_obgy, f_osyr from tkp_zccz order by f_ozcbh"_s);
    ASSERT_EQ(disposals.size(), 2);
    EXPECT_EQ(disposals[0].value(u"f_rq"_s).toString(), u"2012-04-01"_s);
    EXPECT_EQ(disposals[1].value(u"f_qrrq"_s).toString(), u"2013-07-20"_s);
    EXPECT_EQ(disposals[1].value(u"f_djlx"_s).toInt(), 4);
    EXPECT_EQ(disposals[1].value(u"f_je"_s).toDouble(), 500);
    EXPECT_EQ(disposals[1].value(u"f_obgy"_s).toString(), u"001"_s);
    EXPECT_EQ(disposals[1].value(u"f_osyr"_s).toString(), u"002"_s);

    // Land value moved out of the fixed assets; the analysis takes this year's figures.
    const QVariantMap basic = hx.row(u"select * from t_tjbb where f_sheetid='BasicQK_XZ'"_s);
    EXPECT_EQ(basic.value(u"f_field3"_s).toDouble(), 30);
    EXPECT_EQ(basic.value(u"f_field9"_s).toDouble(), 20);
    EXPECT_EQ(basic.value(u"f_field2"_s).toDouble(), 50);
    EXPECT_EQ(basic.value(u"f_field7"_s).toDouble(), 30);
    EXPECT_EQ(hx.scalar(u"select f_field4 from t_tjbb where f_sheetid='TDQK_XZ'"_s).toDouble(), 20);
    const QVariantMap change = hx.row(u"select * from biandqkfxb"_s);
    EXPECT_EQ(change.value(u"gudzc_dangnbbs_xz"_s).toDouble(), 30);
    EXPECT_EQ(change.value(u"wuxzc_dangnbbs_xz"_s).toDouble(), 20);
    EXPECT_EQ(change.value(u"qitgdzc_dangnbbs_xz"_s).toDouble(), 20);
    EXPECT_EQ(change.value(u"gudzc_zengjed_xz"_s).toDouble(), 5);
    EXPECT_EQ(change.value(u"gudzc_zengjbfb_xz"_s).toDouble(), 20);
    EXPECT_EQ(change.value(u"wuxzc_zengjbfb_xz"_s).toDouble(), 0);   // last year's figure 0: no percentage

    // A second check before the target is initialised again is refused and changes nothing.
    EXPECT_THROW(CheckHuaxingClasses(hx, ClassScheme::Six), Refusal);
    EXPECT_EQ(hx.scalar(u"select count(*) from t_netvalue"_s).toInt(), 5);

    // Eleven classes: the code without its last two characters, else "909".
    clear();
    classRow(u"t_zcfl"_s, u"30101"_s, 1, u"03"_s, u"台"_s);
    classRow(u"t_zcfl"_s, u"301"_s, 0, u"03"_s);
    classRow(u"t_zcfl"_s, u"40201"_s, 1, u"04"_s);
    classRow(u"t_zcfl"_s, u"909"_s, 1, u"11"_s);
    card(u"F"_s, u"30199"_s, u"99"_s, u"2010-05-06"_s, 0, u"1900-01-01"_s, 10);
    card(u"G"_s, u"402"_s, u"99"_s, u"2010-05-06"_s, 0, u"1900-01-01"_s, 10);
    card(u"H"_s, u"777"_s, u"99"_s, u"2010-05-06"_s, 0, u"1900-01-01"_s, 10);
    CheckHuaxingClasses(hx, ClassScheme::Eleven);
    const QList<QStringList> eleven = {{u"F"_s, u"30101"_s, u"03"_s}, {u"G"_s, u"40201"_s, u"04"_s},
                                       {u"H"_s, u"909"_s, u"11"_s}};
    for (const QStringList &c : eleven) {
        const QVariantMap row = cardRow(c[0]);
        EXPECT_EQ(QStringList({c[0], row.value(u"f_flbm"_s).toString(), row.value(u"f_hxzl"_s).toString(),
                               row.value(u"f_fjs21"_s).toString(), row.value(u"f_zjbm"_s).toString()}),
                  QStringList({c[0], c[1], c[2], u"01"_s, u"03"_s}));
    }
    // The target's own function, made by step 2, gives the codes the conversion computes.
    for (const QString &code : {u"010200"_s, u"010203"_s, u"000000"_s, u"01020000"_s, u"0100"_s, u"0000"_s, u"1"_s})
        EXPECT_EQ(hx.scalar(u"select get_bmbm(?)"_s, {code}).toString(), GetBmbm(code)) << code.toStdString();

    EXPECT_EQ(stages.front(), u"正在更新错误分类号...！"_s);
    EXPECT_EQ(stages.back(), u"正在更新报废数据信息...！"_s);
}

}  // namespace quorin::financeexchange
