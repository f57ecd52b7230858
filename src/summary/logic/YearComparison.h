#pragma once
// The comparison of one subordinate unit's cards of this year with the same unit's cards in the
// past-years database ("olddata"), kind by kind.
//
// A run looks each of the unit's cards still on its register (every state but disposed of: two
// registers are compared, held or not) registered up to the current cut-off up in the past-years
// database (registered up to the past cut-off) by its card key: a card found nowhere
// there is listed as "今年有往年没有" (a run of the scratch table zc_hd); the past-year rows found
// are marked (hdbz '1'), so that the rows left unmarked are "往年有今年没有"; an equipment card
// whose price, registration date or model changed adds a header line and one line per change.
// Cards are selected by the unit's name (dwname), as the past-years database knows the unit, and
// never of a unit the operator is barred from. Resetting the marks and listing the unmarked rows
// reach the chosen unit only.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/data/ListQuery.h"
#include "core/data/ScratchRuns.h"
#include "report/LaidOutDocument.h"

namespace quorin {
class UnitScope;
struct Session;
namespace db {
class Database;
class SchemaRegistry;
}  // namespace db
}  // namespace quorin

namespace quorin::summary {

void DeclareComparisonTables(db::SchemaRegistry &schema);

enum class ComparedKind { Equipment, Furniture, Buildings, Land, Clothing, Animals, Books };

// The seven choices of the window, in order (the first is the default).
QList<ComparedKind> ComparedKinds();
QString ComparedKindCaption(ComparedKind kind);   // "仪器设备数据" ...

struct ComparisonUnit {
    QString code;
    QString name;
};
// The units below the own unit in the unit library, within the scope.
QList<ComparisonUnit> ComparisonUnits(const db::Database &main, const UnitScope &scope);

// The years the year list offers: 2000 up to the given year (none before 2000).
QStringList ComparisonYears(int currentYear);
// The cut-off a ticked year gives: its last day.
QString YearCutoff(const QString &year);

struct ComparisonRequest {
    ComparedKind kind = ComparedKind::Equipment;
    QString unitCode;
    QString unitName;
    QString currentCutoff;   // "YYYY-MM-DD"
    QString pastCutoff;
    // After each card: its place (from 1), the number of cards and the card's progress text.
    std::function<void(int, int, const QString &)> progress;
};

struct ComparisonResult {
    ScratchRun run;            // zc_hd rows: this year's cards not found in the past year
    QStringList differences;   // the lines of "与往年数据有差异"
    int compared = 0;          // the cards compared; 0: the unit has none of the kind
};

QString NoComparisonDataText();   // "该下属单位无数据，没必要核对！"

// Checks the request (a unit chosen and in the scope, the two cut-offs calendar dates) before
// anything is written; refuses naming the input.
void CheckComparisonRequest(const UnitScope &scope, const ComparisonRequest &request);

// Runs a comparison. The marks of the unit's past-year rows of the kind are reset and set again,
// and the run replaces `replaced`; both databases are written in a transaction each, committed
// together at the end. A unit without cards of the kind gives compared = 0 with its marks reset
// and an empty run.
ComparisonResult RunYearComparison(const db::Database &main, const db::Database &old, const Session &session,
                                   const UnitScope &scope, const ComparisonRequest &request,
                                   const ScratchRun &replaced = {});

// The left list: the run's rows (classifyno, code, name, office, num, total, voucher, invoice).
QStringList CurrentOnlyFields();
QStringList CurrentOnlyCaptions();
ListQuery CurrentOnlyList(const ScratchRun &run);
// The right list, read in the past-years database: the unit's unmarked live rows of the kind.
QStringList PastOnlyFields(ComparedKind kind);
QStringList PastOnlyCaptions(ComparedKind kind);
ListQuery PastOnlyList(const Session &session, ComparedKind kind, const QString &unitName);

// The two printed lists "资产核对清单": this year's cards not found in the past year, and the past
// year's not found this year, each with the date, the unit line and the totals of 数量 and 金额.
report::LaidOutDocument CurrentOnlyDocument(const db::Database &main, const ScratchRun &run, const QString &unitCode,
                                            const QString &date);
report::LaidOutDocument PastOnlyDocument(const db::Database &main, const db::Database &old, const Session &session,
                                         ComparedKind kind, const QString &unitCode, const QString &unitName,
                                         const QString &date);

}  // namespace quorin::summary
