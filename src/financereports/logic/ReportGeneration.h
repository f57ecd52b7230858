#pragma once
// The generation of a unit's finance-ministry report set for a report date D: the unit's figures,
// read from its stored balance sheets and staffing table (the text tables of date D) and from its
// cards as the holding rule counts them at D, written into the row of its unit kind in every sheet
// grid; the analysis report's half of its type filled from the opening and closing figures; and the
// subtotal and total rows recomputed. The analysis reports (分析报告, 决算对比报告) are stored with
// every generation; the set itself is saved by SaveReportSet.
//
// Cards: equipment, land and buildings are held at D when registered by D and in use, or disposed
// of after D (statistics::Rules, with the value changes dated after D taken off); the openings of
// the analysis report are the holdings at the end of the year before D's year (the year's value
// adjustments of land and buildings taken off). Intangible assets count while live.

#include <QList>
#include <QString>
#include <QVariantMap>

#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "financereports/logic/ReportCatalogue.h"
#include "statistics/logic/HoldingRules.h"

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
    // The unit's analysis rows as the generation stored them (the next analysis save's loaded rows).
    QList<QVariantMap> analysisRows;
};

// A unit's cards as the generations of the report set count them, through the one holding rule:
// held at a date when registered by it and in use, or disposed of after it; the openings at the
// end of the year before the report date's year. Values in yuan.
class UnitCardFigures {
public:
    // classColumn: the class column of the equipment tests (GetClassifyTable() when empty).
    UnitCardFigures(const db::Database &db, const UnitScope &scope, const QString &unit, const QString &reportDate,
                    const QString &classColumn);

    const QString &openingDay() const { return m_opening; }
    const QString &classColumn() const { return m_class; }

    // Equipment of no vehicle class (none under 203) priced at the threshold or above.
    double largeEquipmentOn(double threshold, const QString &date) const;
    // Vehicles by class 20301..20307.
    double vehicleValueOn(const QString &date) const;
    // Land ("01") or buildings (any other kind) at the opening day, each card with its own later
    // changes taken off.
    double landOrHouseOpening(const QString &kind) const;
    // Count and value of the vehicles (class 203) of a use (assetno).
    statistics::Figures vehiclesOfUse(const QString &use, const QString &date) const;
    // Count and value of the intangible assets held at the report date by the holding rule (one
    // disposed of after it at the value it had then), of the types named (all when none).
    std::pair<double, double> intangibles(const QStringList &names) const;

    // An equipment source of the condition ({a} the card's alias, {c} the class column).
    statistics::SourceOf equipment(const QString &condition, const QVariantList &params, bool countsCards = false) const;
    statistics::Figures held(const QList<statistics::SourceOf> &sources, const QString &date) const;

private:
    QString m_date;
    QString m_opening;
    QString m_class;
    statistics::Rules m_rules;
};

// Fills the grids (LoadReportGrids of the date) with the unit's figures and recomputes their sums,
// then stores the unit's analysis reports (SaveAnalysisReports, whatever is stored replaced) from
// its analysis and comparison grids laid over the stored ones, and gives both grids back as stored.
// Refuses a report date that is no calendar day, a unit outside the scope, a unit that is not in
// hzfmb and a unit kind (hy) that is no kind code, naming the unit, before any grid is written.
// Figures of a kind row below a sheet's last row are dropped.
GenerationResult GenerateReportSet(const db::Database &db, const UnitScope &scope, const GenerationRequest &request,
                                   ReportGrids &grids);

}  // namespace quorin::financereports
