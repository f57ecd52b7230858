#pragma once
// The asset analysis of the workbench: the annual report of this database (the report year) set
// against another account set, usually the database of an earlier year (the comparison set).
// Either the reporting units of the two sets are matched by their finance serial (yl2), or the
// figures of the balance sheet, the fixed-asset table or the detail lists are set side by side per
// unit and line.
//
// The comparison set is a database from elsewhere, read as data: a SQLite file through
// ForeignSqlite (read-only, its triggers and views switched off), a PostgreSQL database read-only
// with the read budget's time as its statement time-out, and on both only plain tables with the
// columns read here. The two sets are compared in code; no statement joins them.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "core/db/Database.h"
#include "core/util/ReadBudget.h"

namespace quorin {
class UnitScope;
}

namespace quorin::annualworkbench {

// The schemes in the order of the scheme list.
enum class AnalysisScheme {
    Units,                   // 上报单位对比表
    OpeningAgainstClosing,   // this year's opening figures against the comparison year's closing ones
    ClosingAgainstClosing,   // closing against closing
    OpeningAgainstOpening,   // opening against opening
    DetailTotals,            // the detail lists' totals per unit
};

// The captions of the scheme list, in the order of AnalysisScheme.
QStringList AnalysisSchemeCaptions();

// The kinds of the result's rows (its column 1, 项目类型) in their order: the unit comparison's, then
// the balance sheet's of the three unit types, the fixed-asset table's and the detail lists'.
const QStringList &AnalysisKinds();

// The result's columns: 0 the row number from 1, 1 项目类型, 2 序号, 3 单位编码, then per scheme
// (see the captions); 10 备注, which the operator may type into.
constexpr int kAnalysisColumns = 11;
constexpr int kAnalysisRemarkColumn = 10;

struct AnalysisRequest {
    db::ConnectionConfig comparison;   // the comparison set's connection, on the main engine
    QString comparisonName;            // its name as the picker shows it (named in refusals)
    QString year;                      // this set's report year
    QString comparisonYear;            // the comparison set's year
    AnalysisScheme scheme = AnalysisScheme::OpeningAgainstClosing;
    bool allUnits = false;             // every unit; else the units whose yl2 begins with unitSerial
    QString unitSerial;                // the shown unit's yl2
    ReadLimits limits;                 // the comparison set's reading: rows (elements), one text, time
};

struct AnalysisReport {
    QStringList captions;     // kAnalysisColumns captions
    QList<int> hiddenColumns;   // columns the scheme has no use for
    QList<QVariantList> rows;   // kAnalysisColumns values each, numbers as numbers
    // the unit comparison: its rows, those only in this set (1) and those only in the comparison set (-1)
    int units = 0;
    int over = 0;
    int under = 0;
    QString countsText;   // "合计单位数：..." for the unit comparison, empty for the other schemes
};

// Runs a scheme over the units of the scope (the operator's visible units: the barred ones are left
// out of both sets). Refuses when the comparison set cannot be opened, is no annual-report
// database of this program, or passes the read budget; nothing is written anywhere.
AnalysisReport RunAssetAnalysis(const db::Database &main, const UnitScope &scope, const AnalysisRequest &request);

// The result filter: each choice as its box shows it; a choice is set when its text is neither
// "全部" nor the box's caption (项目类型, 项目名称, 序号, 备注, 差额比对).
struct AnalysisFilter {
    QString kind;         // column 1
    QString item;         // column 5
    QString serial;       // column 2
    QString remark;       // column 10
    QString difference;   // column 8: "0", "<0 || >0", "<0" or ">0"
    bool currentZero = false;   // 本年数=0: column 7 is 0
};

// The indexes of the rows that meet every set choice, in order.
QList<int> FilterAnalysisRows(const QList<QVariantList> &rows, const AnalysisFilter &filter);

}  // namespace quorin::annualworkbench
