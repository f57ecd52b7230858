// The print layouts of the detail table viewers, read back as laid-out lines: A4 landscape, the
// title, the heading rows, the row of column numbers and one line per row, values in the order of
// the official form. And the demo database's rows, which every viewer lists.

#include <gtest/gtest.h>

#include "AnnualReportsDb.h"
#include "annualreports/logic/DetailTables.h"
#include "core/module/Module.h"

namespace quorin::annualreports::test {
namespace {

using namespace Qt::StringLiterals;

// One viewer's page as it should print. The test uses rowKind three times: in the row's yl2 where
// the definition is split by row kind, in the filter and in the title.
struct PrintCase {
    DetailTable kind;
    const char *rowKind;
    QStringList lines;   // the title (where printed) and the heading rows, then the numbers
};

// googletest finds PrintTo through the namespace of its argument, so it has to stay beside
// PrintCase; without it a failing case would be shown as raw bytes.
void PrintTo(const PrintCase &c, std::ostream *os)
{
    *os << DetailDefinitionOf(c.kind).objectName.toStdString();
}

class DetailTablePrints : public AnnualReportsDb, public ::testing::WithParamInterface<PrintCase> {};

// The stored column behind a printed field (the amounts are printed as read for the sums).
QString StoredColumn(const QString &field)
{
    // The list query hands these figures back as a1, a2 and a3, while the row is inserted under
    // the names of the stored columns.
    if (field == u"a1"_s)
        return u"zmsyn"_s;
    if (field == u"a2"_s)
        return u"zmsys"_s;
    if (field == u"a3"_s)
        return u"zms"_s;
    return field;
}

// One loop over printColumns builds both the stored row and the line expected for it, so a value
// left out or printed in the wrong place breaks the last comparison.
TEST_P(DetailTablePrints, TitleHeadingsNumbersAndOneLinePerRow)
{
    const PrintCase &c = GetParam();
    const DetailDefinition &definition = DetailDefinitionOf(c.kind);
    // The page is to hold just the row inserted below, so whatever the table had goes first.
    db().execute(u"delete from "_s + definition.table);
    const QStringList numeric{u"zms"_s, u"qcs"_s, u"fusemo_total"_s, u"fusemo_memo"_s, u"fusebehind"_s,
                              u"fbrow"_s,  u"flease"_s, u"funused"_s, u"fother"_s};
    // every printed field gets a value of its own: its place on the line
    QVariantMap row{{u"dwbm"_s, u"U1"_s}, {u"dwname"_s, u"第一中学"_s}, {u"nd"_s, u"2008"_s}};
    // The row carries the same code as the filter further down, so that the viewer lists it.
    if (definition.byRowKind)
        row.insert(u"yl2"_s, QString::fromLatin1(c.rowKind));
    // the nature of the amount chooses the rows of the two account viewers
    QString nature;
    if (c.kind == DetailTable::TemporaryDeposits)
        nature = u"暂存款"_s;
    if (c.kind == DetailTable::TemporaryAdvances)
        nature = u"暂付款"_s;
    QStringList detail;
    for (int i = 0; i < definition.printColumns.size(); ++i) {
        const QString field = definition.printColumns.at(i).field;
        // A column without a field prints no value but still uses up an index: were column 0 such
        // a one, the first value on the line would be 11.
        if (field.isEmpty())
            continue;
        const QString column = StoredColumn(field);
        // Column 0 gets 10 and column 3 gets 13; no two columns share a number, so a swap shows.
        const int value = 10 + i;
        // A number in kxxx would take the row out of these two viewers, so the nature is stored
        // and expected in its place. For the other viewers nature is empty and kxxx is numbered
        // like the rest.
        if (column == u"kxxx"_s && !nature.isEmpty()) {
            row.insert(column, nature);
            detail << nature;
            continue;
        }
        // sydwzkb0 and xz6j05 get text even in the columns listed as numeric. dwname is never
        // given a number: it keeps the name put into the row at the start, which the expected line
        // repeats.
        if (numeric.contains(column) && definition.table != u"sydwzkb0"_s && definition.table != u"xz6j05"_s)
            row.insert(column, value);
        else if (column != u"dwname"_s)
            row.insert(column, QString::number(value));
        detail << (column == u"dwname"_s ? u"第一中学"_s : QString::number(value));
    }
    assets::test::InsertRow(db(), definition.table, row);

    const DetailFilter filter{QString(), QString::fromLatin1(c.rowKind)};
    const ListQuery shown = DetailRowsOfUnit(definition, session.unitScopeOfVisibleUnits(), u"U1"_s, filter);
    const report::LaidOutDocument document =
        DetailTableDocument(db(), definition, DetailPrintTitle(definition, QString::fromLatin1(c.rowKind)), shown);
    EXPECT_EQ(document.orientation, QPageLayout::Landscape);
    // The size is that of the turned page, so the width is A4's long side, 297 mm, not 210; the
    // half millimetre leaves room for rounding.
    EXPECT_NEAR(document.pageSizeMm.width(), 297, 0.5);
    ASSERT_EQ(document.pageCount(), 1);
    QStringList lines = document.pageText(0).split(u'\n');
    // The row's line comes right after the expected ones: four of them put it at index 4, so five
    // lines are needed. Stopping here keeps lines.at() below from running past the end.
    ASSERT_GE(lines.size(), c.lines.size() + 1);
    EXPECT_EQ(lines.mid(0, c.lines.size()), c.lines);
    EXPECT_EQ(lines.at(c.lines.size()), detail.join(u"  "_s));
}

// The expected lines differ in more than wording. UnconvertedBuildings has no title, so its list
// opens with the heading rows; the number row of Guarantees lacks the leading 栏次; the two account
// viewers jump from 5 to 9. For Receivables and Payables the title follows the row kind: 9 gives
// 预付账款, 15 gives 其他负债.
INSTANTIATE_TEST_SUITE_P(
    EveryPrintedViewer, DetailTablePrints,
    ::testing::Values(
        PrintCase{DetailTable::Guarantees, "",
                  {u"事业单位担保情况表"_s,
                   u"行次  担保事项  被担保单位情况  担保方式  用于担保资产情况  担保起止时间  担保金额  贷款金额  "
                   "已偿还金额  逾期未还金额  是否上级指定担保  备注"_s,
                   u"名称  性质  与本单位关系  种类  价值"_s,
                   u"1  2  3  4  5  6  7  8  9  10  11  12  13  14"_s}},
        PrintCase{DetailTable::Securities, "",
                  {u"行政单位有价证券清查明细表"_s,
                   u"序号  发行日期  投资日期  到期日  票面利率  票面金额  原始投资金额  账面数  清查变动数  清查数  "
                   "变动原因  备注"_s,
                   u"增加  减少"_s, u"栏次  1  2  3  4  5  6  7  8  9  10  11  12"_s}},
        PrintCase{DetailTable::TemporaryDeposits, "",
                  {u"单位暂存款清查明细表"_s,
                   u"单位名称  债权方名称  款项性质  与本单位关系  账面数  账面数按账龄划分  变动原因  备注"_s,
                   u"三年以内  三年以上"_s, u"栏次  1  2  3  4  5  9  10"_s}},
        PrintCase{DetailTable::TemporaryAdvances, "",
                  {u"单位暂付款（其他应收款）情况表"_s,
                   u"单位名称  债权方名称  款项性质  与本单位关系  账面数  账面数按账龄划分  变动原因  备注"_s,
                   u"三年以内  三年以上"_s, u"栏次  1  2  3  4  5  9  10"_s}},
        PrintCase{DetailTable::UnconvertedBuildings, "",
                  {u"固定资产分类代码  固资编号  名称  坐落位置  投资总额  开工日期  投入使用日期  占地面积  使用方向  "
                   "出租出借单位名称  未转固原因  备注"_s,
                   u"合计  单位自用  其中:后勤使用  出借  出租  闲置  其他  出借  出租"_s,
                   u"栏次  1  2  3  4  5  6  7  8  9  10  11  12  13  14  15  16  17  18"_s}},
        PrintCase{DetailTable::Receivables, "9",
                  {u"事业单位预付账款清查明细表"_s,
                   u"序号  债权方名称  款项性质  与本单位关系  账面数  账面数按账龄划分  清查变动数  清查数  变动原因  "
                   "备注"_s,
                   u"三年以内  三年以上  增加  减少"_s, u"栏次  1  2  3  4  5  6  7  8  9  10"_s}},
        PrintCase{DetailTable::Payables, "15",
                  {u"事业单位其他负债清查明细表"_s,
                   u"序号  债权方名称  款项性质  与本单位关系  账面数  账面数按账龄划分  清查变动数  清查数  变动原因  "
                   "备注"_s,
                   u"三年以内  三年以上  增加  减少"_s, u"栏次  1  2  3  4  5  6  7  8  9  10"_s}},
        PrintCase{DetailTable::ServiceUnits, "",
                  {u"行政单位附属后勤服务单位基本情况表"_s,
                   u"单位名称  行次  隶属关系  单位性质  初始投资额  累计实际投资额  后勤服务单位情况  占用机关资产总额  "
                   "当年应收收益  当年实收收益  备注"_s,
                   u"小计  其中:货币基金  其中:实物资产  资产总额  负债总额  净资产  收入  结余/净利润"_s,
                   u"栏次  1  2  3  4  5  6  7  8  9  10  11  12  13  14  15"_s}},
        PrintCase{DetailTable::AttachedEntities, "",
                  {u"行政单位未脱钩经济实体基本情况表"_s,
                   u"经济实体名称  行次  初始投资额  累计实际投资额  投资形式  持股比例  经济实体情况  当年应收收益  "
                   "当年实收收益"_s,
                   u"小计  其中:货币基金  其中:实物资产  资产总额  负债总额  所有者权益  收入  利润"_s,
                   u"栏次  1  2  3  4  5  6  7  8  9  10  11  12  13"_s}}));

class DetailTableAmounts : public AnnualReportsDb {};

// The account viewers read the amounts typed as texts as figures, thousands commas taken; a text
// that is no number reads as 0 on both engines rather than failing the whole list.
TEST_F(DetailTableAmounts, AnAmountThatIsNoNumberReadsAsZero)
{
    // The rows are counted and matched by position below, so no earlier row may remain.
    db().execute(u"delete from sydwzkb0"_s);
    // "12abc" must give 0, where a plain cast in SQLite would give 12 and PostgreSQL would raise
    // an error. "1,200" gives 1200 and the blanks around 25.5 are ignored.
    const struct {
        const char *typed;
        double read;
    } cases[] = {{"", 0},      {"   ", 0},         {"无", 0},   {"12abc", 0},
                 {"1,200", 1200}, {" 25.5 ", 25.5}, {"-3", -3}, {"1e3", 1000}};
    // The same text goes into all three amount columns, and kxxx is 暂存款 so that the deposits
    // viewer lists the row. The texts are decoded as UTF-8 because 无 is not Latin-1.
    for (const auto &c : cases)
        assets::test::InsertRow(db(), u"sydwzkb0"_s,
                                {{u"dwbm"_s, u"U1"_s}, {u"dwname"_s, u"第一中学"_s}, {u"nd"_s, u"2008"_s},
                                 {u"kxxx"_s, u"暂存款"_s}, {u"zms"_s, QString::fromUtf8(c.typed)},
                                 {u"zmsyn"_s, QString::fromUtf8(c.typed)}, {u"zmsys"_s, QString::fromUtf8(c.typed)}});
    const ListQuery shown = DetailRowsOfUnit(DetailDefinitionOf(DetailTable::TemporaryDeposits),
                                             session.unitScopeOfVisibleUnits(), u"U1"_s, {});
    const QList<QVariantMap> rows = shown.rows(db());
    // A text that is no number must not drop its row either. The loop after this pairs row i with
    // case i, so it relies on the rows coming back in the order of insertion.
    ASSERT_EQ(rows.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].typed);
        for (const QString &field : {u"a1"_s, u"a2"_s, u"a3"_s}) {
            EXPECT_FALSE(rows.at(i).value(field).isNull()) << field.toStdString();
            EXPECT_DOUBLE_EQ(rows.at(i).value(field).toDouble(), cases[i].read) << field.toStdString();
        }
    }
}

class DetailTableDemo : public AnnualReportsDb {};

TEST_F(DetailTableDemo, EveryViewerListsTheDemoUnitsRows)
{
    // All the tables are emptied before the demo is added: one call fills them together, so
    // deleting inside the second loop would remove what it had just written.
    for (const DetailDefinition &definition : DetailDefinitions())
        db().execute(u"delete from "_s + definition.table);
    DemoUnits demo;
    demo.units = {{u"U1"_s, u"第一中学"_s, u"000"_s, {}}, {u"U2"_s, u"第二中学"_s, {}, u"1U2"_s}};
    AddDemoDetailTables(db(), demo);
    for (const DetailDefinition &definition : DetailDefinitions()) {
        SCOPED_TRACE(definition.objectName.toStdString());
        // Payables are asked for under a row kind of their own. Viewers not split by row kind are
        // handed 9 as well.
        const QString kind = definition.kind == DetailTable::Payables ? u"13"_s : u"9"_s;
        const ListQuery rows = DetailRowsOfUnits(definition, session.unitScopeOfVisibleUnits(), {u"U1"_s, u"U2"_s},
                                                 {EveryYearText(), kind});
        EXPECT_GE(rows.rows(db()).size(), 2);
    }
}

}  // namespace
}  // namespace quorin::annualreports::test
