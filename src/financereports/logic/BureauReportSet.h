#pragma once
// The report set of the bureau's format (the six-class set): a unit's row of the administrative
// and institution sheets generated from the bureau's annual report data of the report year (the
// fixed-asset table n_gdzcb, the equipment, lease and vehicle lists), the unit's balance sheets of
// date D pivoted (BalanceSheetPivot.h), its staffing table of D and its cards as the holding rule
// counts them; with the analysis reports' half of the unit's type and the bureau's figures in the
// comparison. Money in ten thousand yuan.
//
// And the run over a subset of units that generates and saves each unit's set in turn: a unit
// with a set of the report date already, a summary unit and an enterprise are left out; a unit
// whose generation fails is saved in no part and listed.

#include <QString>
#include <QStringList>
#include <functional>

#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "financereports/logic/AnalysisReports.h"
#include "financereports/logic/ReportCatalogue.h"
#include "financereports/logic/ReportGeneration.h"

namespace quorin::financereports {

struct BureauGenerationRequest {
    QString unit;                  // hzfmb.a7
    QString reportDate;            // D
    bool sixteenClasses = false;   // "十六分类": the class column classifyno11
};

struct BureauGeneration {
    UnitType type = UnitType::Institution;
    int kindIndex = 0;
    AnalysisHalf analysis = AnalysisHalf::None;
};

// Fills the unit's row (by its kind index, the institution kind read by the third digit) of every
// administrative and institution sheet grid (a row below a sheet's last row dropped), the half of
// the analysis report (adv_fxbg) and the comparison (adv_Bb_2) of the balance sheet that holds
// assets (more than 10 yuan, administrative first), and the comparison's second values from the
// bureau's summary analysis of the year; then recomputes the sheets' sums. Writes nothing stored.
// Refuses a unit outside the scope, one not in hzfmb and a kind text that is no kind code.
BureauGeneration GenerateBureauReportSet(const db::Database &db, const UnitScope &scope,
                                         const BureauGenerationRequest &request, ReportGrids &grids,
                                         report::GridTemplate &analysis, report::GridTemplate &comparison);


struct BureauRegeneration {
    QStringList units;             // the unit subset, in its order
    QString reportDate;            // D
    bool sixClasses = true;        // "六类报表": the bureau's format; cleared (with sixteenClasses) GenerateReportSet
    bool sixteenClasses = false;   // "十六分类"
    QString password;              // what the operator typed
};
struct BureauRegenerationResult {
    QStringList saved;    // units whose set (and, in the bureau's format, analysis reports) was stored
    QStringList failed;   // "名称（代码）：reason", nothing of theirs stored
};

// For each unit of the subset within the scope, in its own transaction and one run of a unit and
// date at a time (the lock of the set's save): left out when it has a set of date D, is a summary
// unit of the annual unit list, an enterprise, or (in the bureau's or the sixteen-class format) a
// unit of finance code 0205; else its set generated over the templates of D and stored as the
// page of its type shows it, with its analysis reports in the bureau's format. Refuses a wrong
// password before anything is read. progress(done, total, unit) after each unit.
BureauRegenerationResult RegenerateFromBureauData(
    const db::Database &db, const UnitScope &scope, const BureauRegeneration &request,
    const std::function<void(int done, int total, const QString &unit)> &progress = {});

}  // namespace quorin::financereports
