// The query list: cells picked in the report grids become structured picks, listed for the units
// of the report year side by side, each value read from its table's rows of that year only; a title
// with a quote lists as any other; the three scopes; names outside the schema are refused.
#include <QHash>
#include <gtest/gtest.h>

#include "core/data/Units.h"
#include "AnnualWorkbenchDb.h"
#include "annualworkbench/logic/QueryList.h"
#include "core/data/Refusal.h"
#include "core/db/Schema.h"

using namespace quorin;
using namespace quorin::annualworkbench;
using namespace Qt::StringLiterals;

namespace {

// The texts of a report grid: "<column>,<row>" unless given.
GridTexts Texts(const QHash<QPoint, QString> &given)
{
    // The map is captured by copy because the callable outlives the argument of Texts, which is a
    // temporary in the tests. A cell that is not given answers with its own position, so a title
    // such as "6,1|4,3" shows exactly which cells it was built from.
    return [given](int column, int row) { return given.value(QPoint(column, row), u"%1,%2"_s.arg(column).arg(row)); };
}

// Fixture with a small tree of units and a few rows in each of the four report tables. Beside each
// value that should be listed stand rows that differ in the year, the line, the sheet or the
// operator's rights, so that a missing condition shows up as a wrong value or an extra unit.
class QueryListTest : public quorin::annualworkbench::test::AnnualWorkbenchDb {
protected:
    void SetUp() override
    {
        AnnualWorkbenchDb::SetUp();
        // The tables are emptied first, so the tests can expect exact lists of units and an exact
        // count of rows.
        for (const char *t : {"hzfmb_nb", "n_zcfzb", "n_gdzcb", "n_czb_hzbb", "n_czb_gzbb", "lsh", "userright"})
            db().execute(u"delete from "_s + QString::fromLatin1(t));
        // a summary unit with three units below it (one with a unit below it in turn), a second
        // top unit, a unit the operator is barred from, and the first unit's row of another year
        const QList<QVariantList> units = {
            {u"T"_s, u"教育局"_s, u"001"_s, u"2015"_s, u"YT"_s},        {u"A"_s, u"第一中学"_s, u"001001"_s, u"2015"_s, u"YA"_s},
            {u"B"_s, u"第二中学"_s, u"001002"_s, u"2015"_s, u"YB"_s},   {u"C"_s, u"第三中学"_s, u"001003"_s, u"2015"_s, u"YC"_s},
            {u"A1"_s, u"一中分校"_s, u"001001001"_s, u"2015"_s, u"YA1"_s}, {u"S"_s, u"卫生局"_s, u"002"_s, u"2015"_s, u"YS"_s},
            {u"X"_s, u"禁区中学"_s, u"001004"_s, u"2015"_s, u"YX"_s},   {u"A"_s, u"第一中学"_s, u"001001"_s, u"2014"_s, u"YA"_s},
        };
        // The values follow the column order dwdm, a1, xx_1, nd, yl2. Each level adds three digits
        // to xx_1: 001, then 001001, then 001001001. The children of a unit are therefore the
        // codes exactly three digits longer than its own.
        for (const QVariantList &u : units)
            db().execute(u"insert into hzfmb_nb (dwdm, a1, xx_1, nd, yl2, tblx) values (?, ?, ?, ?, ?, '填报单位')"_s, u);
        // This row bars the session's operator from unit X. X still gets a balance-sheet row
        // below, so a scope that is not applied would list it with the value 30.
        db().execute(u"insert into userright (code, userright, office) values (?, 'X', 'F')"_s, {session.CurUserID});

        const QString sheet = u"insert into n_zcfzb (comid, xx_1, sb_year, arow_1, begins_1, ends_4) values (?, ?, ?, ?, ?, ?)"_s;
        db().execute(sheet, {u"A"_s, u"001001"_s, u"2015"_s, 3, 10.5, 1.25});
        db().execute(sheet, {u"A"_s, u"001001"_s, u"2014"_s, 3, 999.0, 999.0});   // another year stays out
        db().execute(sheet, {u"A"_s, u"001001"_s, u"2015"_s, 4, 77.0, 77.0});     // another line stays out
        db().execute(sheet, {u"B"_s, u"001002"_s, u"2015"_s, 3, 20.0, 2.0});
        db().execute(sheet, {u"X"_s, u"001004"_s, u"2015"_s, 3, 30.0, 3.0});
        db().execute(u"insert into n_gdzcb (comid, xx_1, sb_year, arow_1, total_2) values ('C', '001003', '2015', 1, 5.5)"_s);
        // The year is stored differently in the two n_czb tables: here times is a full date such
        // as 2015-12-31, while the trading rows below hold just "2015". A listing has to match
        // both forms.
        const QString finance = u"insert into n_czb_hzbb (dwbm, yl2, biaoshi, times, pxl, f1) values (?, ?, ?, ?, ?, ?)"_s;
        db().execute(finance, {u"A"_s, u"YA"_s, u"Z1-4"_s, u"2015-12-31"_s, 9, 100.0});
        db().execute(finance, {u"A"_s, u"YA"_s, u"Z1-4"_s, u"2014-12-31"_s, 9, 7.0});
        db().execute(finance, {u"B"_s, u"YB"_s, u"Z1-5"_s, u"2015-12-31"_s, 9, 8.0});   // another sheet stays out
        // a2 holds text. "1,200.50" has to come out as the number 1200.5, while 未交易 is no number
        // and stays as it is.
        const QString trading = u"insert into n_czb_gzbb (dwbm, biaoshi, times, pxl, a2) values (?, ?, ?, ?, ?)"_s;
        db().execute(trading, {u"B"_s, u"进场交易自查总表"_s, u"2015"_s, 12, u"1,200.50"_s});
        db().execute(trading, {u"C"_s, u"进场交易自查总表"_s, u"2015"_s, 12, u"未交易"_s});
    }

    // The picks a clerk makes: a balance-sheet cell whose row name holds a quote, a fixed-asset
    // cell, a finance-format cell and a trading cell.
    QList<PickedCell> picks() const
    {
        QList<PickedCell> out;
        out << *PickGridCell(u"adv_fzb"_s, 3, 5, Texts({{QPoint(3, 1), u"年初数"_s}, {QPoint(1, 5), u" 其中：'应收'款 "_s}}), false, false);
        out << *PickGridCell(u"adv_ZCQK"_s, 6, 3, Texts({}), false, false);
        out << *PickGridCell(u"adv_2_4"_s, 3, 9, Texts({}), false, true);
        out << *PickGridCell(u"adv_jcjy_zb"_s, 3, 12, Texts({}), false, false);
        return out;
    }
    ScratchRun chosen;   // the window's choice of units
    // The choice of units is copied when the request is built, so a test has to save the checked
    // units into chosen before it calls this.
    QueryListRequest request(QueryListScope scope, const QString &level) const
    {
        QueryListRequest r;
        r.year = u"2015"_s;
        r.levelCode = level;
        r.scope = scope;
        r.chosen = chosen;
        r.picks = picks();
        return r;
    }
    QStringList listedUnits(const QueryListRequest &r) const
    {
        QStringList codes;
        // Index 1 is dwdm; index 0 is the level code under the field xh.
        for (const QVariantList &row : ListPickedCells(db(), session.unitScopeOfVisibleUnits(), r).rows)
            codes << row[1].toString();
        return codes;
    }
};

TEST_F(QueryListTest, ListsThePickedCellsOfTheReportYearForUnitsSideBySide)
{
    const QueryListResult result = ListPickedCells(db(), session.unitScopeOfVisibleUnits(), request(QueryListScope::Children, u"001"_s));
    EXPECT_EQ(result.fields, (QStringList{u"xh"_s, u"dwdm"_s, u"dwmc"_s, u"c1"_s, u"c2"_s, u"c3"_s, u"c4"_s}));
    EXPECT_EQ(result.titles, (QStringList{u"序号"_s, u"单位编码"_s, u"单位名称"_s, u"资产负债表|年初数|其中：'应收'款"_s,
                                          u"固定资产表|6,1|4,3"_s, u"财政行政土地表|3,53,7|1,9"_s,
                                          u"进场交易总表|1,10|1,12|3,10|3,11"_s}));
    // the barred unit and the unit two levels down stay out; C has no balance-sheet row
    const QList<QVariantList> expected = {
        {u"001001"_s, u"A"_s, u"第一中学"_s, 10.5, QVariant(), 100.0, QVariant()},
        {u"001002"_s, u"B"_s, u"第二中学"_s, 20.0, QVariant(), QVariant(), 1200.5},
        {u"001003"_s, u"C"_s, u"第三中学"_s, QVariant(), 5.5, QVariant(), u"未交易"_s},
    };
    ASSERT_EQ(result.rows.size(), expected.size());
    for (int r = 0; r < expected.size(); ++r)
        for (int c = 0; c < expected[r].size(); ++c) {
            const QVariant got = result.rows[r][c];
            const QVariant want = expected[r][c];
            // Missing values are tested first. Compared as text, a null and an empty string would
            // look the same.
            if (want.isNull())
                EXPECT_TRUE(got.isNull()) << r << "," << c << " " << got.toString().toStdString();
            else if (want.typeId() == QMetaType::Double)
                EXPECT_DOUBLE_EQ(got.toDouble(), want.toDouble()) << r << "," << c;
            else
                EXPECT_EQ(got.toString(), want.toString()) << r << "," << c;
        }
}

TEST_F(QueryListTest, ListsTheShownUnitItsChildrenOrTheCheckedUnitsOfTheTree)
{
    // X is checked along with B and S although the operator is barred from it, so the Tree case
    // shows that a saved choice cannot widen the visible units.
    SaveCheckedUnits(db(), session, {u"B"_s, u"S"_s, u"X"_s}, chosen);
    db().execute(u"insert into lsh (lsh, djh) values ('A', '00009')"_s);   // another operator's choice
    // Both choices are saved under the same session and differ only in their ScratchRun, so that
    // alone has to keep A1 out of this window's list.
    ScratchRun otherWindow;   // the same operator's choice in another window
    SaveCheckedUnits(db(), session, {u"A1"_s}, otherWindow);
    struct Case {
        QueryListScope scope;
        QString level;
        bool checked;
        QStringList units;
    };
    // Top units are the children of "000". In "00_" the underscore would stand for any character
    // in a LIKE, and the children of 001 and 002 would match. For Tree the level code plays no
    // part: the list is either the checked units or all visible ones, ordered by level code.
    const QList<Case> cases = {
        {QueryListScope::Own, u"001001"_s, false, {u"A"_s}},
        {QueryListScope::Own, u"001004"_s, false, {}},   // barred
        {QueryListScope::Children, u"001"_s, false, {u"A"_s, u"B"_s, u"C"_s}},
        {QueryListScope::Children, u"001001"_s, false, {u"A1"_s}},
        {QueryListScope::Children, u"000"_s, false, {u"T"_s, u"S"_s}},
        {QueryListScope::Children, u"00_"_s, false, {}},   // a level code is no pattern
        {QueryListScope::Tree, u"001001"_s, true, {u"B"_s, u"S"_s}},
        {QueryListScope::Tree, u"001001"_s, false, {u"T"_s, u"A"_s, u"A1"_s, u"B"_s, u"C"_s, u"S"_s}},
    };
    for (const Case &c : cases) {
        QueryListRequest r = request(c.scope, c.level);
        r.checkedUnits = c.checked;
        EXPECT_EQ(listedUnits(r), c.units) << int(c.scope) << " " << c.level.toStdString();
    }
}

TEST_F(QueryListTest, PicksOnlyTheValueCellsEachGridNames)
{
    // An empty table means that the cell must give no pick, and the fields after it are then
    // unused. column_ is the expected database column, while column is the grid's.
    struct Case {
        const char *grid;
        int column;
        int row;
        bool label;
        bool shown;
        QString table;   // empty: no pick
        QString column_;
        QList<std::pair<QString, QVariant>> conditions;
        QString title;
    };
    const QList<Case> cases = {
        {"adv_fzb", 16, 4, false, false, u"n_zcfzb"_s, u"ends_4"_s, {{u"arow_1"_s, 2}}, u"资产负债表|16,1|13,4"_s},
        {"adv_fzb", 7, 40, false, true, u"n_zcfzb"_s, u"begins_2"_s, {{u"arow_1"_s, 38}}, u"资产负债表|7,1|5,40"_s},
        {"adv_fzb", 5, 4, false, false, {}, {}, {}, {}},
        {"adv_fzb", 3, 2, false, false, {}, {}, {}, {}},
        {"adv_fzb", 3, 4, true, true, {}, {}, {}, {}},
        {"adv_zcqk", 9, 3, false, false, u"n_gdzcb"_s, u"total_3"_s, {{u"arow_1"_s, 1}}, u"固定资产表|9,1|7,3"_s},
        {"adv_zcqk", 8, 3, false, false, {}, {}, {}, {}},
        {"adv_3_7", 28, 8, false, true, u"n_czb_hzbb"_s, u"f26"_s, {{u"pxl"_s, 8}, {u"biaoshi"_s, u"Z2-7"_s}},
         u"财政事业无形资产表|28,528,6|1,8"_s},
        {"adv_3_7", 28, 8, false, false, {}, {}, {}, {}},
        {"adv_3_7", 3, 7, false, true, {}, {}, {}, {}},
        {"adv_2_1", 2, 9, false, true, {}, {}, {}, {}},
        {"adv_jcjy_zb", 5, 24, false, false, u"n_czb_gzbb"_s, u"a4"_s, {{u"pxl"_s, 24}, {u"biaoshi"_s, u"进场交易自查总表"_s}},
         u"进场交易总表|1,20|1,24|5,20|5,21"_s},
        {"adv_jcjy_zb", 11, 25, false, false, u"n_czb_gzbb"_s, u"a4"_s, {{u"pxl"_s, 75}, {u"biaoshi"_s, u"进场交易自查总表"_s}},
         u"进场交易总表|7,20|7,25|11,20"_s},
        {"adv_jcjy_zb", 8, 7, false, false, u"n_czb_gzbb"_s, u"a1"_s, {{u"pxl"_s, 57}, {u"biaoshi"_s, u"进场交易自查总表"_s}},
         u"进场交易总表|7,5|7,7|8,5|8,6"_s},
        {"adv_jcjy_zb", 7, 8, false, false, {}, {}, {}, {}},
        {"adv_jcjy_zb", 3, 15, false, false, {}, {}, {}, {}},
        {"DBG_tdsb", 3, 5, false, true, {}, {}, {}, {}},
    };
    for (const Case &c : cases) {
        const auto pick = PickGridCell(QString::fromLatin1(c.grid), c.column, c.row, Texts({}), c.label, c.shown);
        const std::string where = std::string(c.grid) + " " + std::to_string(c.column) + "," + std::to_string(c.row);
        // This has to be an ASSERT: a pick that is missing where one is expected would otherwise
        // go unreported, and the code below dereferences the pick.
        ASSERT_EQ(pick.has_value(), !c.table.isEmpty()) << where;
        if (!pick)
            continue;
        EXPECT_EQ(pick->table, c.table) << where;
        EXPECT_EQ(pick->column, c.column_) << where;
        EXPECT_EQ(pick->rowConditions, c.conditions) << where;
        EXPECT_EQ(pick->title, c.title) << where;
        // Every pick a grid can give here must also pass the schema check; otherwise a cell could
        // be picked and then refused when listing.
        EXPECT_NO_THROW(RequireKnownPick(*pick)) << where;
    }
}

TEST_F(QueryListTest, RefusesNamesOutsideTheSchemaAndAnEmptyList)
{
    // Each bad pick is a copy of a valid one with a single name replaced, so a refusal can only be
    // due to that name. Two names in four places give eight bad picks.
    const PickedCell good = picks().first();
    QList<PickedCell> bad;
    for (const QString &name : {u"nosuch"_s, u"begins_1 from n_zcfzb; drop table hzfmb_nb; --"_s}) {
        PickedCell table = good;
        table.table = name;
        PickedCell column = good;
        column.column = name;
        PickedCell row = good;
        row.rowConditions = {{name, 3}};
        PickedCell unit = good;
        unit.listColumn = name;
        bad << table << column << row << unit;
    }
    for (const PickedCell &pick : bad) {
        QueryListRequest r = request(QueryListScope::Own, u"001001"_s);
        // The valid pick comes first, which shows that one unknown name refuses the whole list and
        // not only its own column.
        r.picks = {good, pick};
        EXPECT_THROW(ListPickedCells(db(), session.unitScopeOfVisibleUnits(), r), db::DbError) << pick.title.toStdString();
    }
    QueryListRequest none = request(QueryListScope::Own, u"001001"_s);
    none.picks.clear();
    // An empty list is refused with a Refusal, unlike the unknown names above, which raise a
    // DbError.
    EXPECT_THROW(ListPickedCells(db(), session.unitScopeOfVisibleUnits(), none), Refusal);
    // SetUp inserted eight rows into hzfmb_nb. Finding all eight shows that the drop statement
    // inside one of the bad names was never run.
    EXPECT_EQ(db().scalar(u"select count(*) from hzfmb_nb"_s).toInt(), 8);
}

}  // namespace
