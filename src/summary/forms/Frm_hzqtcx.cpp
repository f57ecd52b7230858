/*
 * Shows one kind of other assets at a time on the integrated frame, with a row of radio buttons to
 * switch kinds. The current kind lives in m_kind; chooseKind() changes it together with the design
 * and the import button, while the class filter, the status text and the account buttons read it.
 * The statistics button and a click on a unit share one path, which takes the unit from the list
 * and then starts the query.
 */
#include "summary/forms/Frm_hzqtcx.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "assets/common/forms/UnitPicker.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::summary {

using namespace Qt::StringLiterals;

namespace {

IntegratedViews otherAssetViews()
{
    IntegratedViews v;
    v.detailTab = u"数据查询"_s;
    v.comparisonTab = u"单位分析"_s;
    v.unitTree = false;
    v.conditionPanel = false;
    v.noticeText = u"正在统计其他类数据"_s;
    return v;
}

const QString kQuickReportCommand = u"快报导入"_s;

}  // namespace

TFrm_hzqtcx::TFrm_hzqtcx(const ui::FormContext &context, QWidget *parent)
    : IntegratedForm(context, parent, u"Frm_hzqtcx"_s, u"其他资产综合管理"_s, OtherAssetsDesign(OtherAssetKind::Land),
                     otherAssetViews())
{
    build({
        {u"ToolButton7"_s, u"统  计"_s, [this] { statistics(); }},
        {u"ToolButton1"_s, u"预览"_s, [this] { previewAccount(); }},
        {u"ToolButton2"_s, u"打印"_s, [this] { printAccount(); }},
        {u"ToolButton8"_s, u"动态设置"_s, [this] { showColumnChoice(); }},
        {u"ToolButton9"_s, u"动态预览"_s, [this] { printGrid(); }},
        {u"ToolButton6"_s, u"快报导入"_s, [this] { quickReportImport(); }},
        {u"ToolButton3"_s, u"退出"_s, [this] { close(); }},
    });
    // Found by the object name given in the tool list above, so build() has to come first.
    // chooseKind() uses the pointer without a test.
    ToolButton6 = findChild<QPushButton *>(u"ToolButton6"_s);
    auto *kinds = new QHBoxLayout;
    for (const OtherAssetKindInfo &info : OtherAssetKinds()) {
        auto *radio = new QRadioButton(info.caption, this);
        radio->setObjectName(info.radio);
        kindButtons << radio;
        kinds->addWidget(radio);
        // Copied into a local, because the lambda runs long after the loop reference has gone.
        const OtherAssetKind kind = info.kind;
        connect(radio, &QRadioButton::clicked, this, [this, kind] { chooseKind(kind); });
    }
    kinds->addStretch(1);
    if (auto *outer = qobject_cast<QVBoxLayout *>(layout()))
        outer->insertLayout(1, kinds);
    // setChecked() does not emit clicked, hence the direct chooseKind() call that follows. The
    // first entry of OtherAssetKinds() has to be land for the marked button to agree with it.
    kindButtons.first()->setChecked(true);
    chooseKind(OtherAssetKind::Land);
}

void TFrm_hzqtcx::chooseKind(OtherAssetKind kind)
{
    // Set before the design is exchanged, since classFilter() and statusText() answer from this
    // field.
    m_kind = kind;
    setDesign(OtherAssetsDesign(kind), true);
    const bool land = kind == OtherAssetKind::Land;
    if (land)
        DBGrid1->setFooterCaption(u"dwname"_s, u"合计："_s);
    ToolButton6->setVisible(land);
}

bool TFrm_hzqtcx::statistics()
{
    // The query starts only if a unit could be taken from the list; otherwise the result is false.
    return chooseListUnit() && startQuery();
}

bool TFrm_hzqtcx::openUnit(const QString &)
{
    // a click on a unit counts it with the units below it
    return statistics();
}

QString TFrm_hzqtcx::statusText(const IntegratedTotals &totals, bool) const
{
    // land leaves the status as it was: its footer carries the totals
    return m_kind == OtherAssetKind::Land ? StB_sb->text() : OtherAssetsStatusText(totals);
}

bool TFrm_hzqtcx::previewAccount()
{
    // Tested from left to right: land or an empty list ends with false before a preview is
    // attempted.
    return m_kind != OtherAssetKind::Land && hasRows() && previewList();
}

bool TFrm_hzqtcx::printAccount()
{
    return m_kind != OtherAssetKind::Land && hasRows() && printList();
}

bool TFrm_hzqtcx::quickReportImport()
{
    // Read before the question is shown, so the import gets the unit that was current when the
    // button was pressed.
    const QString unit = PageControl1->units->currentUnitCode();
    if (!confirm(ui::Question::Change, u"确认要导入快报系统吗,请先选择要查询的单位"_s))
        return false;
    return openCommand(kQuickReportCommand, {{u"unit"_s, unit}});
}

QList<ui::FormCommand> OtherAssetsIntegratedCommands()
{
    ui::FormCommand command{u"其他资产综合管理"_s, u"其他资产综合管理"_s, ui::formOf<TFrm_hzqtcx>()};
    command.logText = u"进入其他综合管理"_s;
    return {command};
}

}  // namespace quorin::summary

#include "moc_Frm_hzqtcx.cpp"
