/*
 * Fills a tree of units shortly after the form appears and runs two kinds of removal on the units
 * checked in it. Both take the checked codes from the tree, ask the user to confirm, and leave the
 * work to the clearing functions, called through run(), whose false result ends the command. Only
 * the full clearing rebuilds the tree afterwards.
 */
#include "summary/forms/Form6.h"
#include "core/util/Text.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "summary/logic/SummaryClearing.h"
#include "ui/commands/Prompt.h"
#include "ui/forms/Widgets.h"
#include "ui/units/UnitCheckTree.h"

namespace quorin::summary {

using namespace Qt::StringLiterals;

TForm6::TForm6(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(u"Form6"_s);
    setWindowTitle(u"清除汇总数据"_s);
    auto *outer = new QVBoxLayout(this);
    Panel1 = new QLabel(u"正在创建树型，请稍等...."_s, this);
    Panel1->setObjectName(u"Panel1"_s);
    Panel1->hide();
    outer->addWidget(Panel1);
    rz_hzfmb_tree = new ui::UnitCheckTree(this);
    rz_hzfmb_tree->setObjectName(u"rz_hzfmb_tree"_s);
    outer->addWidget(rz_hzfmb_tree, 1);
    setMainList(rz_hzfmb_tree);

    auto *status = new QHBoxLayout;
    rz_dwbm = new QLabel(this);
    rz_dwbm->setObjectName(u"rz_dwbm"_s);
    rz_dwname = new QLabel(this);
    rz_dwname->setObjectName(u"rz_dwname"_s);
    status->addWidget(rz_dwbm);
    status->addWidget(rz_dwname, 1);
    outer->addLayout(status);
    connect(rz_hzfmb_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        const QString text = item->text(0);
        const int point = text.indexOf(u'.');
        // The node text is split at its first point: "12.Library" puts "Library" in the name
        // label. Without a point indexOf() gives -1 and the name label is emptied.
        rz_dwbm->setText(UnitCodeOfNodeText(text));
        rz_dwname->setText(point < 0 ? QString() : text.mid(point + 1).left(1000));
    });

    CheckBox2 = ui::NamedCheckBox("CheckBox2", u"包含单位信息"_s, this);
    CheckBox2->setChecked(true);
    outer->addWidget(CheckBox2);

    auto *buttons = new QHBoxLayout;
    BitBtn1 = ui::CommandButton(u"BitBtn1"_s, u"全部初始化"_s, this);
    BitBtn3 = ui::CommandButton(u"BitBtn3"_s, u"删除标准以下数据"_s, this);
    BitBtn2 = ui::CommandButton(u"BitBtn2"_s, u"退   出"_s, this);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn3);
    buttons->addStretch(1);
    buttons->addWidget(BitBtn2);
    outer->addLayout(buttons);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { initialiseAll(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { deleteBelowStandard(); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    bindField(u"rz_hzfmb_tree"_s, rz_hzfmb_tree);
    resize(520, 560);

    // the tree fills once the form is on screen
    ui::RefreshWhenShownOrActivated(this, [this] {
        // m_built is tested twice. The outer test stops later activations from starting a timer,
        // and the inner one covers several activations within the 100 ms, each of which has queued
        // its own. A failed build closes the form.
        if (!m_built)
            QTimer::singleShot(100, this, [this] {
                if (!m_built && !buildTree())
                    reject();
            });
    });
}

bool TForm6::buildTree()
{
    // Events are processed once so that the notice is painted before the query blocks the thread.
    // User input is held back so that no click starts a command meanwhile.
    Panel1->show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    UnitTreeNode root;
    const bool built = run([&] { root = ClearingTree(db(), session()); });
    Panel1->hide();
    if (!built)
        return false;
    // A root without a code gives a tree with no nodes, yet it counts as built and the form stays
    // open.
    rz_hzfmb_tree->setUnits(root.code.isEmpty() ? QList<UnitTreeNode>{} : QList<UnitTreeNode>{root});
    m_built = true;
    return true;
}

bool TForm6::rootChecked() const
{
    // An empty tree has no item 0, hence the null test. A partly checked root counts as unchecked.
    const QTreeWidgetItem *root = rz_hzfmb_tree->topLevelItem(0);
    return root && root->checkState(0) == Qt::Checked;
}

bool TForm6::initialiseAll()
{
    // The right is tested before the question, so a user without it is never asked to confirm.
    if (!run([&] { RequireAdministrator(session()); }))
        return false;
    ClearRequest request;
    request.units = rz_hzfmb_tree->checkedUnitCodes();
    request.rootChecked = rootChecked();
    request.includeUnitRecords = CheckBox2->isChecked();
    if (!confirm(ui::Question::Remove, u"确定要清除汇总数据吗？清除后将不能在恢复！请再次确定"_s))
        return false;
    if (!run([&] { ClearSummaryData(db(), session(), unitScopeOfVisibleUnits(), request, chosenUnits()); }))
        return false;
    inform(u"汇总库数据清除完毕！"_s);
    // The data is already cleared here, so a failed rebuild does not change the result.
    buildTree();
    return true;
}

bool TForm6::deleteBelowStandard()
{
    // The list is read once, so the count in the question and the deletion cover the same units.
    const QStringList units = rz_hzfmb_tree->checkedUnitCodes();
    BelowThreshold below;
    if (!run([&] { below = CountBelowThreshold(db(), session(), unitScopeOfVisibleUnits(), units); }))
        return false;
    if (!confirm(ui::Question::Remove, u"将删除所选单位单价低于 %1 元的在用设备 %2 张、附件 %3 个，确定要删除吗？"_s
                                           .arg(DecimalText(below.threshold, 2))
                                           .arg(below.cards)
                                           .arg(below.accessories)))
        return false;
    if (!run([&] { DeleteBelowThreshold(db(), session(), unitScopeOfVisibleUnits(), units, chosenUnits()); }))
        return false;
    inform(u"已成功删除标准以下数据！"_s);
    return true;
}

}  // namespace quorin::summary

#include "moc_Form6.cpp"
