#pragma once
// The fixed-asset totals the unit library holds for a unit and its direct children
// (UnitLibraryTotals, core/data/Units.h), shown as the forms that compare units show them: 序号,
// 单位名称 and 固定资产总额 (two decimals, summed in the footer), the unit code hidden. Beside it the
// search of the unit list these forms carry on their left.

#include "ui/grid/DataGrid.h"

namespace quorin {
class UnitScope;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::ui {

class Form;
class SqlGridModel;
class UnitListPanel;

class UnitTotalsGrid : public DataGrid {
    Q_OBJECT
public:
    // The grid "DBGridEh1", empty until a unit is shown.
    explicit UnitTotalsGrid(QWidget *parent = nullptr);

    // The rows shown (shenh, a1, alltotal, dwdm); closed until a unit is shown.
    SqlGridModel *totals() const { return m_totals; }
    // The unit and its direct children within the scope. Throws DbError (the grid is then empty).
    void showUnit(const db::Database &db, const UnitScope &scope, const QString &unitCode);
    // No unit's totals: the grid empty again.
    void showNone();

private:
    SqlGridModel *m_totals = nullptr;
};

// The search of a form's unit list: the units whose names hold the comma-separated words, the
// reason told when none is listed. True when units were found.
bool LocateUnitsByNames(Form &form, UnitListPanel &units, const QString &words);

}  // namespace quorin::ui
