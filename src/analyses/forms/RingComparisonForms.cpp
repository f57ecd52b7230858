/*
 * Compares two years on the statistics frame, once for holdings and once for increases and
 * decreases. RingComparisonForm holds the shared flow, and its two subclasses supply a frame
 * definition and four functions in a Comparison. Their button is connected to computeStatistics;
 * compute runs both years, remembers them, retitles the columns and returns the list, and document
 * prints the shown run with the remembered years.
 */
#include "analyses/forms/RingComparisonForms.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "analyses/logic/RingComparisons.h"
#include "report/LaidOutDocument.h"
#include "ui/forms/Widgets.h"

namespace quorin::analyses {

namespace {

using namespace Qt::StringLiterals;
using statistics::FrameDefinition;

QComboBox *yearCombo(const char *name, const QString &initial, QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    // Editable, so a year outside the offered choices can be typed; compute therefore trims the
    // text before use.
    combo->setEditable(true);
    combo->addItems(RingYearChoices());
    combo->setCurrentText(initial);
    return combo;
}

FrameDefinition ringHoldingsDefinition()
{
    FrameDefinition d;
    d.objectName = u"Frm_gzhbtj"_s;
    d.caption = u"固定资产十一类环比统计表"_s;
    d.heading = u"固定资产十一类环比统计表"_s;
    d.notice = u"正在生成十一类统计表"_s;
    d.dates = FrameDefinition::Dates::None;
    d.selection = FrameDefinition::Selection::Lsh;
    d.listsButton = u"Button4"_s;
    d.invertButton = true;
    d.fields = RingHoldingsFields();
    // the titles the grid opens with, before a comparison names the years
    d.captions = RingHoldingsCaptions(RingSecondYearDefault(), RingFirstYearDefault());
    return d;
}

FrameDefinition ringChangesDefinition()
{
    FrameDefinition d;
    d.objectName = u"Frm_gzhbjj"_s;
    d.caption = u"固定资产十一类增减环比统计"_s;
    d.heading = u"固定资产十一类增减环比表"_s;
    d.notice = u"正在生成资产十一类增减表"_s;
    d.dates = FrameDefinition::Dates::None;
    d.selection = FrameDefinition::Selection::CodeList;
    d.unitSearch = false;
    d.listsButton = u"Button5"_s;
    d.invertButton = true;
    d.fields = RingChangesFields();
    d.captions = RingChangesCaptions(RingFirstYearDefault(), RingSecondYearDefault());
    return d;
}

}  // namespace

RingComparisonForm::RingComparisonForm(const ui::FormContext &context, QWidget *parent,
                                       const statistics::FrameDefinition &definition, const QString &between,
                                       const Comparison &comparison)
    : StatisticsFrame(context, parent, definition), m_comparison(comparison)
{
    start_years = yearCombo("start_years", RingFirstYearDefault(), this);
    end_years = yearCombo("end_years", RingSecondYearDefault(), this);
    auto *years = new QHBoxLayout;
    years->addWidget(new QLabel(u"环比年份："_s, this));
    years->addWidget(start_years);
    years->addWidget(new QLabel(between, this));
    years->addWidget(end_years);
    years->addStretch(1);
    // under the heading and the "金额：元" line
    static_cast<QBoxLayout *>(layout())->insertLayout(2, years);
    // the frame's own compute button is the one-year pass, which no clerk is offered here
    BitBtn5->hide();
    // Width follows the column count: nine or more fields open at 1300, eight or fewer at 1000.
    resize(definition.fields.size() > 8 ? 1300 : 1000, 600);
}

QPushButton *RingComparisonForm::addCompareButton(const QString &objectName)
{
    QPushButton *button = ui::CommandButton(objectName, u"统 计(&T)"_s, this);
    // beside the hidden one-year button, before preview and print
    QLayout *outer = layout();
    // Expects the last item of the frame's layout to be the button row. BitBtn5 is hidden but
    // still in that row, so its index marks the place; if the item isn't a box layout, the button
    // is made but not placed.
    auto *buttons = qobject_cast<QBoxLayout *>(outer->itemAt(outer->count() - 1)->layout());
    if (buttons)
        buttons->insertWidget(buttons->indexOf(BitBtn5), button);
    return button;
}

ListQuery RingComparisonForm::compute(const statistics::UnitChoice &units, ScratchRun &run)
{
    const QString first = start_years->currentText().trimmed(), second = end_years->currentText().trimmed();
    m_comparison.run(db(), session(), unitScopeOfVisibleUnits(), units, first, second, run);
    // Set once the run has returned, so a run that throws leaves the years of the earlier result
    // for printing.
    m_first = first;
    m_second = second;
    setResultCaptions(m_comparison.captions(first, second));
    return m_comparison.list(run);
}

report::LaidOutDocument RingComparisonForm::document() const
{
    // The remembered years go in, not the texts of the boxes, which may have changed since the
    // run.
    return m_comparison.document(db(), shownRun(), printedUnit(), m_first, m_second);
}

// The four functions fill Comparison by position: run, captions, list, document. Their signatures
// differ, so a swapped pair would not compile.
TFrm_gzhbtj::TFrm_gzhbtj(const ui::FormContext &context, QWidget *parent)
    : RingComparisonForm(context, parent, ringHoldingsDefinition(), u"与"_s,
                         {&RunRingHoldings, &RingHoldingsCaptions, &RingHoldingsList, &RingHoldingsDocument})
{
    BitBtn7 = addCompareButton(u"BitBtn7"_s);
    connect(BitBtn7, &QPushButton::clicked, this, &TFrm_gzhbtj::computeStatistics);
}

TFrm_gzhbjj::TFrm_gzhbjj(const ui::FormContext &context, QWidget *parent)
    : RingComparisonForm(context, parent, ringChangesDefinition(), u"至"_s,
                         {&RunRingChanges, &RingChangesCaptions, &RingChangesList, &RingChangesDocument})
{
    // Comes after the base constructor, because addCompareButton looks for its place in the
    // frame's finished layout.
    BitBtn6 = addCompareButton(u"BitBtn6"_s);
    connect(BitBtn6, &QPushButton::clicked, this, &TFrm_gzhbjj::computeStatistics);
    // the check tree tab is the one this form opens on
    PageControl1->setCurrentIndex(0);
}

}  // namespace quorin::analyses

#include "moc_RingComparisonForms.cpp"
