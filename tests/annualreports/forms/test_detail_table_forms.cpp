// The viewers of the 2007 annual detail tables driven as a clerk does, opened from their commands
// on a three-level unit tree (第一中学 U1, 第二中学 U2 below it, 第三小学 U3 below U2) with a barred
// unit 禁区中学 BU (and BU2 below it) beside U2: clicks in the unit list, 下级, 统计, the year, the
// preview of the rows shown and the export read back from the workbook.

#include <QColor>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "AnnualReportsDb.h"
#include "FormDriver.h"
#include "annualreports/AnnualReportsModule.h"
#include "annualreports/forms/DetailTableForm.h"
#include "core/data/DataModule.h"
#include "core/data/Units.h"
#include "office/XlsxReader.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitListPanel.h"
#include "ui/units/UnitPane.h"

namespace quorin::annualreports::test {
namespace {

using namespace Qt::StringLiterals;

// SetUp empties each of these tables so that the tests can expect exact row sets. A viewer reading
// a table not named here needs it added, or rows left by other tests could turn up in its results.
const QStringList kDetailTables{u"sydwqkdb7"_s, u"dwtzqk6"_s, u"sydwzkb0"_s, u"xz35j11"_s,
                                u"xz36j12"_s,   u"xz6j05"_s,  u"class_10"_s};

struct Unit {
    const char *code;
    const char16_t *name;
    const char *parent;
};
// The tree as code, name and parent: U1 over U2 over U3, and U1 over BU over BU2. It must agree
// with the units SetUp puts into hzfmb, since the detail rows repeat the name and parent code. The
// barred units are included on purpose, so that a viewer failing to filter them shows extra rows.
const Unit kUnits[] = {{"U1", u"第一中学", ""},  {"U2", u"第二中学", "U1"}, {"U3", u"第三小学", "U2"},
                       {"BU", u"禁区中学", "U1"}, {"BU2", u"禁区分校", "BU"}};

// Prepares the unit tree, the operator's rights, empty detail tables and the module's commands.
// Tests then seed rows, open a viewer by command name and drive it. Rows have to be seeded before
// opening where a test checks what is listed without a click, because the highlighted unit is
// loaded on opening.
class DetailTableForms : public AnnualReportsDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        AnnualReportsDb::SetUp();
        seedUnitLibrary();   // U1 own unit, U2 below it
        // Makes U2 a summary unit, which the viewer test later checks through isSummaryRow after
        // going down from U1.
        db().execute(u"update hzfmb set hzbz='汇总' where dwdm='U2'"_s);
        // The fifth value is the unit's path: U3 gets "1U2U3", and BU2 extends the "1BU" of its
        // parent to "1BUBU2". A path that does not continue the parent's would contradict the
        // parent code in updwdm.
        const QString unit = u"insert into hzfmb (dwdm, a7, updwdm, a1, xx_1, shenh) values (?, ?, ?, ?, ?, '1')"_s;
        db().execute(unit, {u"U3"_s, u"U3"_s, u"U2"_s, u"第三小学"_s, u"1U2U3"_s});
        db().execute(unit, {u"BU"_s, u"BU"_s, u"U1"_s, u"禁区中学"_s, u"1BU"_s});
        db().execute(unit, {u"BU2"_s, u"BU2"_s, u"BU"_s, u"禁区分校"_s, u"1BUBU2"_s});
        // Only BU is barred by a row of its own. BU2 has none, so its absence from the results
        // shows that a bar also covers the units below.
        db().execute(u"insert into userright (code, userright, office) values (?, 'BU', 'F')"_s, {session.CurUserID});
        // Has to come after the insert, so that the session picks up the new bar, and before the
        // session is assigned to Session::current() below.
        session.loadBarredUnits(db());
        for (const QString &table : kDetailTables)
            db().execute(u"delete from "_s + table);
        startForms(db(), session);
        InstallDataM1(std::make_unique<TDataM1>(db()));
        // The current session is global to the process, so the previous one is kept and put back
        // in TearDown. Without that, later tests would run with this fixture's operator and barred
        // units.
        m_saved = Session::current();
        Session::current() = session;
        // Starts from an empty registry, so that a command found by a test was registered by this
        // module and not left over from an earlier one.
        commands.clear();
        annualreportsModule().registerCommands(commands);
    }
    void TearDown() override
    {
        Session::current() = m_saved;
        ReleaseDataM1();
        stopForms();
        // Takes back the three units and the bar that SetUp inserted. This runs before the base
        // TearDown because it still needs db(), and the next SetUp inserts the same codes again.
        db().execute(u"delete from hzfmb where dwdm in ('U3','BU','BU2')"_s);
        db().execute(u"delete from userright where userright='BU'"_s);
        AnnualReportsDb::TearDown();
    }

    // One row of the table for each unit of the tree, its marker the unit's code.
    static void seedEveryUnit(const QString &table, const QString &marker, const QVariantMap &values)
    {
        // The marker is inserted after the caller's values and so overrides them if they name the
        // same field. Reading the marker column back from a grid then tells which units' rows are
        // listed.
        for (const Unit &u : kUnits) {
            QVariantMap row = values;
            row.insert(u"dwbm"_s, QString::fromLatin1(u.code));
            row.insert(u"dwname"_s, QString::fromUtf16(u.name));
            row.insert(u"updwdm"_s, QString::fromLatin1(u.parent));
            row.insert(marker, QString::fromLatin1(u.code));
            // Rows get the year 2008 unless the caller gives one, so the year test can seed a
            // second set for "2007年" beside the default set.
            if (!row.contains(u"nd"_s))
                row.insert(u"nd"_s, u"2008"_s);
            assets::test::InsertRow(db(), table, row);
        }
    }

    // Returns null when the command is unknown or its window is not a DetailTableForm, so callers
    // assert on the result first. The factory gets no parent widget, which leaves the returned
    // pointer as the owner of the form.
    std::unique_ptr<DetailTableForm> openCommand(const QString &name)
    {
        const ui::Command *command = commands.find(name);
        if (!command)
            return {};
        std::unique_ptr<DetailTableForm> form(dynamic_cast<DetailTableForm *>(command->factory(nullptr)));
        if (form) {
            // Prompts and documents are redirected before the form is shown, so messages end up in
            // op.messages and previews in documents.previewed, where the tests read them.
            form->setPrompts(op.prompts());
            form->setDocuments(documents.sink());
            form->resize(1200, 700);
            form->show();
        }
        return form;
    }
    // Used where a test checks which rows are listed but not their order. It takes the list by
    // value, so the caller's copy keeps the order of the grid.
    static QStringList sorted(QStringList values)
    {
        values.sort();
        return values;
    }

    Session m_saved;
};

// What a viewer lists; its rows are marked by unit code in the marker field.
struct ViewerCase {
    const char *command;
    const char *table;
    const char *marker;
    // Holds the fields that make a viewer accept a row, besides its amounts. Four viewers read
    // sydwzkb0 and are told apart only by kxxx or yl2, so a wrong value here leaves the grid
    // empty.
    QVariantMap values;
};

// Found by GoogleTest through the parameter's type, so a failing case is reported with its command
// name instead of a dump of the struct's bytes.
void PrintTo(const ViewerCase &c, std::ostream *os)
{
    *os << c.command;
}

class DetailTableViewers : public DetailTableForms, public ::testing::WithParamInterface<ViewerCase> {};

const QVariantMap kAmounts{{u"zms"_s, u"100"_s}, {u"zmsyn"_s, u"60"_s}, {u"zmsys"_s, u"40"_s}};

// Works on a copy and returns it, so calls can be nested and the shared kAmounts stays as it is.
QVariantMap with(QVariantMap values, const QString &field, const QVariant &value)
{
    values.insert(field, value);
    return values;
}

// Runs once for each viewer and reads the expectations from the form's definition: whether a click
// covers the subtree, and whether the rows are of a kind. Buttons that a viewer does not have are
// null, and the steps that need them are skipped.
TEST_P(DetailTableViewers, AClickListsTheUnitAndStatisticsItsSubtreeWithoutTheBarredUnits)
{
    const ViewerCase &c = GetParam();
    seedEveryUnit(QString::fromLatin1(c.table), QString::fromLatin1(c.marker), c.values);
    // a row of the same table that no viewer of a row kind or nature lists
    assets::test::InsertRow(db(), u"sydwzkb0"_s,
                            with(with(with(kAmounts, u"dwbm"_s, u"U1"_s), u"kxxx"_s, u"预收款"_s), u"yl2"_s, u"5"_s));
    auto form = openCommand(QString::fromLatin1(c.command));
    ASSERT_TRUE(form);
    const DetailDefinition &definition = form->definition();
    const QString marker = QString::fromLatin1(c.marker);
    EXPECT_EQ(form->windowTitle(), definition.caption);

    // the own unit, highlighted from the opening on and so listed without a click, then its
    // children through 下级: the barred unit is not among them
    ASSERT_EQ(column(form->units->units->grid(), u"dwdm"_s), QStringList{u"U1"_s});
    // With subtree set, highlighting U1 lists U1, U2 and U3; otherwise U1 alone. BU and BU2 have
    // rows in the same table and belong in neither result.
    const QStringList u1 = definition.subtree ? QStringList{u"U1"_s, u"U2"_s, u"U3"_s} : QStringList{u"U1"_s};
    EXPECT_EQ(sorted(column(form->DBGridEh1, marker)), u1);
    FormDriver::clickGridRow(form->units->units->grid(), 0, u"a1"_s);
    EXPECT_EQ(sorted(column(form->DBGridEh1, marker)), u1);
    if (form->ToolButton1) {
        QTest::mouseClick(form->ToolButton1, Qt::LeftButton);
        // 统计 covers the subtree whatever the definition says about a click, so the expected list
        // is fixed here.
        EXPECT_EQ(sorted(column(form->DBGridEh1, marker)), (QStringList{u"U1"_s, u"U2"_s, u"U3"_s}));
    }
    QTest::mouseClick(form->units->units->downButton(), Qt::LeftButton);
    ASSERT_EQ(column(form->units->units->grid(), u"dwdm"_s), QStringList{u"U2"_s});
    EXPECT_EQ(form->units->units->model()->isSummaryRow(0), true);
    const QStringList u2 = definition.subtree ? QStringList{u"U2"_s, u"U3"_s} : QStringList{u"U2"_s};
    EXPECT_EQ(sorted(column(form->DBGridEh1, marker)), u2);
    FormDriver::clickGridRow(form->units->units->grid(), 0, u"a1"_s);
    EXPECT_EQ(sorted(column(form->DBGridEh1, marker)), u2);
    if (definition.byRowKind) {   // the book and counted amounts on lime
        QAbstractItemModel *rows = form->DBGridEh1->model();
        EXPECT_EQ(rows->index(0, form->DBGridEh1->columnOf(u"zms"_s)).data(Qt::BackgroundRole).value<QColor>(),
                  QColor(0, 255, 0));
        // The neighbouring column must carry no background at all, which shows that the colour
        // belongs to single columns and not to the whole row.
        EXPECT_FALSE(rows->index(0, form->DBGridEh1->columnOf(u"zmsyn"_s)).data(Qt::BackgroundRole).isValid());
    }

    // the preview prints the rows shown, and no other unit's
    if (form->ToolButton3) {
        QTest::mouseClick(form->ToolButton3, Qt::LeftButton);
        ASSERT_EQ(documents.previewed.size(), 1);
        // The codes are compared with whole printed texts, and each seeded row prints its code
        // through the marker column. After 下级 only the rows of u2 may appear, so U1 must be
        // missing even though it was listed earlier.
        const QStringList printed = documents.previewed.last().allTexts();
        for (const QString &code : {u"U1"_s, u"U2"_s, u"U3"_s, u"BU"_s, u"BU2"_s})
            EXPECT_EQ(printed.contains(code), u2.contains(code)) << code.toStdString();
    }
    EXPECT_TRUE(op.messages.isEmpty()) << op.messages.join(u"; "_s).toStdString();
}

// The values given to the sydwzkb0 viewers are the row kinds they select: two by the text in kxxx,
// two by the number in yl2. The extra row seeded in the test, 预收款 with yl2 "5", matches none of
// them.
INSTANTIATE_TEST_SUITE_P(
    EveryViewer, DetailTableViewers,
    ::testing::Values(ViewerCase{"N296", "sydwqkdb7", "dbsx", {}},
                      ViewerCase{"N297", "dwtzqk6", "btzdw", {{u"zms"_s, 100}, {u"qcs"_s, 90}}},
                      ViewerCase{"N298", "xz6j05", "zqmc", {}},
                      ViewerCase{"N302", "sydwzkb0", "zwfmc", with(kAmounts, u"kxxx"_s, u"其他应付款"_s)},
                      ViewerCase{"N301", "sydwzkb0", "zwfmc", with(kAmounts, u"kxxx"_s, u"暂付款"_s)},
                      ViewerCase{"N300", "class_10", "fclassid", {{u"fusemo_total"_s, 2}}},
                      ViewerCase{"N308", "sydwzkb0", "zwfmc", with(kAmounts, u"yl2"_s, u"9"_s)},
                      ViewerCase{"N313", "sydwzkb0", "zwfmc", with(kAmounts, u"yl2"_s, u"14"_s)},
                      ViewerCase{"N304", "xz35j11", "dwmc", {}},
                      ViewerCase{"N305", "xz36j12", "jjstmc", {}}));

TEST_F(DetailTableForms, EveryViewerOpensFromItsCommandsWithTheRowKindPreset)
{
    // Several commands may lead to one window: N297, N400 and N326 all open frm_sydwtz with the
    // same title.
    assets::test::ExpectCommands(
        commands, {},
        {{"N296", u"单位担保情况表", "frm_sydbb", u"单位担保情况表", false, u"国资年报表 / 2007年国资年报 / 国有资产年报表"},
         {"N297", u"单位对外投资情况表", "frm_sydwtz", u"单位对外投资情况表"},
         {"N400", u"对外投资管理", "frm_sydwtz", u"单位对外投资情况表", {}, u"资产基础管理 / 非转经管理"},
         {"N326", u"对外投资报表管理", "frm_sydwtz", u"单位对外投资情况表"},
         {"N298", u"单位有价证券清查明细表", "frm_xzyjzj", u"单位有价证券清查明细表"},
         {"N301", u"单位暂付款（其他应收款）明细表", "frm_xzzfk", u"单位暂付款（其他应收款）情况表"},
         {"N302", u"单位暂存款（其他应付款）明细表", "frm_czzck", u"单位暂存款清查明细表"},
         {"N304", u"行政单位附属后勤服务单位基本情况表", "frm_xzfshq", u"行政单位附属后勤服务单位基本情况表", {},
          u"国资年报表 / 2007年国资年报 / 行政单位国资年报表"},
         {"N305", u"行政单位未脱钩经济实体基本情况表", "frm_xzwtjj", u"行政单位未脱钩经济实体基本情况表"},
         {"N300", u"已使用未转固定资产房屋及构筑物明细表", "frm_xzwzfw", u"单位已使用未转固定资产房屋及构筑物明细表", {},
          u"资产基础管理 / 在建工程管理"}});
    EXPECT_EQ(commands.find(u"N300"_s)->logText, u"进入已使用未转固定资产情况表"_s);

    // Seven commands share two windows and differ in the row kind preset at opening. The kinds for
    // N308 and N313, "9" and "14", are the yl2 values with which the viewer cases seed their rows.
    const struct {
        const char *command;
        const char *kind;
        const char16_t *title;
        const char *objectName;
    } presets[] = {
        {"N307", "8", u"事业单位应收账款清查明细表", "frm_sy789"},
        {"N308", "9", u"事业单位预付账款清查明细表", "frm_sy789"},
        {"N309", "10", u"事业单位其他应收账款清查明细表", "frm_sy789"},
        {"N311", "12", u"事业单位应付账款清查明细表", "frm_syzqqc"},
        {"N312", "13", u"事业单位预收账款清查明细表", "frm_syzqqc"},
        {"N313", "14", u"事业单位其他应付账款清查明细表", "frm_syzqqc"},
        {"N314", "15", u"事业单位其他负债清查明细表", "frm_syzqqc"},
    };
    for (const auto &p : presets) {
        SCOPED_TRACE(p.command);
        auto form = openCommand(QString::fromLatin1(p.command));
        ASSERT_TRUE(form);
        EXPECT_EQ(form->objectName(), QString::fromLatin1(p.objectName));
        EXPECT_EQ(form->rowKind(), QString::fromLatin1(p.kind));
        EXPECT_EQ(form->printTitle(), QString::fromUtf16(p.title));
        EXPECT_EQ(form->definition().caption, form->windowTitle());
        // Only frm_sy789 has this button. The window opens under the definition's general caption,
        // and pressing the button changes its title to that of the preset kind, which printTitle
        // returns from the start.
        EXPECT_EQ(form->ToolButton4 != nullptr, form->objectName() == u"frm_sy789"_s);
        if (form->ToolButton4) {
            QTest::mouseClick(form->ToolButton4, Qt::LeftButton);
            EXPECT_EQ(form->windowTitle(), QString::fromUtf16(p.title));
        }
    }
}

TEST_F(DetailTableForms, TheYearNarrowsTheClickAndStatisticsAlike)
{
    // Each unit gets two rows: one of 2008 marked in dbsx and one of "2007年" marked in bdbmc. The
    // column that is filled therefore tells which year a listed row belongs to.
    seedEveryUnit(u"sydwqkdb7"_s, u"dbsx"_s, {});
    seedEveryUnit(u"sydwqkdb7"_s, u"bdbmc"_s, {{u"nd"_s, u"2007年"_s}});
    auto form = openCommand(u"N296"_s);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->list_nd->currentText(), u"全部"_s);
    FormDriver::clickGridRow(form->units->units->grid(), 0, u"a1"_s);
    EXPECT_EQ(column(form->DBGridEh1, u"dbsx"_s).size(), 2);

    form->list_nd->setCurrentText(u"2007"_s);
    FormDriver::clickGridRow(form->units->units->grid(), 0, u"a1"_s);
    // The chosen "2007" finds the stored "2007年", so the year is matched by its beginning and not
    // as a whole.
    EXPECT_EQ(column(form->DBGridEh1, u"bdbmc"_s), QStringList{u"U1"_s});
    QTest::mouseClick(form->ToolButton1, Qt::LeftButton);
    EXPECT_EQ(sorted(column(form->DBGridEh1, u"bdbmc"_s)), (QStringList{u"U1"_s, u"U2"_s, u"U3"_s}));
    // Three empty texts mean that all three rows are from 2007, as a row of 2008 would show its
    // unit code here.
    EXPECT_EQ(column(form->DBGridEh1, u"dbsx"_s), (QStringList{QString(), QString(), QString()}));

    // a typed year is the beginning of the year text; a "%" typed is no wildcard
    FormDriver::type(form->list_nd, u"200"_s);
    QTest::mouseClick(form->ToolButton1, Qt::LeftButton);
    // Both "2007年" and "2008" begin with "200", so the three permitted units give two rows each,
    // six in all.
    EXPECT_EQ(column(form->DBGridEh1, u"dwname"_s).size(), 6);
    FormDriver::type(form->list_nd, u"%"_s);
    QTest::mouseClick(form->ToolButton1, Qt::LeftButton);
    // Taken as a wildcard, "%" would have matched every year and listed the same six rows.
    EXPECT_EQ(form->DBGridEh1->model()->rowCount(), 0);
}

TEST_F(DetailTableForms, TheAnalysisSumsTheChildrenOnAClickAndTheSubtreeOnStatistics)
{
    seedEveryUnit(u"dwtzqk6"_s, u"btzdw"_s, {{u"zms"_s, 100}, {u"qcs"_s, 90}});
    // Gives U2 a second row, so its line in the analysis has to be a real sum: 100 + 50.5 = 150.5
    // on the books and 90 + 40 = 130 counted.
    assets::test::InsertRow(db(), u"dwtzqk6"_s,
                            {{u"dwbm"_s, u"U2"_s}, {u"dwname"_s, u"第二中学"_s}, {u"updwdm"_s, u"U1"_s},
                             {u"nd"_s, u"2008"_s}, {u"zms"_s, 50.5}, {u"qcs"_s, 40}});
    auto form = openCommand(u"N297"_s);
    ASSERT_TRUE(form);
    FormDriver::clickGridRow(form->units->units->grid(), 0, u"a1"_s);
    // the units directly below U1 that the operator may see
    EXPECT_EQ(column(form->DBGridEh2, u"dwname"_s), QStringList{u"第二中学"_s});
    EXPECT_EQ(form->DBGridEh2->value(0, u"帐面数据"_s).toDouble(), 150.5);
    EXPECT_EQ(form->DBGridEh2->value(0, u"清查数"_s).toDouble(), 130);
    QTest::mouseClick(form->ToolButton1, Qt::LeftButton);
    EXPECT_EQ(sorted(column(form->DBGridEh2, u"dwname"_s)), sorted({u"第一中学"_s, u"第二中学"_s, u"第三小学"_s}));
    double total = 0;
    for (int row = 0; row < 3; ++row)
        total += form->DBGridEh2->value(row, u"帐面数据"_s).toDouble();
    // U1 with 100, U2 with 150.5 and U3 with 100 make 350.5. Adding the lines up keeps the check
    // independent of their order.
    EXPECT_EQ(total, 350.5);
}

TEST_F(DetailTableForms, TheExportWritesEveryTitleHiddenOnesTooAndTheAmountsAsNumbers)
{
    auto form = openCommand(u"N302"_s);
    ASSERT_TRUE(form);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"暂存款.xlsx"_s);
    // nothing shown yet: nothing written
    EXPECT_FALSE(form->exportToExcel(path));
    EXPECT_EQ(op.messages.last(), u"数据导出失败！"_s);
    EXPECT_FALSE(QFile::exists(path));

    // Inserted after the form was opened, so the first export met an empty grid; the click below
    // brings the row in. N302 lists this 暂存款 row just as it lists the 其他应付款 rows of the viewer
    // cases.
    assets::test::InsertRow(db(), u"sydwzkb0"_s,
                            {{u"dwbm"_s, u"U1"_s}, {u"dwname"_s, u"第一中学"_s}, {u"nd"_s, u"2008"_s},
                             {u"zwfmc"_s, u"甲公司"_s}, {u"kxxx"_s, u"暂存款"_s}, {u"zms"_s, u"100.5"_s},
                             {u"zmsyn"_s, u"60"_s}, {u"zmsys"_s, u"40.5"_s}, {u"zj"_s, u"007"_s}});
    FormDriver::clickGridRow(form->units->units->grid(), 0, u"a1"_s);
    EXPECT_FALSE(form->DBGridEh1->isColumnVisible(u"zj"_s));
    EXPECT_EQ(form->DBGridEh1->footerText(u"a3"_s), u"100.5"_s);
    ASSERT_TRUE(form->exportToExcel(path));
    EXPECT_EQ(op.messages.last(), u"数据导出成功！"_s);
    const office::SheetData sheet = office::XlsxReader(path).sheet(0);
    // One row of titles and one of data: the footer total on screen is not written to the
    // workbook.
    ASSERT_EQ(sheet.rowCount(), 2);
    QStringList titles;
    for (const QVariant &v : sheet.rows.first())
        titles << v.toString();
    // A stacked heading goes into a single cell with its levels joined by bars. The position in
    // this list is the column index used by the checks below.
    EXPECT_EQ(titles, (QStringList{u"单位名称"_s, u"债权方名称|栏次"_s, u"款项性质|1"_s, u"与本单位关系|2"_s,
                                   u"账面数|3"_s, u"账面数按账龄划分|三年以内|4"_s, u"账面数按账龄划分|三年以上|5"_s,
                                   u"清查变动数|增加|6"_s, u"清查变动数|减少|7"_s, u"清查数|8"_s, u"变动原因|9"_s,
                                   u"备注|10"_s}));
    EXPECT_EQ(sheet.cell(1, 1).toString(), u"甲公司"_s);
    // The amount was inserted as the text "100.5", so a cell of type double shows that the export
    // converted it.
    EXPECT_EQ(sheet.cell(1, 4).typeId(), QMetaType::Double);
    EXPECT_EQ(sheet.cell(1, 4).toDouble(), 100.5);
    EXPECT_EQ(sheet.cell(1, 6).toDouble(), 40.5);
    // a hidden text column is written as the text it holds
    EXPECT_EQ(sheet.cell(1, 7).toString(), u"007"_s);
}

// A search starting with a comma is refused and leaves the list; one that finds no unit highlights
// none, and the rows of the unit highlighted before leave the screen.
TEST_F(DetailTableForms, ASearchStartingWithACommaIsRefusedAndOneFindingNoUnitTakesTheRowsOff)
{
    seedEveryUnit(u"xz35j11"_s, u"dwmc"_s, {});
    auto form = openCommand(u"N304"_s);
    ASSERT_TRUE(form);
    FormDriver::clickGridRow(form->units->units->grid(), 0, u"a1"_s);
    // This viewer covers the subtree on a click, so U1 brings three rows. They must be on screen
    // first, or the later check that they disappear would prove nothing.
    ASSERT_EQ(form->DBGridEh1->model()->rowCount(), 3);

    FormDriver::type(form->units->searchEdit, u",第二"_s);
    QTest::mouseClick(form->units->button(u"Button7"_s), Qt::LeftButton);
    EXPECT_EQ(op.messages, QStringList{NameFilterRefusal()});

    FormDriver::type(form->units->searchEdit, u"没有这个单位"_s);
    QTest::keyClick(form->units->searchEdit, Qt::Key_Return);
    ASSERT_EQ(form->units->units->grid()->model()->rowCount(), 0);
    EXPECT_EQ(form->DBGridEh1->model()->rowCount(), 0);
    EXPECT_FALSE(form->showChosenUnit());

    // two words find the units that hold either
    FormDriver::type(form->units->searchEdit, u"第三,禁区"_s);
    QTest::keyClick(form->units->searchEdit, Qt::Key_Return);
    // 禁区 matches the names of BU and BU2 as well, but a search does not get round the bar, so only
    // U3 is found.
    EXPECT_EQ(column(form->units->units->grid(), u"dwdm"_s), QStringList{u"U3"_s});
    FormDriver::clickGridRow(form->units->units->grid(), 0, u"a1"_s);
    EXPECT_EQ(column(form->DBGridEh1, u"dwmc"_s), QStringList{u"U3"_s});
}

// The rows follow the unit the list highlights as a clerk moves it: 下级 and 上级, a search and the
// arrow keys each list the rows of the unit they highlight, with no click; the preview prints that
// unit's rows alone. A list that highlights none shows no rows, and 统计 asks for a unit.
TEST_F(DetailTableForms, TheRowsFollowTheHighlightedUnitThroughUpDownSearchAndKeys)
{
    seedEveryUnit(u"sydwqkdb7"_s, u"dbsx"_s, {});
    auto form = openCommand(u"N296"_s);
    ASSERT_TRUE(form);
    ui::UnitListPanel *list = form->units->units;
    // Reads the grid afresh on each call, so the checks below see the rows as they are after the
    // preceding step.
    const auto shown = [&] { return column(form->DBGridEh1, u"dbsx"_s); };
    EXPECT_EQ(shown(), QStringList{u"U1"_s});

    QTest::mouseClick(list->downButton(), Qt::LeftButton);
    EXPECT_EQ(shown(), QStringList{u"U2"_s});
    QTest::mouseClick(list->downButton(), Qt::LeftButton);
    ASSERT_EQ(list->currentUnitCode(), u"U3"_s);
    EXPECT_EQ(shown(), QStringList{u"U3"_s});
    QTest::mouseClick(list->upButton(), Qt::LeftButton);
    // Going up highlights the parent of the unit left, and the rows change with it.
    ASSERT_EQ(list->currentUnitCode(), u"U2"_s);
    EXPECT_EQ(shown(), QStringList{u"U2"_s});

    FormDriver::type(form->units->searchEdit, u"第二,第三"_s);
    QTest::keyClick(form->units->searchEdit, Qt::Key_Return);
    const QStringList found = column(list->grid(), u"dwdm"_s);
    ASSERT_EQ(sorted(found), (QStringList{u"U2"_s, u"U3"_s}));
    // The order in which the search returns the two units is left open, so the expectations use
    // the list's own first and second entry.
    EXPECT_EQ(shown(), QStringList{found.at(0)});
    QTest::keyClick(list->grid(), Qt::Key_Down);
    EXPECT_EQ(shown(), QStringList{found.at(1)});
    QTest::keyClick(list->grid(), Qt::Key_Up);
    EXPECT_EQ(shown(), QStringList{found.at(0)});

    // The Up key has just moved the highlight back to the first unit found, so the preview may
    // contain only that unit's code.
    QTest::mouseClick(form->ToolButton3, Qt::LeftButton);
    ASSERT_EQ(documents.previewed.size(), 1);
    const QStringList printed = documents.previewed.last().allTexts();
    for (const QString &code : {u"U1"_s, u"U2"_s, u"U3"_s})
        EXPECT_EQ(printed.contains(code), code == found.at(0)) << code.toStdString();
    EXPECT_TRUE(op.messages.isEmpty()) << op.messages.join(u"; "_s).toStdString();

    // a search that finds no unit highlights none: the rows go, and 统计 asks for a unit
    FormDriver::type(form->units->searchEdit, u"没有这个单位"_s);
    QTest::keyClick(form->units->searchEdit, Qt::Key_Return);
    ASSERT_EQ(list->model()->rowCount(), 0);
    EXPECT_EQ(form->DBGridEh1->model()->rowCount(), 0);
    QTest::mouseClick(form->ToolButton1, Qt::LeftButton);
    // An exact comparison: the request for a unit is the only message, so neither the moves before
    // it nor the search without a result produced one.
    EXPECT_EQ(op.messages, QStringList{u"请先选择单位"_s});
    EXPECT_EQ(form->DBGridEh1->model()->rowCount(), 0);
}

}  // namespace
}  // namespace quorin::annualreports::test
