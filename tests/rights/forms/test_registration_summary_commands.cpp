// The registration form's 数据汇总 and 数据修复 offscreen, clicked as a clerk clicks them on the own
// summary unit S of the summaries' world: the summary writes S's row, the repair asks first and a
// "否" leaves every figure as it was.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include "FormTestContext.h"
#include "RegistrationSummaryWorld.h"
#include "RightsDb.h"
#include "core/data/DataModule.h"
#include "rights/forms/AnnualCheckSheet.h"
#include "rights/forms/Tfrm_cqdj.h"

namespace quorin::rights::test {

using namespace Qt::StringLiterals;

class RegistrationSummaryCommands : public RightsDb {
protected:
    void SetUp() override
    {
        RightsDb::SetUp();
        SeedRegistrationWorld(db());
        db().execute(u"delete from fmb"_s);
        assets::test::InsertRow(db(), u"fmb"_s, RegistrationSummaryUnit());
        session.CurUnitCode = u"S"_s;
        data = std::make_unique<TDataM1>(db());
        form = std::make_unique<Tfrm_cqdj>(quorin::test::FormContextOf(*data, session, prompts));
        form->show();
        form->sb_years->setEditText(u"2015"_s);   // a year typed in
        prompts.clear();
    }
    static double figure(const QString &unit, const QString &column)
    {
        return db().scalar(u"select %1 from n_tassetreg where comid=? and sbnd='2015'"_s.arg(column), {unit}).toDouble();
    }

    std::unique_ptr<TDataM1> data;
    quorin::test::PromptRecorder prompts;
    std::unique_ptr<Tfrm_cqdj> form;
};

TEST_F(RegistrationSummaryCommands, TheSummaryTotalsTheSelectedSummaryUnit)
{
    ASSERT_EQ(form->selectedUnit().value(u"dwdm"_s).toString(), u"S"_s);
    ASSERT_TRUE(form->ToolButton4->isEnabled());
    db().execute(u"delete from n_tassetreg where comid='S'"_s);
    form->showCounts();
    ASSERT_EQ(form->Label2->text(), u"产权单位总户数：3    基层户数：3"_s);
    QTest::mouseClick(form->ToolButton4, Qt::LeftButton);
    EXPECT_EQ(prompts.messages, QStringList{u" 单位汇总完成"_s});
    EXPECT_NEAR(figure(u"S"_s, u"zctotal0"_s), 150.4, 1e-9);
    // the sheet shows the summed row of the year, and saves over it
    EXPECT_EQ(form->sheet->text(u"e5"_s), u"150.4"_s);
    EXPECT_EQ(form->Label2->text(), u"产权单位总户数：4    基层户数：3"_s);
    prompts.clear();
    form->N4->trigger();
    EXPECT_EQ(prompts.messages, QStringList{u"数据保存完成！"_s});
}

TEST_F(RegistrationSummaryCommands, TheRepairAsksFirstAndNoChangesNothing)
{
    db().execute(u"update n_tassetreg set zctotal0=3 where comid='C1'"_s);
    prompts.answers = {false, true};
    QTest::mouseClick(form->ToolButton2, Qt::LeftButton);
    EXPECT_EQ(prompts.questions, QStringList{u"要修复所有单位产权数据吗？"_s});
    EXPECT_EQ(prompts.messages, QStringList());
    EXPECT_DOUBLE_EQ(figure(u"C1"_s, u"zctotal0"_s), 3.0);

    QTest::mouseClick(form->ToolButton2, Qt::LeftButton);
    EXPECT_EQ(prompts.messages, QStringList{u"数据修复完成！"_s});
    EXPECT_DOUBLE_EQ(figure(u"C1"_s, u"zctotal0"_s), 100.0);
}

}  // namespace quorin::rights::test
