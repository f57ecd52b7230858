#pragma once
// The one card store of every register: a new card (or several with consecutive codes), the
// modification of a loaded card, its deletion and the save-as copy, over a card table definition
// (CardTable.h). Each call owns its transaction and writes all of its statements or none.
//
// The steps happen here once: the card's unit is the scope's current unit for a new card and must
// lie inside the scope for any other write; the code must be free within the unit; every value
// must fit its column; the stored card must still be the one the editor loaded (LoadedRows.h);
// the change record of the recorded columns goes to bdk; a new code takes every companion that
// follows the code along (its change records, depreciation base and periods, and the register's
// own rows such as rooms or condition records); a deletion takes the companions deleted with it.
//
// What a register adds is given as hooks: the values it derives before a write (class codes, the
// department's text, the state of a condition), and what it writes beside the card in the same
// transaction (a depreciation base, a condition row).

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "assets/common/logic/CardTable.h"
#include "core/data/Refusal.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"

namespace quorin {
struct Session;
}

namespace quorin::assets {

// Another workstation stored the code the editor proposed a moment before this save: nothing was
// written, and the save offers the next free code ("<caption> X 已被其他操作员使用，已改用 Y，请确认后
// 再保存。", field = the code column). The editor shows that code and the operator saves again.
class ProposedCodeTaken : public Refusal {
public:
    ProposedCodeTaken(const QString &caption, const QString &column, const QString &taken, const QString &next);
    QString nextCode() const { return m_next; }
    QString nextNumber() const { return m_next; }

private:
    QString m_next;
};

struct CardWriteHooks {
    // Inside the transaction, after the stored card was found as loaded and before the first
    // write: further rows the save writes over must still be as loaded too.
    std::function<void(const db::Database &)> checkFirst;
    // Inside the transaction, after the card row was written (its values as written, id set).
    std::function<void(const db::Database &, const CardValues &)> alsoWrite;
};

struct NewCardsRequest {
    // The cards to insert, their values prepared (checked and derived) by the register; the unit
    // and its name are stamped here.
    QList<CardValues> cards;
    // Columns only an insert writes (the operator, the register's marks), the same for each card.
    QVariantMap stamps;
    // The code is the editor's proposal, not typed: a code taken meanwhile gives way to the next
    // free one that nextCode gives (ProposedCodeTaken), else it is refused as a duplicate.
    bool codeProposed = false;
    std::function<std::optional<QString>(const db::Database &)> nextCode;
    CardWriteHooks hooks;
};

// The unit's stamp a new row of the table carries, for the columns the table keeps: dwname (the
// unit's name), updwdm (its parent) and nd (the report year of qmr.ini, else this year). Empty
// values are left out.
QHash<QString, QString> UnitStampOf(const db::Database &db, const QString &table, const QString &unit);

// Inserts the cards under scope.requireCurrent() and returns their ids. Each carries its unit's
// stamp (UnitStampOf) where nothing else was given. Refused, with nothing
// written, when a code exists in the unit (the definition's duplicate message, or
// ProposedCodeTaken) or a value does not fit its column; another failure is a db::DbError with the
// definition's storage-failure head.
QList<int> InsertCards(const db::Database &db, const UnitScope &scope, const CardTable &table,
                       const NewCardsRequest &request);

struct CardUpdateRequest {
    CardValues loaded;   // the card as the editor loaded it (id and unit included)
    CardValues typed;    // the values to write, prepared by the register
    // The change table when the editor has its own wording (vehicles); else the definition's.
    std::optional<ChangeTable> changes;
    QString changeOperator;   // closes the memo (the session's operator name)
    // Values the change record compares instead of the written ones (a department as typed).
    QVariantMap comparedInstead;
    CardWriteHooks hooks;
    // What the change record names beside the card (its model, measuring unit; the written values
    // when empty).
    QString specify, units;
};

// Writes the typed values over the loaded card and returns the change record's memo (empty when
// no recorded column changed). The card's unit must lie inside the scope. In one transaction: the
// stored card must still be as loaded (refused with the definition's gone message or
// msg::changedByOther()); a new code re-keys every companion that follows it, within the card's
// unit (and the unstamped rows of companions that count them as the unit's); the change record
// goes to bdk; then the card. Refused for a code another card of the unit has.
QString UpdateCard(const db::Database &db, const Session &session, const UnitScope &scope, const CardTable &table,
                   const CardUpdateRequest &request);

// Deletes the loaded card (in the scope, still as loaded) and its companions that go with it.
void DeleteCard(const db::Database &db, const UnitScope &scope, const CardTable &table, const CardValues &loaded,
                const QString &noCardMessage = QStringLiteral("请选择要删除的记录！"));

// The stored card of the id when its unit lies inside the scope, or none (the card an editor loads
// from its list).
std::optional<CardValues> LoadCard(const db::Database &db, const UnitScope &scope, const CardTable &table, int id);

// True when a card of the unit other than excludeId has the code (within the definition's rows).
bool CodeTaken(const db::Database &db, const CardTable &table, const QString &unit, const QString &code,
               int excludeId = 0);
// Refused with the definition's duplicate message (field: the code column) when CodeTaken.
void RequireCodeFree(const db::Database &db, const CardTable &table, const QString &unit, const QString &code,
                     int excludeId = 0);
// The head of a save's checks that single-value registers share: a modification needs a loaded
// card, other saves a number; every save a name and a valid value in valueColumn (captioned so).
void CheckNumberNameAndValue(const QHash<QString, QString> &texts, bool modify, const CardValues &loaded,
                             const QString &valueColumn, const QString &valueCaption);
// Refuses, naming the field, the first value that does not fit its column of the table.
void CheckStorable(const CardTable &table, const CardValues &values, const FieldCaptions &extraCaptions = {});

// " and (<column>=? or isnull(<column>,'')='')" (unstampedBelong) or " and isnull(<column>,'')=?"
// for the rows of a companion that belong to the card's unit: the one scope for the forms of the
// companion, the re-keying, the disposal and its undo.
SqlCondition CompanionUnitCondition(const CardCompanion &companion, const QString &unit, const QString &qualifier = {});

// A unique key over the key columns (the last one the code; rows with an empty code left out, and
// those outside liveRows, program text in both engines' SQL, when given), as an upgrade step: when
// rows already share a key it is not made and the step fails naming them (key values, count), so
// the program starts and the operator learns which rows to correct.
void EnsureUniqueCodes(const db::Database &db, const QString &table, const QStringList &keyColumns,
                       const QString &indexName, const QString &what, const QString &liveRows = {});
// The same where an older database holds another key of the table under replacedIndex (a code
// once unique over the whole table, now within its unit): that key is dropped first.
void ReplaceUniqueCodes(const db::Database &db, const QString &table, const QString &replacedIndex,
                        const QStringList &keyColumns, const QString &indexName, const QString &what);

}  // namespace quorin::assets
