#pragma once
// The recount of a unit's asset statistics analysis (adv_fxbg) and final-accounts comparison
// (adv_Bb_2) for a report date D (year Y): from the unit's balance sheets stored under D (through
// BalanceSheetPivot.h), the summary sheets the view has just filled (adv_h_1 assets, adv_h_3 fixed
// assets, adv_h_2 staff) and the unit's cards held at the end of the year before Y (land,
// buildings, vehicles and large equipment by the one holding rule), each line as AnalysisGrid.h
// defines it. It changes cells only; the save of AnalysisReports.h stores them, and the batch run
// recounts and saves unit after unit. The openings are in ten thousand yuan; the closings are the
// summary's figures as they stand.

#include <QHash>
#include <QStringList>
#include <functional>

#include "financereports/logic/AnalysisGrid.h"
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
    report::GridTemplate fixedAssetSummary;  // adv_h_3
};
struct Recount {
    report::GridTemplate analysis;
    report::GridTemplate comparison;
    // a balance sheet that could not be read: "事业负债表错误" / "行政负债表错误" with the
    // reason; the recount went on without it
    QStringList warnings;
};
// One half of the asset statistics analysis (adv_fxbg) and its rows of the final-accounts
// comparison (adv_Bb_2), filled alike by the generation, the recount and the bureau's generation,
// line by line as AnalysisLineDefinitions defines them:
// - 年初数: a balance line the beginning amount of its balance-sheet line; with the cards, the staff
//   count (指标7) in 单位户数 and the cards held at the opening day in the card lines, as their
//   definition names the cards (AnalysisCards);
// - 年末数: every line but the rests the closing figure of its column as its sheet shows it, and
//   with the cards 单位户数 the staff count;
// - the rests in both, where their parts were filled; 上年数 equal to 年初数 on every line;
// - the comparison's first values in its column 3 (institution 9) and the next: rows 5, 6 and 8
//   from 指标7, 指标8 and 指标1, row 9 指标4 + 指标5 + 指标6 as a plain number; rows 10.. the
//   年末数 of 资产总额, 流动资产, 固定资产, 房屋, 车辆, 大型设备, 对外投资 (institution 无形资产
//   too) and 其他资产.
// Money with two decimals (SheetFigure).
struct AnalysisHalfSources {
    AnalysisHalf half = AnalysisHalf::None;
    const QHash<int, double> *beginning = nullptr;   // by line, yuan; none: the balance rows keep their texts
    const UnitCardFigures *cards = nullptr;          // none: 单位户数 and the card rows keep their texts
    // the closing figure of a balance or card line, in ten thousand yuan
    std::function<QString(const AnalysisLine &line)> closing;
    std::function<QString(const QString &name)> staff;   // a figure of the staff row (指标1 ... 指标8)
    bool zeroDifferences = false;   // the comparison's third column "0" on the asset rows
    // the money of the opening figures: ten thousand yuan, or yuan where the sheets that close
    // the lines are in yuan (the report set's own generation)
    double yuanPerFigure = 10000;
};
void FillAnalysisHalf(report::GridTemplate &analysis, report::GridTemplate &comparison,
                      const AnalysisHalfSources &sources);

// The closing figures of a half's lines from a unit's sheets (the generated rows, or the summary
// sheets' subtotal rows): the asset row's or the fixed-asset row's figure of the line's column
// (`figure` of the grid and the column), as the sheets show it.
std::function<QString(const AnalysisLine &)> ClosingOfSheets(
    AnalysisHalf half, const std::function<QString(const QString &grid, const QString &column)> &figure);

// The comparison's first values of a unit as its report set gives them (adv_Bb_2 columns 3 and
// 9), as FillAnalysisHalf writes them: the assets from the summary sheet's administrative
// (institution) subtotal row 8 (9), the staff from the staff summary's row 9 (10).
report::GridTemplate ComparisonFirstValues(const report::GridTemplate &assetSummary,
                                           const report::GridTemplate &staffSummary);

// Fills both halves from the unit's balance sheets stored under D (a sheet that cannot be read is
// a warning and leaves its rows), the summary sheets' subtotal rows (adv_h_1 rows 8 and 9, adv_h_3
// rows 9 and 10, adv_h_2 rows 9 and 10) and, for a half whose total assets (资产总额's 年末数)
// round above 1, the unit's cards at the end of the year before Y, large equipment leaving out the
// classes 20301..20307 alone; the comparison's differences "0".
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
