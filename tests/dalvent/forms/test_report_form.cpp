// The report package's form as a clerk drives it: the text export of a folder replaces the
// package's rows only when the folder gave rows, tells the lines it passed over, converts the
// sheets into cards and only then says "导入成功".

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QCheckBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "DalventWorld.h"
#include "FormTestContext.h"
#include "SeedReports.h"
#include "core/data/AssetKinds.h"
#include "core/db/Database.h"
#include "core/settings/Settings.h"
#include "dalvent/forms/DalventCommands.h"
#include "dalvent/forms/TForm7.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/common/FolderFiles.h"
#include "ui/grid/DataGrid.h"

namespace quorin::dalvent::test {

using namespace Qt::StringLiterals;

namespace {

class ReportForm : public DalventWorld {};

// The row as a line of the package's text export.
QByteArray statementOf(const ReportRow &row)
{
    QStringList values;
    for (int i = 0; i < kReportCells; ++i)
        values << (IsReportNumberColumn(i) ? row.cells[i].toString() : u"'"_s + row.cells[i].toString() + u"'"_s);
    return u"INSERT INTO gyqcuser.Y2007FloatReportData VALUES (%1)"_s.arg(values.join(u","_s)).toUtf8();
}

}  // namespace

TEST_F(ReportForm, ImportReplacesOnlyWhenRowsWereRead)
{
    RequirePackage();
    writeSettings();
    seedOwnUnit(u"U0"_s);
    WriteIniStr(dir(), u"资产清查接口"_s, u"清查软件用户"_s, packageServer().user);
    PutReportUnits(package(), {{u"U1"_s, u"单位一"_s, u"P1"_s}});
    PutReportRows(package(), {ReportRowOf(u"U1"_s, 1, 6, 16, {{u"str2"_s, u"旧行"_s}})});
    const auto reportRows = [this] {
        return package().scalar(u"select count(*) from gyqcuser.y2007floatreportdata"_s).toInt();
    };

    const QString empty = QDir(dir()).filePath(u"empty"_s);
    const QString exported = QDir(dir()).filePath(u"exported"_s);
    QDir().mkpath(empty);
    QDir().mkpath(exported);
    QFile file(QDir(exported).filePath(u"report.txt"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(statementOf(ReportRowOf(u"U1"_s, 1, 18, 16,
                                       {{u"str2"_s, u"0301"_s}, {u"str4"_s, u"E1"_s}, {u"num18"_s, 5000.0},
                                        {u"num21"_s, 1.0}, {u"num13"_s, 20070115.0}}))
               + "\r\nINSERT INTO gyqcuser.Y2007FloatReportData VALUES ('U1', 'x')\r\n");
    file.close();

    quorin::test::PromptRecorder prompts;
    ui::CommandRegistry commands;
    ui::FormContext context = DalventContext(dalventData(), commands);
    context.prompts = prompts.prompts();
    TForm7 form(context, dalventData());
    form.show();
    auto *panel = form.findChild<QWidget *>(u"Panel1"_s);
    auto *folders = form.findChild<ui::FolderFiles *>();
    ASSERT_NE(folders, nullptr);
    EXPECT_FALSE(panel->isVisible());
    form.findChild<QPushButton *>(u"Button8"_s)->click();   // shown by no command
    EXPECT_TRUE(panel->isVisible());

    // an empty folder: refused, the package's rows as they were, no success
    folders->setFolder(empty);
    QTest::mouseClick(form.findChild<QPushButton *>(u"Button9"_s), Qt::LeftButton);
    EXPECT_EQ(prompts.messages.value(0), u"所选文件夹中没有可导入的报表数据，报表数据未改变。"_s);
    EXPECT_EQ(reportRows(), 1);
    EXPECT_TRUE(panel->isVisible());

    // a folder with a row and a line that gives none: the rows replaced, the line told, the cards made
    folders->setFolder(exported);
    QTest::mouseClick(form.findChild<QPushButton *>(u"Button9"_s), Qt::LeftButton);
    EXPECT_EQ(prompts.messages.value(1), u"导入成功"_s) << prompts.messages.join(u" | "_s).toStdString();
    EXPECT_EQ(reportRows(), 1);
    EXPECT_EQ(package().scalar(u"select str4 from gyqcuser.y2007floatreportdata"_s).toString(), u"E1"_s);
    const QString memo = form.findChild<QPlainTextEdit *>(u"Memo3"_s)->toPlainText();
    EXPECT_TRUE(memo.contains(u"以下1行未能导入："_s)) << memo.toStdString();
    EXPECT_TRUE(memo.contains(u"report.txt 第2行："_s)) << memo.toStdString();
    const AssetKind &equipment = KindOf(u"equipment"_s);
    EXPECT_EQ(db().scalar(u"select count(*) from %1 where %2 = 'U1'"_s.arg(equipment.table, equipment.unitColumn)).toInt(),
              1);
    EXPECT_FALSE(panel->isVisible());
}

// The conversion over a package without rows: it ends with the bar empty and still, not moving as
// a busy bar does.
TEST_F(ReportForm, ConversionOfNoRowsLeavesTheBarStill)
{
    RequirePackage();
    writeSettings();
    seedOwnUnit(u"U0"_s);
    WriteIniStr(dir(), u"资产清查接口"_s, u"清查软件用户"_s, packageServer().user);

    quorin::test::PromptRecorder prompts;
    ui::CommandRegistry commands;
    ui::FormContext context = DalventContext(dalventData(), commands);
    context.prompts = prompts.prompts();
    TForm7 form(context, dalventData());
    form.show();
    QTest::mouseClick(form.findChild<QPushButton *>(u"Button6"_s), Qt::LeftButton);
    EXPECT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join(u'|').toStdString();
    const auto *bar = form.findChild<QProgressBar *>(u"ProgressBar1"_s);
    EXPECT_GT(bar->maximum(), bar->minimum()) << "a maximum of 0 makes a busy bar";
    EXPECT_EQ(bar->value(), 0);
}

// Enter where the clerk works on the form (the list, the figures, the parts) starts nothing: the
// conversions run only from their buttons.
TEST_F(ReportForm, EnterStartsNoConversion)
{
    writeSettings();
    seedOwnUnit(u"U0"_s);
    quorin::test::PromptRecorder prompts;
    ui::CommandRegistry commands;
    ui::FormContext context = DalventContext(dalventData(), commands);
    context.prompts = prompts.prompts();
    TForm7 form(context, dalventData());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(form.RadioButton4, Qt::LeftButton, {}, QPoint(8, form.RadioButton4->height() / 2));
    ASSERT_TRUE(form.RadioButton4->isChecked());
    for (QWidget *field : std::initializer_list<QWidget *>{form.DBGrid1, form.RadioButton4, form.CheckBox11}) {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(form.Memo3->toPlainText(), QString()) << field->objectName().toStdString();
        EXPECT_TRUE(prompts.messages.isEmpty()) << prompts.messages.join(u'|').toStdString();
        EXPECT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join(u'|').toStdString();
        EXPECT_TRUE(form.isVisible());
    }
}

}  // namespace quorin::dalvent::test
