// Dalvent's start: with and without qmr.ini, the steps of its main window, every command's form,
// and the programs its commands start.

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "DalventWorld.h"
#include "FormTestContext.h"
#include "core/data/Session.h"
#include "dalvent/forms/DalventCommands.h"
#include "dalvent/forms/TForm1.h"
#include "dalvent/logic/DalventData.h"
#include "forms/ModalWatch.h"
#include "ui/commands/CommandRegistry.h"

namespace quorin::dalvent::test {

using namespace Qt::StringLiterals;

namespace {

class DalventStart : public DalventWorld {
protected:
    // The main window on the data module, its commands starting programs into `started`.
    struct Window {
        // The order counts: the context needs the registry, the window needs the context's
        // prompts, and the commands are registered last because they are given the window.
        // `started` is held by reference and must outlive the commands.
        Window(DalventData &data, quorin::test::PromptRecorder &prompts, QStringList &started)
        {
            context = DalventContext(data, commands);
            context.prompts = prompts.prompts();
            window = std::make_unique<TForm1>(data, commands, context.prompts);
            RegisterDalventCommands(commands, data, context,
                                    [&started](const QString &program) {
                                        // Only notes the program and reports it as started, so no
                                        // real program runs in the test.
                                        started << program;
                                        return true;
                                    },
                                    window.get());
            window->show();
        }
        void click(const char *button) const
        {
            // The button is looked up by object name, which has to exist in the window: QTest
            // needs a widget to click on.
            QTest::mouseClick(window->findChild<QPushButton *>(QString::fromLatin1(button)), Qt::LeftButton);
        }
        QString step() const { return window->findChild<QLabel *>(u"Label5"_s)->text(); }

        // Members are destroyed from the last to the first, so the window goes before the context
        // and the registry it was built with.
        ui::CommandRegistry commands;
        ui::FormContext context;
        std::unique_ptr<TForm1> window;
    };
};

}  // namespace

TEST_F(DalventStart, WithAndWithoutSettings)
{
    if (db().engine() != db::Engine::SQLite)
        GTEST_SKIP() << "qmr.ini names the main database as a SQLite file";
    quorin::test::PromptRecorder prompts;
    QStringList started;
    {
        // no qmr.ini, no data sources: the window opens all the same
        DalventData data(dir());
        EXPECT_FALSE(data.mainOpen());
        EXPECT_EQ(data.system(), nullptr);
        Window w(data, prompts, started);
        EXPECT_EQ(w.step(), u"（未完成）"_s);
        w.click("stepCards");
        EXPECT_EQ(prompts.messages, QStringList{u"使用该功能请先安装资产清查系统"_s});
        // The click opens the form modally and would not return by itself; OpenedBy notes the form
        // and closes it.
        const OpenedForm report = OpenedBy([&] { w.click("stepReports"); });
        EXPECT_EQ(report.className, u"quorin::dalvent::TForm7"_s);
        // the operation password is right, but no backup program is configured: nothing starts
        prompts.texts = {u"plowsuner"_s};
        // True although nothing starts: the result tells that the command ran, and `started` tells
        // whether a program was launched.
        EXPECT_TRUE(w.commands.runCommand(u"无软件接收数据"_s));
        EXPECT_TRUE(started.isEmpty());
    }

    seedOwnUnit(u"A01"_s, u"本单位"_s);
    writeSettings({{u"设置/备份程序"_s, u"/opt/halvek/Halvek"_s}});
    // A new module, built after the unit and the settings are in place; the one above was built
    // without them.
    DalventData data(dir());
    ASSERT_TRUE(data.mainOpen());
    EXPECT_EQ(data.session().CurUnitCode, u"A01"_s);
    EXPECT_EQ(data.summary().config().database, summaryDb().config().database);
    // The recorder served the first window too, so its messages are dropped before the second
    // window is checked.
    prompts.clear();
    Window w(data, prompts, started);

    // Nine commands lead to six forms: the upgrade, the card interface and the report interface
    // are each reached under two names.
    const struct {
        const char16_t *command;
        const char *form;
        const char16_t *objectName;
    } forms[] = {
        {u"数据库配置", "quorin::dalvent::Tfrm_pzsj", u"frm_pzsj"},
        {u"与资产清查软件数据升级", "quorin::dalvent::Tfrm_sjsj", u"frm_sjsj"},
        {u"资产数据分类号整理", "quorin::dalvent::Tfrm_sjzl", u"frm_sjzl"},
        {u"与资产清查卡片软件数据接口", "quorin::dalvent::Tfrm_dexcel", u"frm_dexcel"},
        {u"与资产清查报表软件数据接口", "quorin::dalvent::TForm7", u"Form7"},
        {u"帮助", "quorin::dalvent::Tfrm_help", u"frm_help"},
        {u"数据库升级", "quorin::dalvent::Tfrm_sjsj", u"frm_sjsj"},
        {u"清查卡片软件数据接口", "quorin::dalvent::Tfrm_dexcel", u"frm_dexcel"},
        {u"清查报表软件数据接口", "quorin::dalvent::TForm7", u"Form7"},
    };
    for (const auto &f : forms) {
        const QString command = QString::fromUtf16(f.command);
        const ui::Command *found = w.commands.find(command);
        ASSERT_NE(found, nullptr) << command;
        ASSERT_TRUE(found->factory) << command;
        // The form is made but not shown. The unique_ptr deletes it at the end of each round,
        // which also takes it off its parent window, so it is not deleted twice.
        std::unique_ptr<QDialog> form(found->factory(w.window.get()));
        ASSERT_NE(form, nullptr) << command;
        EXPECT_STREQ(form->metaObject()->className(), f.form) << command;
        EXPECT_EQ(form->objectName(), QString::fromUtf16(f.objectName)) << command;
        // No system source was written in this test, so the help cannot name the report database
        // and ends with this hint in its place.
        if (command == u"帮助"_s)
            EXPECT_TRUE(form->findChild<QPlainTextEdit *>(u"Memo1"_s)->toPlainText().endsWith(
                u"在正确配置好第一步后，SQL SERVER数据库名称讲自动生成！"_s));
    }

    // the first step counts as done once its dialog closed, whatever was done in it
    const OpenedForm configuration = OpenedBy([&] { w.click("stepConfigure"); });
    EXPECT_EQ(configuration.objectName, u"frm_pzsj"_s);
    EXPECT_EQ(w.step(), u"（已完成此步）"_s);

    // only the setting's password, as typed, starts the backup program; a wrong one is not told
    prompts.clear();
    // Differs from the right password in case alone, which shows that the comparison heeds case.
    prompts.texts = {u"PLOWSUNER"_s};
    w.commands.runCommand(u"无软件接收数据"_s);
    EXPECT_TRUE(started.isEmpty());
    // The password is asked for as a secret; the empty list of messages below shows that the
    // refusal is silent.
    EXPECT_EQ(prompts.secrets, QStringList{u"请输入操作密码！！"_s});
    EXPECT_TRUE(prompts.messages.isEmpty());
    prompts.texts = {u"plowsuner"_s};
    w.commands.runCommand(u"无软件接收数据"_s);
    // Exactly one entry, the path from the setting 设置/备份程序, so neither the wrong password nor the
    // first window started anything.
    EXPECT_EQ(started, QStringList{u"/opt/halvek/Halvek"_s});
    w.commands.runCommand(u"计算器"_s);
    // The calculator goes through the same start function and is added behind the backup program.
    EXPECT_EQ(started.last(), u"gnome-calculator"_s);
}

}  // namespace quorin::dalvent::test
