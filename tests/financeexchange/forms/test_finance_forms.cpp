// The centre and the Jiuqi client driven as a clerk does: opened through their commands, units
// checked in the tree, a scheme chosen, the preparation and the package pressed, the server
// settings saved; a data source chosen, the connection tested and the export run.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidgetItemIterator>
#include <functional>
#include <gtest/gtest.h>

#include "FinanceWorld.h"
#include "FormDriver.h"
#include "QtPrint.h"
#include "TestDb.h"
#include "core/data/Login.h"
#include "core/data/UnitTreeFile.h"
#include "core/settings/Settings.h"
#include "core/util/Crypto.h"
#include "financeexchange/FinanceExchangeModule.h"
#include "financeexchange/forms/ServerSettingsDialog.h"
#include "financeexchange/forms/Tfrm_jiuqrwjk.h"
#include "financeexchange/forms/Tfrm_jq_client.h"
#include "ui/units/UnitCheckTree.h"

namespace quorin::financeexchange::test {

using namespace Qt::StringLiterals;

namespace {

const QByteArray kCentreTask = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><tasks><org><orgGuid>0</orgGuid>"
                               "<orgunitTask name=\"orgunitTask\"><items><item/></items></orgunitTask></org></tasks>";

class FinanceForms : public FinanceWorld, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        FinanceWorld::SetUp();
        startForms(db(), session);
    }
    void TearDown() override { stopForms(); }

    // Answers the next modal dialog the form opens with `answer`, as the operator would.
    static void answerNextDialog(std::function<void(QDialog *)> answer)
    {
        auto *timer = new QTimer(qApp);
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, answer] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            timer->stop();
            timer->deleteLater();
            answer(dialog);
        });
        timer->start();
    }
    static QTreeWidgetItem *unitItem(ui::UnitCheckTree *tree, const QString &code)
    {
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->data(0, ui::UnitCheckTree::CodeRole).toString() == code)
                return *it;
        return nullptr;
    }
};

// The operator of a school, barred from the own unit and allowed his school again, logs in and
// finds his school in the centre's unit tree, ready to be ticked.
TEST_F(FinanceForms, ASchoolOperatorFindsHisSchoolInTheTree)
{
    const Session was = session;
    const auto forget = [] {
        db().execute(u"delete from users where userid='00009'"_s);
        db().execute(u"delete from userright where code='00009'"_s);
        QFile::remove(UnitTreeFilePath());
    };
    forget();
    db().execute(u"insert into users (userid, displayname, dwbm, password) values ('00009', '李老师', 'U2', ?)"_s,
                 {HashPassword(u"pw"_s)});
    db().execute(u"insert into userright (code, userright, office) values ('00009', 'U1', 'F'), ('00009', 'U2', 'A')"_s);
    ASSERT_TRUE(LoginOperator(db(), session, u"00009"_s, u"pw"_s));
    {
        auto centre = open<Tfrm_jiuqrwjk>();
        QApplication::processEvents();
        ASSERT_EQ(centre->Rz_hzfmb->topLevelItemCount(), 1);
        QTreeWidgetItem *school = centre->Rz_hzfmb->topLevelItem(0);
        EXPECT_EQ(school->data(0, ui::UnitCheckTree::CodeRole).toString(), u"U2"_s);
        QTest::mouseClick(centre->Rz_hzfmb->viewport(), Qt::LeftButton, {},
                          centre->Rz_hzfmb->visualItemRect(school).center());
        QTest::keyClick(centre->Rz_hzfmb, Qt::Key_Space);
        EXPECT_EQ(centre->Rz_hzfmb->markedUnitCodes(centre->Spin_tree->value()), QStringList{u"U2"_s});
    }
    session = was;
    forget();
}

// 参数准备 before a scheme or a file names the task: the clerk is told the address is wrong, and no
// notice of work going on stands beside the message or after it.
TEST_F(FinanceForms, APreparationWithoutATaskAddressLeavesNoWorkShown)
{
    db().execute(u"update fmb set a16='440100'"_s);
    ui::FormContext shown = context();
    Tfrm_jiuqrwjk *centre = nullptr;
    QList<bool> workShown;
    shown.prompts.inform = [&](QWidget *, const QString &message) {
        op.messages << message;
        workShown << (centre && centre->Panel2->isVisible());
    };
    auto form = std::make_unique<Tfrm_jiuqrwjk>(shown);
    centre = form.get();
    form->show();
    QApplication::processEvents();
    op.messages.clear();
    workShown.clear();
    ASSERT_TRUE(form->AdvFileNameEdit1->text().trimmed().isEmpty());
    click(form.get(), "Button3");
    EXPECT_EQ(op.messages, QStringList{u"任务地址有误，请重试！"_s});
    EXPECT_EQ(workShown, QList<bool>{false});
    EXPECT_FALSE(form->Panel2->isVisible());
}

TEST_F(FinanceForms, Clerk)
{
    using assets::test::ExpectCommands;
    ExpectCommands(db(), financeExchangeModule(), u"国有资产快报"_s,
                   {{"N549", u"财政接口", "frm_jiuqrwjk", u"财政部数据交换中心", false}});
    ExpectCommands(db(), financeExchangeModule(), u"数据传送"_s,
                   {{"N539", u"财政版接口", "frm_jq_client", u"财政部数据导出程序", false, u"数据传送/财政部久其接口"}});

    // the centre: the general scheme names the task file of the program folder
    {
        QFile task(ProgramPath(u"LDTY.xml"_s));
        ASSERT_TRUE(task.open(QIODevice::WriteOnly));
        task.write(kCentreTask);
    }
    // without a finance relationship the cover is to be checked, told once the form is shown: whose
    // cover it is and where it is filled in
    db().execute(u"update fmb set a16=''"_s);
    {
        auto unrelated = open<Tfrm_jiuqrwjk>();
        EXPECT_EQ(op.messages, QStringList());
        QApplication::processEvents();
        const QString own = (db().scalar(u"select dwdm from fmb"_s).toString() + u' ' +
                             db().scalar(u"select a1 from fmb"_s).toString()).trimmed();
        EXPECT_EQ(op.messages, QStringList{u"单位封面信息表中的所属财政关系有误！请先检查封面信息！\n单位“%1”的封面信息表"
                                           "没有填写所属财政关系，请在“系统管理 / 单位基本信息”中填写“所属财政关系”。"_s.arg(own)});
        EXPECT_TRUE(op.messages.value(0).contains(u"“U1 "_s)) << op.messages.value(0).toStdString();
    }
    db().execute(u"update fmb set a16='440100'"_s);
    op.messages.clear();
    auto centre = open<Tfrm_jiuqrwjk>();
    QApplication::processEvents();
    EXPECT_EQ(op.messages, QStringList()) << "the own unit has its finance relationship";
    centre->Rz_hzfmb->setUnits({{u"U1"_s, u"U1.第一中学[001]"_s,
                                 {{u"U2"_s, u"U2.第二中学[001001]"_s, {}}, {u"U3"_s, u"U3.第三中学[001002]"_s, {}}}}});
    ASSERT_EQ(centre->ComboBox1->count(), 1);
    EXPECT_EQ(centre->ComboBox1->currentIndex(), -1);
    pick(centre->ComboBox1, 0);
    EXPECT_EQ(centre->AdvFileNameEdit1->text(), ProgramPath(u"LDTY.xml"_s));
    EXPECT_TRUE(centre->AdvFileNameEdit1->isReadOnly());
    // U2 checked leaves its parent partly checked: both are taken
    QTreeWidgetItem *second = unitItem(centre->Rz_hzfmb, u"U2"_s);
    ASSERT_TRUE(second);
    // the clerk clicks the unit and ticks it with the space bar
    QTest::mouseClick(centre->Rz_hzfmb->viewport(), Qt::LeftButton, {},
                      centre->Rz_hzfmb->visualItemRect(second).center());
    QTest::keyClick(centre->Rz_hzfmb, Qt::Key_Space);
    EXPECT_EQ(second->checkState(0), Qt::Checked);
    EXPECT_EQ(centre->Rz_hzfmb->markedUnitCodes(centre->Spin_tree->value()), (QStringList{u"U1"_s, u"U2"_s}));
    typeCount(centre->Spin_tree, "1");
    EXPECT_EQ(centre->Rz_hzfmb->markedUnitCodes(centre->Spin_tree->value()), QStringList{u"U2"_s});
    typeCount(centre->Spin_tree, "0");
    op.messages.clear();
    click(centre.get(), "Button3");
    EXPECT_EQ(op.messages, QStringList{u"基础参数数据准备完成！"_s});
    EXPECT_TRUE(centre->Button5->isEnabled());
    EXPECT_FALSE(centre->Panel2->isVisible());

    // the package into a folder typed by the clerk
    QTemporaryDir saved;
    type(centre->sava_file, saved.path());
    op.messages.clear();
    click(centre.get(), "Button5");
    ASSERT_EQ(op.messages.size(), 1);
    EXPECT_TRUE(op.messages[0].startsWith(u"财政要求规范离线数据生成完成！\r\r数据放在\""_s)) << op.messages[0];
    const QStringList packages = QDir(saved.path()).entryList({u"*.dzp"_s}, QDir::Files);
    ASSERT_EQ(packages.size(), 1);
    EXPECT_TRUE(packages[0].startsWith(u"第一中学_基础数据采集"_s)) << packages[0];

    // the server settings: address and user name kept, the password only for the session
    answerNextDialog([](QDialog *dialog) {
        auto *settings = qobject_cast<ServerSettingsDialog *>(dialog);
        ASSERT_TRUE(settings);
        EXPECT_EQ(settings->objectName(), u"Group_jqxx"_s);
        type(settings->jq_url, u"http://127.0.0.1:7001/netrep"_s);
        type(settings->jq_password, u"secret"_s);
        click(settings, "BitBtn1");
    });
    click(centre.get(), "BitBtn3");
    EXPECT_EQ(ReadIniStr({}, u"财政服务器"_s, u"服务器地址"_s), u"http://127.0.0.1:7001/netrep"_s);
    EXPECT_EQ(ReadIniStr({}, u"财政服务器"_s, u"用户名"_s), u"admin"_s);
    IniFile ini(ProgramPath(u"qmr.ini"_s));
    ASSERT_TRUE(ini.load());
    EXPECT_FALSE(ini.contains(u"财政服务器"_s, u"密码"_s));
    EXPECT_EQ(centre->serverSettings().password, u"secret"_s);
    EXPECT_FALSE(centre->Button5->isEnabled()) << "a new server needs a new preparation";

    // Escape drops what was typed; Enter in the password saves as the button does
    answerNextDialog([](QDialog *dialog) {
        auto *settings = qobject_cast<ServerSettingsDialog *>(dialog);
        ASSERT_TRUE(settings);
        type(settings->jq_url, u"http://10.0.0.9/netrep"_s);
        type(settings->jq_username, u"clerk"_s);
        QTest::keyClick(settings->jq_username, Qt::Key_Escape);
    });
    click(centre.get(), "BitBtn3");
    EXPECT_EQ(ReadIniStr({}, u"财政服务器"_s, u"服务器地址"_s), u"http://127.0.0.1:7001/netrep"_s);
    EXPECT_EQ(ReadIniStr({}, u"财政服务器"_s, u"用户名"_s), u"admin"_s);
    EXPECT_EQ(centre->serverSettings().password, u"secret"_s);
    answerNextDialog([](QDialog *dialog) {
        auto *settings = qobject_cast<ServerSettingsDialog *>(dialog);
        ASSERT_TRUE(settings);
        EXPECT_EQ(settings->jq_password->text(), u"secret"_s) << "kept for the session";
        type(settings->jq_username, u"clerk"_s);
        type(settings->jq_password, u"other"_s);
        QTest::keyClick(settings->jq_password, Qt::Key_Return);
    });
    click(centre.get(), "BitBtn3");
    EXPECT_EQ(ReadIniStr({}, u"财政服务器"_s, u"用户名"_s), u"clerk"_s);
    ASSERT_TRUE(ini.load());
    EXPECT_FALSE(ini.contains(u"财政服务器"_s, u"密码"_s));
    EXPECT_EQ(centre->serverSettings().password, u"other"_s);

    if (quorin::test::usePostgres())
        return;
    // the Jiuqi client on a data source standing for this database
    QTemporaryDir odbc;
    {
        QFile ini(odbc.filePath(u"odbc.ini"_s));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(u"[资产库]\nDriver=SQLite3\nDatabase=%1\n"_s.arg(db().config().database).toUtf8());
    }
    qputenv("ODBCINI", odbc.filePath(u"odbc.ini"_s).toLocal8Bit());
    qputenv("ODBCSYSINI", odbc.path().toLocal8Bit());
    auto client = open<Tfrm_jq_client>();
    qunsetenv("ODBCINI");
    qunsetenv("ODBCSYSINI");
    ASSERT_EQ(client->cbAliasName->count(), 1);
    EXPECT_FALSE(client->Button1->isEnabled());
    type(client->cbAliasName, u"无此数据源"_s);
    op.messages.clear();
    click(client.get(), "Button2");
    ASSERT_EQ(op.messages.size(), 1);
    EXPECT_TRUE(op.messages[0].startsWith(u"连接数据库失败！"_s)) << op.messages[0];
    EXPECT_FALSE(client->Button1->isEnabled());
    type(client->cbAliasName, u"资产库"_s);
    op.messages.clear();
    click(client.get(), "Button2");
    EXPECT_EQ(op.messages, QStringList());
    ASSERT_TRUE(client->Button1->isEnabled());
    QTemporaryDir exported;
    const QString folder = exported.filePath(u"久其"_s);
    answerNextDialog([folder](QDialog *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        ASSERT_TRUE(files);
        files->selectFile(folder);
        static_cast<QDialog *>(files)->accept();   // as the 保存 button does
    });
    click(client.get(), "Button1");
    EXPECT_EQ(op.messages.size(), 1);
    EXPECT_FALSE(QDir(folder).entryList({u"*.text"_s}, QDir::Files).isEmpty()) << op.messages.join(u'|');
    // the clerk leaves by its 退出 button
    ASSERT_TRUE(client->isVisible());
    click(client.get(), "Button3");
    EXPECT_FALSE(client->isVisible());
}

}  // namespace

}  // namespace quorin::financeexchange::test
