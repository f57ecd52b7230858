// The review panel of the declaration editor as the reviewer uses it: the right checked before
// the panel opens, the supervising department passing on, the bureau's approval needing a number
// of more than 5 bytes, the panel left open after a refusal; and the card check's notice.
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include "../WorkflowDb.h"
#include "AssetsDb.h"
#include "FormDriver.h"
#include "ui/sheet/TemplateGrid.h"
#include "workflow/forms/DeclarationReviewPanel.h"
#include "workflow/forms/TfrmShenHe.h"
#include "workflow/logic/ApprovalLimits.h"

namespace quorin::workflow::test {

using namespace Qt::StringLiterals;

class DeclarationReview : public WorkflowDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        WorkflowDb::SetUp();
        db().execute(u"insert into dfixlose (yl1, yl2, yl3, yl5, dwbm, dwname, fixtureno, name, price, czje) values "
                     "('D-1', '2026-12-01', '等待主管审核', '1', 'U1', '第一中学', 'A1', '电脑', 20000, 1)"_s);
        startForms(db(), session);
    }
    void TearDown() override { stopForms(); }

    void grant(const QString &group)
    {
        db().execute(u"delete from users where userid=?"_s, {session.CurUserID});
        assets::test::InsertRow(db(), u"users"_s,
                                {{u"userid"_s, session.CurUserID}, {u"displayname"_s, session.CurUserName}, {u"groups"_s, group}});
    }
    QString state() { return db().scalar(u"select max(yl3) from dfixlose where yl1='D-1'"_s).toString(); }
};

TEST_F(DeclarationReview, TheSupervisorPassesOnAndTheBureauApprovesWithANumber)
{
    grant(u"主管审核组"_s);
    db().execute(u"insert into dfixlose (yl1, yl3, dwbm, fixtureno) values ('D-2', '待审批', 'U1', 'A2')"_s);
    arguments = {{u"yl1"_s, u"D-1"_s}, {u"dwbm"_s, u"U1"_s}};
    auto form = open<TfrmShenHe>();
    DeclarationReviewPanel *panel = form->pnlReview;
    form->fillSideList();   // the unit's every document
    EXPECT_EQ(form->gridDocuments->rowCount(), 2);

    form->review(ReviewDecision::Agree);
    ASSERT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->cbPassOn->isChecked());
    EXPECT_TRUE(panel->cbPassOn->isEnabled());
    EXPECT_EQ(panel->mmOpinion->toPlainText(), u"同意"_s);
    EXPECT_EQ(panel->edReviewer->text(), session.CurUserName);
    click(panel, "btnReviewOk");
    EXPECT_EQ(op.messages, QStringList{u"该单据已提交上级部门审核！"_s});
    EXPECT_EQ(state(), u"等待管理局审批"_s);
    EXPECT_FALSE(panel->isVisible());
    // the side list holds the reviewed document alone
    ASSERT_EQ(form->gridDocuments->rowCount(), 1);
    EXPECT_EQ(form->gridDocuments->item(0, 0)->text(), u"D-1"_s);

    // the bureau's level now: the supervisor's group has no right there
    op.clear();
    form->review(ReviewDecision::Agree);
    EXPECT_EQ(op.messages, QStringList{u"您没有财政审批的权限，请与系统管理员联系开通！"_s});
    EXPECT_FALSE(panel->isVisible());

    grant(u"财政审批组"_s);
    op.clear();
    form->review(ReviewDecision::Agree);
    ASSERT_TRUE(panel->isVisible());
    EXPECT_FALSE(panel->cbPassOn->isChecked());
    EXPECT_FALSE(panel->cbPassOn->isEnabled());
    type(panel->edWh, u"12345"_s);
    click(panel, "btnReviewOk");
    EXPECT_EQ(op.messages, QStringList{u"批文号不能为空！"_s});
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(state(), u"等待管理局审批"_s);

    op.clear();
    type(panel->edWh, u"批2024"_s);   // six bytes
    click(panel, "btnReviewOk");
    EXPECT_EQ(op.messages, QStringList{u"该单据审核完毕！"_s});
    EXPECT_EQ(state(), u"审核通过"_s);
    EXPECT_EQ(form->advApproval->cell(1, 2), u"同意"_s);
    EXPECT_FALSE(panel->isVisible());
}

// The box offers finishing where the decision accepts it, by the same limit: a document marked for
// the bureau, or one received from a unit whose amounts total more than the unit's limit (marked
// or not yet), stays ticked and cannot be unticked, and the agreement passes it on; at the limit,
// or where no approval parameters were ever saved, the supervisor may untick it.
TEST_F(DeclarationReview, TheBoxOffersWhatTheDecisionAccepts)
{
    grant(u"主管审核组"_s);
    struct Case {
        const char *label;
        QString level;                 // yl5 of the document
        std::optional<QString> limit;  // DwTotal of the parameters' key row; none: no row
        double czje;
        bool mayFinish;
    };
    const QList<Case> cases{
        {"marked for the bureau", u"待审批"_s, std::nullopt, 1, false},
        {"received, above the limit", u"1"_s, u"100"_s, 150, false},
        {"received, at the limit", u"1"_s, u"100"_s, 100, true},
        {"received, no parameters", u"1"_s, std::nullopt, 150, true},
    };
    arguments = {{u"yl1"_s, u"D-1"_s}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        db().execute(u"update dfixlose set yl3='等待主管审核', yl5=?, czje=? where yl1='D-1'"_s, {c.level, c.czje});
        db().execute(u"delete from cz_class_total"_s);
        if (c.limit)
            db().execute(u"insert into cz_class_total (Property, WayType, class, DwTotal) values (?, ?, ?, ?)"_s,
                         {LimitKeyProperty(), LimitKeyWayType(), LimitKeyClass(), *c.limit});
        auto form = open<TfrmShenHe>();
        DeclarationReviewPanel *panel = form->pnlReview;
        form->review(ReviewDecision::Agree);
        ASSERT_TRUE(panel->isVisible());
        EXPECT_TRUE(panel->cbPassOn->isChecked());
        EXPECT_EQ(panel->cbPassOn->isEnabled(), c.mayFinish);
        if (!c.mayFinish) {
            op.clear();
            click(panel, "btnReviewOk");
            EXPECT_EQ(op.messages, QStringList{u"该单据已提交上级部门审核！"_s});
            EXPECT_EQ(state(), u"等待管理局审批"_s);
        }
    }
}

// "取消" writes nothing; the card check tells the rows no card of the unit has.
TEST_F(DeclarationReview, CancelWritesNothingAndTheCardCheckTellsItsLists)
{
    grant(u"主管审核组"_s);
    arguments = {{u"yl1"_s, u"D-1"_s}};
    auto form = open<TfrmShenHe>();
    form->review(ReviewDecision::Refuse);
    EXPECT_FALSE(form->pnlReview->cbPassOn->isEnabled());
    EXPECT_EQ(form->pnlReview->mmOpinion->toPlainText(), u"不同意"_s);
    click(form->pnlReview, "btnReviewCancel");
    EXPECT_FALSE(form->pnlReview->isVisible());
    EXPECT_EQ(state(), u"等待主管审核"_s);

    click(form.get(), "btnCardCheck");
    EXPECT_EQ(op.messages, QStringList{u"卡片数据审核不通过通过！\r\r以下处置数据不存在卡片记录：\r    编号：A1                   名称：电脑"_s});
}

}  // namespace quorin::workflow::test
