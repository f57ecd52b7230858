// The special-set viewer's "提决算数", "打 印" and "导Excel" clicked as a clerk clicks them: the
// import fills the pages and stores the tables, the print opens the page's sheet under the unit
// chosen in the list (not the operator's unit), the export saves it where asked, and neither
// writes anything for the cover.
#include <QTabWidget>
#include <QToolButton>

#include "../FinalAccountPackageFiles.h"
#include "FinanceWindowFixture.h"
#include "financereports/forms/ReportSetExport.h"
#include "financereports/forms/FinanceSetOutput.h"
#include "financereports/forms/Tfrm_gzczbb.h"
#include "office/XlsxReader.h"
#include "ui/common/FileDialog.h"
#include "ui/grid/DataGrid.h"

namespace quorin::financereports {
namespace {

using namespace Qt::StringLiterals;

class FinanceSetsWindowOutput : public test::FinanceWindowFixture {
protected:
    void seedMore() override
    {
        assets::test::InsertRow(db(), u"hzfmb"_s,
                                {{"dwdm", "R1"}, {"a7", "R1"}, {"updwdm", "A1"}, {"a1", "一所"}, {"xx_1", "001001"}});
    }
    std::unique_ptr<Tfrm_gzczbb> openSpecial()
    {
        auto form = std::make_unique<Tfrm_gzczbb>(context(), nullptr, SetMode::Special);
        form->openWorkbook = [this](const QString &path) {
            opened << path;
            return true;
        };
        form->show();
        QCoreApplication::processEvents();
        return form;
    }
    QStringList opened;
};

TEST_F(FinanceSetsWindowOutput, TheImportFillsThePagesAndStoresTheTables)
{
    QTemporaryDir folder;
    test::InstallFinalAccountTemplates();
    test::WriteFinalAccountPackage(folder.path());
    SetFinalAccountPackageFolder(folder.path());
    db().execute(u"update hzfmb set js_dwbm='J1' where a7='A1'"_s);
    auto form = openSpecial();
    click(form.get(), "ToolButton7");
    EXPECT_EQ(op.messages, QStringList{FinalAccountsImportedText()});
    EXPECT_EQ(form->shownGrid(SetPage::AdministrativeBalance).text(3, 5), u"1234567.89"_s);
    // shown as a click on the unit shows its stored tables: summed, so the field's padding is gone
    EXPECT_EQ(form->shownGrid(SetPage::Staffing).text(3, 8), u"12"_s);
    EXPECT_EQ(column(form->units->grid(), u"a7"_s), QStringList{u"A1"_s});
    EXPECT_EQ(db().scalar(u"select a3 from n_czb_gzbb where dwbm='A1' and biaoshi='行政资产负债表' and times=? and pxl=5"_s,
                          {test::kReportDate}),
              QVariant(u"1234567.89"_s));
}

// Another unit chosen before the import: afterwards the pages, the print's label and a save are all
// the imported unit's, and the unit chosen before keeps its rows.
TEST_F(FinanceSetsWindowOutput, AfterTheImportThePagesPrintAndSaveAreTheImportedUnits)
{
    QTemporaryDir folder;
    test::InstallFinalAccountTemplates();
    test::WriteFinalAccountPackage(folder.path());
    SetFinalAccountPackageFolder(folder.path());
    db().execute(u"update hzfmb set js_dwbm='J1' where a7='A1'"_s);
    auto form = openSpecial();
    form->units->openUnit(u"R1"_s);
    clickGridRow(form->units->grid(), 0, u"a1"_s);
    click(form.get(), "ToolButton7");
    EXPECT_EQ(form->shownGrid(SetPage::AdministrativeBalance).text(3, 5), u"1234567.89"_s);

    form->setActivePage(SetPage::AdministrativeBalance);
    click(form.get(), "ToolButton3");
    const QString name = db().scalar(u"select a1 from hzfmb where a7='A1'"_s).toString();
    EXPECT_EQ(office::XlsxReader(PrintWorkbookPath()).sheet(u"4-2"_s).cell(1, 0), QVariant(u"编制单位:"_s + name));

    click(form.get(), "Tool_save");
    EXPECT_EQ(db().scalar(u"select count(*) from n_czb_gzbb where dwbm='R1'"_s).toInt(), 0);
    EXPECT_EQ(db().scalar(u"select a3 from n_czb_gzbb where dwbm='A1' and biaoshi='行政资产负债表' and times=? and pxl=5"_s,
                          {test::kReportDate}),
              QVariant(u"1234567.89"_s));
    EXPECT_TRUE(op.errors.isEmpty()) << op.errors.join(u'\n').toStdString();
}

TEST_F(FinanceSetsWindowOutput, ThePrintAndExportNameTheUnitChosenInTheList)
{
    auto form = openSpecial();
    form->units->openUnit(u"R1"_s);
    clickGridRow(form->units->grid(), 0, u"a1"_s);
    form->setActivePage(SetPage::Cover);
    click(form.get(), "ToolButton3");
    EXPECT_TRUE(opened.isEmpty());

    form->setActivePage(SetPage::AdministrativeBalance);
    click(form.get(), "ToolButton3");
    ASSERT_EQ(opened, QStringList{PrintWorkbookPath()});
    EXPECT_EQ(office::XlsxReader(PrintWorkbookPath()).sheet(u"4-2"_s).cell(1, 0), QVariant(u"编制单位:一所"_s));

    form->exportPath = home.filePath(u"导出.xlsx"_s);
    form->setActivePage(SetPage::IncomeExpenditure);
    click(form.get(), "ToolButton5");
    EXPECT_EQ(op.messages, QStringList{ui::SavedFileText(form->exportPath)});
    EXPECT_EQ(office::XlsxReader(form->exportPath).sheet(u"3-2"_s).cell(1, 0), QVariant(u"编制单位:一所"_s));
    EXPECT_TRUE(op.errors.isEmpty()) << op.errors.join(u'\n').toStdString();
}

}  // namespace
}  // namespace quorin::financereports
