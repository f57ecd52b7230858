#pragma once
// The quick-report statistics by prefecture ("国有资产快报统计表"): for one unit picked from the
// unit library (typically a prefecture) and a period, the eleven- and six-class increase/decrease
// tables computed from the cards beside those the unit reported in its quick report, with the
// detail lists behind them (new assets, disposals, buildings, land, vehicles). It computes nothing
// of its own: it runs the statistics' generators for the unit and lists their results.

#include <QMap>
#include <QString>
#include <QStringList>

#include "core/data/ListQuery.h"
#include "core/data/ScratchRuns.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"

namespace quorin {
struct Session;
class SharedQuery;
}  // namespace quorin

namespace quorin::workbench {

struct PrefectureRequest {
    QString unit;    // a7 of the unit clicked in the list
    QString start;   // "YYYY-MM-DD"
    QString end;
};

// The runs a form shows: the eleven-class (gz16zj) and six-class (gz6zj) tables.
struct PrefectureRuns {
    ScratchRun elevenClass;
    ScratchRun sixClass;
};

// "统计": the eleven-class and six-class increase/decrease tables and the disposal details of the
// period for the unit, in one transaction; the runs replace those given. Refuses "请先选择单位"
// without a unit, before anything is read.
void RunPrefectureStatistics(const db::Database &db, const Session &session, const UnitScope &scope,
                             const PrefectureRequest &request, PrefectureRuns &runs);

// The quarter of a date ("第一季度" ... "第四季度").
QString QuarterOfDate(const QString &date);

// The pages' lists, for the unit and period of the request. The computed class rows name the unit
// counted as theirs (dwbm), so that a page of them names it.
ListQuery ComputedClassRows(const ScratchRun &run, const QString &unitCode);
// The received rows of the unit for the year and quarter of the end date (kb_gz11zj or kb_gz6zj).
ListQuery ReportedClassRows(const QString &table, const UnitScope &scope, const PrefectureRequest &request);
ListQuery NewAssetRows(const UnitScope &scope, const PrefectureRequest &request);
ListQuery DisposalRows(const UnitScope &scope, const PrefectureRequest &request);
ListQuery BuildingRows(const UnitScope &scope, const PrefectureRequest &request);
ListQuery LandRows(const UnitScope &scope, const PrefectureRequest &request);
ListQuery VehicleRows(const UnitScope &scope, const PrefectureRequest &request);

// The unit page: caption -> text, from the unit's row of the unit library (the own cover for the
// own unit); the coded fields as their texts.
QList<std::pair<QString, QString>> UnitPageFields(const db::Database &db, const UnitScope &scope, const QString &unit);

// "快速定位": the units of the library whose name or code holds the text, without barred units.
void OpenUnitsFound(SharedQuery &units, const Session &session, const QString &text);

}  // namespace quorin::workbench
