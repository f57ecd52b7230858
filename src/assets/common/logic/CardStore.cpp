/*
 * Loads, inserts, changes and deletes the cards of any register whose table, columns, messages and
 * companion tables a CardTable describes. A write first checks codes and values without a
 * transaction, so that ordinary refusals come early, then does all its work in one transaction, so
 * that the card, its companions and its change record are stored together or not at all. Changing
 * and deleting begin that transaction by proving that the stored card is still the one that was
 * loaded. When an insert or an update fails in the database, writeFailed finds out whether a taken
 * code was the cause.
 */
#include "assets/common/logic/CardStore.h"

#include <QDate>
#include <QHash>

#include "assets/common/logic/LoadedRows.h"
#include "core/data/MissingInputs.h"
#include "core/data/Session.h"
#include "core/data/SqlCondition.h"
#include "core/data/Units.h"
#include "core/db/Schema.h"
#include "core/db/SchemaUpgrades.h"
#include "core/util/Text.h"

namespace quorin::assets {

namespace {

// The card row of the id, when it lies inside the scope (" and <unit> in (...)"). A card that no
// unit was stamped on yet (written by an older program) stays reachable while there is a current
// unit, as its companions without a unit are.
SqlCondition cardOfId(const CardTable &table, const UnitScope &scope, int id, const QString &unit)
{
    // The text starts without "where", and its parameters stand in the order of its question
    // marks: the id first, then those of the scope. For a card without a unit the condition also
    // demands that it still has none, so a card stamped in the meantime no longer matches and
    // counts as gone.
    SqlCondition where{QStringLiteral("id=?"), {id}};
    if (unit.isEmpty()) {
        scope.requireCurrent();
        where += SqlCondition{QStringLiteral(" and isnull(%1,'')=''").arg(table.unitColumn), {}};
    } else {
        scope.require(unit);
        where += scope.condition(table.unitColumn);
    }
    return where;
}

QVariantMap lowerKeys(const QVariantMap &row)
{
    // Map keys are matched by exact spelling, so the stored row's column names are brought to
    // lower case before the rows are compared.
    QVariantMap lower;
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        lower.insert(it.key().toLower(), it.value());
    return lower;
}

// The stored card must still be the loaded one, inside the scope; locked for the transaction.
void requireAsLoaded(const db::Database &db, const UnitScope &scope, const CardTable &table, const CardValues &loaded)
{
    // Has to run inside the caller's transaction and before its first write; otherwise the lock
    // would not last until the write, or the card would be compared with the caller's own changes.
    const SqlCondition where = cardOfId(table, scope, loaded.id(), loaded.unit());
    const QList<QVariantMap> now = ReadStoredRows(db, {table.table, where.text, where.params}, lowerKeys);
    // No row means the card was deleted or has left the reach of its unit; a row with other
    // contents is left to RequireSameRows.
    if (now.isEmpty())
        throw Refusal(table.goneMessage);
    QVariantMap compared = loaded.map();
    RequireSameRows({compared}, now);
}

QStringList writtenColumns(const CardValues &values)
{
    // The id identifies the row and is never written. The statements take their column names and,
    // through valuesOf, their values from this one list, which keeps the two in step.
    QStringList columns = values.map().keys();
    columns.removeAll(QStringLiteral("id"));
    return columns;
}

QVariantList valuesOf(const CardValues &values, const QStringList &columns)
{
    QVariantList list;
    for (const QString &c : columns)
        list << values.value(c);
    return list;
}

QString placeholders(qsizetype n)
{
    return QStringList(n, QStringLiteral("?")).join(QLatin1Char(','));
}

// A failure of a write: a code that exists now was stored by another workstation meanwhile (the
// unique key refused it); anything else is the engine's, told with the definition's head.
[[noreturn]] void writeFailed(const db::Database &db, const CardTable &table, const QString &unit,
                              const QStringList &codes, int excludeId, const db::DbError &error,
                              const NewCardsRequest *request, const QString &head)
{
    QStringList taken;
    // The codes are asked for again because the error alone does not tell whether a code was the
    // cause. If this query fails too, the codes found so far decide, and with none found the first
    // error is the one reported.
    try {
        for (const QString &code : codes) {
            if (CodeTaken(db, table, unit, code, excludeId))
                taken << code;
        }
    } catch (const db::DbError &) {
    }
    if (!taken.isEmpty()) {
        // Only a code that the program proposed is replaced by a new proposal; a code typed by the
        // user gets the plain duplicate message. That message also serves when no next code can be
        // found.
        if (request && request->codeProposed && request->nextCode) {
            std::optional<QString> next;
            try {
                next = request->nextCode(db);
            } catch (const db::DbError &) {
            }
            if (next && !next->isEmpty())
                throw ProposedCodeTaken(table.field(table.codeColumn).caption, table.codeColumn, taken.constFirst(), *next);
        }
        throw Refusal(table.duplicateCodeMessage, table.codeColumn);
    }
    throw error.withHead(head);
}

// Every companion that follows the code takes the new code (and name) within the card's unit.
void reKeyCompanions(const db::Database &db, const CardTable &table, const QString &unit, const QString &oldCode,
                     const QString &newCode, const QString &oldName, const QString &newName)
{
    // Works from the old code, so it must know the code as stored before the card's own row is
    // updated. When only the name has changed, the modification records stay as they are and just
    // the companions that carry a name are updated.
    const bool codeChanged = oldCode != newCode;
    // The card's earlier modification records are the kit's own rows: they follow every code.
    if (codeChanged) {
        db.execute(QStringLiteral("update bdk set code=? where type=? and classify='修改' and code=? and isnull(dwbm,'')=?"),
                   {newCode, table.changeKind, oldCode, unit});
    }
    for (const CardCompanion &c : table.companionsFor(FollowsCode)) {
        const bool follows = codeChanged || (!c.nameColumn.isEmpty() && oldName != newName);
        if (!follows)
            continue;
        QString set = c.codeColumn + QStringLiteral("=?");
        QVariantList params{newCode};
        if (!c.nameColumn.isEmpty()) {
            set += QStringLiteral(", ") + c.nameColumn + QStringLiteral("=?");
            params << newName;
        }
        // The old code finds the rows, while the assignments above already hold the new one. The
        // kind is added for tables that keep rows of several kinds, where the same code may belong
        // to something else.
        SqlCondition where{QStringLiteral(" where ") + c.codeColumn + QStringLiteral("=?"), {oldCode}};
        if (!c.kindColumn.isEmpty())
            where += SqlCondition{QStringLiteral(" and ") + c.kindColumn + QStringLiteral("=?"), {c.kindValue}};
        // The parentheses keep an "or" inside the condition from reaching past the tests for code
        // and unit.
        if (!c.reKeyCondition.isEmpty())
            where += SqlCondition{QStringLiteral(" and (") + c.reKeyCondition + QLatin1Char(')'), {}};
        where += CompanionUnitCondition(c, unit);
        // The parameters of the assignments come before those of the condition, as in the
        // statement: new code, new name, old code, kind, unit, less those that do not apply.
        params += where.params;
        db.execute(QStringLiteral("update %1 set %2").arg(c.table, set) + where.text, params);
    }
}

}  // namespace

// The next code is kept beside the message, so whoever catches the refusal can use it without
// taking the text apart.
ProposedCodeTaken::ProposedCodeTaken(const QString &caption, const QString &column, const QString &taken,
                                     const QString &next)
    : Refusal(QStringLiteral("%1 %2 已被其他操作员使用，已改用 %3，请确认后再保存。").arg(caption, taken, next), column),
      m_next(next)
{
}

SqlCondition CompanionUnitCondition(const CardCompanion &companion, const QString &unit, const QString &qualifier)
{
    // The text begins with " and", so it has to follow another condition. The qualifier is put
    // directly before the column name and must bring its own dot, as in "b.".
    const QString column = qualifier + companion.unitColumn;
    // Rows without a unit count as the card's own where the companion says so; otherwise they
    // match only a card that has no unit itself.
    if (companion.unstampedBelong)
        return {QStringLiteral(" and isnull(%1,'') in (?, '')").arg(column), {unit}};
    return {QStringLiteral(" and isnull(%1,'')=?").arg(column), {unit}};
}

std::optional<CardValues> LoadCard(const db::Database &db, const UnitScope &scope, const CardTable &table, int id)
{
    // A card outside the scope gives the same empty answer as an id that does not exist.
    const SqlCondition inScope = scope.condition(table.unitColumn);
    const QVariantMap row =
        db.row(QStringLiteral("select * from %1 where id=?").arg(table.table) + inScope.text, QVariantList{id} + inScope.params);
    if (row.isEmpty())
        return std::nullopt;
    return CardValues::fromRow(table, row);
}

bool CodeTaken(const db::Database &db, const CardTable &table, const QString &unit, const QString &code, int excludeId)
{
    // Shared codes may stand on several cards, so they are never reported as taken.
    if (table.sharedCodes.contains(code))
        return false;
    // The excluded id lets a card keep its own code: without it, saving card 7 with its code
    // unchanged would find card 7 itself and be refused.
    QString sql = QStringLiteral("select count(*) from %1 where %2=? and id<>?").arg(table.table, table.codeColumn);
    QVariantList params{code, excludeId};
    // Where codes are unique per unit, the same code in another unit is no conflict; otherwise the
    // whole table is searched.
    if (table.codeUniquePerUnit) {
        sql += QStringLiteral(" and isnull(%1,'')=?").arg(table.unitColumn);
        params << unit;
    }
    return db.scalar(sql, params).toInt() > 0;
}

void RequireCodeFree(const db::Database &db, const CardTable &table, const QString &unit, const QString &code, int excludeId)
{
    if (CodeTaken(db, table, unit, code, excludeId))
        throw Refusal(table.duplicateCodeMessage, table.codeColumn);
}

void CheckNumberNameAndValue(const QHash<QString, QString> &texts, bool modify, const CardValues &loaded,
                             const QString &valueColumn, const QString &valueCaption)
{
    // A text of blanks counts as empty.
    const auto empty = [&](const QString &column) { return texts.value(column).trimmed().isEmpty(); };
    if (modify && loaded.id() == 0)
        throw Refusal(QStringLiteral("请选择要修改的记录！"));
    MissingInputs missing;
    // The code is demanded for a new card only. All three needs are gathered before refuse is
    // called, so one refusal can cover several empty fields.
    missing.need(!modify && empty(QStringLiteral("code")), QStringLiteral("请输入编号"), QStringLiteral("code"));
    missing.need(empty(QStringLiteral("name")), QStringLiteral("请输入名称"), QStringLiteral("name"));
    missing.need(empty(valueColumn), QStringLiteral("请输入单价！"), valueColumn);
    missing.refuse();
    // Comes after the test for empty fields, so an empty price is asked for and only a price that
    // was typed can be called invalid.
    CheckedAmount(texts.value(valueColumn), FieldName{valueColumn, valueCaption}, kMoneyDecimals,
                  QStringLiteral("输入的单价无效！"));
}

void CheckStorable(const CardTable &table, const CardValues &values, const FieldCaptions &extraCaptions)
{
    // The table's own captions are inserted last and replace an extra caption for the same column.
    FieldCaptions captions = extraCaptions;
    const FieldCaptions own = table.captions();
    for (auto it = own.cbegin(); it != own.cend(); ++it)
        captions.insert(it.key(), it.value());
    const QStringList columns = writtenColumns(values);
    CheckRowValues(table.table, columns, valuesOf(values, columns), captions);
}

QHash<QString, QString> UnitStampOf(const db::Database &db, const QString &table, const QString &unit)
{
    // as the cards of an upload or of the demo carry them
    QHash<QString, QString> stamp;
    // The table's definition decides which stamps apply, so a register lacking one of these
    // columns is not given a value it could not store. A table without a definition gets no
    // stamps.
    const db::TableDef *def = db::SchemaRegistry::instance().find(table);
    if (!def)
        return stamp;
    const auto put = [&stamp](const QString &column, const QString &value) {
        if (!value.isEmpty())
            stamp.insert(column, value);
    };
    if (def->column(QStringLiteral("dwname")))
        put(QStringLiteral("dwname"), UnitNameOf(db, unit));
    if (def->column(QStringLiteral("updwdm")))
        put(QStringLiteral("updwdm"), db.scalar(QStringLiteral("select updwdm from hzfmb where dwdm=?"), {unit}).toString().trimmed());
    if (def->column(QStringLiteral("nd")))
        put(QStringLiteral("nd"), AnnualReportYear(QString::number(QDate::currentDate().year())));
    return stamp;
}

QList<int> InsertCards(const db::Database &db, const UnitScope &scope, const CardTable &table, const NewCardsRequest &request)
{
    // Every new card is written under the current unit, whatever the register: a card of no unit
    // is in no unit's lists and would be claimed by whichever unit stamps its upload first.
    const QString unit = scope.requireCurrent();
    // Read once, since the unit is the same for all the cards of the request.
    const QHash<QString, QString> unitStamp = UnitStampOf(db, table.table, unit);
    QList<CardValues> cards;
    QStringList codes;
    for (CardValues card : request.cards) {
        // A card copied from a stored one may bring its id along; the new row must get its own.
        card.remove(QStringLiteral("id"));
        card.set(table.unitColumn, unit);
        // The unit's stamps fill blank columns only, while the request's stamps come after them
        // and overwrite whatever the card holds.
        for (auto it = unitStamp.cbegin(); it != unitStamp.cend(); ++it)
            if (card.value(it.key()).toString().trimmed().isEmpty())
                card.set(it.key(), it.value());
        for (auto it = request.stamps.cbegin(); it != request.stamps.cend(); ++it)
            card.set(it.key(), it.value());
        CheckStorable(table, card);
        codes << card.code().trimmed();
        cards << card;
    }
    // One taken code stops the whole request before anything is written, and writeFailed chooses
    // the message.
    for (const QString &code : codes) {
        if (CodeTaken(db, table, unit, code))
            writeFailed(db, table, unit, codes, 0, db::DbError(QString()), &request, table.storageFailure);
    }
    QList<int> ids;
    try {
        // The test above runs outside the transaction: the unique key of the code is what keeps
        // two workstations apart, and a transaction that starts with its first write waits for
        // another workstation's write on every engine instead of failing.
        db::Transaction tx(db);
        for (CardValues &card : cards) {
            const QStringList columns = writtenColumns(card);
            db.execute(QStringLiteral("insert into %1 (%2) values (%3)")
                           .arg(table.table, columns.join(QLatin1Char(',')), placeholders(columns.size())),
                       valuesOf(card, columns));
            // The highest id is taken because a shared code may already stand on older cards: with
            // rows 12 and 40 under the same code and unit, the row just inserted is 40.
            const int id = db.scalar(QStringLiteral("select max(id) from %1 where %2=? and isnull(%3,'')=?")
                                         .arg(table.table, table.codeColumn, table.unitColumn),
                                     {card.value(table.codeColumn), unit})
                               .toInt();
            card.set(QStringLiteral("id"), id);
            ids << id;
            // Runs once for each card, after its id is known and before the commit, so an
            // exception thrown by the hook takes back the cards inserted before it as well.
            if (request.hooks.alsoWrite)
                request.hooks.alsoWrite(db, card);
        }
        tx.commit();
    } catch (const db::DbError &e) {
        // The transaction object belongs to the try block and is gone by now, so the codes are
        // looked up outside the failed transaction.
        writeFailed(db, table, unit, codes, 0, e, &request, table.storageFailure);
    }
    return ids;
}

QString UpdateCard(const db::Database &db, const Session &session, const UnitScope &scope, const CardTable &table,
                   const CardUpdateRequest &request)
{
    const CardValues &loaded = request.loaded;
    const int id = loaded.id();
    if (id == 0)
        throw Refusal(QStringLiteral("请选择要修改的记录！"));
    const QString unit = loaded.unit();
    // Called for its scope checks alone, ahead of the other tests; the condition itself is built
    // again for the update.
    cardOfId(table, scope, id, unit);
    CardValues typed = request.typed;
    // Neither the id nor the unit can be changed by what was typed: the card stays the same row in
    // the same unit.
    typed.remove(QStringLiteral("id"));
    typed.remove(table.unitColumn);
    const QString code = typed.code().trimmed();
    // The trimmed code goes back into the typed values, so the test for duplicates, the change
    // record, the companions and the stored card all use the same text.
    typed.set(table.codeColumn, code);
    RequireCodeFree(db, table, unit, code, id);
    CheckStorable(table, typed);
    QVariantMap compared = typed.map();
    // The replacements serve the change record only; the card is stored with the typed values.
    for (auto it = request.comparedInstead.cbegin(); it != request.comparedInstead.cend(); ++it)
        compared.insert(it.key(), it.value());
    const ChangeTable changes = request.changes ? *request.changes : table.changeTable();
    // Built from the loaded values before the transaction starts, which holds good because
    // requireAsLoaded then refuses if the stored card differs from them.
    const ChangeRecord change = BuildChangeRecord(changes, loaded.map(), compared, TodayText(), request.changeOperator);
    const QString oldCode = loaded.code();
    // A form without the name column leaves the name as it was, so the companions and the change
    // record take the loaded one.
    const QString name = SqlText(typed.contains(table.nameColumn) ? typed.value(table.nameColumn) : loaded.value(table.nameColumn));
    try {
        db::Transaction tx(db);
        requireAsLoaded(db, scope, table, loaded);
        // The hook can refuse while nothing has been written, with the card already proved to be
        // the loaded one.
        if (request.hooks.checkFirst)
            request.hooks.checkFirst(db);
        reKeyCompanions(db, table, unit, oldCode, code, SqlText(loaded.value(table.nameColumn)), name);
        // Without a recorded change there is no change record, but the update still runs, as a
        // typed column may lie outside the compared ones.
        if (!change.isEmpty()) {
            StoreChangeRecord(db, session,
                              {table.changeKind, code, name, SqlText(loaded.value(table.classColumn)),
                               request.specify, request.units, SqlText(typed.value(table.secondLevelColumn)), unit},
                              change);
        }
        const QStringList columns = writtenColumns(typed);
        QStringList sets;
        for (const QString &c : columns)
            sets << c + QStringLiteral("=?");
        const SqlCondition where = cardOfId(table, scope, id, unit);
        // The new values come first and the parameters of the condition last, matching the order
        // of "set" and "where" in the statement.
        QVariantList params = valuesOf(typed, columns);
        params += where.params;
        // Anything but exactly one updated row throws before the commit, so the companions and the
        // change record written above are not kept without their card.
        if (db.execute(QStringLiteral("update %1 set %2 where ").arg(table.table, sets.join(QLatin1Char(','))) + where.text,
                       params)
            != 1)
            throw Refusal(table.goneMessage);
        if (request.hooks.alsoWrite) {
            // The id and the unit were removed from the typed values above; the hook gets them
            // back to be able to find the card and its unit's rows.
            CardValues written = typed;
            written.set(QStringLiteral("id"), id);
            written.set(table.unitColumn, unit);
            request.hooks.alsoWrite(db, written);
        }
        tx.commit();
    } catch (const db::DbError &e) {
        // No request is passed, as a change has no proposed code to replace, and the card's own id
        // is excluded from the search for a taken code.
        writeFailed(db, table, unit, {code}, id, e, nullptr,
                    table.updateFailure.isEmpty() ? table.storageFailure : table.updateFailure);
    }
    return change.memo;
}

void DeleteCard(const db::Database &db, const UnitScope &scope, const CardTable &table, const CardValues &loaded,
                const QString &noCardMessage)
{
    if (loaded.id() == 0)
        throw Refusal(noCardMessage);
    const QString unit = loaded.unit();
    // Built before the transaction, so the scope checks come first; the same condition then limits
    // the delete.
    const SqlCondition where = cardOfId(table, scope, loaded.id(), unit);
    db::Transaction tx(db);
    requireAsLoaded(db, scope, table, loaded);
    if (db.execute(QStringLiteral("delete from %1 where ").arg(table.table) + where.text, where.params) != 1)
        throw Refusal(table.goneMessage);
    const QString code = loaded.code().trimmed();
    // The companions marked for deletion are a choice of their own, apart from those that follow a
    // changed code. They go in the same transaction as the card, so a failure here brings the card
    // back.
    for (const CardCompanion &c : table.companionsFor(DeletedWithCard)) {
        SqlCondition w{QStringLiteral(" where ") + c.codeColumn + QStringLiteral("=?"), {code}};
        if (!c.kindColumn.isEmpty())
            w += SqlCondition{QStringLiteral(" and ") + c.kindColumn + QStringLiteral("=?"), {c.kindValue}};
        // Keeps the delete to the card's unit, as another unit may use the same code for a card of
        // its own.
        w += CompanionUnitCondition(c, unit);
        db.execute(QStringLiteral("delete from ") + c.table + w.text, w.params);
    }
    tx.commit();
}

void EnsureUniqueCodes(const db::Database &db, const QString &table, const QStringList &keyColumns,
                       const QString &indexName, const QString &what, const QString &liveRows)
{
    // The last key column must be the code: for the keys unit and code, only the code is tested
    // for null and empty. Rows without a code are thereby left out of the key and may repeat.
    QString where = QStringLiteral("%1 is not null and %1 <> ''").arg(keyColumns.constLast());
    if (!liveRows.isEmpty())
        where += QStringLiteral(" and ") + liveRows;
    db::EnsureUniqueKey(db, table, keyColumns, indexName, what, where);
}

void ReplaceUniqueCodes(const db::Database &db, const QString &table, const QString &replacedIndex,
                        const QStringList &keyColumns, const QString &indexName, const QString &what)
{
    // A table that does not exist yet has no index to replace.
    if (!db.tableExists(table))
        return;
    // The old index goes first, so that its narrower or wider rule no longer applies beside the
    // new key. Calling this again does no harm, since a missing index is passed over.
    db.execRaw(QStringLiteral("drop index if exists %1").arg(replacedIndex));
    EnsureUniqueCodes(db, table, keyColumns, indexName, what);
}

}  // namespace quorin::assets
