#include "statistics/forms/FourClassForm.h"

#include <QLabel>

#include "report/LaidOutDocument.h"
#include "statistics/logic/ElevenClassTables.h"
#include "statistics/logic/FourClassTables.h"

namespace quorin::statistics {

namespace {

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

}  // namespace

TFrm_gztj4::TFrm_gztj4(const ui::FormContext &context, QWidget *parent)
    : StatisticsFrame(context, parent, fourClassDefinition())
{
}

ListQuery TFrm_gztj4::compute(const UnitChoice &units, ScratchRun &run)
{
    m_total = RunFourClassTable(db(), session(), unitScopeOfVisibleUnits(), units, asOfText(), run);
    return FourClassList(run);
}

void TFrm_gztj4::computed()
{
    StB_sbmx->setText(HoldingsStatusText(m_total));
}

report::LaidOutDocument TFrm_gztj4::document() const
{
    return FourClassTableDocument(db(), shownRun(), printedUnit(), m_total);
}

}  // namespace quorin::statistics
