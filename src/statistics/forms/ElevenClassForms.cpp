/*
 * Computes the eleven-class holdings and the eleven-class increase/decrease, each as a thin
 * subclass of the statistics frame. A definition built in the anonymous namespace describes the
 * window; compute() then fills the scratch run and returns the query that lists it, and document()
 * lays out the run shown. What the page or the status line needs beyond the rows is kept in
 * members set by compute(): the grand total in one form, the period in the other. The second form
 * also carries a batch that bypasses the scratch run and reports its progress through a callback.
 */
#include "statistics/forms/ElevenClassForms.h"

#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QPushButton>

#include "core/util/CurrentPeriod.h"
#include "report/LaidOutDocument.h"
#include "statistics/forms/ClassTableForms.h"
#include "statistics/forms/Frm_zc16tj.h"
#include "statistics/logic/ElevenClassTables.h"

namespace quorin::statistics {

namespace {

// Starts from the shared holdings frame and switches on the extra buttons this form has; the
// grid's fields and captions stay those of HoldingsTableDefinition().
FrameDefinition holdingsDefinition()
{
    FrameDefinition d = HoldingsTableDefinition("Frm_gztj", QStringLiteral("固定资产十一类统计"),
                                                QStringLiteral("固定资产十一类统计表"), QStringLiteral("正在生成十一类统计表"));
    d.listsButton = QStringLiteral("Button4");
    d.invertButton = true;
    d.chartButton = true;
    return d;
}

FrameDefinition changesDefinition()
{
    FrameDefinition d;
    d.objectName = QStringLiteral("Frm_gzjj");
    d.caption = QStringLiteral("固定资产十一类增减统计");
    d.heading = QStringLiteral("固定资产十一类增减表");
    d.notice = QStringLiteral("正在生成资产十一类增减表");
    d.dates = FrameDefinition::Dates::Period;
    d.start = YearStart();
    d.end = YearEnd();
    d.listsButton = QStringLiteral("Button5");
    d.hideComputeOnTreeTab = true;
    d.fields = {QStringLiteral("classify"), QStringLiteral("name"),     QStringLiteral("startnum"),
                QStringLiteral("starttotal"), QStringLiteral("addnum"), QStringLiteral("addtotal"),
                QStringLiteral("subnum"),   QStringLiteral("subtotal"), QStringLiteral("endnum"),
                QStringLiteral("endtotal")};
    // Captions are keyed by field name, so a field added above needs its own entry here. The part
    // before the bar is the same for the two columns of a group, as in the quantity and amount of
    // the opening balance.
    d.captions = {{QStringLiteral("classify"), QStringLiteral("类别")},
                  {QStringLiteral("name"), QStringLiteral("类名")},
                  {QStringLiteral("startnum"), QStringLiteral("期初数|数量")},
                  {QStringLiteral("starttotal"), QStringLiteral("期初数|金额")},
                  {QStringLiteral("addnum"), QStringLiteral("本期增加|数量")},
                  {QStringLiteral("addtotal"), QStringLiteral("本期增加|金额")},
                  {QStringLiteral("subnum"), QStringLiteral("本期减少|数量")},
                  {QStringLiteral("subtotal"), QStringLiteral("本期减少|金额")},
                  {QStringLiteral("endnum"), QStringLiteral("期末|数量")},
                  {QStringLiteral("endtotal"), QStringLiteral("期末|金额")}};
    return d;
}

}  // namespace

TFrm_gztj::TFrm_gztj(const ui::FormContext &context, QWidget *parent)
    : StatisticsFrame(context, parent, holdingsDefinition())
{
    // BitBtn6 is not created here: it has to exist once the base constructor has worked through
    // the definition.
    connect(BitBtn6, &QPushButton::clicked, this, &TFrm_gztj::showChart);
}

ListQuery TFrm_gztj::compute(const UnitChoice &units, ScratchRun &run)
{
    // The total is kept because computed() writes it to the status line after the rows are ready.
    m_total = RunElevenClassTable(db(), session(), unitScopeOfVisibleUnits(), units, asOfText(), run);
    return HoldingsList(run);
}

void TFrm_gztj::computed()
{
    StB_sbmx->setText(HoldingsStatusText(m_total));
}

report::LaidOutDocument TFrm_gztj::document() const
{
    return ElevenClassTableDocument(db(), shownRun(), printedUnit());
}

bool TFrm_gztj::showChart()
{
    // the chart of figures the grid shows, none of a unit no longer chosen
    if (!hasRowsOrAsk())
        return false;
    // Just the id is passed on, so the chart reads the stored rows and the run must still exist
    // while the chart is open.
    return openCommand(TFrm_zc16tj::commandName(), {{TFrm_zc16tj::runArgument(), shownRun().id}});
}

TFrm_gzjj::TFrm_gzjj(const ui::FormContext &context, QWidget *parent)
    : StatisticsFrame(context, parent, changesDefinition())
{
    RzProgressBar1 = new QProgressBar(this);
    RzProgressBar1->setObjectName(QStringLiteral("RzProgressBar1"));
    // The range matches the percentage that the batch callback delivers.
    RzProgressBar1->setRange(0, 100);
    RzProgressBar1->setValue(0);
    layout()->addWidget(RzProgressBar1);
    // The button gets a parent but no place in the layout; it stays hidden and the batch uses its
    // text to hold the name of the current unit.
    Button4 = new QPushButton(QStringLiteral("Button4"), this);
    Button4->setObjectName(QStringLiteral("Button4"));
    Button4->hide();
    RzProgressBar1->hide();
    connect(Button4, &QPushButton::clicked, this, &TFrm_gzjj::fillQuickReportTables);
}

bool TFrm_gzjj::fillQuickReportTables()
{
    // Both dates are read once before the batch starts, so all its units are filled for the same
    // period. The ticked or clicked units play no part: only the visible scope is passed.
    const QString start = startText(), end = endText();
    RzProgressBar1->show();
    return run([&] {
        FillQuickReportElevenClass(db(), session(), unitScopeOfVisibleUnits(), start, end,
                                   [this](int percent, const QString &unitName) {
                                       RzProgressBar1->setValue(percent);
                                       Button4->setText(unitName);
                                   });
    });
}

ListQuery TFrm_gzjj::compute(const UnitChoice &units, ScratchRun &run)
{
    const QString start = startText(), end = endText();
    RunElevenClassChanges(db(), session(), unitScopeOfVisibleUnits(), units, start, end, run);
    // Stored after the computation has returned, so if it throws, the members keep the earlier
    // period. document() prints these and not the date fields: a date edited after computing does
    // not change the period on the page.
    m_start = start;
    m_end = end;
    return ChangesList(run);
}

report::LaidOutDocument TFrm_gzjj::document() const
{
    return ElevenClassChangesDocument(db(), shownRun(), printedUnit(), m_start, m_end);
}

}  // namespace quorin::statistics

#include "moc_ElevenClassForms.cpp"
