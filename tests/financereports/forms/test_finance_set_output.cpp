// The viewer's import and spreadsheet output on their own: "提决算数" tells the clerk and lists the
// units of the package, or shows why it took nothing; "打 印" opens the workbook with the page's
// sheet filled under the chosen unit (nothing for the cover); "导Excel" saves it where asked.
#include <QTemporaryDir>

#include "../FinalAccountPackageFiles.h"
#include "../FinanceReportsDb.h"
#include "../FinanceUnitWorld.h"
#include "FormDriver.h"
#include "core/settings/Settings.h"
#include "financereports/forms/ReportSetExport.h"
#include "financereports/forms/FinanceSetOutput.h"
#include "office/XlsxReader.h"
#include "ui/common/FileDialog.h"
#include "ui/forms/Form.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::financereports {
namespace {

using namespace Qt::StringLiterals;

// Calls the print, export and import functions directly on a plain form, without the viewer
// window. The print and export tests share one small hand-made grid, so the expected cells can be
// traced back to its two texts.
class FinanceSetOutputCommands : public test::FinanceReportsDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        FinanceReportsDb::SetUp();
        m_previous = ProgramDir();
        SetProgramDir(home.path());
        test::SeedFinanceUnit(db());   // A1 司法局
        startForms(db(), session);
        window = std::make_unique<ui::Form>(context());
        // Points are column, then row, counted from 1. The figure carries a thousands separator to
        // show that it reaches the sheet as the number 1234.5.
        grid.texts = {{QPoint(1, 5), u"流动资产"_s}, {QPoint(3, 5), u"1,234.50"_s}};
    }
    void TearDown() override
    {
        // The window was built from the driver's context, so it is destroyed before the forms are
        // stopped.
        window.reset();
        stopForms();
        SetProgramDir(m_previous);
    }
    std::unique_ptr<ui::Form> window;
    report::GridTemplate grid;
    QTemporaryDir home;

private:
    QString m_previous;
};

TEST_F(FinanceSetOutputCommands, ThePrintOpensThePagesSheetUnderTheChosenUnit)
{
    QStringList opened;
    const auto open = [&opened](const QString &path) {
        opened << path;
        return true;
    };
    EXPECT_FALSE(PrintFinanceSetPage(*window, 0, grid, u"A1"_s, open));
    // Page 10 is treated like the cover, page 0: the result is false and the opener is not called.
    EXPECT_FALSE(PrintFinanceSetPage(*window, 10, grid, u"A1"_s, open));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(PrintFinanceSetPage(*window, 2, grid, u"A1"_s, open));
    ASSERT_EQ(opened, QStringList{PrintWorkbookPath()});
    const auto sheet = office::XlsxReader(PrintWorkbookPath()).sheet(u"4-2"_s);
    EXPECT_EQ(sheet.cell(1, 0), QVariant(u"编制单位:司法局"_s));
    // Page 2 goes to sheet 4-2. Column 3, row 5 of the grid lands in cell (4, 2), one less each
    // way because the reader counts from 0.
    EXPECT_EQ(sheet.cell(4, 2), QVariant(1234.5));
    EXPECT_TRUE(op.messages.isEmpty() && op.errors.isEmpty());
}

TEST_F(FinanceSetOutputCommands, TheExportSavesTheWorkbookWhereAsked)
{
    const QString path = QDir(home.path()).filePath(u"清查报表.xlsx"_s);
    ASSERT_TRUE(ExportFinanceSetPage(*window, 5, grid, u"A1"_s, path));
    EXPECT_EQ(op.messages, QStringList{ui::SavedFileText(path)});
    // On sheet 3-2 the same grid row 5 lands at row index 6, two lower than on 4-2: the starting
    // row depends on the page.
    EXPECT_EQ(office::XlsxReader(path).sheet(u"3-2"_s).cell(6, 0), QVariant(u"流动资产"_s));
    EXPECT_FALSE(ExportFinanceSetPage(*window, 0, grid, u"A1"_s, path));
}

TEST_F(FinanceSetOutputCommands, TheImportTellsTheClerkAndListsThePackagesUnits)
{
    ui::UnitListPanel units(db(), session);
    // The list is opened through the form's run, whose result tells whether the step succeeded;
    // the import is pointless without it.
    ASSERT_TRUE(window->run([&] { units.openUnit(u"A1"_s); }));
    EXPECT_FALSE(ImportFinalAccountsShown(*window, units, test::kReportDate));   // no folder set
    ASSERT_EQ(op.messages.size(), 1);
    EXPECT_TRUE(op.messages[0].startsWith(FinalAccountSettingsText())) << op.messages[0].toStdString();

    op.messages.clear();
    QTemporaryDir folder;
    test::InstallFinalAccountTemplates();
    test::WriteFinalAccountPackage(folder.path());
    SetFinalAccountPackageFolder(folder.path());
    // The js_dwbm code has to be set before the import, which is then expected to list A1.
    db().execute(u"update hzfmb set js_dwbm='J1' where a7='A1'"_s);
    QString shownBalance;
    // The callback hands over the last unit imported. Its balance text is copied out at column 3,
    // row 5, to be checked after the call.
    EXPECT_TRUE(ImportFinalAccountsShown(*window, units, test::kReportDate, [&](const FinalAccountUnit &last) {
        shownBalance = last.balance.text(3, 5);
    }));
    EXPECT_EQ(op.messages, QStringList{FinalAccountsImportedText()});
    EXPECT_EQ(shownBalance, u"1234567.89"_s);
    // After the import the panel lists the units taken from the package, here A1 alone.
    EXPECT_EQ(column(units.grid(), u"a7"_s), QStringList{u"A1"_s});
}

}  // namespace
}  // namespace quorin::financereports
