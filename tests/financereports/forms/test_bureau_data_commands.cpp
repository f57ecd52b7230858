// The window's commands on the bureau's data driven as the operator answers them, on the unit of
// FinanceUnitWorld.h: the regeneration's question, its password box (which starts empty), the
// units that failed named, the closing question about the summary; the takeover's question and
// its closing notice.
#include "../FinanceReportsDb.h"
#include "../FinanceUnitWorld.h"
#include "FormDriver.h"
#include "financereports/forms/BureauDataCommands.h"
#include "ui/forms/Form.h"
#include "financereports/logic/UnitTreeRuns.h"

namespace quorin::financereports {
namespace {

using namespace Qt::StringLiterals;

class BureauDataCommands : public test::FinanceReportsDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        FinanceReportsDb::SetUp();
        test::SeedFinanceUnit(db());
        assets::test::InsertRow(db(), u"hzfmb"_s, {{"dwdm", "C1"}, {"a7", "C1"}, {"a1", "错误单位"}, {"a12", "0101"},
                                                   {"hy", "9x.其他"}, {"xx_1", "002"}});
        startForms(db(), session);
    }
    void TearDown() override { stopForms(); }

    // The context with the password box's preset text kept.
    ui::FormContext answering()
    {
        ui::FormContext c = context();
        const auto ask = c.prompts.askSecret;
        c.prompts.askSecret = [this, ask](QWidget *parent, const QString &title, const QString &prompt, QString &text) {
            presets << text;
            return ask(parent, title, prompt, text);
        };
        return c;
    }
    int stored() const { return db().scalar(u"select count(*) from n_czb_hzbb where times=?"_s, {test::kReportDate}).toInt(); }

    QStringList presets;
};

TEST_F(BureauDataCommands, TheRegenerationAsksTakesThePasswordAndNamesTheUnitsThatFailed)
{
    const struct {
        const char *name;
        QList<bool> answers;    // the first question, the closing one
        QStringList typed;      // the password box (none: cancelled)
        bool summary;           // what the command returns
        int rows;               // stored rows of D
        QStringList messages;
    } cases[] = {
        {"cancelled", {false}, {}, false, 0, {}},
        {"wrong password", {true}, {u"plowsune"_s}, false, 0, {WrongOperationPasswordText()}},
        {"password box cancelled", {true}, {}, false, 0, {WrongOperationPasswordText()}},
        {"no summary", {true, false}, {FinanceOperationPassword()}, false, 96,
         {u"以下单位生成失败，未保存：\n错误单位（C1）："_s}},
        {"summary", {true, true}, {FinanceOperationPassword()}, true, 96, {u"以下单位生成失败，未保存：\n错误单位（C1）："_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        db().execute(u"delete from n_czb_hzbb"_s);
        op.clear();
        presets.clear();
        op.answers = c.answers;
        op.texts = c.typed;
        ui::FormContext context = answering();
        ui::Form window(context);
        EXPECT_EQ(RegenerateFromBureauDataCommand(window, {{u"A1"_s, u"C1"_s}, test::kReportDate, true, false, {}}),
                  c.summary);
        EXPECT_EQ(stored(), c.rows);
        ASSERT_EQ(op.messages.size(), c.messages.size()) << op.messages.join(u" | "_s).toStdString();
        for (int i = 0; i < c.messages.size(); ++i)
            EXPECT_TRUE(op.messages.at(i).startsWith(c.messages.at(i))) << op.messages.at(i).toStdString();
        EXPECT_EQ(op.questions.value(0), u"要重新生成分析数据吗？"_s);
        if (c.answers.first()) {
            EXPECT_EQ(presets, QStringList{QString()});
            EXPECT_EQ(op.questions.value(1), u"请输入操作权限密码："_s);
        }
        if (c.answers.size() > 1) {
            EXPECT_EQ(op.questions.value(2), u"分析数据生成完成！是否自动进行节点汇总？"_s);
        }
    }
}

TEST_F(BureauDataCommands, TheTakeoverAsksFirstAndSaysWhenItIsDone)
{
    assets::test::InsertRow(db(), u"n_czb_gzbb"_s, {{"dwbm", "A1"}, {"biaoshi", "分析报告"}, {"times", "2013"}, {"pxl", 5}});
    op.answers = {false};
    ui::FormContext context = answering();
    ui::Form window(context);
    EXPECT_FALSE(FetchBureauAnalysisCommand(window, test::kReportDate));
    EXPECT_EQ(db().scalar(u"select count(*) from n_czb_gzbb where biaoshi='分析报告'"_s).toInt(), 1);
    EXPECT_TRUE(op.messages.isEmpty());

    op.answers = {true};
    EXPECT_TRUE(FetchBureauAnalysisCommand(window, test::kReportDate));
    EXPECT_EQ(db().scalar(u"select count(*) from n_czb_gzbb where biaoshi='分析报告'"_s).toInt(), 0);
    EXPECT_EQ(op.messages, QStringList{u"数据生成完成！"_s});
}

// The window's panel gets the count of units done, a unit that failed counted too, and is told to
// hide at the end, also when the run is refused.
TEST_F(BureauDataCommands, TheProgressGoesToTheSinkGivenAndEndsHidden)
{
    QStringList shown;
    const ProgressSink sink = [&shown](const QString &text, int position, int maximum) {
        shown << u"%1 %2/%3"_s.arg(text).arg(position).arg(maximum);
    };
    ui::FormContext context = answering();
    ui::Form window(context);
    op.answers = {true, false};
    op.texts = {FinanceOperationPassword()};
    EXPECT_FALSE(
        RegenerateFromBureauDataCommand(window, {{u"A1"_s, u"C1"_s}, test::kReportDate, true, false, {}}, sink));
    EXPECT_EQ(shown, (QStringList{u"正在生成分析数据0/2 0/2"_s, u"正在生成分析数据1/2 1/2"_s,
                                  u"正在生成分析数据2/2 2/2"_s, u" 0/0"_s}));

    shown.clear();
    op.answers = {true};
    op.texts = {u"plowsune"_s};
    EXPECT_FALSE(RegenerateFromBureauDataCommand(window, {{u"A1"_s}, test::kReportDate, true, false, {}}, sink));
    EXPECT_EQ(shown, (QStringList{u"正在生成分析数据0/1 0/1"_s, u" 0/0"_s}));

    shown.clear();
    op.answers = {true};
    EXPECT_TRUE(FetchBureauAnalysisCommand(window, test::kReportDate, sink));
    EXPECT_EQ(shown, (QStringList{u"正在提取决算分析数据~~~~ 0/0"_s, u" 0/0"_s}));
}

}  // namespace
}  // namespace quorin::financereports
