// The operation password's setting as the administrator uses it: the default in force, his own
// typed twice and saved (only its digest kept), the regeneration's prompt taking it, and the way
// back to the default; another operator is refused.
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "../FinanceReportsDb.h"
#include "FormDriver.h"
#include "core/settings/Settings.h"
#include "financereports/forms/Tfrm_czmmsz.h"
#include "financereports/logic/UnitTreeRuns.h"

namespace quorin::financereports {
namespace {

using namespace Qt::StringLiterals;

class OperationPasswordForm : public test::FinanceReportsDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        FinanceReportsDb::SetUp();
        session.CurUserID = u"00000"_s;   // the administrator
        startForms(db(), session);
    }
    void TearDown() override { stopForms(); }
};

TEST_F(OperationPasswordForm, TheAdministratorSeesAndChangesThePassword)
{
    auto form = open<Tfrm_czmmsz>();
    EXPECT_TRUE(form->lbState->text().contains(u"系统默认密码"_s)) << form->lbState->text().toStdString();
    EXPECT_TRUE(form->lbState->text().contains(u"操作权限密码摘要"_s));
    EXPECT_TRUE(FinanceOperationPasswordAccepted(u"plowsuner"_s));

    // typed twice unlike: refused, nothing changed
    type(form->edNew, u"新密码1"_s);
    type(form->edAgain, u"新密码2"_s);
    click(form.get(), "btnSave");
    EXPECT_EQ(op.messages.value(0), u"两次输入的操作权限密码不一致，请重新输入！"_s);
    EXPECT_TRUE(FinanceOperationPasswordAccepted(u"plowsuner"_s));

    form->edAgain->clear();
    type(form->edAgain, u"新密码1"_s);
    QTest::keyClick(form->edAgain, Qt::Key_Return);
    EXPECT_EQ(op.messages.value(1), u"操作权限密码已保存。"_s);
    EXPECT_TRUE(form->lbState->text().contains(u"系统管理员设置的密码"_s));
    EXPECT_TRUE(FinanceOperationPasswordAccepted(u"新密码1"_s));
    EXPECT_FALSE(FinanceOperationPasswordAccepted(u"plowsuner"_s));
    const QString stored = ReadIniStr(QString(), u"财政报表"_s, u"操作权限密码摘要"_s);
    EXPECT_FALSE(stored.contains(u"新密码1"_s));
    EXPECT_FALSE(stored.isEmpty());

    op.answers = {true};
    click(form.get(), "btnDefault");
    EXPECT_TRUE(FinanceOperationPasswordAccepted(u"plowsuner"_s));
    EXPECT_TRUE(form->lbState->text().contains(u"系统默认密码"_s));
}

TEST_F(OperationPasswordForm, AnotherOperatorIsRefused)
{
    session.CurUserID = u"00001"_s;
    auto form = open<Tfrm_czmmsz>();
    type(form->edNew, u"x"_s);
    type(form->edAgain, u"x"_s);
    click(form.get(), "btnSave");
    EXPECT_EQ(op.messages.value(0), u"只有系统管理员才能设置操作权限密码！"_s);
    EXPECT_TRUE(FinanceOperationPasswordAccepted(u"plowsuner"_s));
}

}  // namespace
}  // namespace quorin::financereports
