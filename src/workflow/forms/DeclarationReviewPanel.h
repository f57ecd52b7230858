#pragma once
// The review panel "单据审核" of the declaration editor, a hidden overlay: the approval number
// ("审批文号："), the review date ("审批时间："), the reviewer ("审批人：", the operator of the
// login, not typed), "是否继续提交上级审批" (pass on to the bureau, in red; ticked and enabled only for
// the supervising department's agreement), the opinion ("审批意见：") and "确定"/"取消". It keeps
// the pending decision and level from its opening to "确定"; the editor writes the decision and
// hides it, or leaves it open after a refusal.

#include <QFrame>

#include "workflow/logic/Declarations.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace quorin::ui {
class DateInput;
}

namespace quorin::workflow {

class DeclarationReviewPanel : public QFrame {
    Q_OBJECT
public:
    explicit DeclarationReviewPanel(QWidget *parent);

    QLineEdit *edWh = nullptr;
    ui::DateInput *dtpDate = nullptr;
    QLineEdit *edReviewer = nullptr;
    QCheckBox *cbPassOn = nullptr;
    QPlainTextEdit *mmOpinion = nullptr;
    QPushButton *btnReviewOk = nullptr;
    QPushButton *btnReviewCancel = nullptr;

    // Opens over its parent for the decision at the level: the opinion "同意" or "不同意", the date
    // today, the reviewer's name.
    // mayFinish: the supervising department may approve without passing on (the box can be unticked)
    void open(ReviewDecision decision, ReviewLevel level, const QString &reviewer, bool mayFinish = true);
    ReviewDecision decision() const { return m_decision; }
    ReviewLevel level() const { return m_level; }
    // The decision as typed (without the document, its rows and the bureau-opinion cell, which
    // the editor adds).
    ReviewRequest request() const;

signals:
    // "确定"
    void confirmed();

private:
    ReviewDecision m_decision = ReviewDecision::Agree;
    ReviewLevel m_level = ReviewLevel::Supervisor;
};

}  // namespace quorin::workflow
