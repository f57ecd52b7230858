// The unit records of the 华星 conversion, and the checks of its run before anything is written.

#include <gtest/gtest.h>

#include "FinanceWorld.h"
#include "HuaxingTarget.h"
#include "SeedCards.h"
#include "TestDb.h"
#include "assets/intangible/logic/IntangibleTables.h"
#include "core/data/Refusal.h"
#include "financeexchange/logic/HuaxingReports.h"
#include "financeexchange/logic/HuaxingRun.h"
#include "financeexchange/logic/HuaxingSetup.h"
#include "financeexchange/logic/HuaxingUnits.h"
#include "financeexchange/logic/HuaxingValues.h"

using namespace quorin;
using namespace quorin::financeexchange;
using quorin::financeexchange::test::SeedPackageCards;
using namespace Qt::StringLiterals;

namespace {

// The smallest dictionaries that still give a hit and a miss: region 4501 maps to the pair 450100
// 南宁市 and industry 8301 to its own code and name. The codes stand once as numbers and once as
// texts in the key sets. Covers carrying 9999 or abc find nothing here and show the fallbacks.
HxUnitDictionaries hxTestDictionaries()
{
    HxUnitDictionaries d;
    d.regions.insert(4501, {u"450100"_s, u"南宁市"_s});
    d.regionKeys.insert(u"4501"_s);
    d.industries.insert(8301, {u"8301"_s, u"普通高中教育"_s});
    d.industryKeys.insert(u"8301"_s);
    return d;
}

// Personnel rows 1..20: cell aN of row i is "i.N"; a11 and a12 carry decimals to be rounded.
HxPersonnel hxTestPersonnel()
{
    QList<QVariantMap> rows;
    for (int i = 1; i <= 20; ++i) {
        QVariantMap row;
        // Each cell names its own row and column, so a wrong mapping shows in the value itself:
        // 13.3 can only be a3 of row 13.
        for (int n = 1; n <= 13; ++n)
            row.insert(u"a"_s + QString::number(n), u"%1.%2"_s.arg(i).arg(n));
        // These two inserts replace the a11 and a12 of the loop above. The decimals .6 and .4 lie
        // on either side of the half, so row 2 must give 3 from a11 and 2 from a12; cutting off
        // instead of rounding would give 2 twice.
        row.insert(u"a11"_s, QString::number(i) + u".6"_s);
        row.insert(u"a12"_s, QString::number(i) + u".4"_s);
        rows << row;
    }
    return HxPersonnel(rows);
}

}  // namespace

TEST(HuaxingUnits, CoversAreReadWithTheirDefaultsAndGiveTheUnitRecords)
{
    HuaxingSettings settings;
    // The province settings decide what a cover without a usable region gets: 45 leads the f_dq
    // text of the unit record and 4500 leads the default a13 text.
    settings.provinceCode = u"45"_s;
    settings.provinceFinanceCode = u"4500"_s;
    // The first line holds the cells of the cover, the second the values expected in t_fgdw. The
    // cases are filled by position, so a new member has to be added to each of them in the same
    // place.
    struct Case {
        QVariant a9, a10, a11, a12, a13, yl1, xx2, xx3;
        const char *zicglbfid, *danwflid, *danwxzid, *gljc, *hjzd, *jgfl, *dq, *danwcgzkid;
    };
    const QVariant null;
    // The cells carry a code, blanks and a name, and the code decides: a11 "3       地(市)级" becomes
    // "30-地(市)级", and a10 0106, 02, 0299 and 0300 become 7, 10, 19 and 9. An a13 that is null or
    // unknown (9999) falls back to the province, an xx_3 that is null or no number (abc) to 949.
    // An empty xx_2 gives 2, the same as null.
    const Case cases[] = {
        // a unit whose codes the dictionaries know
        {u"01      行政单位资产"_s, u"0106"_s, u"3       地(市)级"_s, u"0201"_s, u"4501   南宁市"_s, u"02      事业"_s,
         u"01      垂管"_s, u"8301   高中"_s, "1", "7", "3", "30-地(市)级", "2-事业单位会计制度", "8301 普通高中教育",
         "450100 南宁市", "1"},
        // "03" reads as "02"; nulls read as the defaults
        {u"03      其他"_s, u"02  "_s, null, u"02  "_s, null, null, null, null, "2", "10", "2", "20-省级",
         "2-事业单位会计制度", "949 其他国家机构", "45 岭东省", "2"},
        {u"02"_s, u"0299"_s, u"4       县级"_s, u"0101"_s, u"9999"_s, u"01"_s, u""_s, u"abc"_s, "2", "19", "1", "40-县级",
         "1-行政单位会计制度", "949 其他国家机构", "45 岭东省", "2"},
        {u"02"_s, u"0300"_s, u"1"_s, u"0202"_s, u"4501"_s, u"01"_s, u"02"_s, u"8301"_s, "2", "9", "4", "20-省级",
         "1-行政单位会计制度", "8301 普通高中教育", "450100 南宁市", "2"},
    };
    for (const Case &c : cases) {
        // One raw cover as the query would give it. The cells under test come from the case; the
        // others are the same in each round.
        const QVariantMap raw{{u"xx_1"_s, u"001001"_s}, {u"dwdm"_s, u"U2"_s},   {u"a1"_s, u"第二中学"_s}, {u"a7"_s, u"U2-7"_s},
                              {u"a9"_s, c.a9},          {u"a10"_s, c.a10},     {u"a11"_s, c.a11},        {u"a12"_s, c.a12},
                              {u"a13"_s, c.a13},        {u"yl1"_s, c.yl1},     {u"xx_2"_s, c.xx2},       {u"xx_3"_s, c.xx3},
                              {u"xx_5"_s, u"5300221"_s}, {u"a2"_s, u"王五"_s}, {u"a4"_s, u"民主路1号"_s}};
        // The reading step puts the defaults in and returns a map of its own. The records must be
        // built from that map and not from raw, or nulls would reach the code mappings.
        const QVariantMap cover = ReadHxCover(raw, hxTestDictionaries(), settings);
        HxRows rows;
        AddHxUnitRecords(rows, cover, hxTestPersonnel(), hxTestDictionaries(), settings, u"2024-12-31"_s);
        // An assertion that ends the test, because first() on an empty list is not allowed.
        ASSERT_EQ(rows.count(u"t_fgdw"_s), 1);
        const QVariantMap unit = rows.rowsOf(u"t_fgdw"_s).first();
        // The a10 code differs from case to case, so it serves as the label that tells which one
        // failed.
        const std::string at = c.a10.toString().toStdString();
        EXPECT_EQ(unit.value(u"zicglbfid"_s).toString(), QString::fromUtf8(c.zicglbfid)) << at;
        EXPECT_EQ(unit.value(u"danwflid"_s).toString(), QString::fromUtf8(c.danwflid)) << at;
        EXPECT_EQ(unit.value(u"danwxzid"_s).toString(), QString::fromUtf8(c.danwxzid)) << at;
        EXPECT_EQ(unit.value(u"danwcgzkid"_s).toString(), QString::fromUtf8(c.danwcgzkid)) << at;
        EXPECT_EQ(unit.value(u"f_gljc"_s).toString(), QString::fromUtf8(c.gljc)) << at;
        EXPECT_EQ(unit.value(u"f_hjzd"_s).toString(), QString::fromUtf8(c.hjzd)) << at;
        EXPECT_EQ(unit.value(u"f_jgfl"_s).toString(), QString::fromUtf8(c.jgfl)) << at;
        EXPECT_EQ(unit.value(u"f_dq"_s).toString(), QString::fromUtf8(c.dq)) << at;
        // The cover holds the seven characters 5300221, and the record takes the first six of
        // them.
        EXPECT_EQ(unit.value(u"f_yzbm"_s).toString(), u"530022"_s);
        // the cover itself keeps its own texts
        EXPECT_EQ(raw.value(u"a9"_s), c.a9);
    }

    // the default texts a cover reads with
    const QVariantMap cover = ReadHxCover({{u"a9"_s, u"03"_s}}, hxTestDictionaries(), settings);
    // Here 03 is replaced by the whole text of 02, code and name, so later steps see an ordinary
    // 02 cover. The columns checked below are absent from the input and are filled in the same
    // way.
    EXPECT_EQ(cover.value(u"a9"_s).toString(), u"02      事业单位资产"_s);
    EXPECT_EQ(cover.value(u"a11"_s).toString(), u"2       省级"_s);
    EXPECT_EQ(cover.value(u"a13"_s).toString(), u"4500   岭东省"_s);
    EXPECT_EQ(cover.value(u"yl1"_s).toString(), u"02      事业单位财务管理制度"_s);
    EXPECT_EQ(cover.value(u"xx_2"_s).toString(), u"02      非垂管单位"_s);
    EXPECT_EQ(cover.value(u"xx_3"_s).toString(), u"1168   其他国家机构"_s);
}

TEST(HuaxingUnits, PersonnelCellsComeFromTheirRows)
{
    // The cover is handed over without ReadHxCover, with empty dictionaries and default settings:
    // the personnel figures depend on none of them.
    HxRows rows;
    AddHxUnitRecords(rows, {{u"xx_1"_s, u"001"_s}, {u"a1"_s, u"第一中学"_s}}, hxTestPersonnel(), {}, {}, u"2024-12-31"_s);
    const QVariantMap unit = rows.rowsOf(u"t_fgdw"_s).first();
    // The unit record takes single cells of the personnel table as they are, without rounding: row
    // 2, row 13 and row 20.
    EXPECT_EQ(unit.value(u"f_dbrs"_s).toString(), u"2.3"_s);
    EXPECT_EQ(unit.value(u"f_sybz"_s).toString(), u"13.3"_s);
    EXPECT_EQ(unit.value(u"f_qtryp"_s).toString(), u"20.4"_s);
    const QVariantMap p = rows.rowsOf(u"Renyjgqkb"_s).first();
    struct Case {
        const char *column, *want;
    };
    // Read a wanted value as row and cell: 2.8 is a8 of row 2, 17.4 is a4 of row 17. Whole numbers
    // come from a11 and a12, so shiy_bz 12 is the rounded 11.6 of row 11 and qit_hs 15 the rounded
    // 15.4 of row 15. The year is taken from the date passed in.
    const Case cases[] = {
        {"zaizry_bzrs", "2.3"}, {"zaizry_qt", "2.8"},     {"danwjgs_bz", "3"},  {"danwjgs_hs", "2"},  // a11/a12 rounded
        {"xingz_bzrs", "3.3"},  {"xingz_bz", "4"},        {"xingz_hs", "3"},    {"gongcdjg_bz", "5"}, {"zhengfjgry_hs", "10"},
        {"shiy_bz", "12"},      {"jingfzl_hs", "14"},     {"litx_hj", "17.4"},  {"tuix_qt", "19.8"},   {"qit_bz", "16"},
        {"qit_hs", "15"},       {"f_year", "2024"},       {"billdate", "2024-12-31"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(p.value(QString::fromLatin1(c.column)).toString(), QString::fromLatin1(c.want)) << c.column;
    // The column groups are not alike: the litx group has a litx_hj, but a litx_bzrs must not be
    // written.
    EXPECT_FALSE(p.contains(u"litx_bzrs"_s));
    // The id has no fixed value to compare with, so its length stands in for it.
    EXPECT_EQ(p.value(u"f_id"_s).toString().size(), 32);
    // a row the table does not have reads as empty
    EXPECT_TRUE(p.contains(u"yiz_hj"_s));
    // A missing key would read as empty too, so it is the contains check before this line that
    // proves the column is written.
    EXPECT_TRUE(p.value(u"yiz_hj"_s).toString().isEmpty());
    // The same holds for a table without any rows: asking for a cell gives an empty text instead
    // of reaching past the end.
    EXPECT_TRUE(HxPersonnel().cell(2, 3).isEmpty());
}

namespace {

// The outside investment records of the annual reports, as far as the conversion reads them; none.
void investmentRecords(const db::Database &db)
{
    // The rows go but the table stays, since tests below insert into it and the conversion reads
    // it.
    db.execute(u"delete from dwtz"_s);
}

// The finance world as the main database, the tests' target as the 华星 one.
class HuaxingWorld : public quorin::financeexchange::test::FinanceWorld {
protected:
    // GoogleTest calls these two on the fixture of the suite. HuaxingTarget is not a base of this
    // class, so its set-up and tear-down have to be passed on by hand.
    static void SetUpTestSuite() { quorin::financeexchange::test::HuaxingTarget::SetUpTestSuite(); }
    static void TearDownTestSuite() { quorin::financeexchange::test::HuaxingTarget::TearDownTestSuite(); }
    void SetUp() override
    {
        // The check comes first because the skip returns from SetUp: without a target neither the
        // world is built nor an invalid database initialised, and the test body does not run.
        if (!quorin::financeexchange::test::HuaxingTarget::target().isValid())
            GTEST_SKIP() << "the 华星 target " << quorin::test::kNeedsPostgres;
        FinanceWorld::SetUp();
        // The target is shared by the tests of the suite. Clearing it here keeps units converted
        // by an earlier test from being refused as already present.
        InitialiseHuaxing(target());
    }
    static const db::Database &target() { return quorin::financeexchange::test::HuaxingTarget::target(); }
    void personnel(const QString &unit)
    {
        // One row of this sheet is enough for the run to accept the unit's personnel table. Its
        // date has to equal the dateText of request(), or the table counts as missing.
        db().execute(u"insert into n_czb_gzbb (dwbm, biaoshi, times, pxl, a3) values (?, ?, ?, 1, '5')"_s,
                     {unit, u"机构人员情况表"_s, u"2024-12-31"_s});
    }
    // U1 is the own unit, whose cover is in fmb, and U2 a unit of the library hzfmb. The other
    // members keep their defaults, with which the balance sheets are converted too.
    HuaxingRequest request() const
    {
        HuaxingRequest r;
        r.unitCodes = {u"U1"_s, u"U2"_s};
        r.dateText = u"2024-12-31"_s;
        return r;
    }
};

}  // namespace

TEST_F(HuaxingWorld, RunRefusesBeforeAnyWrite)
{
    // Both the own cover and the library covers get kind 0201, which is convertible and needs a
    // personnel table; the refusals below then depend only on what each step changes.
    for (const char *table : {"fmb", "hzfmb"})
        db().execute(u"update %1 set a12=?"_s.arg(QLatin1String(table)), {u"0201"_s});
    db().execute(u"update hzfmb set a12=? where dwdm='U3'"_s, {u"0205"_s});
    // The row leaves a2 out, so a null in a2 after the refused run shows that the adjustment of
    // the analysis rows was not reached.
    db().execute(u"insert into n_czb_gzbb (dwbm, biaoshi, times, pxl, a1, a3) values ('U2', '分析报告', '2024', 5, '1', '3')"_s);
    personnel(u"U1"_s);
    // U2 has no personnel table of the date (U3, of kind 0205, needs none)
    HuaxingRequest r = request();
    r.unitCodes << u"U3"_s;
    try {
        // A refusal leaves the block at this call. Getting to the next line means that the run
        // went through, which is the failure.
        ConvertToHuaxing(db(), session, target(), r);
        ADD_FAILURE() << "converted without the personnel table";
    } catch (const Refusal &e) {
        EXPECT_TRUE(e.message().startsWith(u"人员机构表不全，请到专用报表中处理！"_s)) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(u"第二中学"_s));
        // U1 has its table, so its name in the message would send the clerk to the wrong unit.
        EXPECT_FALSE(e.message().contains(u"第一中学"_s));
    }
    // nothing written: no copy of the own cover, no adjustment, nothing in the target
    EXPECT_EQ(count(u"hzfmb"_s, u"dwdm='U1'"_s), 0);
    // The adjustment works on the main database, not on the target, so both sides have to be
    // looked at after a refusal.
    EXPECT_TRUE(db().scalar(u"select a2 from n_czb_gzbb where biaoshi='分析报告'"_s).isNull());
    EXPECT_EQ(target().scalar(u"select count(*) from t_fgdw"_s).toInt(), 0);

    // a unit already in the target is refused by name, until step 2 clears it
    personnel(u"U2"_s);
    // The code 001001 is the one U2 gets in the target. Its personnel table now exists, so the run
    // passes the earlier check and gets as far as this one.
    target().execute(u"insert into t_fgdw (f_bm, f_mc) values ('001001', '第二中学')"_s);
    try {
        ConvertToHuaxing(db(), session, target(), request());
        ADD_FAILURE() << "converted a unit twice";
    } catch (const Refusal &e) {
        EXPECT_TRUE(e.message().contains(u"第二中学"_s)) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(u"请先执行第二步初始化数据"_s));
    }
    // The own cover is copied into the library during a run, so a copy found here would mean that
    // writing began before the target was checked.
    EXPECT_EQ(count(u"hzfmb"_s, u"dwdm='U1'"_s), 0);
}

// Checked units none of which is converted: the clerk is told why, naming them, and nothing is
// written; with no unit checked (or none known) the run asks for one.
TEST_F(HuaxingWorld, RunOfNoConvertibleUnitSaysWhy)
{
    // Both units miss the rule in different ways: 0205 begins with 02 but is the exception, and 03
    // is neither of the two kinds.
    db().execute(u"update hzfmb set a12=? where dwdm='U2'"_s, {u"0205"_s});
    db().execute(u"update hzfmb set a12=? where dwdm='U3'"_s, {u"03"_s});
    // U9 has no cover, so it drops out before the kinds are looked at and the case ends like an
    // empty choice. Units that exist but do not qualify are listed by name instead.
    const struct {
        QStringList checked;
        QString refusal;
    } cases[] = {
        {{u"U2"_s, u"U3"_s},
         u"所选单位都不是行政单位或事业单位（单位性质以01或02开头，0205除外），没有可导入的单位：第二中学、第三中学"_s},
        {{}, u"请先选择要导入的单位"_s},
        {{u"U9"_s}, u"请先选择要导入的单位"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.checked.join(u',').toStdString());
        HuaxingRequest r = request();
        r.unitCodes = c.checked;
        try {
            ConvertToHuaxing(db(), session, target(), r);
            ADD_FAILURE() << "converted no unit without a word";
        } catch (const Refusal &e) {
            // The whole message is compared, including the names and their order, since it is the
            // clerk's only explanation.
            EXPECT_EQ(e.message(), c.refusal);
        }
        EXPECT_EQ(count(u"hzfmb"_s, u"dwdm='U1'"_s), 0);
    }
}

// A run of the own unit and a library unit with the world's cards: the own cover copied into the
// library with the run's year, each unit's records, personnel and cards in the target, and a
// second run refused until step 2 clears the target.
TEST_F(HuaxingWorld, RunConvertsEachUnitOnce)
{
    for (const char *table : {"fmb", "hzfmb"})
        db().execute(u"update %1 set a12=?"_s.arg(QLatin1String(table)), {u"0201"_s});
    personnel(u"U1"_s);
    personnel(u"U2"_s);
    investmentRecords(db());
    db().execute(u"delete from "_s + intangible::IntangibleFinance().table);   // the seeds bring their own
    SeedPackageCards(db(), 3);
    // Only U2 gets a balance sheet, which is why one row is expected in mof_balancesheetxz below
    // although two units are converted.
    db().execute(u"insert into n_czb_gzbb (dwbm, biaoshi, times, pxl, a3) values ('U2', '行政资产负债表', '2024-12-31', 5, '90')"_s);
    std::vector<QString> stages;
    HuaxingRequest r = request();
    // The callback keeps a reference to stages, which therefore has to live until the run has
    // returned.
    r.progress = [&stages](const HuaxingProgress &p) { stages.push_back(p.status); };

    const HuaxingResult result = ConvertToHuaxing(db(), session, target(), r);
    EXPECT_EQ(result.units, 2);
    // The library copy is found through a7, which it shares with the own cover. Its nd must be the
    // year of the run's date, 2024.
    EXPECT_EQ(db().scalar(u"select nd from hzfmb where a7 in (select a7 from fmb)"_s).toString(), u"2024"_s);
    QStringList units;
    for (const QVariantMap &row : target().rows(u"select f_bm, f_mc from t_fgdw order by f_bm"_s))
        units << row.value(u"f_bm"_s).toString() + u' ' + row.value(u"f_mc"_s).toString();
    // Sorting by code puts 001 before 001001, because the shorter text is the beginning of the
    // longer one.
    EXPECT_EQ(units, (QStringList{u"001 第一中学"_s, u"001001 第二中学"_s}));
    EXPECT_EQ(target().scalar(u"select count(*) from renyjgqkb"_s).toInt(), 2);
    EXPECT_EQ(target().scalar(u"select count(*) from mof_balancesheetxz"_s).toInt(), 1);
    // every card of the run's units is in the target under its unit, none of another unit
    const int cards = target().scalar(u"select count(*) from t_zckp"_s).toInt();
    // Without this check a run that copied no cards would pass the next comparison as 0 against 0.
    EXPECT_GT(cards, 0);
    EXPECT_EQ(target().scalar(u"select count(*) from t_zckp where f_dwbm in ('001', '001001')"_s).toInt(), cards);
    EXPECT_FALSE(stages.empty());

    try {
        ConvertToHuaxing(db(), session, target(), request());
        ADD_FAILURE() << "converted the units twice";
    } catch (const Refusal &e) {
        // Both units are in the target now, so the refusal has to name them both and not stop at
        // the first.
        EXPECT_TRUE(e.message().contains(u"第一中学"_s)) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(u"第二中学"_s)) << e.message().toStdString();
    }
    // The refused second run must not have added cards before it gave up.
    EXPECT_EQ(target().scalar(u"select count(*) from t_zckp"_s).toInt(), cards);
    // 省直年报: the same units again after step 2, without the balance sheets
    InitialiseHuaxing(target());
    HuaxingRequest provincial = request();
    provincial.cityReports = false;
    // The first run has left U1 in the library as well as in fmb. It must still count once, so the
    // result is 2 and not 3.
    EXPECT_EQ(ConvertToHuaxing(db(), session, target(), provincial).units, 2);
    EXPECT_EQ(target().scalar(u"select count(*) from t_fgdw"_s).toInt(), 2);
    // U2's sheet is still in the main database, so the empty table comes from cityReports alone.
    EXPECT_EQ(target().scalar(u"select count(*) from mof_balancesheetxz"_s).toInt(), 0);
}

namespace {

// These tests collect their tables in an HxRows in memory and need no 华星 target, so they do not
// depend on the check that HuaxingWorld makes.
class HuaxingReports : public quorin::financeexchange::test::FinanceWorld {
protected:
    void SetUp() override
    {
        FinanceWorld::SetUp();
        // With the world's own investments gone, the rows a test inserts are the only ones that
        // can be counted.
        investmentRecords(db());
    }
    void sheetRow(const QString &biaoshi, const QString &times, int pxl, const QVariantMap &cells)
    {
        QStringList columns{u"dwbm"_s, u"biaoshi"_s, u"times"_s, u"pxl"_s};
        QVariantList values{u"U2"_s, biaoshi, times, pxl};
        // Name and value are added in the same step, so the n-th column always meets the n-th
        // bound value. Two cells give six columns and six question marks.
        for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
            columns << it.key();
            values << it.value();
        }
        db().execute(u"insert into n_czb_gzbb (%1) values (%2)"_s.arg(columns.join(u','), QStringList(columns.size(), u"?"_s).join(u',')),
                     values);
    }
    // The sheets are looked up under dwdm U2, the converted rows carry the level code 001001, and
    // a1 is the name used in refusals.
    static QVariantMap cover() { return {{u"dwdm"_s, u"U2"_s}, {u"xx_1"_s, u"001001"_s}, {u"a1"_s, u"第二中学"_s}}; }
};

}  // namespace

TEST_F(HuaxingReports, SupplementaryTablesAndBalanceSheets)
{
    // income: the dedicated-account income is the sum of three cells; an empty figure is 0
    sheetRow(u"国有资产收益情况表"_s, u"2024"_s, 1,
             {{u"a2"_s, u"10"_s}, {u"a9"_s, u"1"_s}, {u"a10"_s, u"2.5"_s}, {u"a11"_s, u"0"_s}, {u"a16"_s, u"说明"_s}});
    // two investments, one of them without a report row of its item
    sheetRow(u"财政对外投资情况表"_s, u"2024"_s, 1, {{u"a1"_s, u"T1"_s}, {u"a3"_s, u"股权"_s}, {u"a5"_s, u"25000"_s}});
    // The investment and its report row meet through T1: name, amount and share come from here,
    // kind and income from the sheet. T2 below has no such row and must be left out.
    db().execute(u"insert into dwtz (comid, sbnd, xmbh, btzdw, zms, cgbl) values ('U2', '2024', 'T1', '甲公司', 1234567, 51)"_s);
    db().execute(u"insert into dwtz (comid, sbnd, xmbh, btzdw, zms, cgbl) values ('U2', '2024', 'T2', '乙公司', 1, 1)"_s);
    sheetRow(u"企业财务情况表"_s, u"2024"_s, 1, {{u"a2"_s, u"100"_s}, {u"a14"_s, u"7"_s}});
    sheetRow(u"事业特殊财务情况表"_s, u"2024"_s, 1, {{u"a2"_s, u"全称"_s}, {u"a17"_s, u"3"_s}, {u"a18"_s, u"4"_s}});
    // the balance sheets of the date; the institution one has two rows of 27
    sheetRow(u"行政资产负债表"_s, u"2024-12-31"_s, 5, {{u"a3"_s, u"90"_s}, {u"a4"_s, u"100"_s}, {u"a8"_s, u""_s}});
    sheetRow(u"事业单位资产负债表"_s, u"2024-12-31"_s, 5, {{u"a3"_s, u"1"_s}, {u"a4"_s, u"2"_s}, {u"a8"_s, u"3"_s}});
    // The second row fills a4 alone. Its value belongs to liudzc, while row 5 gives the zichj and
    // fuzhj figures.
    sheetRow(u"事业单位资产负债表"_s, u"2024-12-31"_s, 6, {{u"a4"_s, u"5"_s}});

    HxRows rows;
    AddHxSupplementaryTables(rows, db(), cover(), u"2024-12-31"_s);
    AddHxBalanceSheets(rows, db(), cover(), u"2024-12-31"_s);

    ASSERT_EQ(rows.count(u"SHOURQKB"_s), 1);
    const QVariantMap income = rows.rowsOf(u"SHOURQKB"_s).first();
    // 1 + 2.5 + 0, written as text with two decimals.
    EXPECT_EQ(income.value(u"jingjstsjsr"_s).toString(), u"3.50"_s);
    EXPECT_DOUBLE_EQ(income.value(u"shourhj"_s).toDouble(), 10);
    EXPECT_DOUBLE_EQ(income.value(u"chuzcjsrxj"_s).toDouble(), 0) << "an empty figure is 0";
    EXPECT_EQ(income.value(u"beiz"_s).toString(), u"说明"_s);
    EXPECT_EQ(income.value(u"f_dwbm"_s).toString(), u"001001"_s);
    EXPECT_EQ(income.value(u"f_year"_s).toString(), u"2024"_s);
    EXPECT_EQ(income.value(u"billdate"_s).toString(), u"2024-12-31"_s);

    ASSERT_EQ(rows.count(u"DUIWTZQKB"_s), 1) << "an investment without its report row is left";
    const QVariantMap investment = rows.rowsOf(u"DUIWTZQKB"_s).first();
    EXPECT_EQ(investment.value(u"beitzjjstmc"_s).toString(), u"甲公司"_s);
    // Amounts are turned into ten thousands: 1234567 gives 123.46, and the 25000 of the report row
    // gives 2.50.
    EXPECT_EQ(investment.value(u"leijtzje"_s).toString(), u"123.46"_s);
    EXPECT_EQ(investment.value(u"leijtzsr"_s).toString(), u"2.50"_s);
    EXPECT_EQ(investment.value(u"touzlx"_s).toString(), u"股权"_s);
    EXPECT_EQ(investment.value(u"zhouczbl"_s).toString(), u"51"_s);

    EXPECT_EQ(rows.rowsOf(u"SHIYDWCWQKB"_s).first().value(u"zhouczb"_s).toString(), u"100"_s);
    EXPECT_EQ(rows.rowsOf(u"SHIYDWCWQKB"_s).first().value(u"nianmsyrs"_s).toString(), u"7"_s);
    const QVariantMap particular = rows.rowsOf(u"SUOSDWCWQKB1"_s).first();
    EXPECT_EQ(particular.value(u"quanc"_s).toString(), u"全称"_s);
    EXPECT_EQ(particular.value(u"shiyrsxj"_s).toString(), u"3"_s);
    EXPECT_EQ(particular.value(u"qizsybzsers"_s).toString(), u"4"_s);
    // Tables whose source sheets have no rows get no record at all, not an empty one.
    EXPECT_EQ(rows.count(u"QIYCWQKB"_s), 0);
    EXPECT_EQ(rows.count(u"SUOSDWCWQKB2"_s), 0);

    const QVariantMap xz = rows.rowsOf(u"mof_balancesheetxz"_s).first();
    // Row 5 feeds two columns: a4 = 100 goes to zichj and a3 = 90 to the column of the same name
    // with nc at the end.
    EXPECT_DOUBLE_EQ(xz.value(u"zichj"_s).toDouble(), 100);
    EXPECT_DOUBLE_EQ(xz.value(u"zichjnc"_s).toDouble(), 90);
    EXPECT_DOUBLE_EQ(xz.value(u"fuzhj"_s).toDouble(), 0) << "an empty figure is 0";
    EXPECT_EQ(xz.value(u"zicblhj"_s).toString(), u"100"_s);
    EXPECT_EQ(xz.value(u"fuzblhjnc"_s).toString(), u"90"_s);
    // A single blank, not an empty text.
    EXPECT_EQ(xz.value(u"orgunitcode"_s).toString(), u" "_s);
    const QVariantMap sy = rows.rowsOf(u"mof_balancesheetsy"_s).first();
    EXPECT_EQ(sy.value(u"zichj"_s).toString(), u"2"_s);
    EXPECT_EQ(sy.value(u"zichjnc"_s).toString(), u"1"_s);
    EXPECT_EQ(sy.value(u"fuzhj"_s).toString(), u"3"_s);
    EXPECT_EQ(sy.value(u"liudzc"_s).toString(), u"5"_s);
    EXPECT_TRUE(sy.contains(u"zicblhj"_s));
    EXPECT_TRUE(sy.value(u"zicblhj"_s).toString().isEmpty()) << "a row the sheet lacks reads empty";
    // The a3 columns are named by adding nc, so a bare nc would be a column made from a row
    // without a name.
    EXPECT_FALSE(sy.contains(u"nc"_s));

    // a figure that is no number refuses, naming unit, sheet, row and cell
    sheetRow(u"国有资产收益情况表"_s, u"2024"_s, 2, {{u"a5"_s, u"十元"_s}});
    // A fresh collection, so that the refusal is judged apart from the rows gathered above.
    HxRows again;
    try {
        AddHxSupplementaryTables(again, db(), cover(), u"2024-12-31"_s);
        ADD_FAILURE() << "a text taken for a figure";
    } catch (const Refusal &r) {
        EXPECT_EQ(r.message(), u"单位【第二中学】的国有资产收益情况表第2行a5不是数值：十元"_s);
    }
}

TEST_F(HuaxingWorld, FinanceAttachmentsAreCopiedWithTheLevelCode)
{
    // the main database's attachment and the target's, each with a column the other lacks
    db().execRaw(u"drop table if exists shiydwgyzcqkb"_s);
    // The figure is a text here and a number in the target. The columns id and ours exist on this
    // side only, f_id on the other, so copying has to go by the columns both have.
    db().execRaw(u"create table shiydwgyzcqkb (id integer, f_dwbm varchar(50), f_dwbm_tb varchar(50), f_sxh varchar(10), "
                 "updwdm varchar(50), zcze varchar(50), beiz varchar(50), ours varchar(10))"_s);
    // The doubled quote is SQL for a'b; the copy must carry the quote through unharmed.
    db().execute(u"insert into shiydwgyzcqkb values (1, 'U2', 'U2', '7', 'U1', '12.50', 'a''b', 'x')"_s);
    db().execute(u"insert into shiydwgyzcqkb values (2, 'U3', 'U3', '8', 'U1', '1', '', 'x')"_s);
    db::Database t = target();
    t.execRaw(u"drop table if exists shiydwgyzcqkb"_s);
    t.execRaw(u"create table shiydwgyzcqkb (f_id varchar(40), f_dwbm varchar(50), f_dwbm_tb varchar(50), f_sxh varchar(10), "
              "updwdm varchar(50), zcze double precision, beiz varchar(50))"_s);
    {
        db::Transaction tx(t, db::TransactionStart::Writing);
        EXPECT_EQ(CopyHxFinanceAttachments(db(), t, {{u"dwdm"_s, u"U2"_s}, {u"xx_1"_s, u"001001"_s}, {u"a1"_s, u"第二中学"_s}}), 1);
        // The copying call runs inside the caller's transaction, so the caller has to commit
        // before the row is read back.
        tx.commit();
    }
    const QList<QVariantMap> copied = t.rows(u"select * from shiydwgyzcqkb"_s);
    ASSERT_EQ(copied.size(), 1);
    // Only f_dwbm is changed to the level code; f_dwbm_tb keeps U2.
    EXPECT_EQ(copied[0].value(u"f_dwbm"_s).toString(), u"001001"_s);
    EXPECT_EQ(copied[0].value(u"f_dwbm_tb"_s).toString(), u"U2"_s);
    // The source row holds 7 and U1 in f_sxh and updwdm, but the copy must leave both null.
    EXPECT_TRUE(copied[0].value(u"f_sxh"_s).isNull());
    EXPECT_TRUE(copied[0].value(u"updwdm"_s).isNull());
    EXPECT_DOUBLE_EQ(copied[0].value(u"zcze"_s).toDouble(), 12.5);
    EXPECT_EQ(copied[0].value(u"beiz"_s).toString(), u"a'b"_s);
    db().execRaw(u"drop table shiydwgyzcqkb"_s);
}

// The change analysis in ten thousands and the detail statistic rows placed by sheet and row code.
TEST_F(HuaxingReports, AnalysisAndStatisticTables)
{
    // fixed assets of the administrative side: last year's figure, then after adjustment
    sheetRow(u"分析报告"_s, u"2024"_s, 8, {{u"a1"_s, u"1234567"_s}, {u"a3"_s, u"1300000"_s}});
    // The f5 value is a parameter so that the last part of the test can pass a text where a figure
    // belongs.
    const auto statistic = [this](const QString &biaoshi, int pxl, const QVariant &f5) {
        db().execute(u"insert into n_czb_hzbb (dwbm, biaoshi, times, pxl, f1, f5) values ('U2', ?, '2024-12-31', ?, 1, ?)"_s,
                     {biaoshi, pxl, f5});
    };
    struct Case {
        const char *biaoshi;
        int pxl;
        const char *row, *sheet;
    };
    // In Z1-1 the total is row 7, so row 6 yields nothing, and row 15 is where the codes jump to
    // Hy20. For Z2-7 only the sheet is written down; its row code is asked of HyRowCode when the
    // expected list is built.
    const Case cases[] = {
        {"Z1-1", 6, nullptr, nullptr},   // above the total: no row
        {"Z1-1", 7, "Hy00", "BasicQK_XZ"},
        {"Z1-1", 15, "Hy20", "BasicQK_XZ"},
        {"Z2-2", 9, "Hy1", "OrgRy_SY"},
        {"Z2-7", 9, nullptr, "WXZC_SY"},   // a sheet of its own, its rows coded as any other
    };
    for (const Case &c : cases)
        statistic(QString::fromLatin1(c.biaoshi), c.pxl, 2);

    HxRows rows;
    AddHxAnalysisTables(rows, db(), cover(), u"2024-12-31"_s, ClassScheme::Six);
    ASSERT_EQ(rows.count(u"BIANDQKFXB"_s), 1);
    const QVariantMap analysis = rows.rowsOf(u"BIANDQKFXB"_s).first();
    EXPECT_EQ(analysis.value(u"gudzc_shangnbbs_xz"_s).toString(), u"123.46"_s);
    // The second figure is the change, not the adjusted amount: 1300000 - 1234567 = 65433, which
    // is 6.54 in ten thousands. It is compared with a tolerance because 6.54 has no exact binary
    // form.
    EXPECT_NEAR(analysis.value(u"gudzc_shangnbbtzs_xz"_s).toDouble(), 6.54, 1e-9);
    EXPECT_EQ(analysis.value(u"f_dwbm"_s).toString(), u"001001"_s);

    QStringList placed;
    for (const QVariantMap &row : rows.rowsOf(u"t_tjbb"_s))
        placed << row.value(u"f_sheetid"_s).toString() + u' ' + row.value(u"f_row"_s).toString();
    QStringList expected;
    for (const Case &c : cases)
        if (c.sheet)
            expected << QString::fromLatin1(c.sheet) + u' ' + (c.row ? QString::fromLatin1(c.row) : HyRowCode(u"Z2-7"_s, 9));
    // Comparing the lists checks the order as well as the content, and a row placed for Z1-1 row 6
    // would make them differ in length.
    EXPECT_EQ(placed, expected);

    // an assets row whose figure is no number ends the unit, naming sheet, row and cell; only a
    // SQLite file can hold a text in a figure column
    if (db().engine() == db::Engine::SQLite) {
        statistic(u"Z1-3"_s, 8, u"abc"_s);
        // Again a collection of its own, since the call is expected to end halfway.
        HxRows refused;
        try {
            AddHxAnalysisTables(refused, db(), cover(), u"2024-12-31"_s, ClassScheme::Six);
            ADD_FAILURE() << "an assets row without a number was converted";
        } catch (const Refusal &e) {
            EXPECT_EQ(e.message(), u"单位【第二中学】的Z1-3第8行f5不是数值：abc"_s);
        }
    }
}
