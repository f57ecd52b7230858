/*
 * Runs and prints the yearly rent summary of one unit. A click in the unit list is kept in a
 * function-local static shared by all instances, count works out the lines for that unit, and
 * printReport previews those lines under the name the count returned.
 */
#include "leases/forms/Tfrm_zdhz.h"

#include <optional>

#include "leases/logic/LeaseIncome.h"
#include "ui/units/UnitFigures.h"
#include "ui/common/Frm_tjfm.h"

namespace quorin::leases {

using namespace Qt::StringLiterals;

namespace {

// the unit clicked last, kept for the program's run
QString &SummaryCardUnit()
{
    static QString code;
    return code;
}

}  // namespace

Tfrm_zdhz::Tfrm_zdhz(const ui::FormContext &context, QWidget *parent)
    : LeaseReportForm(context, parent,
                      {u"“非转经”资产单位汇总表"_s, false, UnitSummaryColumns(), {},
                       {u"sbys"_s, u"sqzfw"_s, u"sysy"_s, u"ssbys"_s, u"wxbys"_s, u"fhbys"_s, u"zfbys"_s}, u"合 计"_s})
{
    setObjectName(u"Tfrm_zdhz"_s);
    setWindowTitle(u"“非转经”资产单位汇总卡"_s);
}

QString Tfrm_zdhz::chosenUnit()
{
    return SummaryCardUnit();
}

QString Tfrm_zdhz::keptUnit() const
{
    return SummaryCardUnit();
}

void Tfrm_zdhz::unitClicked(const QString &unitCode)
{
    // An empty code is ignored, so the last real unit stays chosen.
    if (!unitCode.isEmpty())
        SummaryCardUnit() = unitCode;
}

void Tfrm_zdhz::count()
{
    UnitSummaryRequest request;
    request.unitCode = SummaryCardUnit();
    request.year = year();
    request.basis = basis();
    QString unitName;
    const bool done = run([&] {
        // The notice lives inside the lambda and so disappears as soon as the run ends, whether it
        // succeeded or threw.
        std::optional<ui::TjfmNotice> notice;
        if (!request.unitCode.isEmpty())
            notice.emplace(u"正在生成数据，请稍等。。。。。。。"_s, this);
        unitName = RunUnitSummary(db(), session(), unitScopeOfVisibleUnits(), request, reportRun());
    });
    if (!done)
        return;
    // Stored only after a successful run. Printing uses this name, since another unit may have
    // been clicked after the count.
    m_countedUnit = unitName;
    showLines(UnitSummaryList(lines()));
}

void Tfrm_zdhz::printReport()
{
    if (!figures->shownOrAsk() || !hasLines())
        return;
    run([&] { preview(UnitSummaryDocument(db(), lines(), m_countedUnit)); });
}

}  // namespace quorin::leases

#include "moc_Tfrm_zdhz.cpp"
