#pragma once
// The stored finance-ministry report set of a unit and date (n_czb_hzbb): its loader, its placing
// into the sheet grids and its save. The save stores the administrative or the institution sheets,
// whichever page is showing, after recomputing every subtotal and total row, in place of every row
// of the unit and date; it is given the rows as loaded and refuses when another workstation saved
// the set since.

#include <QList>
#include <QString>

#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "financereports/logic/ReportCatalogue.h"

namespace quorin::financereports {

// One stored row: the sheet code, the grid row and F1..F26 (grid columns 3..28).
struct StoredSheetRow {
    QString code;
    int row = 0;
    QList<double> figures;
    bool operator==(const StoredSheetRow &) const = default;
};
using StoredReportSet = QList<StoredSheetRow>;

// The rows of the unit and date, by sheet and grid row. Refuses a unit outside the scope.
StoredReportSet LoadStoredReportSet(const db::Database &db, const UnitScope &scope, const QString &unit,
                                    const QString &reportDate);
// Writes each stored row into its sheet's grid at its own grid row, F<n> in column n + 2 ("0.00").
void PlaceStoredReportSet(const StoredReportSet &rows, ReportGrids &grids);

// The window's page that is showing when the save is asked for.
enum class ReportPage { Cover, Administrative, Institution, Enterprise, Other };

struct ReportSetSave {
    QString unit;
    QString reportDate;
    ReportPage page = ReportPage::Other;
    StoredReportSet loaded;   // as LoadStoredReportSet gave it (or the last save returned)
};

// "该套报表不允许保存！"
QString PageNotSavedText();

// Recomputes the sums of every sheet grid and stores the rows of the page's sheets (each row of a
// sheet's range, an empty one with zeros; a cell as its figure to two decimals, Round2Figure, 0 for
// a cell that holds none) in place of every row of the unit and date, in one
// transaction, one save of the unit at a time. Returns the set as stored. Refuses another page
// (PageNotSavedText(), nothing recomputed), a unit outside the scope, and a set another
// workstation saved since it was loaded.
StoredReportSet SaveReportSet(const db::Database &db, const UnitScope &scope, const ReportSetSave &save,
                              ReportGrids &grids);

}  // namespace quorin::financereports
