#pragma once
// The furniture disposals (fitlose rows) of a unit and the units below it: the list under the
// ticked criteria and its totals, the undo of one disposal, a new approval number of one
// disposal, and the prints (the statutory detail table and the write-off sheets, laid out by the
// card kit's disposal prints).

#include <QString>
#include <QStringList>
#include <optional>

#include "assets/common/logic/DisposalQueries.h"
#include "core/data/ListQuery.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "report/LaidOutDocument.h"

namespace quorin {
struct Session;
}

namespace quorin::furniture {

// The ticked criteria; each text criterion keeps the disposals whose column begins with its text.
struct FurnitureDisposalConditions {
    std::optional<QString> fitmentno;
    std::optional<QString> classifyno;
    std::optional<QString> name;
    std::optional<QString> priceOperator;   // "=", ">", "<", ">=", "<=" beside priceText: price compared
    QString priceText;
    std::optional<QString> account;         // receiving department
    std::optional<QString> voucher;
    std::optional<QString> optiondate;      // disposal date (a year alone keeps that year)
    std::optional<QString> manner;          // "报损", "报废", "调拨", "出售"
    std::optional<QString> fileno;
    std::optional<QString> office;          // using department: its code is the text before the first "."
    bool byClassifyno = false;              // ordered by class instead of number
    ScratchRun chosen;                      // the window's choice of units
};

// The price operators offered, "=" first.
QStringList PriceOperators();
// The class tree of the 分类号 criterion: caption and code.
QList<QPair<QString, QString>> FurnitureClassEntries();

// Checks the criteria (refused as FurnitureDisposalList says), then makes the unit and the units
// below it that the operator may see the window's choice `chosen` (a run of lsh). Throws db::DbError.
void SelectFurnitureDisposalUnits(const db::Database &db, const Session &session, const QString &unitCode,
                                  const FurnitureDisposalConditions &conditions, ScratchRun &chosen);

// The disposals of the window's chosen units (conditions.chosen) within the scope that meet the criteria,
// with a value of at least 0, by number (or class). Refused for a ticked price without a number
// ("请输入单价！") or with one that is no number, and a ticked department without a text
// ("请先择部门").
ListQuery FurnitureDisposalList(const Session &session, const UnitScope &scope, const FurnitureDisposalConditions &conditions);

// The count, and the sums of quantity, value, appraised value and proceeds.
using FurnitureDisposalTotals = assets::DisposalSums;
FurnitureDisposalTotals FurnitureDisposalTotalsOf(const db::Database &db, const Session &session, const UnitScope &scope,
                                                  const FurnitureDisposalConditions &conditions);
// "合计数量：… 合计金额：…" (the figures empty when nothing is listed).
QString FurnitureDisposalTotalsText(const FurnitureDisposalTotals &totals);

// The undo's question, naming the disposal; empty when it is gone. Throws db::DbError.
QString FurnitureUndoQuestion(const db::Database &db, int loseId);

// Undoes one disposal (its row key) through the card kit, in one transaction: the row goes, its
// items and value go back to the card; a card it disposed of is live again with its condition,
// depreciation base and change records as they were, and a card it left live keeps its state.
// Other disposals of the card stay. Refused for a row gone or of a unit outside the current unit
// and those below it.
void UndoFurnitureDisposal(const db::Database &db, const Session &session, int loseId);

// Writes a new approval number into the one disposal (its row key). Refused for an empty number
// ("不能为空!请重新输入!"), one too long, and a row gone or outside the current unit and those below
// it.
void ChangeFurnitureDisposalFileno(const db::Database &db, const Session &session, int loseId, const QString &fileno);

// The detail table and the write-off sheets of the listed disposals. Throws db::DbError.
report::LaidOutDocument FurnitureDisposalDetailTable(const db::Database &db, const Session &session, const UnitScope &scope,
                                                     const FurnitureDisposalConditions &conditions);
report::LaidOutDocument FurnitureWriteOffSheets(const db::Database &db, const Session &session, const UnitScope &scope,
                                                const FurnitureDisposalConditions &conditions);

}  // namespace quorin::furniture
