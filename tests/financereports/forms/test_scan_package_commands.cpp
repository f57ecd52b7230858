// The scan packages' commands as the clerk answers them: the package written under the name the
// save dialog takes, an existing file replaced only on "是", a lost picture told, the cover with two
// rows refused before any dialog; the package received into the report year's scan folder, a
// wrong password told with the package's name.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>

#include "../FinanceReportsDb.h"
#include "FormDriver.h"
#include "../ScanFiles.h"
#include "core/data/DataModule.h"
#include "core/settings/Settings.h"
#include "financereports/forms/ScanPackageCommands.h"
#include "financereports/logic/ScanPackages.h"

namespace quorin::financereports {
namespace {

using namespace Qt::StringLiterals;

class ScanPackageCommandsTest : public test::FinanceReportsDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        FinanceReportsDb::SetUp();
        m_program = ProgramDir();
        m_registry = RegistryFile();
        SetProgramDir(home.path());
        SetRegistryFile(files.filePath(u"registry.ini"_s));
        ASSERT_TRUE(WriteIniStr(QString(), u"单位信息"_s, u"nd"_s, u"2014"_s));
        for (const QString &t : {u"my_files"_s, u"fmb"_s})
            db().execute(u"delete from "_s + t);
        db().execute(u"insert into fmb (dwdm, a1) values ('U1', '第一中学')"_s);
        db().execute(u"insert into my_files (comid, comname, nd, my_filesname, types, code) values "
                     "('U1', '第一中学', '2014', 'p1', '土地', 'T01'), ('U1', '第一中学', '2014', 'p2', '房屋', 'H01')"_s);
        ASSERT_TRUE(test::WriteScanFile(home.filePath(u"upimage2014/p1.jpg"_s), "first picture"));
        startForms(db(), session);
    }
    void TearDown() override
    {
        stopForms();
        SetProgramDir(m_program);
        SetRegistryFile(m_registry);
    }

    // The next file dialog takes the path; records the name it proposed.
    void answerFileDialog(const QString &path)
    {
        QTimer::singleShot(0, [this, path] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog) {
                dialogs << QString();
                return;
            }
            dialogs << dialog->selectedFiles().value(0);
            dialog->selectFile(path);
            static_cast<QDialog *>(dialog)->accept();
        });
    }

    QTemporaryDir home, files;
    QStringList dialogs;

private:
    QString m_program, m_registry;
};

TEST_F(ScanPackageCommandsTest, ThePackageIsWrittenAndReceivedOnTheOtherSide)
{
    const QString package = files.filePath(u"包.zpic"_s);
    answerFileDialog(package);
    ASSERT_TRUE(SendScanPackage(context(), nullptr));
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_TRUE(QFileInfo(dialogs.first()).fileName().startsWith(u"第一中学 2014年报扫描件上报"_s)) << dialogs.first().toStdString();
    EXPECT_EQ(op.messages, (QStringList{u"第一中学:房屋中H01的扫描件已丢失，请重新上传！"_s, u"图片扫描件上报完成！"_s}));

    // an existing package: "否" leaves it, "是" replaces it
    const QByteArray written = test::ReadScanFile(package);
    ASSERT_TRUE(test::WriteScanFile(home.filePath(u"upimage2014/p2.jpg"_s), "second picture"));
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace);
        op.clear();
        op.answers = {replace};
        answerFileDialog(package);
        EXPECT_EQ(SendScanPackage(context(), nullptr), replace);
        EXPECT_EQ(op.questions, QStringList{u"文件已存在，是否覆盖原有文件？"_s});
        EXPECT_EQ(op.kinds, QList<ui::Question>{ui::Question::Remove});   // Enter keeps the file
        EXPECT_EQ(test::ReadScanFile(package) == written, !replace);
    }

    // the other side, with its own program folder
    QDir(home.path()).removeRecursively();
    QDir().mkpath(home.path());
    ASSERT_TRUE(WriteIniStr(QString(), u"单位信息"_s, u"nd"_s, u"2014"_s));
    op.clear();
    answerFileDialog(package);
    ASSERT_TRUE(ReceiveScanPackageCommand(context(), nullptr));
    EXPECT_EQ(op.messages, QStringList{u"产权图片接收完成！"_s});
    EXPECT_EQ(test::ReadScanFile(home.filePath(u"upimage2014/p1.jpg"_s)), "first picture");
    EXPECT_EQ(test::ReadScanFile(home.filePath(u"upimage2014/p2.jpg"_s)), "second picture");

    // another password on this side: told, nothing taken
    ASSERT_TRUE(WriteIniStr(QString(), u"扫描件"_s, u"附件包密码"_s, u"另一个"_s));
    QFile::remove(home.filePath(u"upimage2014/p2.jpg"_s));
    op.clear();
    answerFileDialog(package);
    EXPECT_FALSE(ReceiveScanPackageCommand(context(), nullptr));
    EXPECT_EQ(op.errors, QStringList{u"压缩文件的密码不正确：包.zpic"_s});
    EXPECT_FALSE(QFile::exists(home.filePath(u"upimage2014/p2.jpg"_s)));
}

TEST_F(ScanPackageCommandsTest, AWrongCoverIsRefusedBeforeAnyDialog)
{
    db().execute(u"insert into fmb (dwdm, a1) values ('U2', '第二中学')"_s);
    answerFileDialog(files.filePath(u"包.zpic"_s));
    EXPECT_FALSE(SendScanPackage(context(), nullptr));
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs, QStringList{QString()});   // the answer found no dialog open
    EXPECT_EQ(op.messages, QStringList{u"封面信息有误！请与开发商联系！"_s});
    EXPECT_FALSE(QFile::exists(files.filePath(u"包.zpic"_s)));
}

TEST_F(ScanPackageCommandsTest, TheCommandsAreOnTheirMenus)
{
    ui::CommandRegistry registry;
    financereportsModule().registerCommands(registry);
    const struct {
        const char *name;
        QString menu;
    } commands[] = {{"扫描件上报", {}}, {"年报附件接收", u"国资年报表"_s}, {"扫描件接收", {}}};
    for (const auto &c : commands) {
        SCOPED_TRACE(c.name);
        const ui::Command *command = registry.find(QString::fromUtf8(c.name));
        ASSERT_NE(command, nullptr);
        EXPECT_TRUE(bool(command->action));
        EXPECT_EQ(command->menu, c.menu);
        EXPECT_EQ(command->group, u"国资年报表"_s);   // the side panel shows it
    }
}

}  // namespace
}  // namespace quorin::financereports
