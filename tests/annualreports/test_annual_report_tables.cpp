// The bureau's tables keep the names its loaders write (Chinese table and column names) and the
// industry report its column "row": both engines take them in statements as written.

#include "AnnualReportsDb.h"
#include "core/db/Database.h"

namespace quorin::annualreports::test {
namespace {

using namespace Qt::StringLiterals;

// Writes a row to each of three tables through Chinese or keyword-like column names and reads it
// back by the same names. Each table is emptied before its insert, so the counts and sums depend
// on the new row alone.
class AnnualReportTables : public AnnualReportsDb {};

TEST_F(AnnualReportTables, ChineseNamesAndRowColumnRoundTrip)
{
    db().execute(u"delete from 管理局数型"_s);
    db().execute(u"insert into 管理局数型 (id, 编号, 单位名称, 单位组织代码, 上级单位代码, 标志, hzbz) "
                 "values (?,?,?,?,?,?,?)"_s,
                 {1, u"001"_s, u"省管理局"_s, u"100000001"_s, u"000000000"_s, u"1"_s, u"汇总"_s});
    // The result is keyed by the selected column names, so a changed or re-encoded name would give
    // an empty value here.
    const auto top = db().rows(u"select 单位名称, 单位组织代码 from 管理局数型 where 标志 = ?"_s, {u"1"_s});
    ASSERT_EQ(top.size(), 1);
    EXPECT_EQ(top[0].value(u"单位名称"_s).toString(), u"省管理局"_s);

    db().execute(u"delete from g_yearbbmxb"_s);
    db().execute(u"insert into g_yearbbmxb (comid, 编制单位, 上报年度, 数量, 账面价值) values (?,?,?,?,?)"_s,
                 {u"100000001"_s, u"省管理局"_s, u"2007年"_s, 3, 1500.5});
    // The aliases repeat the Chinese column names, which the lookups below use as keys. The
    // pattern 2007% finds the stored text 2007年.
    const auto sums = db().rows(u"select sum(数量) as 数量, sum(账面价值) as 账面价值 from g_yearbbmxb "
                                "where 上报年度 like ?"_s,
                                {u"2007%"_s});
    ASSERT_EQ(sums.size(), 1);
    EXPECT_DOUBLE_EQ(sums[0].value(u"数量"_s).toDouble(), 3);
    EXPECT_DOUBLE_EQ(sums[0].value(u"账面价值"_s).toDouble(), 1500.5);

    db().execute(u"delete from gxcybb"_s);
    db().execute(u"insert into gxcybb (classify, row, col1, dwbm, optiondate) values (?,?,?,?,?)"_s,
                 {u"adv1"_s, 3, 100.0, u"U1"_s, u"2008"_s});
    // row stands unquoted in the select list and in the order by, as it does in the insert.
    EXPECT_EQ(db().scalar(u"select row from gxcybb where dwbm = ? order by row"_s, {u"U1"_s}).toInt(), 3);
}

}  // namespace
}  // namespace quorin::annualreports::test
