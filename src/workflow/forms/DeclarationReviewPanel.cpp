/*
 * Builds and drives the review overlay that the declaration editor puts over itself. The
 * constructor creates the fields once and leaves the panel hidden. open() then stores the decision
 * and level, refills the fields that depend on them and shows the panel in the middle of its
 * parent. "确定" only emits confirmed(). The receiver collects the input through request() and hides
 * the panel itself, so a refused decision can stay on screen with its text.
 */
#include "workflow/forms/DeclarationReviewPanel.h"

#include <QCheckBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "ui/forms/DateInput.h"

namespace quorin::workflow {

using namespace Qt::StringLiterals;

DeclarationReviewPanel::DeclarationReviewPanel(QWidget *parent) : QFrame(parent)
{
    setObjectName(u"pnlReview"_s);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    auto *form = new QFormLayout(this);
    auto *title = new QLabel(u"单据审核"_s, this);
    title->setAlignment(Qt::AlignCenter);
    form->addRow(title);
    edWh = new QLineEdit(this);
    edWh->setObjectName(u"edWh"_s);
    form->addRow(u"审批文号："_s, edWh);
    dtpDate = new ui::DateInput(this);
    dtpDate->setObjectName(u"dtpDate"_s);
    dtpDate->setCaption(u"审批时间"_s);
    form->addRow(u"审批时间："_s, dtpDate);
    edReviewer = new QLineEdit(this);
    edReviewer->setObjectName(u"edReviewer"_s);
    edReviewer->setReadOnly(true);   // the operator of the login
    form->addRow(u"审批人："_s, edReviewer);
    cbPassOn = new QCheckBox(u"是否继续提交上级审批"_s, this);
    cbPassOn->setObjectName(u"cbPassOn"_s);
    cbPassOn->setStyleSheet(u"color: red"_s);
    form->addRow(cbPassOn);
    mmOpinion = new QPlainTextEdit(this);
    mmOpinion->setObjectName(u"mmOpinion"_s);
    form->addRow(u"审批意见："_s, mmOpinion);
    auto *buttons = new QHBoxLayout;
    btnReviewOk = new QPushButton(u"确定"_s, this);
    btnReviewOk->setObjectName(u"btnReviewOk"_s);
    btnReviewCancel = new QPushButton(u"取消"_s, this);
    btnReviewCancel->setObjectName(u"btnReviewCancel"_s);
    buttons->addStretch();
    buttons->addWidget(btnReviewOk);
    buttons->addWidget(btnReviewCancel);
    form->addRow(buttons);
    // The click is forwarded as the panel's own signal and nothing is hidden here, while "取消"
    // below just hides the panel and tells nobody.
    connect(btnReviewOk, &QPushButton::clicked, this, &DeclarationReviewPanel::confirmed);
    connect(btnReviewCancel, &QPushButton::clicked, this, &QWidget::hide);
    hide();
}

// Stores the pair that decision(), level() and request() later report, so it has to run before any
// of them is asked. Opinion, date, reviewer and the pass-on box are set anew at each opening, and
// text typed into the opinion earlier is replaced.
void DeclarationReviewPanel::open(ReviewDecision decision, ReviewLevel level, const QString &reviewer,
                                  bool mayFinish)
{
    m_decision = decision;
    m_level = level;
    // Agreement by the supervisor ticks the box: with mayFinish it can be unticked, without
    // mayFinish it stays ticked and locked. A disagreement, or another level, leaves it unticked
    // and locked.
    const bool mayPassOn = decision == ReviewDecision::Agree && level == ReviewLevel::Supervisor;
    cbPassOn->setChecked(mayPassOn);
    // a document that needs the bureau can only be passed on
    cbPassOn->setEnabled(mayPassOn && mayFinish);
    mmOpinion->setPlainText(decision == ReviewDecision::Agree ? u"同意"_s : u"不同意"_s);
    dtpDate->setDate(QDate::currentDate());
    edReviewer->setText(reviewer);
    // over the middle of the editor, not in its layout
    adjustSize();
    // A parent 1000 wide and 700 high with a panel of 400 by 300 puts the panel at 300, 200. The
    // size must be settled by adjustSize() first, or the centring would use the old one.
    if (QWidget *over = parentWidget())
        move((over->width() - width()) / 2, (over->height() - height()) / 2);
    show();
    // The panel overlaps its sibling widgets, so it has to be lifted above them to be seen and
    // clicked.
    raise();
    edWh->setFocus();
}

// Reads the fields as they stand at the call. A locked box still counts by its tick, so a document
// that must be passed on yields passOn true although the operator could not touch it. The date
// goes over as text.
ReviewRequest DeclarationReviewPanel::request() const
{
    ReviewRequest request;
    request.decision = m_decision;
    request.passOn = cbPassOn->isChecked();
    request.approvalNumber = edWh->text();
    request.date = dtpDate->dateText();
    request.opinion = mmOpinion->toPlainText();
    return request;
}

}  // namespace quorin::workflow

#include "moc_DeclarationReviewPanel.cpp"
