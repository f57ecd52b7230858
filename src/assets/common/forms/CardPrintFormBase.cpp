/*
 * Lays out the range lines of print criteria: periodCriterion makes two date inputs and hands them
 * to rangeRow, which sets them between their captions.
 */
#include "assets/common/forms/CardPrintFormBase.h"

#include <QHBoxLayout>
#include <QLabel>

#include "report/LayoutEngine.h"
#include "ui/grid/GridPrinting.h"
#include "ui/grid/SqlGridModel.h"

namespace quorin::assets {

// The row is returned without a parent, so the caller has to add it to a layout.
QHBoxLayout *CardPrintFormBase::rangeRow(QWidget *from, QWidget *to, bool stretch)
{
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("从"), this));
    row->addWidget(from, stretch ? 1 : 0);
    row->addWidget(new QLabel(QStringLiteral("到"), this));
    row->addWidget(to, stretch ? 1 : 0);
    return row;
}

// The suffix goes straight after both object names, so "2" gives "startdate2" and "enddate2" and
// keeps the names distinct between pages.
CardPrintFormBase::PeriodCriterion CardPrintFormBase::periodCriterion(QWidget *parent, const QString &startCaption,
                                                                     const QString &endCaption, const QDate &from,
                                                                     const QDate &to, bool stretch, const QByteArray &suffix)
{
    const ui::PeriodRow inputs = ui::PeriodInputs(parent, from, to, {startCaption, endCaption},
                                                  {QString::fromLatin1("startdate" + suffix), QString::fromLatin1("enddate" + suffix)});
    PeriodCriterion period;
    period.start = inputs.start;
    period.end = inputs.end;
    period.row = rangeRow(period.start, period.end, stretch);
    return period;
}

}  // namespace quorin::assets

#include "moc_CardPrintFormBase.cpp"
