#pragma once
// The building disposals of the units an operator chooses: the list and its totals, the undo of
// one disposal, and the prints (the statutory detail table and the write-off slips, laid out by
// the card kit's disposal prints).

#include <QString>
#include <QStringList>
#include <optional>

#include "assets/common/logic/DisposalQueries.h"
#include "assets/common/logic/UnitSelection.h"
#include "core/data/UnitScope.h"
#include "core/data/ListQuery.h"
#include "core/db/Database.h"
#include "report/LaidOutDocument.h"

namespace quorin {
struct Session;
}

namespace quorin::buildings {

// The units the list covers: the units checked in the unit tree, or the unit current in the unit
// list with every unit below it, kept as the window's run of lsh (the card kit's selection).
using DisposalUnitSelection = assets::UnitSelection;
// Stores the selection as the window's new choice; false when the tree had no unit checked. Throws
// db::DbError.
inline bool SelectDisposalUnits(const db::Database &db, const Session &session, const DisposalUnitSelection &selection,
                                ScratchRun &chosen)
{
    return assets::SelectUnits(db, session, selection, chosen);
}
using assets::NoUnitCheckedMessage;

// The conditions of the query; each one set keeps the disposals whose column begins with the text.
struct DisposalConditions {
    std::optional<QString> classifyno;
    std::optional<QString> code;
    std::optional<QString> name;
    std::optional<QString> account;      // receiving department
    std::optional<QString> optiondate;   // disposal date (a year alone keeps that year)
    std::optional<QString> voucher;
    std::optional<QString> manner;       // "报损", "报废", "调拨", "出售"
    ScratchRun chosen;                   // the window's choice of units
};

// The disposals (houselose rows) of the window's chosen units that meet the conditions,
// ordered by disposal date and code.
ListQuery DisposalList(const Session &session, const UnitScope &scope, const DisposalConditions &conditions);

// The count, and the sums of area (quantity), value, appraised value and proceeds.
using DisposalTotals = assets::DisposalSums;
DisposalTotals DisposalTotalsOf(const db::Database &db, const Session &session, const UnitScope &scope, const DisposalConditions &conditions);
// "合计建筑面积：… 合计金额：…" (the figures empty when nothing is listed).
QString DisposalTotalsText(const DisposalTotals &totals);

// What the undo confirmation names: "要删除该报损记录吗？" and the disposal's code, name, date and
// manner. Empty when the row is gone. Throws db::DbError.
QString UndoQuestion(const db::Database &db, int disposalId);

// Undoes one disposal (by its row id) in one transaction, through the card kit: the disposal row
// goes, the card is live again and every value that disposal changed on its expansions, rooms,
// condition records, depreciation base and change records is written back (a room retired
// before stays retired, a base at 停提 returns to 停提, an expansion gets its build date back).
// Other disposals of the same code, and cards of other units, stay as they are. Refused for a row
// that is gone ("该处置记录已不存在，请重新查询！") or of a unit outside the current unit and those
// below it. A failure of the engine is a db::DbError.
void UndoHouseDisposal(const db::Database &db, const Session &session, int disposalId);

// The detail table and the write-off slips of the listed disposals: the table names the units of
// the disposals it lists (PrintedUnitOfUnits), each slip its own unit. Throws db::DbError.
report::LaidOutDocument HouseDisposalDetailTable(const db::Database &db, const Session &session, const UnitScope &scope,
                                                 const DisposalConditions &conditions);
report::LaidOutDocument HouseWriteOffSlips(const db::Database &db, const Session &session, const UnitScope &scope,
                                           const DisposalConditions &conditions);

}  // namespace quorin::buildings
