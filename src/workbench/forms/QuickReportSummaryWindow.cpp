/*
 * Builds the summary tool window and runs its command. The constructor binds the unit, year and
 * quarter boxes as form fields, and followUnit writes a unit into the unit box until the operator
 * edits it. summarise copies the three texts into one request, has the unit text checked, asks for
 * confirmation and only then replaces the quarter's data.
 */
#include "workbench/forms/QuickReportSummaryWindow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/data/Session.h"
#include "core/util/CurrentPeriod.h"
#include "ui/forms/Widgets.h"
#include "workbench/logic/QuickReportSummary.h"

namespace quorin::workbench {

using namespace Qt::StringLiterals;

QuickReportSummaryWindow::QuickReportSummaryWindow(const ui::FormContext &context, QWidget *parent)
    : ui::Form(context, parent)
{
    setObjectName(u"ToolWindow973"_s);
    setWindowTitle(u"快报汇总"_s);
    setWindowFlag(Qt::Tool);
    setModal(false);
    auto *outer = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    hzdwname = ui::NamedComboBox("hzdwname", this);
    hzdwname->setMinimumContentsLength(28);
    QStringList years;
    for (int y : YearsUpTo(2007))
        years << u"%1年"_s.arg(y);
    HZND = ui::NamedComboBox("HZND", this, years);
    HZND->setCurrentText(u"%1年"_s.arg(CurrentYear()));
    HZJD = ui::NamedComboBox("HZJD", this, {u"第一季度"_s, u"第二季度"_s, u"第三季度"_s, u"第四季度"_s});
    HZJD->setCurrentText(QuarterText(QuarterOf()));
    grid->addWidget(new QLabel(u"汇总单位名称："_s, this), 0, 0);
    grid->addWidget(hzdwname, 0, 1, 1, 3);
    grid->addWidget(new QLabel(u"汇总年度："_s, this), 1, 0);
    grid->addWidget(HZND, 1, 1);
    grid->addWidget(new QLabel(u"汇总季度："_s, this), 1, 2);
    grid->addWidget(HZJD, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    outer->addLayout(grid);
    auto *remark = new QLabel(u"备注：用于主管单位对下级单位                 的快报数据汇总进行汇总"_s, this);
    remark->setWordWrap(true);
    outer->addWidget(remark);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BitBtn4 = ui::CommandButton(u"BitBtn4"_s, u"汇   总"_s, this);
    BitBtn8 = ui::CommandButton(u"BitBtn8"_s, u"退  出"_s, this);
    buttons->addWidget(BitBtn4);
    buttons->addWidget(BitBtn8);
    outer->addLayout(buttons);
    bindField(u"hzdwname"_s, hzdwname);
    bindField(u"HZND"_s, HZND);
    bindField(u"HZJD"_s, HZJD);

    // editTextChanged also fires for text set by the program, so m_following tells followUnit's
    // own writing from the operator's. The first change outside it sets m_typed, which stays set
    // as long as the window exists.
    connect(hzdwname, &QComboBox::editTextChanged, this, [this] {
        if (!m_following)
            m_typed = true;
    });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { summarise(); });
    connect(BitBtn8, &QPushButton::clicked, this, &QuickReportSummaryWindow::closeWindow);
}

void QuickReportSummaryWindow::followUnit(const QString &a7, const QString &a1)
{
    if (m_typed)
        return;
    // The flag must be up before the text changes, because the signal is handled inside
    // setEditText. With a7 "1001" and a1 "Office" the box then reads "1001&Office" and m_typed
    // stays false.
    m_following = true;
    hzdwname->setEditText(a7 + u"&"_s + a1);
    m_following = false;
}

bool QuickReportSummaryWindow::summarise()
{
    // The texts are copied before the check and the question, so the write uses the same request
    // that was checked. SummaryUnitOf is called only for its failure: its result is dropped, and a
    // text it rejects ends the command before the operator is asked anything.
    QuickReportSummaryRequest request{hzdwname->currentText(), HZND->currentText(), HZJD->currentText(), {}};
    if (!run([&] { SummaryUnitOf(request.unitText); }))
        return false;
    if (!confirm(ui::Question::Remove, u"确定要汇总该单位的数据吗，将清除该单位现有季度数据？"_s))
        return false;
    const UnitScope scope = unitScopeOfVisibleUnits();
    if (!run([&] { SummariseQuickReport(db(), session(), scope, request); }))
        return false;
    inform(u"数据汇总完成！"_s);
    return true;
}

bool ReceiveQuickReports(const ui::Form &workbench)
{
    return workbench.openCommand(u"快报接收"_s);
}

}  // namespace quorin::workbench

#include "moc_QuickReportSummaryWindow.cpp"
