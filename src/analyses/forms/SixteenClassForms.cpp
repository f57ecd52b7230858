/*
 * Sets up three statistics windows by handing a frame definition to a shared base form, which
 * drives the run. The holdings form counts in compute, keeps the grand total in m_total and reads
 * it back in computed, so compute has to come first. The two increase/decrease forms add no run
 * code beyond the functions they pass to PeriodTableForm: one that counts into a scratch run and
 * one that lays out the printed table.
 */
#include "analyses/forms/SixteenClassForms.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

#include "analyses/logic/SixteenClassTables.h"
#include "core/util/CurrentPeriod.h"
#include "report/LaidOutDocument.h"
#include "core/util/Text.h"
#include "statistics/logic/ElevenClassTables.h"
#include "ui/grid/DataGrid.h"

namespace quorin::analyses {

using statistics::FrameDefinition;

namespace {

FrameDefinition holdingsDefinition()
{
    FrameDefinition d = statistics::HoldingsTableDefinition("Frm_gztj16", QStringLiteral("固定资产十六类统计"),
                                                            QStringLiteral("固定资产十六类统计表"),
                                                            QStringLiteral("正在生成十六类统计表"));
    d.unitSearch = false;
    d.unitLists = false;
    return d;
}

// The period starts as YearStart() to YearEnd(), taken when the window is built and not when a run
// is started.
FrameDefinition changesDefinition()
{
    FrameDefinition d = statistics::PeriodTableDefinition(
        "Frm_gzjj16", QStringLiteral("国有资产十六类增减统计"), QStringLiteral("国有资产十六类增减表"),
        QStringLiteral("正在生成资产十六类增减表"), YearStart(), YearEnd());
    d.selection = FrameDefinition::Selection::Lsh;
    d.unitSearch = false;
    d.unitLists = false;
    return d;
}

FrameDefinition newSixClassDefinition()
{
    FrameDefinition d = statistics::PeriodTableDefinition(
        "Frm_gzjj6new", QStringLiteral("固定资产新国标六类增减统计"), QStringLiteral("固定资产新国标六类增减表"),
        QStringLiteral("正在生成六类增减表"), YearStart(), YearEnd());
    d.listsButton = QStringLiteral("Button5");
    d.hideComputeOnTreeTab = true;
    return d;
}

}  // namespace

TFrm_gztj16::TFrm_gztj16(const ui::FormContext &context, QWidget *parent)
    : statistics::StatisticsFrame(context, parent, holdingsDefinition())
{
    Label_other = addOthersNote(SixteenClassOthersNote());
}

ListQuery TFrm_gztj16::compute(const statistics::UnitChoice &units, ScratchRun &run)
{
    m_total = RunSixteenClassTable(db(), session(), unitScopeOfVisibleUnits(), units, asOfText(), run);
    return statistics::HoldingsList(run);
}

void TFrm_gztj16::computed()
{
    // Rounded for the status line alone; m_total, and with it grandTotal(), keeps the unrounded
    // sum.
    StB_sbmx->setText(statistics::HoldingsStatusText(RoundTo(m_total, 2)));
}

report::LaidOutDocument TFrm_gztj16::document() const
{
    return SixteenClassTableDocument(db(), shownRun(), printedUnit());
}

TFrm_gzjj16::TFrm_gzjj16(const ui::FormContext &context, QWidget *parent)
    : PeriodTableForm(context, parent, changesDefinition(), RunSixteenClassChanges, SixteenClassChangesDocument)
{
    Label_other = addOthersNote(SixteenClassOthersNote());
}

TFrm_gzjj6new::TFrm_gzjj6new(const ui::FormContext &context, QWidget *parent)
    : PeriodTableForm(
          context, parent, newSixClassDefinition(),
          [this](const db::Database &db, const Session &session, const UnitScope &scope, const statistics::UnitChoice &units,
                 const QString &start, const QString &end, ScratchRun &run) {
              // tj_all is read when a run starts, not when the form is built, so the tick as it
              // stands then decides; a null box counts as not ticked.
              RunNewSixClassChanges(db, session, scope, units, tj_all && tj_all->isChecked(), start, end, run);
          },
          NewSixClassChangesDocument)
{
    tj_all = new QCheckBox(QStringLiteral("全部统计"), this);
    tj_all->setObjectName(QStringLiteral("tj_all"));
    // Index 0 puts the box above what the base form laid out. Under another kind of layout the
    // cast gives null, and the box stays a child of the form without a place in the layout.
    if (auto *outer = qobject_cast<QVBoxLayout *>(layout()))
        outer->insertWidget(0, tj_all);
}

}  // namespace quorin::analyses

#include "moc_SixteenClassForms.cpp"
