#pragma once
// The recount of a unit's asset statistics analysis (adv_fxbg) and final-accounts comparison
// (adv_Bb_2) for a report date D (year Y): from the unit's balance sheets stored under D (through
// BalanceSheetPivot.h), the summary sheets the view has just filled (adv_h_1 assets, adv_h_2 staff)
// and the unit's cards held at the end of the year before Y (land, buildings, vehicles and large
// equipment by the one holding rule). It changes cells only; the save of AnalysisReports.h stores
// them, and the batch run recounts and saves unit after unit. Money is in ten thousand yuan.

#include <QHash>
#include <QStringList>
#include <functional>

#include "financereports/logic/AnalysisReports.h"
#include "financereports/logic/ReportGeneration.h"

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
// One half of the asset statistics analysis (adv_fxbg, its cells named as AnalysisGrid.h names
// them) and its rows of the final-accounts comparison (adv_Bb_2), filled alike by the recount and
// by the bureau's generation:
// - the balance sheet's beginning amounts in the half's 年初数: administrative lines 1, 9, 5 into
//   资产总额, 固定资产, 对外投资, 其他资产 zero and 流动资产 the rest (资产总额 less 固定资产,
//   对外投资 and 其他资产); institution lines 1, 2, 14, 13, 18 into 资产总额, 流动资产, 固定资产,
//   对外投资, 无形资产 and 其他资产 the rest;
// - the closing figures in 年末数: every line from 资产总额 on the asset row's figure of its name;
// - with the cards: the staff count (指标7) in 单位户数 of both columns, and the cards held at the
//   opening day in 年初数 of 土地, 房屋, 车辆 and 大型设备 (at or above 200000 yuan, institution
//   2000000), 其他固定资产 the rest (固定资产 less those four);
// - 上年数 equal to 年初数 on every line of the half;
// - the comparison's first values in its column 3 (institution 9) and the next: rows 5, 6 and 8
//   from 指标7, 指标8 and 指标1, row 9 指标4 + 指标5 + 指标6 as a plain number; rows 10.. from the
//   asset row's 资产总额, 流动资产, 固定资产, 房屋, 车辆, 大型设备, 对外投资 (institution
//   无形资产 too) and 其他资产.
// Money in ten thousand yuan with two decimals (SheetFigure).
struct AnalysisHalfSources {
    AnalysisHalf half = AnalysisHalf::None;
    const QHash<int, double> *beginning = nullptr;   // by line, yuan; none: the balance rows keep their texts
    const UnitCardFigures *cards = nullptr;          // none: rows 5 and 9..13 keep their texts
    // a figure of the half's asset row, named as the bureau's asset rows name them (资产总额, 土地 ...)
    std::function<QString(const QString &name)> assets;
    std::function<QString(const QString &name)> staff;   // a figure of the staff row (指标1 ... 指标8)
    VehicleClasses vehicles = VehicleClasses::Under203;   // left out of large equipment
    QString row15 = QStringLiteral("0.00");   // the administrative 年初数 of 其他资产
    bool zeroDifferences = false;   // the comparison's third column "0" on the asset rows
};
void FillAnalysisHalf(report::GridTemplate &analysis, report::GridTemplate &comparison,
                      const AnalysisHalfSources &sources);

// The comparison's first values of a unit as its report set gives them (adv_Bb_2 columns 3 and
// 9), as FillAnalysisHalf writes them: the assets from the summary sheet's administrative
// (institution) subtotal row 8 (9), the staff from the staff summary's row 9 (10).
report::GridTemplate ComparisonFirstValues(const report::GridTemplate &assetSummary,
                                           const report::GridTemplate &staffSummary);

// Fills both halves from the unit's balance sheets stored under D (a sheet that cannot be read is
// a warning and leaves its rows), the summary sheets' subtotal rows (adv_h_1 rows 8 and 9,
// adv_h_2 rows 9 and 10) and, for a half whose summary total (row 6) rounds above 1, the unit's
// cards at the end of the year before Y, large equipment leaving out the classes 20301..20307
// alone; the administrative row 15 is "0" and the comparison's differences "0".
Recount RecountAnalysisReport(const db::Database &db, const UnitScope &scope, const RecountRequest &request);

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
