#pragma once
// The generation of a unit's finance-ministry report set for a report date D: the unit's figures,
// read from its stored balance sheets and staffing table (the text tables of date D) and from its
// cards as the holding rule counts them at D, written into the row of its unit kind in every sheet
// grid; the analysis report's half of its type filled from the opening and closing figures; and the
// subtotal and total rows recomputed. Nothing is stored: the set is saved by SaveReportSet, the
// analysis report by its own save.
//
// Cards: equipment, land and buildings are held at D when registered by D and in use, or disposed
// of after D (statistics::Rules, with the value changes dated after D taken off); the openings of
// the analysis report are the holdings at the end of the year before D's year (land and buildings
// with only the changes of the cards they count). Intangible assets count while live.

#include <QString>

#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "financereports/logic/ReportCatalogue.h"

namespace quorin::financereports {

struct GenerationRequest {
    QString unit;          // the report unit (hzfmb.a7)
    QString reportDate;    // D, "2013-12-31"
    // The class column of the equipment tests (GetClassifyTable() when empty).
    QString classColumn;
};

// Which half of the analysis report the generation filled: the one of the balance sheet the unit
// has stored (administrative first), none without one.
enum class AnalysisHalf { None, Administrative, Institution };

struct GenerationResult {
    UnitType type = UnitType::Institution;
    int kindIndex = 0;
    AnalysisHalf analysis = AnalysisHalf::None;
};

// Fills the grids (LoadReportGrids of the date) with the unit's figures and recomputes their sums.
// Refuses a unit outside the scope, a unit that is not in hzfmb and a unit kind (hy) that is no kind
// code, naming the unit, before any grid is written. Figures of a kind row below a sheet's last row
// are dropped.
GenerationResult GenerateReportSet(const db::Database &db, const UnitScope &scope, const GenerationRequest &request,
                                   ReportGrids &grids);

}  // namespace quorin::financereports
