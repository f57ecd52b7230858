// The summary of a summary unit's quick report from its direct subordinates, on a small world
// worked by hand:
//
//   U1 (the own unit)  <-  S1 汇总单位  <-  A 甲单位, B 乙单位 (itself a summary unit)  <-  C under A
//
// 2008 第一季度: A and B report the rows below, C reports large figures that must not count (only
// direct subordinates do), A's second quarter and S1's old rows of the quarter are there too.

#include <QComboBox>
#include <QDate>
#include <array>

#include "FormDriver.h"
#include "WorkbenchDb.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "workbench/forms/QuickReportSummaryWindow.h"
#include "workbench/logic/QuickReportMarks.h"
#include "workbench/logic/QuickReportSummary.h"

namespace quorin::workbench::test {

namespace {

using namespace Qt::StringLiterals;
using assets::test::InsertRow;

// The tables serve twice: SetUp empties them, and everything() compares their whole content before
// and after a run. A table left out here could be changed by a refused summary without any test
// noticing. The table fmb is not in the list, so its stamp is checked separately.
const QStringList kTables{u"kb_hzfmb"_s, u"kb_gz11zj"_s, u"kb_gz6zj"_s,   u"kb_gdzcqkb"_s,   u"kb_bmc"_s,
                          u"kb_mxlose"_s, u"kb_bdk"_s,   u"kb_apparatus"_s, u"kb_thousemxb"_s, u"kb_tgroundmxb"_s,
                          u"kb_tvehiclemxb"_s};

// SetUp builds the tree and the reports, summarise() runs the summary on them, written() reads
// back what S1 got and everything() takes a picture of all the tables. The figures are small
// enough to add up by hand, and the rows that must not count carry figures or names that would
// stand out in a sum.
class QuickReportSummary : public WorkbenchDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        WorkbenchDb::SetUp();
        for (const QString &t : kTables)
            db().execute(u"delete from "_s + t);
        db().execute(u"delete from fmb"_s);
        db().execute(u"delete from hzfmb"_s);
        // The value "old" in a9 shows later whether a run reached the stamp: a finished summary
        // replaces it, a refused one must leave it.
        InsertRow(db(), u"fmb"_s, {{"dwdm", "U1"}, {"a7", "U1"}, {"updwdm", "P0"}, {"a1", "第一中学"}, {"a9", "old"}});
        const auto unit = [this](const char *code, const char *parent, const char *name) {
            InsertRow(db(), u"kb_hzfmb"_s, {{"a7", code}, {"dwdm", code}, {"updwdm", parent}, {"a1", name}});
        };
        unit("S1", "U1", "汇总单位");
        unit("A", "S1", "甲单位");
        unit("B", "S1", "乙单位");
        unit("C", "A", "丙单位");
        // A and B report the same class under different names. The summary ends up with 土地 and
        // 家具用具及其他, so it takes neither always A's name nor always B's, and neither the longest nor
        // the shortest.
        seedClasses(u"kb_gz11zj"_s, {"土地", "土地（含划拨）", "家具用具", "家具用具及其他"});
        seedClasses(u"kb_gz6zj"_s, {"房屋", "房屋及建筑物", "其他资产", "其他"});
        const auto situation = [this](const char *unit, const char *parent, const char *gtzcbd, const char *kz87) {
            InsertRow(db(), u"kb_gdzcqkb"_s,
                      {{"dwbm", unit}, {"updwdm", parent}, {"nd", "2008"}, {"jd", "第一季度"}, {"gtzcbd", gtzcbd},
                       {"kz87", kz87}});
        };
        situation("A", "S1", "10.5", "");
        // These figures are stored as text. The blanks round the 2 must not matter: 10.5 + 2 gives
        // the expected 12.5, and the empty kz87 of both units counts as 0.
        situation("B", "S1", " 2 ", "");
        situation("C", "A", "1000", "7");
        situation("S1", "U1", "999", "999");   // the old row of the quarter
        // The superior follows from the unit: C hangs below A, the others below S1. Each row
        // carries the marker 371, yet the summary adds the amounts as stored, 100 + 50.5 = 150.5.
        const auto bmc = [this](const char *unit, const QVariant &lb, const char *name, double num, double total) {
            InsertRow(db(), u"kb_bmc"_s,
                      {{"dwbm", unit}, {"updwdm", unit == QStringLiteral("C") ? "A" : "S1"}, {"nd", "2008"},
                       {"jd", "第一季度"}, {"lb", lb}, {"name", name}, {"num", num}, {"total", total}, {"bz", "371"}});
        };
        bmc("A", u"设备"_s, "打印机", 2, 100);
        bmc("A", u"小计:"_s, "", 2, 100);          // the unit's subtotal: not counted
        bmc("A", QVariant(), "无类别", 9, 900);      // no category: not counted
        bmc("B", QVariant(), "||汇总合计||", 3, 50.5);   // B's own summary: counted
        bmc("C", u"设备"_s, "深层", 100, 10000);
        InsertRow(db(), u"kb_mxlose"_s,
                  {{"dwbm", "A"}, {"updwdm", "S1"}, {"nd", "2008"}, {"jd", "第一季度"}, {"aname", "旧车"}, {"nnum", 1},
                   {"nprice", 10.25}});
        // S1 has an old row here, but neither A nor B has any. The summary must replace the 5 with
        // a row of zero and not keep it.
        InsertRow(db(), u"kb_bdk"_s, {{"dwbm", "S1"}, {"updwdm", "U1"}, {"nd", "2008"}, {"jd", "第一季度"}, {"total", 5}});
        const auto equipment = [this](const char *unit, const char *type, double price) {
            InsertRow(db(), u"kb_apparatus"_s,
                      {{"dwbm", unit}, {"updwdm", "S1"}, {"nd", "2008"}, {"jd", "第一季度"}, {"type", type},
                       {"price", price}, {"name", "设备"}});
        };
        // Two kinds of change in one table, so that they have to be summed apart: 新增 over both
        // units, 减少 from B alone.
        equipment("A", "新增", 100);
        equipment("B", "新增", 50);
        equipment("B", "减少", 30);
        // The only house row is S1's own old summary. It has to go without a successor, as this
        // table gets rows only for kinds of change that subordinates report.
        InsertRow(db(), u"kb_thousemxb"_s,
                  {{"comid", "S1"}, {"updwdm", "U1"}, {"nd", "2008"}, {"jd", "第一季度"}, {"type", "新增"},
                   {"hsname", "||汇总合计||"}, {"buildarea", 1}});
        InsertRow(db(), u"kb_tgroundmxb"_s,
                  {{"comid", "A"}, {"updwdm", "S1"}, {"nd", "2008"}, {"jd", "第一季度"}, {"type", "新增"},
                   {"gdname", "操场"}, {"bulidhouse", 10}, {"groundcost", 1000}});
        startForms(db(), session);
    }
    void TearDown() override { stopForms(); }

    // The names of two classes as A and B report them.
    void seedClasses(const QString &table, std::array<const char *, 4> names)
    {
        // The counts are fixed at 1, 2, 1 and 2 for each row, so a class reported by both units
        // comes to 2, 4, 2 and 4. The amounts are given by the caller.
        const auto row = [&](const char *unit, const char *parent, const char *jd, const char *classify,
                             const char *name, double start, double add, double sub, double end) {
            InsertRow(db(), table,
                      {{"dwbm", unit}, {"updwdm", parent}, {"nd", "2008"}, {"jd", jd}, {"classify", classify},
                       {"name", name}, {"startnum", 1}, {"starttotal", start}, {"addnum", 2}, {"addtotal", add},
                       {"subnum", 1}, {"subtotal", sub}, {"endnum", 2}, {"endtotal", end}});
        };
        // The end amounts have three decimals on purpose: 1000.123 + 234.444 = 1234.567, which the
        // eleven classes store as 1234.57 and the six classes as it is.
        row("A", "S1", "第一季度", "01", names[0], 100.50, 0, 20, 1000.123);
        row("B", "S1", "第一季度", "01", names[1], 0, 0, 0, 234.444);
        row("A", "S1", "第一季度", "11", names[2], 5, 1, 0, 6);
        row("B", "S1", "第一季度", "11", names[3], 5, 1, 0, 6);
        // The units' own total rows are added up like a class, 1006.123 + 240.444 = 1246.567. The
        // code 99 is replaced when the sum is stored, by 12 in the eleven classes and 07 in the
        // six.
        row("A", "S1", "第一季度", "99", "合  计", 105.50, 1, 20, 1006.123);
        row("B", "S1", "第一季度", "99", "合  计", 5, 1, 0, 240.444);
        row("A", "S1", "第一季度", "05", "", 1, 1, 1, 1);            // no name: not counted
        row("A", "S1", "第二季度", "01", "土地", 7, 7, 7, 7);         // another quarter
        row("C", "A", "第一季度", "01", "土地", 5000, 5000, 0, 10000);  // not a direct subordinate
        row("S1", "U1", "第一季度", "03", "旧行", 1, 1, 1, 1);        // replaced
        row("S1", "U1", "第二季度", "03", "旧行", 1, 1, 1, 1);        // kept
    }

    // The defaults are the run most tests want, and a test replaces only what it is about. The
    // unit is passed as the window holds it, code and name joined by "&". The last value is the
    // date that turns up in the detail rows.
    void summarise(const char *unitText = "S1&汇总单位", const char *year = "2008年", const char *quarter = "第一季度")
    {
        SummariseQuickReport(db(), session, session.unitScopeOfVisibleUnits(),
                             {QString::fromUtf8(unitText), QString::fromUtf8(year), QString::fromUtf8(quarter),
                              u"2009-04-01"_s});
    }

    // Every row of a table for S1 in 2008 第一季度, values as texts, in a stable order.
    QStringList written(const QString &table, const QStringList &columns, const QString &unitColumn = u"dwbm"_s)
    {
        // Sorting by the selected columns themselves makes the result independent of the order in
        // which the rows were written.
        QStringList lines;
        for (const QVariantMap &r : db().rows(u"select "_s + columns.join(u',') + u" from "_s + table + u" where "_s
                                                  + unitColumn + u"='S1' and nd='2008' and jd='第一季度' order by "_s
                                                  + columns.join(u','))) {
            QStringList values;
            for (const QString &c : columns) {
                const QVariant v = r.value(c);
                // Floating-point values are written with twelve significant digits, so a sum such
                // as 1234.567 compares as that text without its binary remainder.
                values << (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float
                               ? QString::number(v.toDouble(), 'g', 12)
                               : v.toString());
            }
            lines << values.join(u'|');
        }
        return lines;
    }
    // The lines of all tables are sorted together, so rows deleted and written again compare equal
    // whatever order the database returns them in.
    QStringList everything()
    {
        QStringList all;
        for (const QString &t : kTables)
            for (const QVariantMap &r : db().rows(u"select * from "_s + t))
                all << t + QString::fromUtf8(rowText(r));
        all.sort();
        return all;
    }
    static QByteArray rowText(const QVariantMap &r)
    {
        QStringList parts;
        // The columns id and made are skipped because rows written anew may differ there although
        // their content is the same. The map runs in the order of its keys, which keeps the text
        // of a row stable.
        for (auto it = r.begin(); it != r.end(); ++it)
            if (it.key() != u"id"_s && it.key() != u"made"_s)
                parts << it.key() + u"="_s + it.value().toString();
        return parts.join(u';').toUtf8();
    }
};

TEST_F(QuickReportSummary, ClassTablesSumTheDirectSubordinatesByClassWithTheirStamps)
{
    summarise();
    // The separator is taken from the settings, as the expected stamps agree with the written ones
    // only if both join their texts with the same character.
    const QChar sep = ReadQuickReportMarkSettings().separator;
    // The order of these columns is also the order within each expected line and the sort order of
    // the lines. The stamp comes last, so it can be appended to a readable text. For class 01 the
    // line reads 2, 100.5, 0, 20, 4, 1234.57 from the count at the start to the amount at the end.
    const QStringList columns{u"classify"_s, u"name"_s, u"startnum"_s, u"starttotal"_s, u"addtotal"_s,
                              u"subtotal"_s, u"endnum"_s, u"endtotal"_s, u"updwdm"_s, u"dwname"_s, u"xayzxx"_s};
    // eleven classes: amounts to the fen, counts as summed, the total stored under 12 and stamped
    // with the code its rows carried
    EXPECT_EQ(written(u"kb_gz11zj"_s, columns),
              (QStringList{u"01|土地|2|100.5|0|20|4|1234.57|U1|汇总单位|"_s
                               + ElevenClassRowStamp({u"01"_s, 100.5, 0, 20, 1234.57}, sep),
                           u"11|家具用具及其他|2|10|2|0|4|12|U1|汇总单位|"_s
                               + ElevenClassRowStamp({u"11"_s, 10, 2, 0, 12}, sep),
                           u"12|合  计|2|110.5|2|20|4|1246.57|U1|汇总单位|"_s
                               + ElevenClassRowStamp({u"99"_s, 110.5, 2, 20, 1246.57}, sep)}));
    // six classes keep the sums, stamped over the texts to the fen
    EXPECT_EQ(written(u"kb_gz6zj"_s, columns),
              (QStringList{u"01|房屋及建筑物|2|100.5|0|20|4|1234.567|U1|汇总单位|"_s
                               + SixClassRowStamp({u"01"_s, 100.5, 0, 20, 1234.567}, sep),
                           u"07|合  计|2|110.5|2|20|4|1246.567|U1|汇总单位|"_s
                               + SixClassRowStamp({u"99"_s, 110.5, 2, 20, 1246.567}, sep),
                           u"11|其他|2|10|2|0|4|12|U1|汇总单位|"_s
                               + SixClassRowStamp({u"11"_s, 10, 2, 0, 12}, sep)}));
    // The stored six-class amount keeps its third decimal, but the stamp is taken over the amount
    // rounded to cents. Both spellings therefore give one stamp.
    EXPECT_EQ(SixClassRowStamp({u"01"_s, 100.5, 0, 20, 1234.567}, sep),
              SixClassRowStamp({u"01"_s, 100.5, 0, 20, 1234.57}, sep));
    // the subordinates' names stay as received; the other quarter of S1 stays
    EXPECT_EQ(count(u"kb_gz11zj"_s, u"name='家具用具'"_s), 1);
    // Only the quarter being summarised is replaced, so S1's old row of 第二季度 is still found.
    EXPECT_EQ(count(u"kb_gz11zj"_s, u"dwbm='S1' and jd='第二季度'"_s), 1);
    // The own unit's row in fmb loses its "old" and is stamped for the unit that was summarised,
    // S1, not for U1.
    EXPECT_EQ(db().scalar(u"select a9 from fmb"_s).toString(), SummaryUnitStamp(u"S1"_s));
    EXPECT_EQ(SummaryUnitStamp(u"S1"_s).size(), 15);
}

TEST_F(QuickReportSummary, BasicSituationAndDetailTablesGetTheirTotalRows)
{
    summarise();
    // From A and B 10.5 + 2 = 12.5. The old 999 of S1 and the 1000 of C are not in it. A column no
    // subordinate filled, such as fl14, comes out as 0.
    EXPECT_EQ(written(u"kb_gdzcqkb"_s, {u"biao"_s, u"bumen"_s, u"tb_date"_s, u"gtzcbd"_s, u"kz87"_s, u"fl14"_s,
                                        u"updwdm"_s}),
              QStringList{u"固定资产基本情况表|汇总单位|2008|12.5|0|0|U1"_s});
    // Counts 2 + 3 and amounts 100 + 50.5. The name itself begins and ends with two bars, and
    // written() joins with a bar too, so three in a row in the expected text are the name's own
    // two and the joint.
    EXPECT_EQ(written(u"kb_bmc"_s, {u"name"_s, u"classify"_s, u"num"_s, u"total"_s, u"office"_s, u"djdate"_s,
                                    u"updwdm"_s}),
              QStringList{u"||汇总合计|||||汇总合计|||5|150.5|汇总单位|2009-04-01|U1"_s});
    // Only A reports a disposal, so its single row becomes the total as it is. The date is the one
    // passed to the run.
    EXPECT_EQ(written(u"kb_mxlose"_s, {u"aname"_s, u"nnum"_s, u"nprice"_s, u"classifyno"_s, u"abuydate"_s}),
              QStringList{u"||汇总合计|||1|10.25|合计|2009-04-01"_s});
    // no subordinate rows: one row of zeros; S1's old row is gone
    EXPECT_EQ(written(u"kb_bdk"_s, {u"name"_s, u"total"_s}), QStringList{u"||汇总合计|||0"_s});
    // One row for each kind: 100 + 50 = 150 for 新增 and B's 30 for 减少. The year goes into
    // fixtureno.
    EXPECT_EQ(written(u"kb_apparatus"_s, {u"type"_s, u"price"_s, u"state"_s, u"fixtureno"_s, u"classifyno"_s}),
              (QStringList{u"减少|30|减少|2008|01"_s, u"新增|150|新增|2008|01"_s}));
    // per kind of change: none without subordinate rows
    EXPECT_TRUE(written(u"kb_thousemxb"_s, {u"type"_s}, u"comid"_s).isEmpty());
    // The house and land tables keep the unit in comid and not in dwbm, so the column has to be
    // named for the reading.
    EXPECT_EQ(written(u"kb_tgroundmxb"_s, {u"type"_s, u"gdname"_s, u"bulidhouse"_s, u"groundcost"_s, u"bzdw"_s},
                      u"comid"_s),
              QStringList{u"新增|||汇总合计|||10|1000|汇总单位"_s});
}

TEST_F(QuickReportSummary, TwiceGivesTheSameRowsAndASummaryWithoutSubordinatesKeepsItsOneRowTables)
{
    summarise();
    // The picture is taken after the first run, because that run does change the tables. The
    // second must delete what the first wrote before writing again, otherwise S1 would hold each
    // row twice.
    const QStringList once = everything();
    summarise();
    EXPECT_EQ(everything(), once);

    // C has no subordinates: its one-row tables get zero rows, its line columns stay empty
    summarise("C&丙单位");
    EXPECT_EQ(count(u"kb_gz11zj"_s, u"dwbm='C' and jd='第一季度'"_s), 0) << "its own received rows go";
    // The 1000 that C had reported is gone and nothing takes its place. The coalesce makes a null
    // and an empty text compare alike.
    EXPECT_EQ(db().scalar(u"select coalesce(gtzcbd,'') from kb_gdzcqkb where dwbm='C'"_s).toString(), QString());
    // The superior is found anew for the unit summarised: A for C, as it was U1 for S1.
    EXPECT_EQ(db().scalar(u"select updwdm from kb_gdzcqkb where dwbm='C'"_s).toString(), u"A"_s);
    EXPECT_EQ(count(u"kb_bmc"_s, u"dwbm='C' and num=0 and total=0"_s), 1);
    // The tables kept by kind of change get no row, unlike kb_bmc with its one row of zeros.
    EXPECT_EQ(count(u"kb_apparatus"_s, u"dwbm='C'"_s), 0);
}

TEST_F(QuickReportSummary, BadInputIsRefusedBeforeAnythingIsWritten)
{
    // Each case spoils one part and leaves the others valid, so the refusal must name exactly that
    // field. The names are those of the window's inputs. A year without digits and a fifth quarter
    // are refused, not taken as a period without rows.
    const struct {
        const char *unit, *year, *quarter, *field;
    } cases[] = {
        {"S1汇总单位", "2008年", "第一季度", "hzdwname"},   // no "&"
        {"&汇总单位", "2008年", "第一季度", "hzdwname"},    // no code
        {"S1&汇总单位", "年", "第一季度", "HZND"},
        {"S1&汇总单位", "2008年", "第五季度", "HZJD"},
    };
    const QStringList before = everything();
    for (const auto &c : cases) {
        try {
            summarise(c.unit, c.year, c.quarter);
            // Reached only if no refusal came. It records the failure without ending the loop, so
            // the remaining cases still run.
            ADD_FAILURE() << c.unit << c.year << c.quarter;
        } catch (const Refusal &r) {
            EXPECT_EQ(r.field(), QString::fromUtf8(c.field)) << c.unit;
        }
    }
    EXPECT_EQ(everything(), before);
    // The stamp lies outside the tables of everything(), so it is looked at on its own.
    EXPECT_EQ(db().scalar(u"select a9 from fmb"_s).toString(), u"old"_s);
}

TEST_F(QuickReportSummary, AnUnreadableLineStopsTheWholeSummary)
{
    // The text 十二 is no readable number. It must not be taken as 0, because the total would then
    // be too small without anyone noticing.
    db().execute(u"update kb_gdzcqkb set kz87='十二' where dwbm='B'"_s);
    const QStringList before = everything();
    try {
        summarise();
        ADD_FAILURE();
    } catch (const Refusal &r) {
        EXPECT_TRUE(r.message().contains(u"十二"_s)) << r.message().toStdString();
    }
    // The class tables had good rows, yet they are unchanged as well: the summary is written as a
    // whole or not at all.
    EXPECT_EQ(everything(), before);
}

// The subordinates' rows are received data: a figure beyond any amount (two of 1e308 would sum to
// inf), or a sum beyond it, stops the summary naming the table, the row and the column.
TEST_F(QuickReportSummary, FiguresBeyondTheAmountLimitStopTheSummaryNamingTheirRow)
{
    // The limit of 10万亿 is 1e13 and is tested twice, on each received figure and on each sum. 9e12
    // passes as a row, but A and B together make 1.8e13, so the message then names the total row
    // and not a unit. With 1e308 in both units the first one, A, is named.
    const struct {
        const char *what;
        QString change;
        QString message;
    } cases[] = {
        {"a class row", u"update kb_gz11zj set endtotal=1e308 where classify='01' and jd='第一季度' and dwbm in ('A','B')"_s,
         u"表kb_gz11zj中单位A、分类01的行：endtotal不是有效的金额：1e+308（绝对值须小于10万亿）"_s},
        {"a class sum", u"update kb_gz11zj set endtotal=9e12 where classify='01' and jd='第一季度' and dwbm in ('A','B')"_s,
         u"表kb_gz11zj中汇总合计（分类01 土地）的行：endtotal不是有效的金额：18000000000000（绝对值须小于10万亿）"_s},
        {"a basic-situation line", u"update kb_gdzcqkb set gtzcbd='1e308' where dwbm in ('A','B')"_s,
         u"表kb_gdzcqkb中单位A的行：gtzcbd不是有效的金额：1e+308（绝对值须小于10万亿）"_s},
        {"a basic-situation sum", u"update kb_gdzcqkb set gtzcbd='9000000000000' where dwbm in ('A','B')"_s,
         u"表kb_gdzcqkb中汇总合计的行：gtzcbd不是有效的金额：18000000000000（绝对值须小于10万亿）"_s},
        {"a detail row", u"update kb_apparatus set price=1e308 where dwbm in ('A','B')"_s,
         u"表kb_apparatus中单位A的行：price不是有效的金额：1e+308（绝对值须小于10万亿）"_s},
        {"a detail sum", u"update kb_apparatus set price=9e12 where dwbm in ('A','B') and type='新增'"_s,
         u"表kb_apparatus中汇总合计（新增）的行：price不是有效的金额：18000000000000（绝对值须小于10万亿）"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        db::Transaction scratch(db());   // each case's figures go again afterwards
        db().execute(c.change);
        // Taken after the case's own change, which would otherwise count as a difference made by
        // the summary.
        const QStringList before = everything();
        try {
            summarise();
            ADD_FAILURE() << "summarised";
        } catch (const Refusal &r) {
            EXPECT_EQ(r.message(), c.message);
        }
        EXPECT_EQ(everything(), before);
    }
}

TEST_F(QuickReportSummary, TheToolWindowFollowsTheClickedUnitUntilTypedAndAsksFirst)
{
    auto form = open<QuickReportSummaryWindow>();
    EXPECT_EQ(form->windowTitle(), u"快报汇总"_s);
    // the clerk picks the quarter the reports are of (the window proposes this one)
    form->HZND->setCurrentText(u"2008年"_s);
    // Year and quarter are set before the unit is followed, as the seeded reports are of 2008 and
    // a run for any other period would find no rows of A and B.
    form->HZJD->setCurrentText(u"第一季度"_s);
    // a click in the unit list of the workbench
    form->followUnit(u"S1"_s, u"汇总单位"_s);
    EXPECT_EQ(form->hzdwname->currentText(), u"S1&汇总单位"_s);
    form->followUnit(u"A"_s, u"甲单位"_s);
    EXPECT_EQ(form->hzdwname->currentText(), u"A&甲单位"_s);
    // typed without "&": refused before the question
    type(form->hzdwname, u"S1"_s);
    click(form.get(), "BitBtn4");
    // The text is checked before the question is asked, so the clerk is not made to confirm a
    // deletion that cannot run.
    EXPECT_TRUE(op.questions.isEmpty());
    // The list is read with first() below, which needs an element, hence the assertion that stops
    // the test.
    ASSERT_EQ(op.messages.size(), 1);
    EXPECT_TRUE(op.messages.first().contains(u"单位编码&单位名称"_s));
    // typed text stays when the list is clicked again
    type(form->hzdwname, u"S1&汇总单位"_s);
    form->followUnit(u"B"_s, u"乙单位"_s);
    EXPECT_EQ(form->hzdwname->currentText(), u"S1&汇总单位"_s);
    // "否" writes nothing
    op.messages.clear();
    op.answer = false;
    click(form.get(), "BitBtn4");
    EXPECT_EQ(op.questions.value(0), u"确定要汇总该单位的数据吗，将清除该单位现有季度数据？"_s);
    // The question is of the removing kind, since the summary deletes the unit's rows of the
    // quarter before it writes new ones.
    EXPECT_EQ(op.kinds.value(0), ui::Question::Remove);
    // The old row of the quarter still stands after "否". The same count drops to 0 after the
    // second click.
    EXPECT_EQ(count(u"kb_gz11zj"_s, u"name='旧行' and jd='第一季度'"_s), 1);
    op.answer = true;
    click(form.get(), "BitBtn4");
    // The messages were cleared before the first click, so this single entry also shows that
    // answering "否" said nothing.
    EXPECT_EQ(op.messages, QStringList{u"数据汇总完成！"_s});
    EXPECT_EQ(count(u"kb_gz11zj"_s, u"name='旧行' and jd='第一季度'"_s), 0);
    EXPECT_EQ(count(u"kb_gz11zj"_s, u"dwbm='S1' and updwdm='U1'"_s), 4);   // three rows and the other quarter's
    // The window stays open after a finished summary, so another unit can follow. Only BitBtn8
    // closes it.
    EXPECT_TRUE(form->isVisible());
    click(form.get(), "BitBtn8");
    EXPECT_FALSE(form->isVisible());
}

}  // namespace

}  // namespace quorin::workbench::test

namespace quorin::workbench::test {

namespace {

TEST_F(QuickReportSummary, ReceivingOpensTheUploadConsoleInItsQuickReportMode)
{
    // The counter is captured by reference, so the action may run only while this test's body is
    // active.
    int opened = 0;
    ui::Command console;
    console.name = u"快报接收"_s;
    console.caption = console.name;
    console.action = [&opened](QWidget *) { ++opened; };
    // The command is moved into the registry and must not be used afterwards. Its name is what the
    // receiving call can find it by.
    commands.add(std::move(console));
    // The registry gets the database and session after the command is added and before the window
    // opens. It has no parent widget here.
    commands.setHost(nullptr, &db(), &session);
    auto form = open<QuickReportSummaryWindow>();
    // The call reports that a command was run, and the counter shows that it ran exactly once.
    EXPECT_TRUE(ReceiveQuickReports(*form));
    EXPECT_EQ(opened, 1);
}

}  // namespace

}  // namespace quorin::workbench::test
