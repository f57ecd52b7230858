// The official-vehicle inventory over VehicleWorld.h: table 2 rebuilt from the cards held at the
// report date (disposed of since or not), each card's columns mapped; table 1 from the unit and its
// staffing table; the check's required cells, staff numbers and four tests as a table of cases;
// the price bands, every price bound on the band's price; a save stores only after the check and
// twice leaves one set, and refuses a date or a value its column cannot keep; table 4 sums the
// stored summary lines over the tree, indented; the workbook read back, texts as texts.
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "FinanceReportsDb.h"
#include "VehicleWorld.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "financereports/logic/VehicleInventory.h"
#include "office/XlsxReader.h"

namespace quorin::financereports {
namespace {

using namespace Qt::StringLiterals;

// The tests drive the inventory logic against a seeded database and compare the resulting grids
// cell by cell. Data runs from vehicle cards through RebuildVehicleLines into table 2.
// CheckVehicleReport then judges the report and also fills its summary row, so tests that read the
// summary run the check first. SaveVehicleReport writes lines and summary to n_czb_gzbb, from
// where LoadVehicleReport and SumDepartmentTable read them. Grid cells are addressed column first,
// with vehicle lines starting at row 8, while the workbook reader takes row first and counts from
// zero.
const QString kDate = u"2013-12-31"_s;

// Gives the message of a Refusal, or an empty string when the call goes through, so comparing with
// a non-empty message also fails if nothing was refused. Other exceptions pass on to the test
// framework.
QString RefusalOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const Refusal &r) {
        return r.message();
    }
    return {};
}

class VehicleInventory : public test::FinanceReportsDb {
protected:
    void SetUp() override
    {
        FinanceReportsDb::SetUp();
        // Seeding writes into the database of the base fixture, so the base SetUp has to come
        // first.
        test::SeedVehicleWorld(db());
    }
    UnitScope scope() const { return session.unitScopeOfVisibleUnits(); }
    // Reads columns first to last, both included, of one row. Qt compares a null and an empty
    // QString as equal, so an unset cell matches an expected empty text.
    QStringList line(const report::GridTemplate &grid, int row, int first, int last) const
    {
        QStringList cells;
        for (int c = first; c <= last; ++c)
            cells << grid.text(c, row);
        return cells;
    }
    // Counts only rows of unit S1 at kDate; rows saved under another date or unit do not show up
    // here.
    int stored(const QString &kind) const
    {
        return db().scalar(u"select count(*) from n_czb_gzbb where biaoshi=? and dwbm='S1' and times=?"_s, {kind, kDate})
            .toInt();
    }
};

// A report of `lines` vehicle lines of table 2 (columns 2..21 each), the staff cells filled.
VehicleReport ReportOf(const QList<QStringList> &lines, const QString &staff = u"40"_s, const QString &actual = u"37"_s)
{
    // Starts from the blank templates and fills just what the check needs: the two staff cells in
    // column 3 of the cover, the unit's name on the summary, and the vehicle lines. The check
    // itself puts the name into column 1 of the summary row.
    VehicleReport report = VehicleReportTemplates();
    report.cover.texts.insert(QPoint(3, 11), staff);
    report.cover.texts.insert(QPoint(3, 12), actual);
    report.summary.texts.insert(QPoint(2, 2), u"疾控中心"_s);
    SetVehicleLineCount(report.lines, int(lines.size()));
    // Entry 0 of a line goes to column 2. QList::value gives an empty string past the end, so a
    // line with too few entries leaves empty cells instead of failing.
    for (int k = 0; k < lines.size(); ++k)
        for (int c = 2; c <= 21; ++c)
            report.lines.texts.insert(QPoint(c, kFirstVehicleLine + k), lines.at(k).value(c - 2));
    return report;
}

// A complete line: number, name, staffing, brand, month, manner, use, type, litres, book price,
// price, funding, condition, own use, free, leased, amount, mileage, remark.
QStringList Line(const QString &litres = u"1.6"_s, const QString &book = u"9.50"_s, const QString &price = u"9.50"_s)
{
    // Twenty entries for columns 2 to 21, so entry i belongs to column i + 2. The third entry,
    // column 4, is the line's sequence number. The defaults pass the check: the codes at the start
    // of the texts put the vehicle in a use, a type and a condition, and in use 1 equals own use 1
    // plus leased 0.
    return {u"C1"_s, u"轿车"_s,  u"1"_s,   u"1 在编"_s, u"大众"_s, u"2012-03"_s, u"1 购买"_s,
            u"2 一般公务用车"_s, u"1 轿车"_s, litres, book, price, u"1 财政拨款"_s, u"1 在用"_s,
            u"1"_s, u""_s, u"0"_s, u"1000"_s, u"5000"_s, u""_s};
}

TEST_F(VehicleInventory, TheLinesAreTheCardsHeldAtTheDateEachColumnMapped)
{
    // held at the date, disposed of since: still a vehicle of the date
    test::InsertVehicleCard(db(), u"S1"_s, u"C6"_s, u"6号旧轿车"_s, u"5316000"_s, 80000, u"2009-05-01"_s, {{"pql", "1.6"}},
                            u"1"_s);
    // The disposal is dated 2014-03-01, after kDate, so C6 must still be listed. A rule that
    // dropped every card with a disposal would lose it.
    assets::test::InsertRow(db(), u"fixlose"_s,
                            {{"fixtureno", "C6"}, {"dwbm", "S1"}, {"num", 1}, {"price", 80000}, {"optiondate", "2014-03-01"}});
    const report::GridTemplate lines = RebuildVehicleLines(db(), scope(), test::VehicleUnitS1(), kDate);
    // rows is one past the last line: with the first line at row 8, four vehicles give 12. The
    // assertion stops the test here because the reads below rely on these rows.
    ASSERT_EQ(lines.rows, kFirstVehicleLine + 4) << "disposed by the date, 532, later and other units' cards left out";
    EXPECT_EQ(line(lines, kFirstVehicleLine + 3, 2, 3), (QStringList{u"C6"_s, u"6号旧轿车"_s}));
    EXPECT_EQ(lines.text(3, 3), u"疾控中心"_s);
    const QList<QStringList> expected{
        // 0, 1, number, name, seq, staffing, brand, month, manner, use, type, litres, book, price, funding,
        // condition, own use, 17, leased, amount, mileage
        {u"0"_s, u"1"_s, u"C1"_s, u"1号轿车"_s, u"1"_s, u"1 在编"_s, u"大众桑塔纳"_s, u"2012-03"_s, u"3 接受捐赠"_s,
         u"2 一般公务用车"_s, u"1 轿车"_s, u"1.6"_s, u"9.50"_s, u"9.50"_s, u""_s, u"1 在用"_s, u"1"_s, u""_s, u"0"_s,
         u"0"_s, u"12000"_s},
        {u"0"_s, u"1"_s, u"C2"_s, u"2号越野车"_s, u"2"_s, u"2 不在编"_s, u"丰田"_s, u"2010-07"_s, u"1 购买"_s,
         u"1 专业业务用车"_s, u"3 越野车"_s, u"2.0"_s, u"30.00"_s, u"30.00"_s, u"1 财政拨款"_s, u"2 闲置"_s, u"0"_s, u""_s,
         u"0"_s, u"0"_s, u"80000"_s},
        {u"0"_s, u"1"_s, u"C3"_s, u"3号货车"_s, u"3"_s, u"3 未核定车编"_s, u""_s, u"2008-01"_s, u"2 无偿调拨"_s,
         u"1 专业业务用车"_s, u"4 载货汽车"_s, u"4.2"_s, u"18.00"_s, u"18.00"_s, u""_s, u"3 待报废"_s, u"0"_s, u""_s,
         u"0"_s, u"0"_s, u"200000"_s},
    };
    // The first three lines are compared over columns 0 to 20; for the fourth, C6, the number and
    // name above are enough to show that it was taken.
    for (int k = 0; k < expected.size(); ++k)
        EXPECT_EQ(line(lines, kFirstVehicleLine + k, 0, 20), expected.at(k)) << "line " << k + 1;
    EXPECT_EQ(lines.text(21, kFirstVehicleLine), QString());

    // a unit without vehicles: no line; no unit: the message
    EXPECT_EQ(RebuildVehicleLines(db(), scope(), test::VehicleUnitD1(), kDate).rows, kFirstVehicleLine);
    // An empty unit is refused with an exception, unlike a unit without vehicles, which gives a
    // valid table with no lines.
    EXPECT_EQ(RefusalOf([&] { RebuildVehicleLines(db(), scope(), {}, kDate); }), NoVehicleUnitText());
}

TEST_F(VehicleInventory, TheCoverTakesTheUnitAndItsStaffingTable)
{
    const VehicleReport report = LoadVehicleReport(db(), scope(), test::VehicleUnitS1(), kDate).report;
    EXPECT_EQ(report.cover.text(1, 2), u"编制单位：疾控中心"_s);
    EXPECT_EQ(report.cover.text(4, 2), kDate);
    QStringList values;
    // Column 3 holds the cover's values. Rows 11 and 12 are the authorised and the actual staff,
    // the cells the check later reads.
    for (int row = 5; row <= 12; ++row)
        values << report.cover.text(3, row);
    EXPECT_EQ(values, (QStringList{u"疾病预防控制"_s, u"2 省级"_s, u"3 三级"_s, u""_s, u"1 事业单位财务会计制度"_s, u""_s,
                                   u"40"_s, u"37"_s}));
    EXPECT_EQ(report.summary.text(2, 2), u"疾控中心"_s);
    EXPECT_EQ(report.lines.rows, kFirstVehicleLine) << "nothing stored yet";

    // a unit of no level digits and no staffing table takes the defaults
    const VehicleReport other = LoadVehicleReport(db(), scope(), {u"S2"_s, u"妇幼保健院"_s, u"001003"_s}, kDate).report;
    EXPECT_EQ(other.cover.text(3, 6), u"4 县级及以下"_s);
    EXPECT_EQ(other.cover.text(3, 7), u"4 四级及以下"_s);
    EXPECT_EQ(other.cover.text(3, 9), u"2 民办非营利组织会计制度"_s);
    // Without a staffing table the authorised staff stays empty while the actual staff becomes 0.
    // The difference matters: an empty authorised number is what the check reports as staff not
    // filled in.
    EXPECT_EQ(other.cover.text(3, 11), QString());
    EXPECT_EQ(other.cover.text(3, 12), u"0"_s);

    // the authorised staff as stored: a text that is no number fails the check, it does not become 0
    db().execute(u"update n_czb_gzbb set a3='四十' where dwbm='S1' and biaoshi='机构人员情况表' and pxl=8"_s);
    // Loaded again because the update changed the stored staffing row. The report is not const, as
    // the check writes into the summary of the report it is given.
    VehicleReport wordy = LoadVehicleReport(db(), scope(), test::VehicleUnitS1(), kDate).report;
    EXPECT_EQ(wordy.cover.text(3, 11), u"四十"_s);
    const VehicleCheck check = CheckVehicleReport(wordy);
    EXPECT_EQ(check.message, u"封面信息表中的人员编制数不是有效的数字！"_s);
    EXPECT_EQ(QPoint(check.column, check.row), QPoint(3, 11));
}

TEST_F(VehicleInventory, TheCheckStopsAtTheFirstFaultWithItsMessage)
{
    // One message serves several classifications, so the type case and the condition case below
    // both expect it.
    const QString typeTotals = u"按车辆类型、排气量价格、现状分类的合计数量应该等于车辆总数！"_s;
    // The line is taken by value, so the caller's line stays as it was and calls can be nested to
    // change several cells. Column 2 is entry 0, hence the subtraction.
    const auto with = [](int column, const QString &value, QStringList line = Line()) {
        line[column - 2] = value;
        return line;
    };
    // An empty message means the check must pass. A column of -1 means that no cell of table 2 is
    // compared, as for faults in the staff numbers or the totals. Line numbers in messages count
    // from 1 at the first vehicle line.
    const struct {
        const char *name;
        QList<QStringList> lines;
        QString staff;
        QString message;
        int column = -1;   // the cell selected in table 2
    } cases[] = {
        {"no line, staff filled", {}, u"40"_s, {}},
        {"a complete line", {Line()}, u"40"_s, {}},
        {"brand and funding may stay empty", {with(14, {}, with(6, {}))}, u"40"_s, {}},
        {"month empty", {Line(), with(7, {})}, u"40"_s, u"第 2行,“购置年月”列不能为空，如果该行没用的话请直接删除！"_s, 7},
        {"card number empty", {with(2, {})}, u"40"_s, u"第 1行,“车辆编号”列不能为空，如果该行没用的话请直接删除！"_s, 2},
        {"staff empty", {Line()}, {}, u"封面信息表中的人员编制数有误！请先填写人员机构表"_s},
        {"litres no number", {with(11, u"1.6升"_s)}, u"40"_s, u"第 1行,“排气量（升）”列的内容不是有效的数字！"_s, 11},
        {"in staff over the total", {with(9, u"专用"_s)}, u"40"_s, u"在编车辆必须小于或等于车辆总数！"_s},
        {"in use without own use", {with(16, u"0"_s)}, u"40"_s, u"在用车辆必须等于自用+出租出借数量！"_s},
        {"a type of no code", {with(10, u"轿车"_s)}, u"40"_s, typeTotals},
        {"a condition of no code", {with(16, u"0"_s, with(15, u"在用"_s))}, u"40"_s, typeTotals},
    };
    // A text without its leading code is counted in no class. A use without code makes the total 0
    // while 1 is in staff, so that test fails before the type totals are compared. With own use 0,
    // one vehicle in use faces 0 + 0. The case of a condition without code also sets own use to 0:
    // otherwise 0 in use against 1 own use would fail first and the totals would not be reached.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        VehicleReport report = ReportOf(c.lines, c.staff);
        const VehicleCheck check = CheckVehicleReport(report);
        EXPECT_EQ(check.passed, c.message.isEmpty());
        EXPECT_EQ(check.message, c.message);
        if (c.column >= 0) {
            EXPECT_EQ(check.table, 2);
            EXPECT_EQ(check.column, c.column);
        }
    }

    // two lines in staff and one without, two of them professional: 2 of 3 in staff
    QList<QStringList> lines{with(9, u"1 专业业务用车"_s), with(9, u"1 专业业务用车"_s, with(5, u"3 未核定车编"_s)), Line()};
    VehicleReport report = ReportOf(lines);
    // The check must run before the summary is read, because it computes row 8.
    ASSERT_TRUE(CheckVehicleReport(report).passed);
    const report::GridTemplate &s = report.summary;
    // Three prices of 9.50 give 28.50, split into 19.00 for the two professional vehicles and 9.50
    // for the general one. The total of 3 is in column 5.
    EXPECT_EQ(line(s, 8, 1, 16), (QStringList{u"疾控中心"_s, u""_s, u"40"_s, u"37"_s, u"3"_s, u"2"_s, u"2"_s, u"1"_s,
                                              u"3"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"28.50"_s, u"19.00"_s, u"9.50"_s}));
    // The last column adds the amounts of the lines: 3 times 1000, written with two decimals.
    EXPECT_EQ(line(s, 8, 22, 27), (QStringList{u"3"_s, u"3"_s, u"0"_s, u"0"_s, u"0"_s, u"3000.00"_s}));

    // no line: every count and sum 0
    VehicleReport empty = ReportOf({});
    ASSERT_TRUE(CheckVehicleReport(empty).passed);
    // Columns 14 to 16 and 27 are sums and keep two decimals even when zero; the others are counts
    // and show a plain 0. None of them may stay empty.
    EXPECT_EQ(line(empty.summary, 8, 5, 27).join(u","_s),
              u"0,0,0,0,0,0,0,0,0,0.00,0.00,0.00,0,0,0,0,0,0,0,0,0,0,0.00"_s);
}

TEST_F(VehicleInventory, ThePriceBandsTestEveryPriceBoundOnTheBandsPrice)
{
    // The bands overlap and leave gaps: 1.6 litres at 9.50 counts in columns 17 and 18, while 3.0
    // litres at 30.00 counts in none. The limits 18 and 25 belong to the lower band, as the second
    // and fourth cases show. Cases with different book price and price prove which one is used:
    // book 40.00 with price 50.00 is outside 25-45, and the reverse is inside.
    const struct {
        const char *litres, *book, *price;
        QStringList bands;   // columns 17..21
    } cases[] = {
        {"1.6", "9.50", "9.50", {u"1"_s, u"1"_s, u"0"_s, u"0"_s, u"0"_s}},
        {"1.8", "18.00", "18.00", {u"1"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s}},
        {"2.0", "40.00", "30.00", {u"0"_s, u"0"_s, u"0"_s, u"1"_s, u"0"_s}},
        {"2.5", "20.00", "25.00", {u"0"_s, u"0"_s, u"1"_s, u"0"_s, u"0"_s}},
        // the upper bound of 25-45 is the price's too, not the book price's
        {"2.0", "40.00", "50.00", {u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s}},
        {"2.0", "50.00", "40.00", {u"0"_s, u"0"_s, u"0"_s, u"1"_s, u"0"_s}},
        {"3.0", "50.00", "50.00", {u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"1"_s}},
        {"3.0", "30.00", "30.00", {u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.litres) + " l, " + c.price);
        VehicleReport report = ReportOf({Line(QString::fromLatin1(c.litres), QString::fromLatin1(c.book),
                                              QString::fromLatin1(c.price))});
        // The check passes even when a vehicle falls in no band, and it has to run first because
        // it fills columns 17 to 21.
        ASSERT_TRUE(CheckVehicleReport(report).passed);
        EXPECT_EQ(line(report.summary, 8, 17, 21), c.bands);
    }
}

TEST_F(VehicleInventory, ASaveStoresAfterTheCheckAndTwiceLeavesOneSet)
{
    const VehicleUnit unit = test::VehicleUnitS1();
    // Besides the report, loading returns the stored lines it found. A save is handed these
    // together with the unit and the date.
    LoadedVehicleReport loaded = LoadVehicleReport(db(), scope(), unit, kDate);
    loaded.report.lines = RebuildVehicleLines(db(), scope(), unit, kDate);

    // a line left incomplete: nothing is stored, nothing deleted
    VehicleReport incomplete = loaded.report;
    // Column 7 of row 9 is the month of the second line, which is the line the message names.
    incomplete.lines.texts.insert(QPoint(7, 9), QString());
    EXPECT_EQ(RefusalOf([&] { SaveVehicleReport(db(), scope(), {unit, kDate, loaded.loaded}, incomplete); }),
              u"第 2行,“购置年月”列不能为空，如果该行没用的话请直接删除！"_s);
    EXPECT_EQ(stored(u"公务用车清查表二"_s), 0);

    StoredVehicleLines saved = SaveVehicleReport(db(), scope(), {unit, kDate, loaded.loaded}, loaded.report);
    // The second save gets the lines returned by the first one, not those of the original load,
    // since the first save changed what is stored. The counts must then be 3 and 1, not 6 and 2.
    saved = SaveVehicleReport(db(), scope(), {unit, kDate, saved}, loaded.report);
    EXPECT_EQ(stored(u"公务用车清查表二"_s), 3);
    EXPECT_EQ(stored(u"公务用车清查表三"_s), 1);
    // In table 2 the field number is one less than the grid column: a1 is column 2, the card
    // number, and a20 is column 21, the remark. The first line is stored with pxl 8, its grid row.
    const QVariantMap first = db().row(
        u"select a1, a2, a3, a4, a5, a10, a20, xx_1, pxl from n_czb_gzbb where biaoshi='公务用车清查表二' and pxl=8"_s);
    EXPECT_EQ(first.value(u"a1"_s).toString(), u"C1"_s);
    EXPECT_EQ(first.value(u"a2"_s).toString(), u"1号轿车"_s);
    EXPECT_EQ(first.value(u"a3"_s).toString(), u"1"_s);
    EXPECT_EQ(first.value(u"a4"_s).toString(), u"1 在编"_s);
    EXPECT_EQ(first.value(u"a5"_s).toString(), u"大众桑塔纳"_s);
    EXPECT_EQ(first.value(u"a10"_s).toString(), u"1.6"_s);
    EXPECT_EQ(first.value(u"a20"_s).toString(), QString());
    EXPECT_EQ(first.value(u"xx_1"_s).toString(), u"001002"_s);
    // In the summary the field number equals the grid column, unlike in table 2. a14 is 9.50 +
    // 30.00 + 18.00 = 57.50; a25 and a26 count the idle C2 and the C3 awaiting scrapping.
    const QVariantMap summary =
        db().row(u"select a1, a2, a3, a5, a14, a25, a26 from n_czb_gzbb where biaoshi='公务用车清查表三'"_s);
    EXPECT_EQ(summary.value(u"a1"_s).toString(), u"疾控中心"_s);
    EXPECT_EQ(summary.value(u"a2"_s).toString(), u"1"_s);
    EXPECT_EQ(summary.value(u"a3"_s).toString(), u"40"_s);
    EXPECT_EQ(summary.value(u"a5"_s).toString(), u"3"_s);
    EXPECT_EQ(summary.value(u"a14"_s).toString(), u"57.50"_s);
    EXPECT_EQ(summary.value(u"a25"_s).toString(), u"1"_s);
    EXPECT_EQ(summary.value(u"a26"_s).toString(), u"1"_s);

    // loaded again, each line at its row
    const VehicleReport again = LoadVehicleReport(db(), scope(), unit, kDate).report;
    ASSERT_EQ(again.lines.rows, kFirstVehicleLine + 3);
    // Row 10 is the third line; columns 0 and 1 are compared as well, so the leading cells must
    // also come back as they were rebuilt.
    EXPECT_EQ(line(again.lines, 10, 0, 21), line(loaded.report.lines, 10, 0, 21));
    EXPECT_EQ(again.summary.text(5, 8), u"3"_s);
    EXPECT_EQ(again.summary.text(1, 8), u"疾控中心"_s);
}

TEST_F(VehicleInventory, ASaveRefusesANonCalendarDateAndAValueItsColumnCannotKeep)
{
    const VehicleUnit unit = test::VehicleUnitS1();
    const LoadedVehicleReport loaded = LoadVehicleReport(db(), scope(), unit, kDate);
    // The two date cases write the name that C1 already has, so the date is their only fault. The
    // model of 121 characters is one over the limit of 120.
    const struct {
        const char *date;
        int column;   // of table 2, line 1
        QString text;
        QString refusal;   // its beginning
    } cases[] = {
        {"2013-02-30", 3, u"1号轿车"_s, u"报表日期不是有效的日期：2013-02-30"_s},
        {"", 3, u"1号轿车"_s, u"请输入报表日期"_s},
        {"2013-12-31", 6, QString(121, QChar(u'型')), u"品牌型号不能超过120个字符"_s},
        {"2013-12-31", 21, u"备\x01注"_s, u"备注中含有不能保存的控制字符"_s},
    };
    for (const auto &c : cases) {
        VehicleReport report = loaded.report;
        // Built anew with the valid kDate for each case, so that a fault put into one report does
        // not carry over and a bad date reaches only the save.
        report.lines = RebuildVehicleLines(db(), scope(), unit, kDate);
        report.lines.texts.insert(QPoint(c.column, kFirstVehicleLine), c.text);
        const QString refusal = RefusalOf(
            [&] { SaveVehicleReport(db(), scope(), {unit, QString::fromLatin1(c.date), loaded.loaded}, report); });
        EXPECT_TRUE(refusal.startsWith(c.refusal)) << refusal.toStdString();
        // Counts over all units, dates and tables of the inventory, because stored() looks at
        // kDate alone and would miss rows saved under a bad date.
        EXPECT_EQ(db().scalar(u"select count(*) from n_czb_gzbb where biaoshi like '公务用车%'"_s).toInt(), 0);
    }
}

TEST_F(VehicleInventory, AStoredLineBelowAGapKeepsItsRow)
{
    // Rows 8 and 10 are stored with sequence numbers 1 and 3, leaving row 9 empty. The loaded grid
    // must reach to the highest pxl, so it has 11 rows; sizing it by the number of stored lines
    // would give 10 and cut off C10.
    for (const int row : {8, 10})
        assets::test::InsertRow(db(), u"n_czb_gzbb"_s,
                                {{"dwbm", u"S1"_s}, {"biaoshi", u"公务用车清查表二"_s}, {"times", kDate}, {"pxl", row},
                                 {"a1", u"C%1"_s.arg(row)}, {"a2", u"车"_s}, {"a3", QString::number(row - 7)}});
    const VehicleReport report = LoadVehicleReport(db(), scope(), test::VehicleUnitS1(), kDate).report;
    ASSERT_EQ(report.lines.rows, 11);
    EXPECT_EQ(report.lines.text(2, 10), u"C10"_s);
    EXPECT_EQ(report.lines.text(4, 10), u"3"_s);
    EXPECT_EQ(report.lines.text(2, 9), QString());
    EXPECT_EQ(report.lines.text(1, 9), u"1"_s) << "the empty line between has its buttons";
}

TEST_F(VehicleInventory, TheDepartmentTableSumsEachUnitsTreeIndented)
{
    // Stores one summary line as a save would leave it, with the level code in xx_1 that places
    // the unit in the tree. a27 is set to a dash, which is no number and has to add 0 to the sum.
    const auto summaryLine = [this](const QString &unit, const QString &level, const QString &times, const QString &a5,
                                    const QString &a14) {
        assets::test::InsertRow(db(), u"n_czb_gzbb"_s,
                                {{"dwbm", unit}, {"xx_1", level}, {"biaoshi", u"公务用车清查表三"_s}, {"times", times},
                                 {"pxl", 8}, {"a1", unit}, {"a3", u"10"_s}, {"a5", a5}, {"a14", a14}, {"a27", u"-"_s}});
    };
    summaryLine(u"S1"_s, u"001002"_s, kDate, u"3"_s, u"57.50"_s);
    summaryLine(u"S3"_s, u"001003001"_s, kDate, u"2"_s, u"1,234.50"_s);
    summaryLine(u"S3"_s, u"001003001"_s, u"2012-12-31"_s, u"9"_s, u"9"_s);   // another date

    const report::GridTemplate table = SumDepartmentTable(db(), scope(), test::VehicleUnitD1(), kDate);
    ASSERT_EQ(table.rows, kFirstVehicleLine + 4);
    // Each unit shows the sum of itself and the units below it. 妇幼保健院 has no stored line and takes
    // 10 and 2 from 社区站; the top adds 疾控中心 for 10 + 10 = 20 and 3 + 2 = 5. The line of 2012 would
    // make the counts larger if the date were ignored. Each level down adds three spaces.
    const QList<QStringList> expected{
        {u"卫生局"_s, u"1"_s, u"20"_s, u""_s, u"5"_s},
        {u"   疾控中心"_s, u"2"_s, u"10"_s, u""_s, u"3"_s},
        {u"   妇幼保健院"_s, u"3"_s, u"10"_s, u""_s, u"2"_s},
        {u"      社区站"_s, u"4"_s, u"10"_s, u""_s, u"2"_s},
    };
    for (int k = 0; k < expected.size(); ++k) {
        QStringList got = line(table, 8 + k, 1, 5);
        got[3] = QString();   // column 4: nothing stored, 0
        EXPECT_EQ(got, expected.at(k)) << "line " << k + 1;
    }
    // 57.50 + 1,234.50: the thousands separator in the stored text must not spoil the number.
    EXPECT_EQ(table.text(14, 8), u"1292.00"_s);
    EXPECT_EQ(table.text(14, 11), u"1234.50"_s);
    EXPECT_EQ(table.text(27, 8), u"0.00"_s);

    // the table of a unit lower down starts with it, unindented
    const report::GridTemplate lower = SumDepartmentTable(db(), scope(), {u"S2"_s, u"妇幼保健院"_s, u"001003"_s}, kDate);
    ASSERT_EQ(lower.rows, kFirstVehicleLine + 2);
    EXPECT_EQ(lower.text(1, 8), u"妇幼保健院"_s);
    EXPECT_EQ(lower.text(1, 9), u"   社区站"_s);
}

TEST_F(VehicleInventory, TheWorkbookHoldsEveryTableWhereItsSheetHasIt)
{
    QList<QStringList> lines;
    for (int k = 0; k < 12; ++k) {
        QStringList l = Line();
        // Each line gets its own name, so a line written to the wrong sheet row is noticed. Entry
        // 1 is column 3.
        l[1] = u"车%1"_s.arg(k + 1);
        lines << l;
    }
    lines[1][4] = u"307"_s;   // a model that reads as a figure stays a text
    VehicleReport report = ReportOf(lines);
    report.cover.texts.insert(QPoint(1, 2), u"编制单位：疾控中心"_s);
    report.cover.texts.insert(QPoint(4, 2), kDate);
    report.cover.texts.insert(QPoint(3, 6), u"2 省级"_s);
    report.cover.texts.insert(QPoint(4, 6), u"说明文字"_s);
    // Fills the summary, and so must come before it is copied into the department table below.
    ASSERT_TRUE(CheckVehicleReport(report).passed);
    report.department = report.summary;
    // The leading spaces are the indentation of table 4 and must survive writing and reading. The
    // row count is raised by hand to take in this second line, as inserting a text is not relied
    // on to do it.
    report.department.texts.insert(QPoint(1, 9), u"   下级"_s);
    report.department.rows = kFirstVehicleLine + 2;

    QTemporaryDir dir;
    // The name comes without its extension, which is added here. The directory and the workbook
    // are removed when dir goes out of scope.
    const QString path = dir.filePath(VehicleWorkbookName(kDate, report) + u".xlsx"_s);
    EXPECT_TRUE(path.endsWith(u"2013-12-31 事业单位公务用车清查报表〖疾控中心〗.xlsx"_s));
    WriteVehicleWorkbook(path, report);
    const office::XlsxReader book(path);
    EXPECT_EQ(book.sheetNames(), (QStringList{u"表1单位情况表"_s, u"表2单位车辆明细表"_s, u"表3 单位汇总表"_s, u"表4 部门汇总表"_s}));
    const QString heading = VehicleSheetHeading(report);
    EXPECT_TRUE(heading.startsWith(u"编制单位：疾控中心"_s));
    EXPECT_TRUE(heading.endsWith(u"填报日期：2013-12-31"_s));

    const office::SheetData one = book.sheet(u"表1单位情况表"_s);
    EXPECT_EQ(one.cell(2, 0).toString(), u"编制单位：疾控中心"_s);
    // The grid holds the bare date; the label in front of it is added when the sheet is written.
    EXPECT_EQ(one.cell(2, 3).toString(), u"填报日期：2013-12-31"_s);
    // On this sheet a grid cell keeps its row number as a zero-based index and its column moves
    // down by one: column 3, row 6 is read as cell(6, 2).
    EXPECT_EQ(one.cell(6, 2).toString(), u"2 省级"_s);          // row 7, column 3
    EXPECT_EQ(one.cell(6, 3).toString(), u"说明文字"_s);
    EXPECT_EQ(one.cell(11, 2).toDouble(), 40.0);                // authorised staff, row 12

    const office::SheetData two = book.sheet(u"表2单位车辆明细表"_s);
    EXPECT_EQ(two.cell(2, 0).toString(), heading);
    // Table 2 is shifted differently: grid row 8 is index 7 and grid column 3 is index 0, so the
    // card number in column 2 is not on the sheet. Twelve lines check that rows follow each other
    // without a break.
    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(two.cell(7 + k, 0).toString(), u"车%1"_s.arg(k + 1)) << "sheet row " << 8 + k;   // the name, column 1
        EXPECT_EQ(two.cell(7 + k, 2).toString(), u"1 在编"_s);
    }
    EXPECT_EQ(two.rowCount(), 19) << "twelve lines, rows 8 to 19";
    EXPECT_EQ(two.cell(7, 10).toDouble(), 9.5);   // the price, column 11
    EXPECT_EQ(two.cell(7, 8).typeId(), QMetaType::Double) << "the displacement is a figure";
    // The type is tested as well as the text, because toString would give 307 for a number too.
    EXPECT_EQ(two.cell(8, 3).typeId(), QMetaType::QString) << "the model";
    EXPECT_EQ(two.cell(8, 3).toString(), u"307"_s);

    const office::SheetData three = book.sheet(u"表3 单位汇总表"_s);
    EXPECT_EQ(three.cell(2, 0).toString(), heading);
    EXPECT_EQ(three.cell(8, 4).toDouble(), 12.0);
    EXPECT_EQ(three.cell(8, 4).typeId(), QMetaType::Double);   // vehicles in all: row 9, column 5
    // Twelve vehicles at 9.50 make 114.
    EXPECT_EQ(three.cell(8, 13).toDouble(), 114.0);
    EXPECT_FALSE(three.cell(8, 0).isValid()) << "column 1 is not written";

    const office::SheetData four = book.sheet(u"表4 部门汇总表"_s);
    EXPECT_EQ(four.cell(8, 0).toString(), u"疾控中心"_s);
    EXPECT_EQ(four.cell(9, 0).toString(), u"   下级"_s);
}

}  // namespace
}  // namespace quorin::financereports
