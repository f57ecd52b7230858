#pragma once
// The annual check figures a unit computes from its own cards as its holdings stood at the end of a
// cut-off day: fixed assets, land and building area, cars and special instruments from the
// eleven-class holdings (written as a run of gz16tj, "固定资产十一类统计表"), and the assets in
// operating use with their split from the operating-use contracts (fzj) dated on or before the day.

#include <QString>

#include "core/data/ScratchRuns.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"

namespace quorin {
struct Session;
}

namespace quorin::rights {

// The unit's column of the annual check sheet that the computation fills, as the sheet shows them.
struct AnnualCheckFigures {
    QString fixedAssets;    // row 4, 10,000 yuan, "0.00"
    QString landArea;       // row 5, square metres, shortest decimal text
    QString buildingArea;   // row 6
    QString cars;           // row 8
    QString instruments;    // row 9
    QString operating;      // row 10, 10,000 yuan, "0.00"
    QString investments;    // row 11
    QString leased;         // row 12
    QString other;          // row 13: row 10 less rows 11 and 12
};

// Computes the figures of the cards of the scope's current unit (the own unit's when it has none)
// as of `cutoff` ("YYYY-MM-DD"), and writes the eleven-class holdings as a new run of gz16tj
// replacing `run` (in the run's own transaction; the sums are read outside any writing
// transaction). Refused with NoOwnUnitText() when there is no such unit or it is outside the scope.
AnnualCheckFigures ComputeAnnualCheckFigures(const db::Database &db, const Session &session, const UnitScope &scope,
                                           const QString &cutoff, ScratchRun &run);

// "没有本单位信息，不能统计。"
QString NoOwnUnitText();

}  // namespace quorin::rights
