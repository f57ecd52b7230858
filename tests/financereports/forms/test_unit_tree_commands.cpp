// The window's commands over the unit tree, as its buttons call them: the questions asked first
// (the password prompt starting empty, cancel or a wrong answer stopping with nothing written), the
// progress handed to the window's panel, and the summary offered after the regeneration.
#include <gtest/gtest.h>

#include "../FinanceReportsDb.h"
#include "FormDriver.h"
#include "financereports/forms/UnitTreeCommands.h"
#include "ui/forms/Form.h"

namespace quorin::financereports {
namespace {

using namespace Qt::StringLiterals;
using assets::test::InsertRow;

class UnitTreeCommands : public test::FinanceReportsDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        FinanceReportsDb::SetUp();
        for (const char *t : {"fmb", "hzfmb", "n_czb_hzbb", "shiydwgyzcqkb"})
            db().execute(QStringLiteral("delete from ") + QString::fromLatin1(t));
        InsertRow(db(), u"fmb"_s, {{"dwdm", "U1"}, {"a7", "U1"}, {"a1", "财政局"}});
        InsertRow(db(), u"hzfmb"_s, {{"dwdm", "B1"}, {"a7", "B1"}, {"updwdm", "U1"}, {"a1", "教育局"}, {"a12", "0201"}});
        InsertRow(db(), u"n_czb_hzbb"_s, {{"dwbm", "B1"}, {"times", "2013-12-31"}, {"biaoshi", "Z2-1"}, {"pxl", 8}, {"f1", 2.5}});
        startForms(db(), session);
        form = std::make_unique<ui::Form>(context());
    }
    void TearDown() override
    {
        form.reset();
        stopForms();
    }
    int summed() { return count(u"n_czb_hzbb"_s, u"dwbm='U1' and times='2013-12-31' and f1=2.5"_s); }
    std::unique_ptr<ui::Form> form;
};

TEST_F(UnitTreeCommands, TheRegenerationAsksFirstAndStopsOnAWrongOrNoPassword)
{
    struct Case {
        const char *name;
        QList<bool> answers;
        QStringList typed;
        QStringList questions;
        QStringList messages;
    };
    const QString confirm = u"要重新生成分析数据吗？"_s;
    const QString password = u"请输入操作权限密码："_s;
    const Case cases[] = {
        {"不重新生成", {false}, {}, {confirm}, {}},
        {"取消密码", {true}, {}, {confirm, password}, {}},
        {"密码不对", {true}, {u"plowsune"_s}, {confirm, password}, {WrongOperationPasswordText()}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        op = {};
        op.answers = c.answers;
        op.texts = c.typed;
        form->setPrompts(op.prompts());
        EXPECT_FALSE(RunRegenerateReportSets(*form, u"B1"_s, u"2013-12-31"_s));
        EXPECT_EQ(op.questions, c.questions);
        EXPECT_EQ(op.messages, c.messages);
        EXPECT_EQ(summed(), 0);
    }
}

// A unit without balance sheets of the date is named, nothing is said to be made, and no summary is
// offered over nothing.
TEST_F(UnitTreeCommands, ARegenerationThatMakesNothingSaysSoAndNamesTheUnits)
{
    op.answers = {true, true};
    op.texts = {FinanceOperationPassword()};
    form->setPrompts(op.prompts());
    EXPECT_FALSE(RunRegenerateReportSets(*form, u"B1"_s, u"2013-12-31"_s));
    EXPECT_EQ(op.questions, (QStringList{u"要重新生成分析数据吗？"_s, u"请输入操作权限密码："_s}));
    EXPECT_EQ(op.messages, QStringList{u"没有生成分析数据：教育局没有2013-12-31的资产负债表。"_s});
    EXPECT_EQ(summed(), 0);
}

TEST_F(UnitTreeCommands, TheRegenerationOffersTheSummaryAndShowsItsProgress)
{
    // 教育局 has the balance sheets of the date a set is generated from
    db().execute(u"update hzfmb set hy='205.教育' where dwdm='B1'"_s);
    for (int pxl = 1; pxl <= 10; ++pxl)
        InsertRow(db(), u"n_czb_gzbb"_s, {{"dwbm", "B1"}, {"biaoshi", "事业资产负债表"}, {"times", "2013-12-31"}, {"pxl", pxl}});
    op.answers = {true, true};
    op.texts = {FinanceOperationPassword()};
    form->setPrompts(op.prompts());
    QStringList shown;
    EXPECT_TRUE(RunRegenerateReportSets(*form, u"B1"_s, u"2013-12-31"_s,
                                        [&shown](const QString &text, int, int) { shown << text; }));
    EXPECT_EQ(op.questions, (QStringList{u"要重新生成分析数据吗？"_s, u"请输入操作权限密码："_s,
                                         u"分析数据生成完成！是否自动进行节点汇总？"_s}));
    EXPECT_EQ(op.messages, QStringList{LevelSummaryDoneText()});
    EXPECT_TRUE(shown.contains(u"正在逐级生成汇总数据~~~~"_s));
    EXPECT_EQ(shown.last(), QString());   // the panel hidden at the end
    // 教育局's set generated anew, and the own unit's the sum of it
    EXPECT_GT(count(u"n_czb_hzbb"_s, u"dwbm='B1' and times='2013-12-31'"_s), 0);
    EXPECT_GT(count(u"n_czb_hzbb"_s, u"dwbm='U1' and times='2013-12-31'"_s), 0);
}

TEST_F(UnitTreeCommands, TheNatureOfTheClickedUnitIsSet)
{
    form->setPrompts(op.prompts());
    EXPECT_TRUE(RunSetUnitNature(*form, {u"B1"_s, true, {}, u"205.教育"_s}));
    EXPECT_EQ(count(u"hzfmb"_s, u"dwdm='B1' and hy='205.教育'"_s), 1);
    EXPECT_FALSE(RunSetUnitNature(*form, {u"B1"_s, true, {}, u"教育"_s}));
    EXPECT_EQ(op.messages, QStringList{u"请选择单位性质！"_s});
}

}  // namespace
}  // namespace quorin::financereports
