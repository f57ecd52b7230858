// The transfer windows offscreen, driven as a clerk drives them, and their main-window commands.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "FormTestContext.h"
#include "TransferDb.h"
#include "core/data/DataModule.h"
#include "transfer/TransferModule.h"
#include "transfer/forms/Frm_sgdr.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/forms/DateInput.h"

using namespace quorin;
using namespace quorin::transfer;

namespace {

class TransferForms : public transfer::test::TransferDb {
protected:
    void SetUp() override
    {
        TransferDb::SetUp();
        for (const char *t : {"fmb", "department"})
            db().execute(QStringLiteral("delete from ") + QString::fromLatin1(t));
        db().execute(QStringLiteral("insert into department (name) values ('主管局')"));
        insert(db(), QStringLiteral("fmb"), {{QStringLiteral("dwdm"), QStringLiteral("U0")}, {QStringLiteral("a1"), QStringLiteral("主管局")}});
        insert(db(), QStringLiteral("fmb"), {{QStringLiteral("dwdm"), QStringLiteral("U1")}, {QStringLiteral("updwdm"), QStringLiteral("U0")},
                                             {QStringLiteral("a1"), QStringLiteral("第一中学")}});
        data = std::make_unique<TDataM1>(db());
    }
    ui::FormContext context() { return quorin::test::FormContextOf(*data, session, prompts); }

    std::unique_ptr<TDataM1> data;
    quorin::test::PromptRecorder prompts;
};

TEST_F(TransferForms, CommandsOpenTheirWindows)
{
    ui::CommandRegistry registry;
    transferModule().registerCommands(registry);
    for (const char *name : {"N197", "本年数据导入到往年数据库中"}) {
        const ui::Command *command = registry.find(QString::fromUtf8(name));
        ASSERT_NE(command, nullptr) << name;
        EXPECT_TRUE(command->factory || command->action) << name;
    }
    EXPECT_EQ(registry.find(QStringLiteral("N197"))->caption, QStringLiteral("上报数据卸出"));
}

TEST_F(TransferForms, PastYearsWindowAsksForAUnitAndNamesTheFailure)
{
    TFrm_sgdr form(context());
    form.show();
    // the unit box lists the units below the own unit and is usable once "全部导入" is unticked
    ASSERT_EQ(form.cboffice->count(), 1);
    EXPECT_EQ(form.cboffice->itemText(0), QStringLiteral("第一中学"));
    EXPECT_FALSE(form.cboffice->isEnabled());
    QTest::mouseClick(form.CheckBox6, Qt::LeftButton);
    EXPECT_TRUE(form.cboffice->isEnabled());

    // Cancel at the question does nothing
    prompts.answers = {false};
    QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(prompts.questions, QStringList{QStringLiteral("要进行数据导入吗？")});
    EXPECT_TRUE(prompts.messages.isEmpty());

    // an impossible date typed is refused naming its field
    form.DateTimePicker2->clear();
    QTest::keyClicks(form.DateTimePicker2, QStringLiteral("2005-02-30"));
    QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
    ASSERT_FALSE(prompts.messages.isEmpty());
    EXPECT_TRUE(prompts.messages.last().contains(QStringLiteral("截止日期"))) << prompts.messages.last().toStdString();

    // without a past-years database the run fails with its error, and no success is claimed
    form.DateTimePicker2->setDateText(QStringLiteral("2005-12-31"));
    prompts.clear();
    QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
    ASSERT_EQ(prompts.errors.size(), 1);
    EXPECT_FALSE(prompts.messages.contains(QStringLiteral("导入到往年数据成功！")));
    EXPECT_FALSE(form.Panel1->isVisible());
}

}  // namespace
