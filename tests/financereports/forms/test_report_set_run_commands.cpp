// The report-set viewer's audit, recompute and conversion as its buttons call them: the audit asks
// about each finding in turn and the first taken puts its statement on the clipboard; the
// conversion asks before it deletes, a "否" writing nothing; the recompute asks nothing and shows
// its progress.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include "../FinanceReportsDb.h"
#include "../FinanceUnitWorld.h"
#include "FormDriver.h"
#include "financereports/forms/ReportSetRunCommands.h"
#include "financereports/logic/ReportSetRuns.h"
#include "ui/forms/Form.h"

namespace quorin::financereports {
namespace {

using namespace Qt::StringLiterals;
using assets::test::InsertRow;
using test::kReportDate;
using test::StoreTextRow;

// Hands the commands a bare form as their window, so no viewer is needed. Questions and messages
// land in op, which also supplies the replies, and the tests then compare those with the rows left
// in the database.
class ReportSetRunCommands : public test::FinanceReportsDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        FinanceReportsDb::SetUp();
        // Emptied so that the row counts below include only what a test stores or a command
        // writes.
        for (const char *t : {"hzfmb", "n_czb_gzbb"})
            db().execute(u"delete from "_s + QString::fromLatin1(t));
        // The only unit, which is why the conversion's progress below counts up to 1.
        InsertRow(db(), u"hzfmb"_s, {{"dwdm", "A1"}, {"a7", "A1"}, {"a1", "司法局"}, {"a12", "0101"}, {"xx_1", "001"}});
        startForms(db(), session);
        form = std::make_unique<ui::Form>(context());
        QGuiApplication::clipboard()->setText(u"before"_s);
    }
    void TearDown() override
    {
        // The form was built on the context that startForms prepared, so it goes before stopForms.
        form.reset();
        stopForms();
    }
    std::unique_ptr<ui::Form> form;
};

TEST_F(ReportSetRunCommands, TheAuditAsksAboutEachFindingUntilOneIsTaken)
{
    // line 3 of the staffing table stands alone: checks 2 and 3 find it
    StoreTextRow(db(), u"A1"_s, u"机构人员情况表"_s, 9, {{"a2", "3"}, {"a3", "4"}});
    const QString second = u"在职人员应等于行政人员+事业人员？是否复制到剪贴版？"_s;
    struct Case {
        const char *name;
        // One reply per question, in order: {false, true} declines the first finding and takes the
        // second, so two questions are asked, while {true} ends the asking after one.
        QList<bool> answers;
        int asked;
        bool copied;
    };
    for (const Case &c : {Case{"the first taken", {true}, 1, true}, Case{"the second taken", {false, true}, 2, true},
                          Case{"none taken", {false, false}, 2, false}}) {
        SCOPED_TRACE(c.name);
        // Drops the last case's replies and recorded questions, so that the count of questions
        // starts from zero.
        op = {};
        op.answers = c.answers;
        form->setPrompts(op.prompts());
        // The clipboard outlives a case; without this marker "none taken" would find the statement
        // copied by the case before it.
        QGuiApplication::clipboard()->setText(u"before"_s);
        EXPECT_TRUE(RunAuditReportSets(*form, kReportDate));
        EXPECT_EQ(op.questions.size(), c.asked);
        EXPECT_EQ(op.questions.first(), u"行政人员应等于下面3个性质相加？是否复制到剪贴版？"_s);
        EXPECT_TRUE(op.messages.isEmpty());
        const QString clipboard = QGuiApplication::clipboard()->text();
        // The copied text is run as SQL, so it must be a complete statement that finds the one
        // stored row.
        if (c.copied)
            EXPECT_EQ(db().rows(clipboard).size(), 1) << clipboard.toStdString();
        else
            EXPECT_EQ(clipboard, u"before"_s);
    }
    // nothing found: nothing asked, nothing said
    db().execute(u"delete from n_czb_gzbb"_s);
    op = {};
    form->setPrompts(op.prompts());
    EXPECT_TRUE(RunAuditReportSets(*form, kReportDate));
    EXPECT_TRUE(op.questions.isEmpty());
    EXPECT_TRUE(op.messages.isEmpty());
}

TEST_F(ReportSetRunCommands, TheConversionAsksBeforeItReplacesTheTables)
{
    StoreTextRow(db(), u"A1"_s, u"机构人员情况表"_s, 9, {{"a2", "4"}, {"a1", "1.行政单位"}, {"a3", "4"}});
    // With "否" the command returns false and the stored row must still be there.
    op.answer = false;
    form->setPrompts(op.prompts());
    EXPECT_FALSE(RunConvertOldStaffingTables(*form, kReportDate));
    EXPECT_EQ(op.questions, QStringList{ConvertStaffingQuestion()});
    EXPECT_EQ(op.kinds, QList<ui::Question>{ui::Question::Remove});
    EXPECT_EQ(count(u"n_czb_gzbb"_s), 1);

    // The reset also clears the "否", so this run goes through to the replacement.
    op = {};
    form->setPrompts(op.prompts());
    QStringList shown;
    EXPECT_TRUE(RunConvertOldStaffingTables(*form, kReportDate, [&shown](const QString &text, int, int) { shown << text; }));
    // The single stored row has become the table's full 21 rows.
    EXPECT_EQ(count(u"n_czb_gzbb"_s, u"dwbm='A1' and biaoshi='机构人员情况表'"_s), 21);
    // 0/1 comes before the only unit, 1/1 after it, and the empty text ends the progress.
    EXPECT_EQ(shown, (QStringList{u"提取管理局报表 0/1"_s, u"提取管理局报表 1/1"_s, QString()}));
    EXPECT_TRUE(op.messages.isEmpty());
}

TEST_F(ReportSetRunCommands, TheRecomputeAsksNothingAndRefusesADateThatIsNone)
{
    // a sheet of the 2014 layout, whose totals the recompute runs
    StoreTextRow(db(), u"A1"_s, u"行政资产负债表"_s, 7, {{"a3", "5"}}, u"2014-12-31"_s);
    form->setPrompts(op.prompts());
    EXPECT_TRUE(RunRecomputeBalanceSheets(*form, u"2014-12-31"_s));
    EXPECT_TRUE(op.questions.isEmpty());
    EXPECT_TRUE(op.messages.isEmpty());
    // The input was stored as "5", so a match on "5.00" can only be a total the recompute wrote.
    EXPECT_EQ(count(u"n_czb_gzbb"_s, u"dwbm='A1' and pxl=5 and a3='5.00'"_s), 1);
    // February has no 30th: the run returns false and its notice names the date.
    EXPECT_FALSE(RunRecomputeBalanceSheets(*form, u"2013-02-30"_s));
    ASSERT_EQ(op.messages.size(), 1);
    EXPECT_TRUE(op.messages.first().contains(u"2013-02-30"_s));
}

}  // namespace
}  // namespace quorin::financereports
