// The offline declaration commands as the clerk answers them: a file received, a held document
// replaced only on "是", the result file written under the proposed name and read back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include "../WorkflowDb.h"
#include "AssetsDb.h"
#include "FormDriver.h"
#include "core/settings/Settings.h"
#include "core/util/Gbk.h"
#include "core/data/DataModule.h"
#include "ui/commands/CommandRegistry.h"
#include "workflow/WorkflowModule.h"
#include "workflow/forms/DeclarationCommands.h"
#include "workflow/logic/PurchaseReview.h"

namespace quorin::workflow::test {

using namespace Qt::StringLiterals;

class DeclarationCommands : public WorkflowDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        WorkflowDb::SetUp();
        seedUnitLibrary();
        m_registry = RegistryFile();
        SetRegistryFile(files.filePath(u"registry.ini"_s));
        startForms(db(), session);
    }
    void TearDown() override
    {
        stopForms();
        SetRegistryFile(m_registry);
    }

    // The next file dialog takes the path; records the name it proposed.
    void answerFileDialog(const QString &path)
    {
        QTimer::singleShot(0, [this, path] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog) {
                proposed << QString();
                return;
            }
            proposed << QFileInfo(dialog->selectedFiles().value(0)).fileName();
            dialog->selectFile(path);
            static_cast<QDialog *>(dialog)->accept();
        });
    }
    void writeDeclaration(const QString &path, const QStringList &assets)
    {
        QString text;
        for (const QString &asset : assets)
            text += QStringList{u"4010101"_s, u"通用设备"_s, u"电脑"_s, asset, u"1"_s, u"800"_s, u"张三"_s, {}, u"李四"_s,
                                u"报废"_s, {}, {}, u"台"_s, u"2010-05-01"_s, u"0"_s, u"800"_s, u"U2"_s, u"第二中学"_s,
                                u"D-1"_s, u"2024-03-01"_s, u"等待主管审核"_s, u"坏了"_s, {}}
                        .join(u'\t')
                    + u"\r\n"_s;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ToGbk(text));
    }

    QTemporaryDir files;
    QStringList proposed;

private:
    QString m_registry;
};

// The main window receives an offline declaration without showing the editor.
TEST_F(DeclarationCommands, TheMainWindowReceivesAnOfflineDeclaration)
{
    ui::CommandRegistry registry;
    workflowModule().registerCommands(registry);
    const ui::Command *receive = registry.find(u"接收离线处置申报"_s);
    ASSERT_NE(receive, nullptr);
    EXPECT_EQ(receive->group, u"审批管理"_s);
    EXPECT_EQ(receive->menu, u"资产基础管理 / 固定资产管理 / 资产报废"_s);
    EXPECT_TRUE(bool(receive->action));
}

// Runs the registered command's action as the main window does, on the program's data module and
// session: its file dialog answered with the path, each message box recorded and closed.
QStringList RunActionChoosing(const ui::Command &command, const QString &path)
{
    QStringList shown;
    QTimer watcher;
    watcher.setInterval(5);
    QObject::connect(&watcher, &QTimer::timeout, [&shown, path] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
            dialog->selectFile(path);
            static_cast<QDialog *>(dialog)->accept();
        } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            shown << box->text();
            box->buttons().isEmpty() ? box->reject() : box->buttons().first()->click();
        } else {
            modal->close();
        }
    });
    watcher.start();
    command.action(nullptr);
    return shown;
}

// Both offline receipts run from the registry take the chosen file in: a unit's declaration and a
// purchase document handed down before.
TEST_F(DeclarationCommands, TheReceiveActionsTakeTheChosenFileIn)
{
    ui::CommandRegistry registry;
    workflowModule().registerCommands(registry);
    InstallDataM1(std::make_unique<TDataM1>(db()));
    const Session saved = Session::current();
    Session::current() = session;

    const QString declaration = files.filePath(u"申报.data"_s);
    writeDeclaration(declaration, {u"A1"_s, u"A2"_s});
    EXPECT_EQ(RunActionChoosing(*registry.find(u"接收离线处置申报"_s), declaration), QStringList{u"接收完成"_s});
    EXPECT_EQ(count(u"dfixlose"_s, u"yl1='D-1' and yl3='等待主管审核'"_s), 2);

    // the result of the own unit's application, waiting here for the supervisor's decision
    db().execute(u"insert into pzlcsp (code, sbdw, dwbm, xh, jhze, spqk, czspqk, zgspr) "
                 "values ('G7', '第一中学', 'U1', '1', '50', '审批通过', '1', '主管甲')"_s);
    const QString purchase = files.filePath(u"购置.dbf"_s);
    HandDownPurchaseFile(db(), session.unitScopeOfVisibleUnits(), u"G7"_s, purchase);
    db().execute(u"update pzlcsp set spqk='待审批', zgspr=''"_s);
    EXPECT_EQ(RunActionChoosing(*registry.find(u"接收离线数据"_s), purchase), (QStringList{u"是否替换该文件"_s, u"接收完成"_s}));
    EXPECT_EQ(count(u"pzlcsp"_s, u"code='G7' and spqk='审批通过' and zgspr='主管甲'"_s), 1);

    Session::current() = saved;
    ReleaseDataM1();
}

TEST_F(DeclarationCommands, AFileIsReceivedAndItsResultSentBack)
{
    const QString declaration = files.filePath(u"申报.data"_s);
    writeDeclaration(declaration, {u"A1"_s, u"A2"_s});
    answerFileDialog(declaration);
    ASSERT_TRUE(ReceiveDeclarationFile(context(), nullptr));
    EXPECT_EQ(op.messages, QStringList{u"接收完成"_s});
    EXPECT_EQ(count(u"dfixlose"_s, u"yl1='D-1'"_s), 2);

    // held: "否" keeps it, "是" replaces it
    writeDeclaration(declaration, {u"B1"_s});
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace);
        op.clear();
        op.answers = {replace};
        answerFileDialog(declaration);
        EXPECT_EQ(ReceiveDeclarationFile(context(), nullptr), replace);
        EXPECT_EQ(op.questions, QStringList{u"该单据已经存在，是否替换该单据"_s});
        EXPECT_EQ(op.kinds, QList<ui::Question>{ui::Question::Remove});
        EXPECT_EQ(count(u"dfixlose"_s, u"yl1='D-1'"_s), replace ? 1 : 2);
    }

    op.clear();
    answerFileDialog(files.filePath(u"结果"_s));
    ASSERT_TRUE(SendResultFile(context(), nullptr, u"D-1"_s, u"2024-03-01"_s));
    EXPECT_EQ(proposed.last(), u"第二中学2024-03-01处置审批.data"_s);
    EXPECT_EQ(op.messages, QStringList{u"下发完毕"_s});
    EXPECT_TRUE(QFile::exists(files.filePath(u"结果.data"_s)));

    op.clear();
    EXPECT_FALSE(SendResultFile(context(), nullptr, {}, {}));
    EXPECT_EQ(op.messages, QStringList{u"请先选择要下发的记录单号！"_s});
}

}  // namespace quorin::workflow::test
