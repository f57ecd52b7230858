/*
 * Adds a scope box and two report kinds to the shared report form, counts the income report on
 * request and previews it. A successful count stores the year and month it used, so a later
 * preview is headed by the period of the counted lines even when the boxes have been changed
 * since. The clicked unit is kept between counts. The report kind only switches the month columns
 * and does not start a new count.
 */
#include "leases/forms/Tfrm_zdsybb.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QRadioButton>

#include "leases/logic/LeaseIncome.h"
#include "ui/units/UnitFigures.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"

namespace quorin::leases {

using namespace Qt::StringLiterals;

namespace {

QStringList IncomeMoneyFields()
{
    QStringList fields;
    for (const auto &column : IncomeReportColumns())
        if (column.first != u"code"_s)
            fields << column.first;
    return fields;
}

}  // namespace

Tfrm_zdsybb::Tfrm_zdsybb(const ui::FormContext &context, QWidget *parent)
    : LeaseReportForm(context, parent,
                      {u"“非 转 经” 收 入 报 表"_s, true, IncomeReportColumns(), {}, IncomeMoneyFields(), u"合  计"_s})
{
    setObjectName(u"Tfrm_zdsybb"_s);
    setWindowTitle(u"“非 转 经” 收 入 报 表"_s);
    CheckBox1 = ui::NamedCheckBox("CheckBox1", u"全部"_s, this);
    RadioButton2 = new QRadioButton(u"年报表"_s, this);
    RadioButton2->setObjectName(u"RadioButton2"_s);
    RadioButton3 = new QRadioButton(u"月报表"_s, this);
    RadioButton3->setObjectName(u"RadioButton3"_s);
    // the kind of report is a choice of its own beside the date basis
    auto *kinds = new QButtonGroup(this);
    kinds->addButton(RadioButton2);
    kinds->addButton(RadioButton3);
    RadioButton3->setChecked(true);
    // The index is taken once, before anything is inserted. With 5 items in the row it is 4, so
    // the three widgets land at 4, 5 and 6 and the stretch moves to 7.
    const int at = criteria()->count() - 1;   // before the stretch
    criteria()->insertWidget(at, CheckBox1);
    criteria()->insertWidget(at + 1, RadioButton2);
    criteria()->insertWidget(at + 2, RadioButton3);
    // toggled() fires when the button is set and when it is released, so this one connection also
    // covers the switch to RadioButton3.
    connect(RadioButton2, &QRadioButton::toggled, this, [this] { showMonthColumns(); });
}

void Tfrm_zdsybb::unitClicked(const QString &unitCode)
{
    // An empty code keeps the unit clicked before it.
    if (!unitCode.isEmpty())
        m_clickedUnit = unitCode;
}

void Tfrm_zdsybb::count()
{
    IncomeReportRequest request;
    request.year = year();
    request.month = month();
    request.basis = basis();
    request.allUnits = CheckBox1->isChecked();
    request.unitCode = m_clickedUnit;
    if (!run([&] { RunIncomeReport(db(), session(), unitScopeOfVisibleUnits(), request, reportRun()); }))
        return;
    // Reached only after a successful count, so the stored period changes together with the lines.
    m_countedYear = request.year;
    m_countedMonth = request.month;
    showLines(IncomeReportList(lines()));
    showMonthColumns();
}

void Tfrm_zdsybb::showMonthColumns()
{
    const bool shown = !RadioButton2->isChecked();
    for (const QString &field : IncomeReportMonthFields())
        DBGridEh1->setColumnVisible(field, shown);
}

void Tfrm_zdsybb::printReport()
{
    if (!figures->shownOrAsk() || !hasLines())
        return;
    run([&] { preview(IncomeReportDocument(db(), lines(), m_countedYear, m_countedMonth)); });
}

}  // namespace quorin::leases

#include "moc_Tfrm_zdsybb.cpp"
