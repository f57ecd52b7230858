#pragma once
// The units of one finance run and what the tasks need to know of each, loaded once per run.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/data/ScratchRuns.h"
#include "core/data/SqlCondition.h"
#include "core/db/Database.h"

namespace quorin {
struct Session;
namespace db {
class SchemaRegistry;
}
}  // namespace quorin

namespace quorin::financeexchange {

// The scratch table of a run's units.
inline const QString kFinanceRunTable = QStringLiteral("czjk_dw");
void DeclareFinanceRunTable(db::SchemaRegistry &schema, const QString &owner);

struct FinanceUnit {
    QString levelCode;   // the unit's level code (lsh)
    QString code;        // dwdm
    QString flag;        // "填报" for a reporting unit, "汇总" for a summary one
};

struct UnitFacts {
    QString guid;        // the unit's finance identifier
    QString name;
    QString levelCode;
    QString id;          // the unit row's own number
    QString a2, a3, a4, a6;
    QString postCode;
    QString budgetCode;
};

// Starts the run of the marked units inside the caller's writing transaction: one row per marked
// unit (from the unit library, else the own unit), each once, within the session's visible units.
ScratchRun StartFinanceRun(const db::Database &db, const Session &session, const QStringList &markedCodes,
                           const ScratchRun &replaced = {});
// The run's units in level-code order.
QList<FinanceUnit> RunUnits(const db::Database &db, const ScratchRun &run);
// The facts of the run's units by unit code: the unit library's rows, the own unit's from its cover.
QHash<QString, UnitFacts> LoadUnitFacts(const db::Database &db, const ScratchRun &run);
// " and exists(a reporting unit of the run whose code is <unitColumn>)" (program text column).
SqlCondition ReportingUnitsOf(const ScratchRun &run, const QString &unitColumn);
// " and exists(a unit of the run whose code is <unitColumn>)".
SqlCondition RunUnitsOf(const ScratchRun &run, const QString &unitColumn);

}  // namespace quorin::financeexchange
