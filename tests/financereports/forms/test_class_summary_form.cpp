// The composite report query driven as a clerk drives it: each command opens it on its kind, a
// click on a unit lists that unit's rows with the footer's sums, "统  计" adds the units below it,
// "打  印" opens the workbook with the kind's sheet filled under the listed unit's name and
// "导Excel" writes the list or says that nothing was written.
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include "../ClassSummaryWorld.h"
#include "../FinanceReportsDb.h"
#include "FormDriver.h"
#include "core/data/Units.h"
#include "core/settings/Settings.h"
#include "financereports/forms/ReportSetExport.h"
#include "financereports/forms/Tfrm_sshz.h"
#include "office/XlsxReader.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::financereports {
namespace {

using namespace Qt::StringLiterals;

// Joins the test database with the form driver. Tests open the form through openKind, pick a unit
// with chooseUnit, press the toolbar buttons by object name, and read the outcome from the grids,
// the clerk's notices in op, or a workbook read back from disk.
class ClassSummaryForm : public test::FinanceReportsDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        FinanceReportsDb::SetUp();
        // The old program directory is kept before it is replaced, because TearDown has to put it
        // back: home is deleted with the fixture, and a later test in the same process would
        // otherwise run on a folder that is gone.
        m_previous = ProgramDir();
        SetProgramDir(home.path());
        test::SeedClassSummaryWorld(db(), session);
        startForms(db(), session);
    }
    void TearDown() override
    {
        // The forms go first, while the program directory they were opened under is still in
        // force.
        stopForms();
        SetProgramDir(m_previous);
    }
    // The kind has to be in arguments before open, since the form settles its grid and title while
    // opening. The workbook opener is replaced by one that notes the path and reports success, so
    // a print can be checked without starting a spreadsheet program.
    std::unique_ptr<Tfrm_sshz> openKind(ClassSummaryKind kind)
    {
        arguments = {{u"kind"_s, int(kind)}};
        auto form = open<Tfrm_sshz>();
        form->openWorkbook = [this](const QString &path) {
            opened << path;
            return true;
        };
        return form;
    }
    // Relies on the unit itself being the first row once openUnit has listed it; the click on row
    // 0 is what fills the form's list.
    static void chooseUnit(Tfrm_sshz &form, const QString &code)
    {
        form.units->openUnit(code);
        clickGridRow(form.units->grid(), 0, u"a1"_s);
    }

    QTemporaryDir home;
    QStringList opened;

private:
    QString m_previous;
};

TEST_F(ClassSummaryForm, EachCommandOpensTheQueryOnItsKind)
{
    assets::test::ExpectCommands(db(), financereportsModule(), u"国资年报表"_s,
                                 {{"N564", u"银行帐户情况表", "Tfrm_sshz", u"资产报表综合查询", false, u"国资年报表 / 2007年国资年报 / 国有资产年报表"},
                                  {"N565", u"资产出租出借情况表", "Tfrm_sshz", u"资产报表综合查询", false, u"国资年报表 / 2007年国资年报 / 国有资产年报表"},
                                  {"N566", u"合同情况", "Tfrm_sshz", u"资产报表综合查询", false, u"国资年报表 / 2007年国资年报 / 国有资产年报表"}});
    const struct {
        ClassSummaryKind kind;
        const char *grid;
        const char16_t *title;
    } kinds[] = {{ClassSummaryKind::Accounts, "DBGrid1", u"单位账户开设及资金情况表"},
                 {ClassSummaryKind::Leases, "DBGrid2", u"单位资产出租出借情况表"},
                 {ClassSummaryKind::Contracts, "DBGrid3", u"单位经济合同情况表"}};
    for (const auto &k : kinds) {
        auto form = openKind(k.kind);
        // Each grid must be visible exactly when its name is the kind's own: for Leases that means
        // DBGrid1 hidden, DBGrid2 shown, DBGrid3 hidden.
        for (const char *name : {"DBGrid1", "DBGrid2", "DBGrid3"})
            EXPECT_EQ(form->findChild<ui::DataGrid *>(QString::fromLatin1(name))->isVisible(),
                      QLatin1String(name) == QLatin1String(k.grid))
                << name;
        EXPECT_EQ(form->Label1->text(), QString::fromUtf16(k.title));
    }
    // 4 matches none of the three kinds above. The form still opens, but without a current grid,
    // so callers of kindGrid must be ready for null.
    arguments = {{u"kind"_s, 4}};
    auto none = open<Tfrm_sshz>();
    EXPECT_EQ(none->kindGrid(), nullptr);
    EXPECT_FALSE(none->DBGrid1->isVisible() || none->DBGrid2->isVisible() || none->DBGrid3->isVisible());
}

TEST_F(ClassSummaryForm, AClickListsTheUnitAndTheSumAddsTheUnitsBelowIt)
{
    auto form = openKind(ClassSummaryKind::Accounts);
    chooseUnit(*form, u"U1"_s);
    EXPECT_EQ(column(form->DBGrid1, u"a1"_s), QStringList{u"工资户"_s});
    // The footer is 1234.5 for U1 alone and 1334.5 after the sum, so the 基建户 row from below adds
    // 100.
    EXPECT_EQ(form->DBGrid1->footerText(u"num_a4"_s), u"1234.5"_s);
    // the operator's selection, which other windows read, is the unit and the units below it
    EXPECT_EQ(count(u"lsh"_s, u"djh=?"_s, {session.CurUserID}), 2);
    click(form.get(), "ToolButton1");
    EXPECT_EQ(column(form->DBGrid1, u"a1"_s), (QStringList{u"工资户"_s, u"基建户"_s}));
    EXPECT_EQ(form->DBGrid1->footerText(u"num_a4"_s), u"1334.5"_s);
    EXPECT_EQ(form->DBGrid1->columnOf(u"num_a4"_s) >= 0, true);
    EXPECT_TRUE(op.errors.isEmpty()) << op.errors.join(u'\n').toStdString();
}

TEST_F(ClassSummaryForm, TheSearchFindsUnitsByAnyWordOfTheirNameLeavingTheBarredOut)
{
    auto form = openKind(ClassSummaryKind::Accounts);
    // Words are parted by a comma and one match is enough: U1 and U2 are both found without either
    // having to contain both words.
    type(form->Edit1, u"中学,单位"_s);
    click(form.get(), "BitBtn1");
    EXPECT_EQ(column(form->units->grid(), u"a7"_s), (QStringList{u"U1"_s, u"U2"_s}));   // 被禁单位 is barred
    type(form->Edit1, u",中学"_s);
    // Return in the edit runs the same search as the button. A text that begins with a comma is
    // refused with a notice, and the previous result stays listed.
    QTest::keyClick(form->Edit1, Qt::Key_Return);
    EXPECT_EQ(op.messages, QStringList{NameFilterRefusal()});
    EXPECT_EQ(column(form->units->grid(), u"a7"_s), (QStringList{u"U1"_s, u"U2"_s}));
}

TEST_F(ClassSummaryForm, ThePrintOpensTheKindsSheetUnderTheListedUnit)
{
    auto form = openKind(ClassSummaryKind::Contracts);
    // the operator's unit is U1; the list is the bureau's with the units below it
    chooseUnit(*form, u"P"_s);
    // The sum comes before the print because the sheet is filled from the rows listed at that
    // moment, here both contracts.
    click(form.get(), "ToolButton1");
    click(form.get(), "ToolButton2");
    // Comparing the whole list also proves that the workbook was opened just once.
    ASSERT_EQ(opened, QStringList{PrintWorkbookPath()});
    const auto sheet = office::XlsxReader(PrintWorkbookPath()).sheet(u"3-1"_s);
    // Cells are addressed by row, then column, both from 0. The contracts start at row 5, so two
    // of them take rows 5 and 6 and the 主管部门 line follows at row 7.
    EXPECT_EQ(sheet.cell(2, 0), QVariant(u"编制单位：主管局"_s));
    EXPECT_EQ(sheet.cell(5, 1), QVariant(u"维修合同"_s));
    EXPECT_EQ(sheet.cell(6, 1), QVariant(u"绿化合同"_s));
    EXPECT_EQ(sheet.cell(6, 5), QVariant(u"abc"_s));   // the stored text as it comes
    EXPECT_EQ(sheet.cell(7, 0), QVariant(u"主管部门："_s));
}

TEST_F(ClassSummaryForm, TheExportWritesTheListOrSaysItFailed)
{
    auto form = openKind(ClassSummaryKind::Leases);
    form->exportPath = QDir(home.path()).filePath(u"出租出借.xlsx"_s);
    chooseUnit(*form, u"U2"_s);   // nothing leased
    click(form.get(), "ToolButton3");
    EXPECT_EQ(op.messages, QStringList{u"数据导出失败！"_s});
    // An export with no rows must not leave an empty workbook behind.
    EXPECT_FALSE(QFile::exists(form->exportPath));

    // Notices pile up in op, so the failure is cleared before the next exact comparison.
    op.messages.clear();
    chooseUnit(*form, u"U1"_s);
    click(form.get(), "ToolButton3");
    EXPECT_EQ(op.messages, QStringList{u"数据导出成功！"_s});
    const auto sheet = office::XlsxReader(form->exportPath).sheet(0);
    QStringList captions;
    // Reads the header until the first empty cell, so a missing, extra or reordered column fails
    // the comparison as well as a wrong caption.
    for (int c = 0; sheet.cell(0, c).isValid(); ++c)
        captions << sheet.cell(0, c).toString();
    EXPECT_EQ(captions, (QStringList{u"单位名称"_s, u"项目名称"_s, u"对应单位"_s, u"资产分类号"_s, u"资产名称"_s,
                                     u"型号"_s, u"数量"_s, u"价值"_s, u"应收额"_s, u"实收额"_s, u"是否合同"_s,
                                     u"类型"_s, u"是否报经"_s, u"备注"_s}));
    EXPECT_EQ(sheet.cell(1, 1), QVariant(u"门面出租"_s));
    // Column 7 is 价值, expected as a number and not as text.
    EXPECT_EQ(sheet.cell(1, 7), QVariant(300000.0));
}

}  // namespace
}  // namespace quorin::financereports
