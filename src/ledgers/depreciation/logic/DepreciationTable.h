#pragma once
// The depreciation table (one line per card accrued in a period, with a subtotal per class or
// department and a total) and the depreciation summary (one line per class or department and a
// total), written as a run of the scratch table zjtemp in the order they are shown. The accrual
// rows of a period are found by its end; a card's row belongs to its card by unit, kind and number.

#include <QString>
#include <QStringList>

#include "core/data/ScratchRuns.h"
#include "core/data/UnitScope.h"

namespace quorin {
struct Session;
}

namespace quorin::ledgers {

inline const QString kDepreciationScratchTable = QStringLiteral("zjtemp");
void DeclareDepreciationScratchTable(db::SchemaRegistry &schema, const QString &owner);

// The periods accrued in the scope, "start至end", by their end.
QStringList DepreciationPeriods(const db::Database &db, const UnitScope &scope);
// What a report of a period says when no period has been accrued: how one is made.
QString NoAccruedPeriodText();
// The end of a period so named (the text after "至"); empty for none.
QString PeriodEnd(const QString &period);

enum class DepreciationGrouping { Class, Department };
enum class DepreciationReport { Table, Summary };

// Builds the report of the period (an item of DepreciationPeriods) as a new run replacing
// `replaced`, in one transaction. Refuses "请选择会计期间" without a period.
ScratchRun ComputeDepreciationReport(const db::Database &db, const Session &session, const UnitScope &scope,
                                     DepreciationReport report, const QString &period, DepreciationGrouping grouping,
                                     const ScratchRun &replaced = {});

// The change table of the period (btbiao): per accrued card its book value, accumulated
// depreciation and net value at the start and end of the period, less what a disposal of the card
// (in its own unit) up to the period's end took off; a subtotal per class with rows; the total over
// every accrual row of the period and every disposal up to its end. Refuses "请选择会计期间".
inline const QString kChangeTableScratchTable = QStringLiteral("btbiao");
ScratchRun ComputeChangeTable(const db::Database &db, const Session &session, const UnitScope &scope,
                              const QString &period, const ScratchRun &replaced = {});
QStringList ChangeTableColumns();

// The columns a report's grid shows.
QStringList DepreciationReportColumns(DepreciationReport report);

}  // namespace quorin::ledgers
