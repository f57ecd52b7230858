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
#include <optional>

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
    QString invoice;      // where the register's disposal table keeps one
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
    // A register of batch cards (DisposedQuantity): how many of the card's items go; none for
    // the whole card.
    std::optional<int> count;
    // The value of those items when the operator gave it (a book disposal's 金额); else the
    // count at the card's unit price.
    std::optional<double> value;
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
//
// With a count (a register of batch cards): the row takes that many items at the card's unit
// price; the card keeps the rest and stays live, marking only the companions that say
// marksPartialDisposal, until the count is all it holds, which disposes of it as above (its
// manner column given the manner). Refused for a card whose quantity is empty, a count below one
// ("处置数量必须大于0！") or above what the card holds, and for a card changed meanwhile.
int DisposeCard(const db::Database &db, const Session &session, const UnitScope &scope, const CardTable &table, int cardId,
                const CheckedDisposal &disposal, const DisposalInput &input, const DisposalHooks &hooks = {});

// Records the present values of the columns of the rows the condition finds (program text), so
// that the undo of the disposal writes them back; call before changing them.
void RecordForUndo(const db::Database &db, const QString &loseTable, int loseId, const QString &table,
                   const QStringList &keyColumns, const QStringList &columns, const QString &where, const QVariantList &params);

// Undoes one disposal (its row id): the row goes, the card is live again and every value the
// disposal changed is written back. A register of batch cards gives the row's quantity and value
// back to the card (found by the id the row keeps, else by its code and unit; refused with the
// definition's goneMessage when there is none); a card the row left live stays as it is, and
// what the row marked (marksPartialDisposal) stays marked while another disposal of the card
// that marks it stands, which takes over the values to write back. Refused for a row that is
// gone ("该处置记录已不存在，请重新查询！") or of a unit outside the scope.
void UndoDisposal(const db::Database &db, const UnitScope &scope, const CardTable &table, int disposalId);

// The disposal declarations (dfixlose) of a kind of card ("设备", "家具") of the scope's units
// not yet used by a disposal that are either pending (state beginning with "待", no document
// number) or approved (a document number and yl3 "审批通过", the platform's word, or "审核通过", the
// word the reviews of the approval workflow write); those whose number or name begins
// with the text when asked; by number. Throws db::DbError.
enum class DeclarationSearch { All, Number, Name };
QList<QVariantMap> PendingDeclarations(const db::Database &db, const UnitScope &scope, const QString &kind,
                                       DeclarationSearch search = DeclarationSearch::All, const QString &text = {});

// What the undo of a disposal asks: the question ("要删除该报损记录吗？" unless the register words
// it its own way) and the disposal's code, name, date and manner. Empty when the row is gone.
// Throws db::DbError.
QString DisposalUndoQuestion(const db::Database &db, const CardTable &table, int disposalId,
                             const QString &question = QStringLiteral("要删除该报损记录吗？"));

}  // namespace quorin::assets
