// The report package's inventory tables into the annual report tables: code tables and defaults
// without a database; the replacement of the package units' rows on the database.

#include <gtest/gtest.h>

#include "DalventWorld.h"
#include "SeedReports.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/db/Database.h"
#include "dalvent/logic/PackageDb.h"
#include "dalvent/logic/ReportTables.h"

using namespace quorin;
using namespace quorin::dalvent;
using namespace Qt::StringLiterals;
namespace dt = quorin::dalvent::test;

namespace {

// A row of the sheet whose cells are given by name ("str5" -> "01").
ReportRow reportSheetRow(int rsid, int sheet, const QHash<QString, QVariant> &given)
{
    // The cells of a default row are the start, so a case names just the cells it cares about.
    // Cells 0, 2 and 3 take the unit, the rsid and the sheet; a case may still overwrite them,
    // since the given cells are put in last.
    QVariantList cells = ReportRow().cells;
    cells[0] = u"U1"_s;
    cells[2] = double(rsid);
    cells[3] = double(sheet);
    cells[4] = 16.0;
    // Each key must be one of ReportColumns(): indexOf gives -1 for an unknown name, which is no
    // valid place in the list.
    for (auto it = given.constBegin(); it != given.constEnd(); ++it)
        cells[ReportColumns().indexOf(it.key())] = it.value();
    return ReportRow(cells);
}

// Steps are numbered from 1 in the cases and kept from 0 in the list, so step 7 is entry 6. The
// reference points into the list of ReportTableSteps(), which has to outlive the call.
const ReportTableStep &tableStep(int number)
{
    return ReportTableSteps().at(number - 1);
}

}  // namespace

TEST(ReportTableRows, CodeTables)
{
    // One cell mapping: the given cells go through the numbered step, and a single column of the
    // result is compared. The letter in the text tells which code table the case belongs to.
    struct Case {
        const char *what;
        int step;
        QHash<QString, QVariant> cells;
        QString column;
        QString expected;
    };
    // The same target column may be read from another cell in another step: bdyy comes from str14
    // in step 1, from str12 in steps 2 and 10, and from str24 in step 7. The defaults differ by
    // step too: tzxs without a known code is empty in step 6 but 独资 in step 7. The date case
    // guards against six-digit formatting, which would turn 20070115.0 into 2.00701e+07.
    const QList<Case> cases = {
        {"A: a known code", 1, {{u"str14"_s, u"05"_s}}, u"bdyy"_s, u"逾期3年以上损失"_s},
        {"A: empty gives empty", 1, {}, u"bdyy"_s, {}},
        {"A: on the debtors' sheet", 2, {{u"str12"_s, u"01"_s}}, u"bdyy"_s, u"盘盈(账外债权入帐)"_s},
        {"B: a known code", 3, {{u"str5"_s, u"03"_s}}, u"ybdwgx"_s, u"合同单位"_s},
        {"B: an unknown code", 2, {{u"str5"_s, u"05"_s}}, u"ybdwgx"_s, u"上级单位"_s},
        {"B: empty", 2, {}, u"ybdwgx"_s, u"上级单位"_s},
        {"C: step 6 defaults to empty", 6, {{u"str7"_s, u"7"_s}}, u"tzxs"_s, {}},
        {"C: step 7 defaults to 独资", 7, {}, u"tzxs"_s, u"独资"_s},
        {"C: a known code", 7, {{u"str12"_s, u"04"_s}}, u"tzxs"_s, u"事业单位"_s},
        {"D: compared exactly", 7, {{u"str11"_s, u"01"_s}}, u"sf"_s, u"直属"_s},
        {"D: a known code", 7, {{u"str11"_s, u"2"_s}}, u"sf"_s, u"控制"_s},
        {"E: default", 7, {}, u"bdyy"_s, u"盘盈"_s},
        {"E: a known code", 7, {{u"str24"_s, u"09"_s}}, u"bdyy"_s, u"被投资人连续3年以上停止经营造成损失"_s},
        {"F: default", 8, {}, u"dbfs"_s, u"土地"_s},
        {"F: a known code", 8, {{u"str6"_s, u"05"_s}}, u"dbfs"_s, u"无形资产"_s},
        {"yes or no: 1", 8, {{u"str14"_s, u"1"_s}}, u"sf"_s, u"是"_s},
        {"yes or no: 0", 8, {{u"str14"_s, u"0"_s}}, u"sf"_s, u"否"_s},
        {"yes or no: empty", 8, {}, u"sf"_s, u"是"_s},
        {"G: the sheet's title", 9, {}, u"bm"_s, u"事业单位预付账款清查明细表"_s},
        {"H: default", 10, {{u"str12"_s, u"04"_s}}, u"bdyy"_s, u"盘盈"_s},
        {"H: a known code", 10, {{u"str12"_s, u"02"_s}}, u"bdyy"_s, u"找不到债权人，无法支付"_s},
        {"a date cell keeps its digits", 1, {{u"num4"_s, 20070115.0}}, u"fxrq"_s, u"20070115"_s},
        {"a number in its shortest form", 5, {{u"num9"_s, 1.5}}, u"hqfwzc"_s, u"1.5"_s},
        {"an empty number cell", 5, {{u"num9"_s, QVariant()}}, u"hqfwzc"_s, {}},
    };
    for (const Case &c : cases) {
        const ReportTableStep &s = tableStep(c.step);
        // A step can serve several sheets, and its first one will do for most cases. Step 9 is
        // pinned to sheet 9 because its case expects that sheet's own title.
        const ReportRow row = reportSheetRow(s.rsid, c.step == 9 ? 9 : s.sheets.first(), c.cells);
        // The stamp holds the unit, its name and its parent, in that order; the year is passed
        // apart from it.
        const QVariantMap mapped = ReportTableRow(s, row, ReportStamp{u"U1"_s, u"单位一"_s, u"U0"_s}, u"2007"_s);
        // Compared as text, so an absent value equals an empty one. A misspelt column would
        // therefore pass wherever the expected text is empty.
        EXPECT_EQ(mapped.value(c.column).toString(), c.expected) << c.what;
    }

    // receivables and payables tell their sheet and side; every row carries the unit and year
    const QVariantMap payable = ReportTableRow(tableStep(10), reportSheetRow(2, 14, {}), ReportStamp{u"U1"_s, u"单位一"_s, u"U0"_s},
                                               u"2007"_s);
    EXPECT_EQ(payable.value(u"yl2"_s).toString(), u"14"_s);
    // The side is 1 for payables, here step 10 with sheet 14, and 0 for receivables, checked below
    // with step 9 and sheet 8.
    EXPECT_EQ(payable.value(u"yl3"_s).toString(), u"1"_s);
    EXPECT_EQ(payable.value(u"bm"_s).toString(), u"事业单位其他应付账款清查明细表"_s);
    EXPECT_EQ(payable.value(u"dwname"_s).toString(), u"单位一"_s);
    EXPECT_EQ(payable.value(u"nd"_s).toString(), u"2007"_s);
    EXPECT_EQ(ReportTableRow(tableStep(9), reportSheetRow(2, 8, {}), {}, {}).value(u"yl3"_s).toString(), u"0"_s);
    // There are at least ten steps but nine tables, so steps share tables. Clearing a unit's old
    // rows has to allow for that, or a later step would wipe what an earlier one wrote.
    EXPECT_EQ(ReportFilledTables().size(), 9);
}

namespace {

// Fixture with the target database from DalventWorld and the report package opened beside it. The
// session is a plain member, so a test can bar units between runs.
class ReportTables : public dt::DalventWorld {
protected:
    void SetUp() override
    {
        // The order matters: the base sets up the world first, then the package is required, and
        // only then is it opened.
        DalventWorld::SetUp();
        RequirePackage();
        m_reports = std::make_unique<db::Database>(OpenPackage(ReportSource(), ReportPackageTables()));
    }
    // the report package as the program opens it
    const db::Database &reports() const { return *m_reports; }
    Session session;
    int count(const QString &table, const QString &unit) const
    {
        // A table name cannot be a bound parameter, so it is put into the text; the unit is bound.
        return db().scalar(u"select count(*) from %1 where dwbm = ?"_s.arg(table), {unit}).toInt();
    }

private:
    std::unique_ptr<db::Database> m_reports;
};

}  // namespace

// The package's units' rows of the nine tables are replaced; another unit's rows stay; a second
// run leaves one copy; a package without rows changes nothing.
TEST_F(ReportTables, OtherUnitsRowsStay)
{
    // Each table starts with one row of a unit outside the package and one old row of U1, which
    // the run must replace.
    for (const QString &table : ReportFilledTables())
        for (const QString &unit : {u"OTHER"_s, u"U1"_s})
            db().execute(u"insert into %1 (dwbm, dwname) values (?, ?)"_s.arg(table), {unit, u"旧"_s});
    // Only U1 gets a unit entry; U2 has report rows alone, for the check of a unit without name or
    // parent.
    dt::PutReportUnits(package(), {{u"U1"_s, u"单位一"_s, u"P1"_s}});
    dt::PutReportRows(package(),
                        {dt::ReportRowOf(u"U1"_s, 1, 6, 16, {{u"str2"_s, u"国债"_s}, {u"num4"_s, 20070115.0}}),
                         dt::ReportRowOf(u"U1"_s, 1, 6, 15, {{u"str2"_s, u"表头"_s}}),
                         dt::ReportRowOf(u"U1"_s, 1, 34, 16, {{u"str5"_s, u"仓库"_s}, {u"num11"_s, 30.0}}),
                         dt::ReportRowOf(u"U1"_s, 2, 6, 16, {{u"num3"_s, 12.5}}),
                         dt::ReportRowOf(u"U2"_s, 2, 12, 17, {{u"str2"_s, u"某公司"_s}})});

    // The visible units are asked for anew at each call, so a change to the session takes effect
    // on the next run.
    const auto run = [&] {
        return ConvertReportTables(db(), reports(), session.unitScopeOfVisibleUnits(), ReportTablesRequest{u"2007"_s, {}});
    };
    ReportTablesResult result = run();
    // Five rows were put in, and the one with 15 as its last number is not converted: it is a
    // heading, not data.
    EXPECT_EQ(result.rows, 4);
    EXPECT_EQ(result.units, (QStringList{u"U1"_s, u"U2"_s}));
    result = run();
    EXPECT_EQ(result.rows, 4);

    // Still one row after two runs, so the deletion is limited to the package's units.
    for (const QString &table : ReportFilledTables())
        EXPECT_EQ(count(table, u"OTHER"_s), 1) << table.toStdString();
    const QVariantMap bond = db().row(u"select zqmc, fxrq, dwname, updwdm, nd from xz6j05 where dwbm = 'U1'"_s);
    EXPECT_EQ(bond.value(u"zqmc"_s).toString(), u"国债"_s);
    EXPECT_EQ(bond.value(u"fxrq"_s).toString(), u"20070115"_s);
    EXPECT_EQ(bond.value(u"dwname"_s).toString(), u"单位一"_s);
    EXPECT_EQ(bond.value(u"updwdm"_s).toString(), u"P1"_s);
    EXPECT_EQ(bond.value(u"nd"_s).toString(), u"2007"_s);
    // One row proves three things at once: the old row is gone, the heading row was left out, and
    // the second run did not double the first.
    EXPECT_EQ(count(u"xz6j05"_s, u"U1"_s), 1);
    // the buildings of sheet 34 carry their unit too, so another unit's stay
    EXPECT_EQ(db().scalar(u"select fusemo_total from class_10 where dwbm = 'U1'"_s).toDouble(), 30.0);
    // This row has rsid 2 and sheet 6, while the bond above has rsid 1 and sheet 6: the two
    // numbers together choose the table.
    EXPECT_EQ(db().scalar(u"select zms from dwtzqk6 where dwbm = 'U1'"_s).toDouble(), 12.5);
    // a unit the unit table lacks: no name, no parent
    const QVariantMap payable = db().row(u"select bm, yl3, dwname, updwdm from sydwzkb0 where dwbm = 'U2'"_s);
    EXPECT_EQ(payable.value(u"bm"_s).toString(), u"事业单位应付账款清查明细表"_s);
    EXPECT_EQ(payable.value(u"yl3"_s).toString(), u"1"_s);
    EXPECT_EQ(payable.value(u"dwname"_s).toString(), QString());
    // The package has nothing for U1 here, and its old row is gone all the same: replacing does
    // not depend on new rows arriving.
    EXPECT_EQ(count(u"xz7j06"_s, u"U1"_s), 0);

    // a package unit the operator is barred from refuses the run
    session.BarredUnits = {u"U2"_s};
    // One barred unit stops the whole run, although U1 is still allowed.
    EXPECT_THROW(run(), Refusal);
    // Lifted again, so that the next refusal can come only from the empty package.
    session.BarredUnits.clear();

    dt::PutReportRows(package(), {});
    EXPECT_THROW(run(), Refusal);
    // The refusal comes without the unit's earlier row being lost.
    EXPECT_EQ(count(u"xz6j05"_s, u"U1"_s), 1);
}
