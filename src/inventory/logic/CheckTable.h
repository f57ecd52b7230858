#pragma once
// The fixed-asset inventory check "固定资产清查情况表" of a unit as of a check date: for each class
// of the eleven-class scheme the cards on the books and found (the eleven-class holdings of the
// statistics, cards in use), on the books but not found (stocktaking losses, status "2") and found
// but not on the books (gains, status "3"), the check result (found), the book figures (on the
// books), the class's final-account amount (cwzs) and the difference of the check result from it.
// Equipment of no class comes in a row "其他" when it holds anything; the row "小  计" sums them.
//
// The rows are kept in zcqc under the unit: a computation replaces the unit's rows, in one
// transaction; the upload files hand them on.

#include <QList>
#include <QString>
#include <QStringList>

#include "assets/common/logic/CheckFigures.h"
#include "assets/common/logic/FinalAccounts.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "report/LaidOutDocument.h"

namespace quorin {
struct Session;
}

namespace quorin::inventory {

// cwzs: the eleven classes' amounts, code12 .. code16 reserved (0 on every save).
const assets::FinalAccountTable &AssetFinalAccounts();
// The command of the check table, which the final-account entry's "清查" runs.
QString InventoryCheckCommand();

// The screen's row labels: the eleven classes, then "小  计".
QStringList CheckRowLabels();

struct CheckRow : assets::CheckFigures {
    QString code;        // the class; empty on "其他" and "小  计"
    QString name;
    QString unit;        // of measure
};

// Computes the unit's check as of the date ("YYYY-MM-DD") and replaces its zcqc rows with it, in
// one transaction. The unit must be in the scope. Returns the rows written.
QList<CheckRow> RunInventoryCheck(const db::Database &db, const Session &session, const UnitScope &scope,
                                  const QString &unitCode, const QString &checkDate);

// The printed table of the unit's zcqc rows: A4 landscape, the unit line (PrintedUnitOf) at the
// left and "清查时间：" with the date at the right; "制表人：", "单位负责人：" and "打印时间：" under it.
// No page when the unit has no row.
report::LaidOutDocument InventoryCheckDocument(const db::Database &db, const UnitScope &scope, const QString &unitCode,
                                               const QString &checkDate);

}  // namespace quorin::inventory
