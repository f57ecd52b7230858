#include "analyses/forms/SixteenClassForms.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

#include "analyses/logic/SixteenClassTables.h"
#include "report/LaidOutDocument.h"
#include "core/util/Text.h"
#include "statistics/logic/ElevenClassTables.h"

namespace quorin::analyses {

using statistics::FrameDefinition;

namespace {

QHash<QString, QString> changeCaptions()
{
    return {{QStringLiteral("classify"), QStringLiteral("类别")},
            {QStringLiteral("name"), QStringLiteral("类名")},
            {QStringLiteral("startnum"), QStringLiteral("期初数")},
            {QStringLiteral("starttotal"), QStringLiteral("期初金额")},
            {QStringLiteral("addnum"), QStringLiteral("本期增加数")},
            {QStringLiteral("addtotal"), QStringLiteral("本期增加金额")},
            {QStringLiteral("subnum"), QStringLiteral("本期减少数")},
            {QStringLiteral("subtotal"), QStringLiteral("本期减少金额")},
            {QStringLiteral("endnum"), QStringLiteral("期末数")},
            {QStringLiteral("endtotal"), QStringLiteral("期末金额")}};
}

QStringList changeFields()
{
    return {QStringLiteral("classify"), QStringLiteral("name"),     QStringLiteral("startnum"), QStringLiteral("starttotal"),
            QStringLiteral("addnum"),   QStringLiteral("addtotal"), QStringLiteral("subnum"),   QStringLiteral("subtotal"),
            QStringLiteral("endnum"),   QStringLiteral("endtotal")};
}

FrameDefinition holdingsDefinition()
{
    FrameDefinition d;
    d.objectName = QStringLiteral("Frm_gztj16");
    d.caption = QStringLiteral("固定资产十六类统计");
    d.heading = QStringLiteral("固定资产十六类统计表");
    d.notice = QStringLiteral("正在生成十六类统计表");
    d.dates = FrameDefinition::Dates::AsOf;
    d.selection = FrameDefinition::Selection::Lsh;
    d.unitSearch = false;
    d.unitLists = false;
    d.fields = {QStringLiteral("classify"), QStringLiteral("name"), QStringLiteral("price"), QStringLiteral("total")};
    d.captions = {{QStringLiteral("classify"), QStringLiteral("类别")},
                  {QStringLiteral("name"), QStringLiteral("资产分类名")},
                  {QStringLiteral("price"), QStringLiteral("数量（或面积）")},
                  {QStringLiteral("total"), QStringLiteral("金  额")}};
    return d;
}

FrameDefinition changesDefinition()
{
    FrameDefinition d;
    d.objectName = QStringLiteral("Frm_gzjj16");
    d.caption = QStringLiteral("国有资产十六类增减统计");
    d.heading = QStringLiteral("国有资产十六类增减表");
    d.notice = QStringLiteral("正在生成资产十六类增减表");
    d.dates = FrameDefinition::Dates::Period;
    d.start = QDate(2012, 1, 1);
    d.end = QDate(2012, 12, 31);
    d.selection = FrameDefinition::Selection::Lsh;
    d.unitSearch = false;
    d.unitLists = false;
    d.fields = changeFields();
    d.captions = changeCaptions();
    return d;
}

FrameDefinition newSixClassDefinition()
{
    FrameDefinition d;
    d.objectName = QStringLiteral("Frm_gzjj6new");
    d.caption = QStringLiteral("固定资产新国标六类增减统计");
    d.heading = QStringLiteral("固定资产新国标六类增减表");
    d.notice = QStringLiteral("正在生成六类增减表");
    d.dates = FrameDefinition::Dates::Period;
    d.start = QDate(2012, 1, 1);
    d.end = QDate(2012, 12, 31);
    d.selection = FrameDefinition::Selection::CodeList;
    d.listsButton = QStringLiteral("Button5");
    d.hideComputeOnTreeTab = true;
    d.fields = changeFields();
    d.captions = changeCaptions();
    return d;
}

}  // namespace

TFrm_gztj16::TFrm_gztj16(const ui::FormContext &context, QWidget *parent)
    : statistics::StatisticsFrame(context, parent, holdingsDefinition())
{
}

ListQuery TFrm_gztj16::compute(const statistics::UnitChoice &units, ScratchRun &run)
{
    m_total = RunSixteenClassTable(db(), session(), unitScopeOfVisibleUnits(), units, asOfText(), run);
    return statistics::HoldingsList(run);
}

void TFrm_gztj16::computed()
{
    StB_sbmx->setText(statistics::HoldingsStatusText(RoundTo(m_total, 2)));
}

report::LaidOutDocument TFrm_gztj16::document() const
{
    return SixteenClassTableDocument(db(), shownRun(), printedUnit());
}

TFrm_gzjj16::TFrm_gzjj16(const ui::FormContext &context, QWidget *parent)
    : PeriodTableForm(context, parent, changesDefinition(), RunSixteenClassChanges, SixteenClassChangesDocument)
{
}

TFrm_gzjj6new::TFrm_gzjj6new(const ui::FormContext &context, QWidget *parent)
    : PeriodTableForm(
          context, parent, newSixClassDefinition(),
          [this](const db::Database &db, const Session &session, const UnitScope &scope, const statistics::UnitChoice &units,
                 const QString &start, const QString &end, ScratchRun &run) {
              RunNewSixClassChanges(db, session, scope, units, tj_all && tj_all->isChecked(), start, end, run);
          },
          NewSixClassChangesDocument)
{
    tj_all = new QCheckBox(QStringLiteral("全部统计"), this);
    tj_all->setObjectName(QStringLiteral("tj_all"));
    if (auto *outer = qobject_cast<QVBoxLayout *>(layout()))
        outer->insertWidget(0, tj_all);
}

}  // namespace quorin::analyses

#include "moc_SixteenClassForms.cpp"
