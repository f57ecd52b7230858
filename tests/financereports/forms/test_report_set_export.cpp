// The window's export commands on their own: the shown set into the file picked, the print of the
// page showing opened from the program folder, and every unit into the folder picked, each telling
// the clerk where; a file that cannot be written is shown.
#include <QDir>
#include <QFile>
#include <QPoint>
#include <QTemporaryDir>

#include "../FinanceReportsDb.h"
#include "../FinanceUnitWorld.h"
#include "FormDriver.h"
#include "core/settings/Settings.h"
#include "financereports/forms/ReportSetExport.h"
#include "office/XlsxReader.h"
#include "ui/forms/Form.h"

namespace quorin::financereports {
namespace {

using namespace Qt::StringLiterals;

class ReportSetExportCommands : public test::FinanceReportsDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        FinanceReportsDb::SetUp();
        test::SeedFinanceUnit(db());
        startForms(db(), session);
        window = std::make_unique<ui::Form>(context());
    }
    void TearDown() override
    {
        if (!previousProgramDir.isNull())
            SetProgramDir(previousProgramDir);
        window.reset();
        stopForms();
    }
    std::unique_ptr<ui::Form> window;
    QTemporaryDir dir;
    QString previousProgramDir;
};

TEST_F(ReportSetExportCommands, TheShownSetGoesIntoTheFileAndTheClerkIsTold)
{
    ReportSetExport set;
    set.unitName = u"司法局"_s;
    set.reportDate = test::kReportDate;
    set.grids = LoadReportGrids(test::kReportDate, false);
    const QString path = dir.filePath(u"财政部表样.xlsx"_s);
    ASSERT_TRUE(ExportReportSetWorkbookTo(*window, set, {}, path));
    EXPECT_EQ(op.messages, QStringList{WorkbookExportedText()});
    EXPECT_EQ(office::XlsxReader(path).sheet(u"1-1"_s).cell(2, 0), QVariant(u"编制单位：司法局"_s));

    op.messages.clear();
    EXPECT_FALSE(ExportReportSetWorkbookTo(*window, set, {}, dir.filePath(u"无此文件夹/表.xlsx"_s)));
    ASSERT_EQ(op.errors.size(), 1);
    EXPECT_TRUE(op.errors[0].startsWith(u"无法保存文件"_s)) << op.errors[0].toStdString();
}

TEST_F(ReportSetExportCommands, ThePrintOpensTheWorkbookOfThePageShowing)
{
    previousProgramDir = ProgramDir();
    SetProgramDir(dir.path());
    ReportSetExport set;
    set.unitName = u"司法局"_s;
    set.reportDate = test::kReportDate;
    set.grids = LoadReportGrids(test::kReportDate, false);
    set.grids[u"adv_2_2"_s].texts.insert(QPoint(4, 10), u"12"_s);
    QStringList opened;
    const auto open = [&opened](const QString &path) {
        opened << path;
        return true;
    };
    EXPECT_TRUE(PrintReportSetWorkbook(*window, set, {}, u"adv_2_2"_s, open));
    EXPECT_EQ(opened, QStringList{PrintWorkbookPath()});
    EXPECT_EQ(PrintWorkbookPath(), dir.filePath(u"临时.xlsx"_s));
    const office::XlsxReader book(PrintWorkbookPath());
    EXPECT_EQ(book.sheet(u"1-2"_s).cell(9, 3), QVariant(12.0));
    EXPECT_EQ(book.sheet(u"1-1"_s).cell(2, 0), QVariant());
    EXPECT_TRUE(op.messages.isEmpty());

    // no spreadsheet program: said, the file stays
    EXPECT_FALSE(PrintReportSetWorkbook(*window, set, {}, u"adv_2_2"_s, [](const QString &) { return false; }));
    ASSERT_EQ(op.errors.size(), 1);
    EXPECT_TRUE(op.errors[0].startsWith(u"无法打开文件"_s));
}

TEST_F(ReportSetExportCommands, EveryUnitGoesIntoTheFolderAndTheClerkIsToldWhich)
{
    ASSERT_TRUE(ExportUnitWorkbooksTo(*window, {u"A1"_s}, test::kReportDate, {}, dir.path()));
    EXPECT_EQ(op.messages, QStringList{UnitWorkbooksExportedText(1, dir.path())});
    EXPECT_TRUE(op.messages[0].contains(QDir::toNativeSeparators(dir.path())));
    EXPECT_TRUE(QFile::exists(dir.filePath(u"001  司法局.xlsx"_s)));

    // an unknown unit is refused as a notice; nothing is said to be exported
    op.messages.clear();
    EXPECT_FALSE(ExportUnitWorkbooksTo(*window, {u"NONE"_s}, test::kReportDate, {}, dir.path()));
    EXPECT_EQ(op.messages, QStringList{u"单位“NONE”不存在。"_s});
}

}  // namespace
}  // namespace quorin::financereports
