/*
 * Binds a single SQL model to the grid so that showing another unit only replaces the query, and
 * runs the unit list's name search under the form's run() so that callers get a plain found or not
 * found.
 */
#include "ui/units/UnitTotalsGrid.h"

#include "core/data/ListQuery.h"
#include "core/data/Units.h"
#include "ui/forms/Form.h"
#include "ui/grid/SqlGridModel.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::ui {

using namespace Qt::StringLiterals;

UnitTotalsGrid::UnitTotalsGrid(QWidget *parent) : DataGrid(parent)
{
    setObjectName(u"DBGridEh1"_s);
    m_totals = new SqlGridModel(this);
    m_totals->setCaptions({{u"shenh"_s, u"序号"_s}, {u"a1"_s, u"单位名称"_s}, {u"alltotal"_s, u"固定资产总额"_s}});
    m_totals->setDecimals(u"alltotal"_s, 2);
    setModel(m_totals);
    setSumFields({u"alltotal"_s});
}

void UnitTotalsGrid::showUnit(const db::Database &db, const UnitScope &scope, const QString &unitCode)
{
    const ListQuery list = UnitLibraryTotals(scope, unitCode);
    m_totals->setQuery(db, list.sql, list.params);
    setColumnVisible(u"dwdm"_s, false);
}

void UnitTotalsGrid::showNone()
{
    m_totals->close();
}

bool LocateUnitsByNames(Form &form, UnitListPanel &units, const QString &words)
{
    QString message;
    bool found = false;
    // A failed run returns before message is looked at, so the reason is told only when the search
    // itself completed without finding a unit.
    if (!form.run([&] { found = units.openByNames(words, &message); }))
        return false;
    if (!found && !message.isEmpty())
        form.inform(message);
    return found;
}

}  // namespace quorin::ui

#include "moc_UnitTotalsGrid.cpp"
