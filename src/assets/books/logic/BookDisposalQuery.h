#pragma once
// The book disposals (bookslose rows) of a unit and the units below it: the list under the ticked
// criteria and its totals, the undo of one disposal, and the prints (the statutory detail table
// and the write-off sheets, laid out by the card kit's disposal prints).

#include <QString>
#include <optional>

#include "assets/common/logic/DisposalQueries.h"
#include "core/data/ListQuery.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "report/LaidOutDocument.h"

namespace quorin {
struct Session;
}

namespace quorin::books {

// The ticked criteria: each text criterion keeps the disposals whose column begins with its text;
// the value is compared as a number.
struct BookDisposalConditions {
    std::optional<QString> code;
    std::optional<QString> name;
    std::optional<QString> value;        // 价值: the disposals of that value
    std::optional<QString> account;      // receiving department
    std::optional<QString> classify;     // book kind
    std::optional<QString> optiondate;   // disposal date ("2008-0" keeps January to September 2008)
    std::optional<QString> manner;       // "报损", "报废", "调拨", "出售", "其他"
    ScratchRun chosen;                   // the window's choice of units
};

// Checks the criteria, then makes the unit and the units below it that the operator may see the
// window's choice `chosen` (a run of lsh). Throws db::DbError.
void SelectBookDisposalUnits(const db::Database &db, const Session &session, const QString &unitCode,
                             const BookDisposalConditions &conditions, ScratchRun &chosen);

// The disposals of the window's chosen units (conditions.chosen) within the scope that meet the criteria, by
// number. Refused, naming 价值, for a ticked value that is no number.
ListQuery BookDisposalList(const Session &session, const UnitScope &scope, const BookDisposalConditions &conditions);

// "合计数量：… 合计金额：…" of the listed disposals (the figures empty when none is listed), and
// the four sums the detail table closes with.
struct BookDisposalTotals : assets::DisposalSums {
    QString text() const;
};
BookDisposalTotals BookDisposalTotalsOf(const db::Database &db, const Session &session, const UnitScope &scope,
                                        const BookDisposalConditions &conditions);

// The undo's question ("要删除该报损图书吗？" and the disposal), empty when it is gone. Throws
// db::DbError.
QString BookUndoQuestion(const db::Database &db, int disposalId);

// Undoes one disposal through the card kit, in one transaction: the row goes and its copies and
// value go back to the card of its number and unit, which is in use again. Refused for a row gone
// or of a unit outside the current unit and those below it.
void UndoBookDisposal(const db::Database &db, const Session &session, int disposalId);

// The detail table ("行政事业单位国有资产处置情况明细表") and the write-off sheets (one per disposal,
// titled with the unit's name and "报废固定资产核销单") of the listed disposals. Throws db::DbError.
report::LaidOutDocument BookDisposalDetailTable(const db::Database &db, const Session &session, const UnitScope &scope,
                                                const BookDisposalConditions &conditions);
report::LaidOutDocument BookWriteOffSheets(const db::Database &db, const Session &session, const UnitScope &scope,
                                           const BookDisposalConditions &conditions);

}  // namespace quorin::books
