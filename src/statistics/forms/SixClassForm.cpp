/*
 * Describes a statistics window as data for StatisticsFrame and supplies the two steps that differ
 * from other statistics: computing a run and laying out its page. compute stores the period along
 * with the run, and document reads it back, so a page needs a compute before it.
 */
#include "statistics/forms/SixClassForm.h"

#include "report/LaidOutDocument.h"
#include "statistics/logic/ElevenClassTables.h"
#include "statistics/logic/SixClassTables.h"

namespace quorin::statistics {

namespace {

FrameDefinition sixClassDefinition()
{
    FrameDefinition d;
    d.objectName = QStringLiteral("Frm_gzjj6");
    d.caption = QStringLiteral("固定资产六类增减统计");
    d.heading = QStringLiteral("固定资产六类增减表");
    d.notice = QStringLiteral("正在生成六类增减表");
    d.dates = FrameDefinition::Dates::Period;
    // The period is preset to the whole of 2012 and does not follow the current date.
    d.start = QDate(2012, 1, 1);
    d.end = QDate(2012, 12, 31);
    d.selection = FrameDefinition::Selection::CodeList;
    d.listsButton = QStringLiteral("Button5");
    d.hideComputeOnTreeTab = true;
    // Captions are tied to fields by name, not by position, so a field renamed here must be
    // renamed in the captions as well.
    d.fields = {QStringLiteral("classify"), QStringLiteral("name"),     QStringLiteral("startnum"),
                QStringLiteral("starttotal"), QStringLiteral("addnum"), QStringLiteral("addtotal"),
                QStringLiteral("subnum"),   QStringLiteral("subtotal"), QStringLiteral("endnum"),
                QStringLiteral("endtotal")};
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

TFrm_gzjj6::TFrm_gzjj6(const ui::FormContext &context, QWidget *parent)
    : StatisticsFrame(context, parent, sixClassDefinition())
{
}

ListQuery TFrm_gzjj6::compute(const UnitChoice &units, ScratchRun &run)
{
    const QString start = startText(), end = endText();
    RunSixClassChanges(db(), session(), unitScopeOfVisibleUnits(), units, start, end, run);
    // Stored after the generator has returned: if it throws, these two keep their earlier values.
    m_start = start;
    m_end = end;
    return ChangesList(run);
}

report::LaidOutDocument TFrm_gzjj6::document() const
{
    // Takes the stored texts rather than startText() and endText(), since the clerk may have
    // changed the dates since the run.
    return SixClassChangesDocument(db(), shownRun(), printedUnit(), m_start, m_end);
}

}  // namespace quorin::statistics
