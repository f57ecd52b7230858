// The window's export commands on their own: the shown set into the file picked, and every unit
// into the folder picked, each telling the clerk where; a file that cannot be written is shown.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "../FinanceReportsDb.h"
#include "../FinanceUnitWorld.h"
#include "FormDriver.h"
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
        window.reset();
        stopForms();
    }
    std::unique_ptr<ui::Form> window;
    QTemporaryDir dir;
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
