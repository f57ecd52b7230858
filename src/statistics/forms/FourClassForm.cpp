/*
 * Computes the four-class holdings of a budget unit as of a date and the four-class
 * increase/decrease over a period. Both forms leave the window, the unit selection and the dates
 * to the statistics frame, which they set up through a definition. compute() fills the scratch run
 * and returns the list for the grid, while document() prints the run shown together with the total
 * or period that compute() stored.
 */
#include "statistics/forms/FourClassForm.h"

#include <QLabel>

#include "report/LaidOutDocument.h"
#include "statistics/logic/ElevenClassTables.h"
#include "statistics/logic/FourClassTables.h"

namespace quorin::statistics {

namespace {

// Units are chosen as a code list and the unit lists are switched off, which keeps the form to the
// clicked unit.
FrameDefinition fourClassDefinition()
{
    FrameDefinition d;
    d.objectName = QStringLiteral("Frm_gztj4");
    d.caption = QStringLiteral("预算单位固定资产四类统计");
    d.heading = QStringLiteral("预算单位资产四类统计表");
    d.notice = QStringLiteral("正在生成四类统计表");
    d.dates = FrameDefinition::Dates::AsOf;
    d.selection = FrameDefinition::Selection::CodeList;
    d.unitLists = false;
    d.fields = {QStringLiteral("classify"), QStringLiteral("name"), QStringLiteral("price"), QStringLiteral("total")};
    d.captions = {{QStringLiteral("classify"), QStringLiteral("类别")},
                  {QStringLiteral("name"), QStringLiteral("资产分类名")},
                  {QStringLiteral("price"), QStringLiteral("数量（或面积）")},
                  {QStringLiteral("total"), QStringLiteral("金  额")}};
    return d;
}

FrameDefinition fourClassChangesDefinition()
{
    FrameDefinition d;
    d.objectName = QStringLiteral("Frm_gzjj4");
    d.caption = QStringLiteral("预算单位资产四类增减统计");
    d.heading = QStringLiteral("预算单位资产四类增减表");
    d.notice = QStringLiteral("正在生成四类增减表");
    d.dates = FrameDefinition::Dates::Period;
    // The period opens as the whole of 2000, from 1 January to 31 December, whatever today's date
    // is, so the operator has to enter the period wanted.
    d.start = QDate(2000, 1, 1);
    d.end = QDate(2000, 12, 31);
    d.selection = FrameDefinition::Selection::CodeList;
    d.unitLists = false;
    d.invertButton = true;
    // This makes the frame stop before computing when the own unit has no parent code, so
    // compute() needs no check for it.
    d.stopWithoutUpperCode = true;
    d.fields = {QStringLiteral("classify"), QStringLiteral("name"),     QStringLiteral("startnum"),
                QStringLiteral("starttotal"), QStringLiteral("addnum"), QStringLiteral("addtotal"),
                QStringLiteral("subnum"),   QStringLiteral("subtotal"), QStringLiteral("endnum"),
                QStringLiteral("endtotal")};
    // The same ten fields as in the eleven-class changes, but with plain captions: quantity and
    // amount have no common group heading before a bar.
    d.captions = {{QStringLiteral("classify"), QStringLiteral("类别")},
                  {QStringLiteral("name"), QStringLiteral("类名")},
                  {QStringLiteral("startnum"), QStringLiteral("期初数")},
                  {QStringLiteral("starttotal"), QStringLiteral("期初金额")},
                  {QStringLiteral("addnum"), QStringLiteral("本期增加数")},
                  {QStringLiteral("addtotal"), QStringLiteral("本期增加金额")},
                  {QStringLiteral("subnum"), QStringLiteral("本期减少数")},
                  {QStringLiteral("subtotal"), QStringLiteral("本期减少金额")},
                  {QStringLiteral("endnum"), QStringLiteral("期末数")},
                  {QStringLiteral("endtotal"), QStringLiteral("期末金额")}};
    return d;
}

}  // namespace

TFrm_gztj4::TFrm_gztj4(const ui::FormContext &context, QWidget *parent)
    : StatisticsFrame(context, parent, fourClassDefinition())
{
}

ListQuery TFrm_gztj4::compute(const UnitChoice &units, ScratchRun &run)
{
    // One result serves two places, the status line in computed() and the printed page in
    // document().
    m_total = RunFourClassTable(db(), session(), unitScopeOfVisibleUnits(), units, asOfText(), run);
    return FourClassList(run);
}

void TFrm_gztj4::computed()
{
    StB_sbmx->setText(HoldingsStatusText(m_total));
}

report::LaidOutDocument TFrm_gztj4::document() const
{
    // The total is handed over from the member, so the page shows the same figure as the status
    // line. It is 0 until a computation has returned.
    return FourClassTableDocument(db(), shownRun(), printedUnit(), m_total);
}

TFrm_gzjj4::TFrm_gzjj4(const ui::FormContext &context, QWidget *parent)
    : StatisticsFrame(context, parent, fourClassChangesDefinition())
{
}

ListQuery TFrm_gzjj4::compute(const UnitChoice &units, ScratchRun &run)
{
    // The two texts are read once, so the period computed and the period remembered for printing
    // cannot differ. They are remembered only after the run has been filled; an exception before
    // that leaves the previous period in place.
    const QString start = startText(), end = endText();
    RunFourClassChanges(db(), session(), unitScopeOfVisibleUnits(), units, start, end, run);
    m_start = start;
    m_end = end;
    return ChangesList(run);
}

report::LaidOutDocument TFrm_gzjj4::document() const
{
    return FourClassChangesDocument(db(), shownRun(), printedUnit(), m_start, m_end);
}

}  // namespace quorin::statistics
