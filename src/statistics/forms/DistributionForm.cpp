/*
 * Runs one distribution of assets over units and lists the result in a grid, with buttons for
 * computing, charting, previewing and printing. What is counted and how it is titled comes from
 * the design passed to the constructor, so a concrete form supplies little more than that design.
 * Computing fills a new scratch run through computeRun(); the printed page and the chart then both
 * take shownRun(), so neither counts again. The chart window receives just the run's id and reads
 * the rows itself.
 */
#include "statistics/forms/DistributionForm.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "core/data/Session.h"
#include "statistics/forms/Frm_tjt.h"
#include "statistics/logic/ResultTables.h"
#include "report/LaidOutDocument.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"

namespace quorin::statistics {

// The design is copied into m_design before build() runs, because build() reads the heading from
// there.
DistributionForm::DistributionForm(const ui::FormContext &context, QWidget *parent, const DistributionDesign &design)
    : StatisticRunForm(context, parent), m_design(design)
{
    setObjectName(design.objectName);
    setWindowTitle(design.caption);
    build();
    // opened over the whole screen
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        resize(screen->availableGeometry().size() * 0.95);
    // The maximised flag is added to the present state instead of replacing it. The size set above
    // is the one the window returns to when it is restored: 1824 x 988 on a work area of 1920 x
    // 1040.
    setWindowState(windowState() | Qt::WindowMaximized);
}

void DistributionForm::build()
{
    // With an empty heading Panel1 stays null, and computeStatistics() hands that null to
    // showCoveredUnits().
    auto *outer = new QVBoxLayout(this);
    if (!m_design.heading.isEmpty()) {
        Panel1 = ui::HeadingLabel(m_design.heading, this, 14);
        Panel1->setObjectName(QStringLiteral("Panel1"));
        outer->addWidget(Panel1);
    }

    QHash<QString, QString> captions;
    const QStringList fields = DistributionFields();
    const QStringList heads = DistributionCaptions();
    // Captions are matched to fields by position, so both lists must have the same length and
    // order.
    for (int i = 0; i < fields.size(); ++i)
        captions.insert(fields.at(i), heads.at(i));
    buildResultGrid(fields, captions);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setColumnWidth(QStringLiteral("xh"), 48);
    outer->addWidget(DBGrid1, 1);

    auto *buttons = new QHBoxLayout;
    auto *hint = new QLabel(QStringLiteral("友情提示：此张报表请用宽行纸打印。"), this);
    hint->setObjectName(QStringLiteral("Panel2"));
    buttons->addWidget(hint, 1);
    QPushButton *compute = ui::CommandButton(QStringLiteral("BitBtn5"), QStringLiteral("统计(&T)"), this);
    // the chart draws a run: it is offered once one is shown
    BitBtn2 = ui::CommandButton(QStringLiteral("BitBtn2"), QStringLiteral("统计图(&I)"), this);
    BitBtn2->setEnabled(false);
    QPushButton *previewButton = ui::CommandButton(QStringLiteral("BitBtn4"), QStringLiteral("预览(&V)"), this);
    QPushButton *printButton = ui::CommandButton(QStringLiteral("BitBtn3"), QStringLiteral("打印(&P)"), this);
    QPushButton *exit = ui::CommandButton(QStringLiteral("BitBtn1"), QStringLiteral("退出(&X)"), this);
    for (QPushButton *b : {compute, BitBtn2, previewButton, printButton, exit})
        buttons->addWidget(b);
    outer->addLayout(buttons);

    connect(compute, &QPushButton::clicked, this, &DistributionForm::computeStatistics);
    connect(BitBtn2, &QPushButton::clicked, this, &DistributionForm::showChart);
    connect(previewButton, &QPushButton::clicked, this, &DistributionForm::previewReport);
    connect(printButton, &QPushButton::clicked, this, &DistributionForm::printReport);
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
}

// Returns false when computeRun() did not complete; the chart button and the heading are then left
// as they were, still belonging to an earlier run if there was one.
bool DistributionForm::computeStatistics()
{
    const bool done = computeRun(QStringLiteral("正在生成资产部门分布表"), [&](ScratchRun &run) {
        // every unit the operator may see
        RunUnitDistribution(db(), session(), unitScopeOfVisibleUnits(), *m_design.definition, run);
        return DistributionList(run);
    });
    if (done) {
        BitBtn2->setEnabled(true);
        // every unit the operator may see, the units below the current one with it: the heading and
        // the page's title say so
        showCoveredUnits(Panel1, m_design.heading.isEmpty() ? m_design.title : m_design.heading, unitScopeOfVisibleUnits(),
                         UnitChoice::every(), m_design.title);
    }
    return done;
}

// The unit code is taken from the session when the page is laid out, not stored with the run.
report::LaidOutDocument DistributionForm::document() const
{
    return DistributionDocument(db(), shownRun(), session().CurUnitCode, m_design.title, m_design.subtitle);
}

// the distribution prints what it has
bool DistributionForm::previewReport()
{
    // The first flag tells previewing from printing, which passes true.
    return showReport(false, false);
}

bool DistributionForm::printReport()
{
    return showReport(true, false);
}

bool DistributionForm::showChart()
{
    return openCommand(TFrm_tjt::commandName(), {{TFrm_tjt::runArgument(), shownRun().id}});
}

// The values follow the member order of DistributionDesign. The empty third one is the heading, so
// this form has no panel and computeStatistics() falls back to the title. The design keeps the
// address of the definition, which therefore has to outlive the form.
TFrm_bmb::TFrm_bmb(const ui::FormContext &context, QWidget *parent)
    : DistributionForm(context, parent,
                       {QStringLiteral("Frm_bmb"), QStringLiteral("资产部门分布情况表"), {},
                        QStringLiteral("资产按部门分布情况表"), QStringLiteral("（按使用部门汇总）"), &HoldingsDistribution()})
{
}

}  // namespace quorin::statistics

#include "moc_DistributionForm.cpp"
