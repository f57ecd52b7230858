// The supervision platform form driven as a clerk does: the address and password typed, the login
// pressed, units checked in the tree, the exchange and the unit-library upload pressed.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include "FormDriver.h"
#include "PlatformDb.h"
#include "QtPrint.h"
#include "networkexchange/forms/Tfrm_jgwjh.h"
#include "ui/units/UnitCheckTree.h"

namespace quorin::networkexchange::test {

namespace {

class PlatformForm : public PlatformDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        PlatformDb::SetUp();
        startForms(db(), session);
    }
    void TearDown() override { stopForms(); }

    // The form with the fake platform's address typed and the units U2, U3 and U4 below U1 in the tree.
    std::unique_ptr<Tfrm_jgwjh> openForm()
    {
        auto form = open<Tfrm_jgwjh>();
        type(form->U_ser_ip, platform.baseUrl());
        form->Rz_hzfmb->setUnits({{u"U1"_s, u"U1.第一中学"_s,
                                   {{u"U2"_s, u"U2.第二中学[001002]"_s, {}},
                                    {u"U3"_s, u"U3.第三中学[002003]"_s, {}},
                                    {u"U4"_s, u"U4.第四中学[001004]"_s, {}}}}});
        return form;
    }
    void logIn(Tfrm_jgwjh &form, const QString &password)
    {
        type(form.U_ser_pass, password);
        click(&form, "BitBtn1");
    }
};

}  // namespace

// Tab walks the fields down to the login, then the commands, then the tree: the tree beside them
// does not pull the login button ahead of the address nor past the password.
TEST_F(PlatformForm, TabGoesFromThePasswordToTheLoginThenToTheTree)
{
    auto form = openForm();
    QApplication::setActiveWindow(form.get());
    form->U_ser_ip->setFocus();
    QStringList walked;
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *w = QApplication::focusWidget();
        ASSERT_TRUE(w);
        walked << (w->objectName().isEmpty() && w->parentWidget() ? w->parentWidget()->objectName() : w->objectName());
    }
    EXPECT_EQ(walked, (QStringList{u"U_ser_userid"_s, u"U_ser_pass"_s, u"BitBtn1"_s, u"BitBtn3"_s, u"Rz_hzfmb"_s,
                                   u"Spin_tree"_s}));
}

// The login fills the unit and frees the two commands while it fixes the user name; a wrong
// password is told without the password, and never as a success; a double click on the user
// name's label frees it and takes the commands back until the next login.
TEST_F(PlatformForm, LoginFixesTheUserNameUntilItIsFreed)
{
    auto form = openForm();
    EXPECT_EQ(form->U_ser_userid->text(), u"001"_s);   // the own unit's level code
    EXPECT_FALSE(form->bit_upserver->isEnabled());
    EXPECT_FALSE(form->bit_updatehzfmb->isEnabled());
    EXPECT_EQ(form->U_ser_pass->echoMode(), QLineEdit::Password);

    logIn(*form, u"wrong'pw"_s);
    EXPECT_EQ(op.messages, QStringList{u"服务器返回的信息有误"_s});
    EXPECT_FALSE(form->bit_upserver->isEnabled());

    op.messages.clear();
    logIn(*form, u"pa'ss 密"_s);
    EXPECT_EQ(op.messages, QStringList{u"连接服务器成功！"_s});
    EXPECT_EQ(form->U_ser_dwname->text(), u"省教育厅"_s);
    EXPECT_FALSE(form->U_ser_userid->isEnabled());
    EXPECT_TRUE(form->bit_upserver->isEnabled());
    EXPECT_TRUE(form->bit_updatehzfmb->isEnabled());
    for (const QString &message : op.messages)
        EXPECT_FALSE(message.contains(u"pw"_s));

    // a later login that fails says so alone; the login before it still holds
    op.messages.clear();
    logIn(*form, u"wrong'pw"_s);
    EXPECT_EQ(op.messages, QStringList{u"服务器返回的信息有误"_s});
    EXPECT_TRUE(form->bit_upserver->isEnabled());

    QTest::mouseDClick(form->Label3, Qt::LeftButton);
    EXPECT_TRUE(form->U_ser_userid->isEnabled());
    EXPECT_FALSE(form->bit_upserver->isEnabled());
    EXPECT_FALSE(form->bit_updatehzfmb->isEnabled());
}

// The checked units below the tree level are exchanged; the end names the unit the platform does
// not know. A refused item stops the run with the platform's words and the address stays.
TEST_F(PlatformForm, ExchangeOfTheCheckedUnits)
{
    addLocalRow(u"D-C"_s, u"等待主管审核"_s);
    addPlatformItem(u"D-V"_s, u"审核通过"_s);
    auto form = openForm();
    logIn(*form, u"pa'ss 密"_s);
    form->Rz_hzfmb->topLevelItem(0)->setCheckState(0, Qt::Checked);
    op.messages.clear();

    platform.itemAnswer = u"-1"_s;
    click(form.get(), "bit_upserver");
    EXPECT_EQ(op.messages, QStringList{u"处置申报明细\n服务器返回的信息有误1！"_s});
    EXPECT_EQ(form->U_ser_ip->currentText(), platform.baseUrl());

    op.messages.clear();
    platform.itemAnswer = u"1"_s;
    click(form.get(), "bit_upserver");
    EXPECT_EQ(op.messages, QStringList{u"数据交互完成！\n平台上没有以下单位：第四中学"_s});
    EXPECT_EQ(platform.rentRows(u"D-C"_s).size(), 1);
    EXPECT_EQ(count(u"dfixlose"_s, u"yl1='D-V'"_s), 1);
}

// Units whose requests all fail are told as units the connection failed for and for which nothing
// was exchanged: with no other unit exchanged the run is not told done, beside one that went through
// it is told done for part of the units.
TEST_F(PlatformForm, UnitsTheConnectionFailedForAreToldSo)
{
    platform.hzfmb << Row{{u"dwdm"_s, u"P4"_s}, {u"a1"_s, u"四中"_s}, {u"updwdm"_s, u"P1"_s}, {u"xx_1"_s, u"001004"_s}};
    auto form = openForm();
    logIn(*form, u"pa'ss 密"_s);
    form->Rz_hzfmb->topLevelItem(0)->setCheckState(0, Qt::Checked);

    const struct {
        const char *failingLevel;   // the level code whose requests fail; empty: every request
        QString told;
    } cases[] = {
        {"", u"以下单位连接服务器失败，没有交换任何数据：第二中学、第四中学"_s},
        {"001002", u"部分单位数据交互完成。\n以下单位连接服务器失败，没有交换任何数据：第二中学"_s},
    };
    for (const auto &c : cases) {
        const QString level = QString::fromLatin1(c.failingLevel);
        platform.failing = [level](const FakePlatform::Request &request) {
            return level.isEmpty() || request.value(u"sql"_s).contains(level);
        };
        op.messages.clear();
        click(form.get(), "bit_upserver");
        EXPECT_EQ(op.messages, QStringList{c.told}) << c.failingLevel;
    }
}

// The unit library goes up after the notice, the question and the super code typed hidden; a
// cancelled code sends nothing.
TEST_F(PlatformForm, UnitLibraryUploadAsksForTheSuperCode)
{
    auto form = openForm();
    logIn(*form, u"pa'ss 密"_s);
    platform.requests.clear();
    op.messages.clear();

    click(form.get(), "bit_updatehzfmb");   // no code typed: cancelled
    EXPECT_TRUE(platform.requests.isEmpty());

    op.messages.clear();
    op.texts << u"qarnbel"_s;
    click(form.get(), "bit_updatehzfmb");
    EXPECT_EQ(op.secrets, QStringList({u"只有超级验证码才能做此操作："_s, u"只有超级验证码才能做此操作："_s}));
    EXPECT_EQ(op.questions.count(u"请对此功能完全了解的情况下使用！确定继续吗？"_s), 2);
    ASSERT_EQ(op.messages.size(), 2);
    EXPECT_TRUE(op.messages.first().startsWith(u"友情提示：\n\n该功能是把本地汇总版"_s));
    EXPECT_EQ(op.messages.last(), u"单位库数据更新完成！"_s);
    EXPECT_EQ(platform.requestsOf(u"SZExecuteScalar"_s).size(), 7);
}

}  // namespace quorin::networkexchange::test
