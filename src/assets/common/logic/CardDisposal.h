#pragma once
// Taking a card off the books and undoing it, once for every register, over its card table
// definition: the checks of what the operator typed, the disposal row (the definition's disposal
// table, with the card's columns it copies), the card marked disposed, and the companions that go
// with it (its change records, depreciation base, the register's own rows). Each call owns its
// transaction and writes all of its statements or none.
//
// A disposal leaves a trail (table cardtrail) of every value it changed on a companion row, and
// the undo writes back exactly those values: a room retired before the disposal stays retired, a
// base that was at 停提 returns to 停提, an expansion gets back its build date. A disposal made
// before the trail existed is undone as it was then: its rows are made live again.
//
// The card and its disposal must belong to a unit of the scope; companions are matched by the
// card's unit as CompanionUnitCondition says (one scope for forms, re-keying, disposal and undo).

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <functional>

#include "assets/common/logic/CardTable.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"

namespace quorin {
struct Session;
}

namespace quorin::assets {

// What the operator typed on a disposal form.
struct DisposalInput {
    QString manner;       // "调拨", "出售", "报废" or "报损" ("调拔", as older data spell it, is read as "调拨")
    QString account;      // the department that takes the item back
    QString fileno;       // approval document number
    QString optiondate;   // disposal date
    QString pgjeText;     // appraised value as typed; empty is 0
    QString czjeText;     // proceeds as typed; empty is 0
    QString voucher;
    QString dutyman;
    QString abstract;
};

// The manner as it is written: "调拔" becomes "调拨"; empty for a text that is no manner.
QString DisposalMannerOf(const QString &text);

// The input checked: amounts (empty is 0; otherwise a non-negative amount of money, else
// "输入金额有误!"), the date a calendar date, the texts within their columns.
struct CheckedDisposal {
    QString manner;
    QString date;
    double pgje = 0;
    double czje = 0;
};
// Refused without a receiving department ("请选择回收部门！"), an approval number ("请输入批文号！"),
// a manner (mannerMessage), and for a value that does not fit, naming its field.
CheckedDisposal CheckDisposalInput(const CardTable &table, const DisposalInput &input, const QString &mannerMessage);

// Written beside the disposal, in its transaction: further rows of the register's own.
struct DisposalHooks {
    // The card as stored, the disposal's id and the trail to record further changes in.
    std::function<void(const db::Database &, const QVariantMap &card, int disposalId)> alsoWrite;
};

// Disposes of the card of the id: marks it disposed (state "0" -> "1", so a second disposal, here or
// on another workstation, finds nothing to mark), writes the disposal row under the card's unit
// (unitName beside it), marks its companions and records what it changed. Refused with the
// definition's messages for a card gone, already disposed of, or in another status
// ("盘盈/盘亏资产，不能作处置！"). Returns the disposal's id.
int DisposeCard(const db::Database &db, const Session &session, const UnitScope &scope, const CardTable &table, int cardId,
                const CheckedDisposal &disposal, const DisposalInput &input, const DisposalHooks &hooks = {});

// Records the present values of the columns of the rows the condition finds (program text), so
// that the undo of the disposal writes them back; call before changing them.
void RecordForUndo(const db::Database &db, const QString &loseTable, int loseId, const QString &table,
                   const QStringList &keyColumns, const QStringList &columns, const QString &where, const QVariantList &params);

// Undoes one disposal (its row id): the row goes, the card is live again and every value the
// disposal changed is written back. Refused for a row that is gone ("该处置记录已不存在，请重新查询！")
// or of a unit outside the scope.
void UndoDisposal(const db::Database &db, const UnitScope &scope, const CardTable &table, int disposalId);

}  // namespace quorin::assets
