/*
 * Builds the common window of the period reports and runs it: pick a period, build its lines
 * through the derived compute, show them, print them. The run, the period and the covered units
 * are stored together when lines are built, and printing reads those stored values, not the
 * picker. Printing therefore needs a successful build first, and the button stays disabled until
 * then.
 */
#include "ledgers/depreciation/forms/PeriodReportForm.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ledgers/depreciation/logic/DepreciationTable.h"
#include "statistics/logic/HoldingRules.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridPrinting.h"
#include "ui/grid/SqlGridModel.h"

namespace quorin::ledgers {

using namespace Qt::StringLiterals;

PeriodReportForm::PeriodReportForm(const ui::FormContext &context, QWidget *parent, const PeriodReportDesign &design)
    : ui::Form(context, parent), m_design(design)
{
    setObjectName(design.objectName);
    setWindowTitle(design.windowTitle);
    auto *outer = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    m_caption = new QLabel(design.caption, this);
    m_caption->setObjectName(u"Panel1"_s);
    top->addWidget(m_caption);
    auto *periodLabel = new QLabel(design.periodLabelText, this);
    periodLabel->setObjectName(design.periodLabelName);
    tjsj = ui::NamedChoiceBox("tjsj", this);
    periodLabel->setBuddy(tjsj);
    top->addWidget(periodLabel);
    top->addWidget(tjsj, 1);
    if (!design.unitLabelName.isEmpty()) {
        auto *unitLabel = new QLabel(design.unitLabelText, this);
        unitLabel->setObjectName(design.unitLabelName);
        top->addWidget(unitLabel);
    }
    outer->addLayout(top);

    grid = new ui::DataGrid(this);
    grid->setObjectName(design.gridName);
    m_model = new ui::SqlGridModel(grid);
    // Stops at the shorter of the two lists, so a field without a caption gets no heading set here
    // and a surplus caption is ignored.
    for (int i = 0; i < design.fields.size() && i < design.captions.size(); ++i)
        m_model->setCaption(design.fields.at(i), design.captions.at(i));
    grid->setModel(m_model);
    outer->addWidget(grid, 1);
    setMainList(grid);

    auto *bottom = new QHBoxLayout;
    m_choices = new QHBoxLayout;
    bottom->addLayout(m_choices);
    bottom->addStretch();
    buildButton = ui::CommandButton(design.buildName, u"统计(&T)"_s, this);
    printButton = ui::CommandButton(design.printName, u"打印(&P)"_s, this);
    printButton->setEnabled(false);
    exitButton = ui::CommandButton(design.exitName, u"退出(&X)"_s, this);
    for (QPushButton *b : {buildButton, printButton, exitButton})
        bottom->addWidget(b);
    outer->addLayout(bottom);

    bindField(u"tjsj"_s, tjsj);
    connect(buildButton, &QPushButton::clicked, this, &PeriodReportForm::buildLines);
    connect(printButton, &QPushButton::clicked, this, &PeriodReportForm::printClick);
    connect(exitButton, &QPushButton::clicked, this, &QDialog::close);

    QStringList periods;
    // If the periods cannot be read, the picker stays empty and the form still opens; buildLines
    // then answers with the text about missing periods.
    if (run([&] { periods = DepreciationPeriods(db(), unitScopeOfVisibleUnits()); }))
        ui::FillChooser(tjsj, periods);
    // No period is preselected, so the operator has to choose one; building without a choice hands
    // compute an empty text.
    tjsj->setCurrentIndex(-1);
    // no period yet: the empty picker says where periods come from
    if (tjsj->count() == 0)
        tjsj->setPlaceholderText(u"（尚无会计期间，请先计提折旧）"_s);
    resize(design.width, 640);
}

PeriodReportForm::~PeriodReportForm()
{
    DropScratchRun(db(), m_run);
}

bool PeriodReportForm::buildLines()
{
    if (tjsj->count() == 0) {
        inform(NoAccruedPeriodText());
        return false;
    }
    return run([&] {
        // The run shown so far goes in as the one to replace. If compute throws, the assignment
        // does not happen, and m_run, m_period and the caption still describe the lines on screen.
        m_run = compute(tjsj->currentText(), m_run);
        const ListQuery list = RunRowsList(m_run, m_design.fields);
        m_model->setQuery(db(), list.sql, list.params);
        grid->setColumnVisible(u"dwbm"_s, false);
        // Copied for the footer: when period A is built and the picker then moves to B without a
        // new build, the page still says A, which is what the grid holds.
        m_period = tjsj->currentText();
        printButton->setEnabled(true);
        // the lines take in every unit the operator may see, the units below the current one with
        // it: the caption and the printed title say so
        m_covered = statistics::CoveredUnitsCaption(db(), session(), unitScopeOfVisibleUnits(),
                                                    statistics::UnitChoice::every());
        m_caption->setText(statistics::CoveredHeading(m_design.caption, m_covered));
    });
}

bool PeriodReportForm::printClick()
{
    // Without a run there is nothing to preview, so a call that does not come through the disabled
    // button ends here too.
    if (m_run.isEmpty())
        return false;
    const QString footer = m_design.printedPeriod + m_period;
    const QString title = statistics::CoveredHeading(m_design.printTitle, m_covered);
    if (m_design.landscape)
        return ui::PrintDBGridEhEx(grid, title, footer, 10, 10, {}, u"横打"_s, {}, previewHandler());
    return ui::PrintDBGrid(grid, title, footer, previewHandler());
}

}  // namespace quorin::ledgers

#include "moc_PeriodReportForm.cpp"
