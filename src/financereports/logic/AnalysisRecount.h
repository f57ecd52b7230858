#pragma once
// The recount of a unit's asset statistics analysis (adv_fxbg) and final-accounts comparison
// (adv_Bb_2) for a report date D (year Y): from the unit's balance sheets stored under D (through
// BalanceSheetPivot.h), the summary sheets the view has just filled (adv_h_1 assets, adv_h_2 staff)
// and the unit's cards held at the end of the year before Y (land, buildings, vehicles and large
// equipment by the one holding rule). It changes cells only; the save of AnalysisReports.h stores
// them, and the batch run recounts and saves unit after unit. Money is in ten thousand yuan.

#include <QStringList>
#include <functional>

#include "financereports/logic/AnalysisReports.h"

namespace quorin::financereports {

struct RecountRequest {
    QString unit;                 // the unit chosen (its a7)
    QString reportDate;           // D
    bool sixteenClasses = false;  // "十六分类": classes by classifyno11
    report::GridTemplate analysis;           // adv_fxbg as shown
    report::GridTemplate comparison;         // adv_Bb_2 as shown
    report::GridTemplate assetSummary;       // adv_h_1 as the view filled it
    report::GridTemplate staffSummary;       // adv_h_2
};
struct Recount {
    report::GridTemplate analysis;
    report::GridTemplate comparison;
    // a balance sheet that could not be read: "事业负债表错误" / "行政负债表错误" with the
    // reason; the recount went on without it
    QStringList warnings;
};
// The comparison's first values of a unit as its report set gives them (adv_Bb_2 columns 3 and
// 9): the asset lines 10..17 (18) from the summary sheet's administrative (institution) subtotal
// row, the staff lines 5, 6, 8 and 9 from the staff summary's.
report::GridTemplate ComparisonFirstValues(const report::GridTemplate &assetSummary,
                                           const report::GridTemplate &staffSummary);

Recount RecountAnalysisReport(const db::Database &db, const UnitScope &scope, const RecountRequest &request);

// The unit's cards as the recount counts them, in yuan, held at the end of the day: vehicles
// (class codes 20301..20307 by their first five characters), other equipment priced at or above
// the threshold, and land ("01") or buildings (any other kind) held at the start of the year.
double VehicleValueAt(const db::Database &db, const UnitScope &scope, const QString &unit, const QString &date,
                      bool sixteenClasses);
double LargeEquipmentValueAt(const db::Database &db, const UnitScope &scope, const QString &unit, double threshold,
                             const QString &date, bool sixteenClasses);
double LandOrHouseValueAtYearStart(const db::Database &db, const UnitScope &scope, const QString &unit,
                                   const QString &kind, const QString &year);

// "批量开始": for each unit in turn, what the window does: its report set and analysis reports
// loaded over the grids' templates, the summary sheets filled, the recount and the save (each
// unit's save its own transaction, one run of a unit and year at a time, replacing what is
// stored). Returns the units saved and the recounts' warnings; stops at the first refusal or
// failure, the units before it saved.
struct BatchRecount {
    QStringList units;
    QString reportDate;
    bool sixteenClasses = false;
    ReportGrids templates;   // by grid name, as the window loads them before a unit is shown
};
struct BatchResult {
    int saved = 0;
    QStringList warnings;
};
BatchResult BatchRecountAndSave(const db::Database &db, const UnitScope &scope, const BatchRecount &batch,
                                const std::function<void(int done, const QString &unit)> &progress = {});

}  // namespace quorin::financereports
