#pragma once
// The stocktaking losses (on the books but not found, status "2") and gains (found but not on the
// books, status "3") of the five registers that keep the status (sign of equipment and furniture,
// state of buildings, books and clothing), over the unit chosen in a unit list, alone or with
// every unit below it, within the operator's units: a list of one register's cards with their
// totals, and the gain/loss detail table of all five, one line per card and a total line.

#include <QList>
#include <QString>
#include <QStringList>

#include "core/data/ListQuery.h"
#include "core/data/ScratchRuns.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "report/LaidOutDocument.h"

namespace quorin {
struct Session;
}

namespace quorin::db {
class SchemaRegistry;
}

namespace quorin::inventory {

enum class GainLossCategory { Equipment, Buildings, Furniture, Books, Clothing };
enum class Stocktaking { Loss, Gain };

// The radio captions ("仪器设备类" ...) and the printed captions ("仪器设备类资产" ...), in order.
QStringList GainLossCategoryCaptions();
// The captions of the list columns by field.
QString GainLossListCaption(const QString &field);
QString GainLossPrintedCaption(GainLossCategory category);

// The pypk scratch table of the detail table.
void DeclareGainLossTables(db::SchemaRegistry &schema);

// The units a query covers: the unit, and with `withSubunits` every unit below it at any depth,
// each within the scope (barred units and those outside it left out).
QStringList CoveredUnits(const db::Database &db, const Session &session, const UnitScope &scope, const QString &unitCode,
                         bool withSubunits);

// The list of a register's loss or gain cards of the units: classifyno, name and code in the
// register's order, the buildings' floor, num (the floor area of buildings) and amount.
ListQuery GainLossList(const UnitScope &scope, GainLossCategory category, Stocktaking status, const QStringList &units);

struct GainLossTotals {
    double num = 0;
    double total = 0;
    int rows = 0;
};
GainLossTotals GainLossListTotals(const db::Database &db, const UnitScope &scope, GainLossCategory category,
                                  Stocktaking status, const QStringList &units);

// The printed list "有帐无物(盘亏)资产" / "有物无帐(盘盈)资产": the category caption at the left and
// "打印日期：" at the right, 分类号, 编号, 名称, 数量, 金额 and the total line ("合计：   数量:" ...),
// blank without rows.
report::LaidOutDocument GainLossListDocument(const db::Database &db, const UnitScope &scope, GainLossCategory category,
                                             Stocktaking status, const QStringList &units);

// The detail table as a new run of pypk replacing `replaced`: the loss lines of the five registers
// in order, the gain lines, the total line "合 计：". One transaction.
ScratchRun RunGainLossTable(const db::Database &db, const Session &session, const UnitScope &scope,
                            const QStringList &units, const ScratchRun &replaced);
QStringList GainLossTableFields();   // name, units, pynum, pytotal, pknum, pktotal
ListQuery GainLossTableList(const ScratchRun &run);

// "固定资产盘盈盘亏明细表" of the run, "填报单位：" naming the unit chosen (when the unit's name is
// printed), A4 landscape, with an empty column "盘亏原因及处理意见".
report::LaidOutDocument GainLossTableDocument(const db::Database &db, const ScratchRun &run, const QString &unitCode);

}  // namespace quorin::inventory
