/*
 * Takes a card off a register's books and puts it back, driven by the register's table definition
 * rather than by code per register. CheckDisposalInput turns typed text into checked values.
 * DisposeCard then marks the card, inserts the disposal row, marks the companions and stores each
 * old value in cardtrail under that row's id. UndoDisposal deletes the row, gives a batch card its
 * items back and replays the trail backwards, or resets states to live when there is no trail. The
 * trail is the state both sides share, so what RecordForUndo writes and what UndoDisposal reads
 * must change together.
 */
#include "assets/common/logic/CardDisposal.h"

#include "assets/common/logic/CardStore.h"
#include "assets/common/logic/LoadedRows.h"
#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/SqlCondition.h"
#include "core/db/Schema.h"
#include "core/util/Text.h"

namespace quorin::assets {

namespace {

// Joins the key values of one row into the single text kept in keyvals. Trails already stored are
// split by this character, so changing it would make them unreadable to the undo, and a key value
// must not contain it.
const QChar kKeySeparator(0x1f);
const QString kBadDisposalAmount = QStringLiteral("输入金额有误!");

// Blank text counts as 0. A negative amount gets the same message as an unreadable one and names
// the field, so the form can point at it.
double disposalAmount(const QString &text, const FieldName &field)
{
    if (text.trimmed().isEmpty())
        return 0.0;
    const double value = CheckedAmount(text, field, kMoneyDecimals, kBadDisposalAmount);
    if (value < 0)
        throw Refusal(kBadDisposalAmount, field.column);
    return value;
}

// The definition is required by each entry point that works from a card table; a register without
// one is reported as a database error, not as a refusal of the operator's input.
const DisposalDefinition &disposalOf(const CardTable &table)
{
    if (!table.disposal)
        throw db::DbError(QStringLiteral("该类卡片没有处置记录表"), table.table);
    return *table.disposal;
}

// The rows of a companion that hang on the card (code, kind, unit), with the extra condition.
SqlCondition companionRows(const CardCompanion &c, const QString &code, const QString &unit, const QString &extra = {})
{
    // The text starts with " where ", so callers append it straight to a select or an update. The
    // parameters run in the order code, kind, unit; an update must put its own set values before
    // them.
    SqlCondition where{QStringLiteral(" where ") + c.codeColumn + QStringLiteral("=?"), {code}};
    if (!c.kindColumn.isEmpty())
        where += SqlCondition{QStringLiteral(" and ") + c.kindColumn + QStringLiteral("=?"), {c.kindValue}};
    where += CompanionUnitCondition(c, unit);
    // The brackets keep an "or" inside the extra condition from loosening the code, kind and unit
    // conditions before it.
    if (!extra.isEmpty())
        where += SqlCondition{QStringLiteral(" and (") + extra + QLatin1Char(')'), {}};
    return where;
}

// The card's status a disposal may take it from, as a condition on the card table.
QString disposableState(const CardTable &table)
{
    // The SQL twin of disposable(): both must accept the same states. With anyUndisposedStatus a
    // state of "2" or NULL passes, since it isn't "1"; without it the state must be exactly "0".
    return table.disposal && table.disposal->anyUndisposedStatus
               ? QStringLiteral("isnull(%1,'')<>'1'").arg(table.stateColumn)
               : QStringLiteral("%1='0'").arg(table.stateColumn);
}

// The rule of disposableState applied to a state already read, used to choose the right message;
// the update itself still tests the state in SQL.
bool disposable(const CardTable &table, const QVariant &state)
{
    return table.disposal && table.disposal->anyUndisposedStatus ? SqlText(state) != QLatin1String("1")
                                                                 : SqlText(state) == QLatin1String("0");
}

// An empty list means the companion is marked whatever the manner.
bool marksFor(const CardCompanion &c, const QString &manner)
{
    return c.onlyForManners.isEmpty() || c.onlyForManners.contains(manner);
}

// Reads the state afresh, because another workstation may have changed the card since it was first
// read. The refusal is returned, not thrown, so the caller must throw it.
Refusal statusRefusal(const db::Database &db, const CardTable &table, int id)
{
    const DisposalDefinition &d = disposalOf(table);
    const QVariantMap row = db.row(QStringLiteral("select %1 as st from %2 where id=?").arg(table.stateColumn, table.table), {id});
    if (row.isEmpty())
        return Refusal(d.goneMessage);
    if (SqlText(row.value(QStringLiteral("st"))) == QLatin1String("1"))
        return Refusal(d.alreadyDisposedMessage);
    return Refusal(QStringLiteral("盘盈/盘亏资产，不能作处置！"));
}

// What a disposal of part of a batch card takes: how many items, at what value, and whether they
// are all the card holds.
struct CardShare {
    // The items to take, between 1 and what the card holds once shareOf has accepted it.
    int count = 0;
    double value = 0;
    // True when the card's count falls to 0, which also marks the card disposed and brings in all
    // companions that apply to the manner.
    bool whole = true;
};

CardShare shareOf(const DisposedQuantity &q, const QVariantMap &card, int count, std::optional<double> value)
{
    const QVariant held = card.value(q.count);
    // An empty quantity would convert to 0 below and be reported as too many items asked for, so
    // it gets its own message first.
    if (held.isNull() || SqlText(held).trimmed().isEmpty())
        throw Refusal(q.noCountMessage, q.count);
    if (count < 1)
        throw Refusal(QStringLiteral("处置数量必须大于0！"), q.count);
    const int stored = held.toInt();
    if (count > stored)
        throw Refusal(q.tooManyMessage, q.count);
    CardShare share;
    share.count = count;
    share.whole = count == stored;
    // A value the operator gave takes the place of unit price times count; either one is rounded
    // to money decimals. An empty unit price counts as 0.
    share.value = RoundTo(value ? *value : card.value(q.unitPrice).toDouble() * count, kMoneyDecimals);
    return share;
}

// Lowers the card by the share (and marks it disposed when the share is all it holds), provided it
// is live and holds what was read; the rows changed (0 when another workstation came first).
int takeShare(const db::Database &db, const CardTable &table, const DisposedQuantity &q, const QVariantMap &card,
              const CardShare &share, const QString &manner)
{
    // The value may be NULL on the card, and NULL minus a number stays NULL, hence the coalesce;
    // the count needs none because shareOf has refused an empty one. The parameters must follow
    // the order of the placeholders: count, value, the manner if set, then id and the count read.
    QString set = QStringLiteral("%1=%1-?, %2=coalesce(%2,0)-?").arg(q.count, q.value);
    QVariantList params{share.count, share.value};
    if (share.whole) {
        set += QStringLiteral(", %1='1'").arg(table.stateColumn);
        if (!q.mannerColumn.isEmpty()) {
            set += QStringLiteral(", %1=?").arg(q.mannerColumn);
            params << manner;
        }
    }
    // Matching on the count read detects a change in between: if the card held 5 and another
    // disposal has left 3, the condition on 5 finds no row and the result is 0.
    params << card.value(QStringLiteral("id")) << card.value(q.count);
    return db.execute(QStringLiteral("update %1 set %2 where id=? and %3 and %4=?").arg(table.table, set, disposableState(table), q.count),
                      params);
}

// The card a disposal of part of a batch took its items from: by the id the row keeps, with the
// row's code and unit; else the one card of that code and unit. 0 when there is none.
int cardOfShare(const db::Database &db, const CardTable &table, const DisposedQuantity &q, const QVariantMap &row,
                const QString &code, const QString &unit)
{
    // A card whose unit is NULL matches the empty unit.
    const QString where = QStringLiteral(" where %1=? and isnull(%2,'')=?").arg(table.codeColumn, table.unitColumn);
    // The stored id is accepted only together with the code and unit, so an id that now stands for
    // a different card isn't used.
    const QVariant byId = q.cardId.isEmpty() ? QVariant() : db.scalar(QStringLiteral("select id from %1").arg(table.table) + where + QStringLiteral(" and id=?"),
                                    {code, unit, row.value(q.cardId)});
    if (!byId.isNull())
        return byId.toInt();
    const QList<QVariantMap> cards = db.rows(QStringLiteral("select id from %1").arg(table.table) + where, {code, unit});
    // Several cards of the same code and unit are treated like none, since the items can't be
    // assigned to one of them; UndoDisposal then refuses.
    return cards.size() == 1 ? cards.first().value(QStringLiteral("id")).toInt() : 0;
}

// The condition on the disposal table that finds the rows of a card (its code and unit) of this
// register: registers sharing a disposal table tell their rows apart by their fixed columns.
SqlCondition rowsOfCard(const DisposalDefinition &d, const QVariant &code, const QString &unit)
{
    // The unit compared is the one DisposeCard stamped on the row, which for a card without a unit
    // is the current unit of the scope.
    SqlCondition where{QStringLiteral(" where %1=? and isnull(dwbm,'')=?").arg(d.codeColumn), {code, unit}};
    for (const auto &[loseColumn, value] : d.fixedColumns)
        where += SqlCondition{QStringLiteral(" and %1=?").arg(loseColumn), {value}};
    return where;
}

// The companion a batch card's partial disposals mark that the trail group of this table belongs
// to; none for another table.
const CardCompanion *markedByPartialDisposals(const CardTable &table, const QString &tableName)
{
    // Returns a pointer into the table's companions, valid only as long as the table definition.
    // The match is by table name, and the first fitting companion is taken.
    for (const CardCompanion &c : table.companions)
        if ((c.uses & DisposedWithCard) && c.marksPartialDisposal && c.table == tableName)
            return &c;
    return nullptr;
}

}  // namespace

// The comparison is exact after trimming: "报废处理" gives an empty text, which CheckDisposalInput
// turns into a refusal.
QString DisposalMannerOf(const QString &text)
{
    const QString t = text.trimmed();
    if (t == QStringLiteral("调拔"))
        return QStringLiteral("调拨");
    for (const QString &m : {QStringLiteral("调拨"), QStringLiteral("出售"), QStringLiteral("报废"), QStringLiteral("报损")}) {
        if (t == m)
            return m;
    }
    return QString();
}

// The order of the checks decides which message an operator with several gaps sees first. The
// count and value of the result are left unset here; for part of a batch card the caller fills
// them in before DisposeCard.
CheckedDisposal CheckDisposalInput(const CardTable &table, const DisposalInput &input, const QString &mannerMessage)
{
    const DisposalDefinition &d = disposalOf(table);
    if (!d.receiverAndApprovalOptional && input.account.trimmed().isEmpty())
        throw Refusal(QStringLiteral("请选择回收部门！"), QStringLiteral("account"));
    if (!d.receiverAndApprovalOptional && input.fileno.trimmed().isEmpty())
        throw Refusal(QStringLiteral("请输入批文号！"), QStringLiteral("fileno"));
    CheckedDisposal checked;
    checked.manner = DisposalMannerOf(input.manner);
    if (checked.manner.isEmpty())
        throw Refusal(mannerMessage);
    checked.pgje = disposalAmount(input.pgjeText, FieldOf(d.captions, QStringLiteral("pgje")));
    checked.czje = disposalAmount(input.czjeText, FieldOf(d.captions, QStringLiteral("czje")));
    checked.date = CheckedDate(input.optiondate, FieldOf(d.captions, QStringLiteral("optiondate")), EmptyDate::Refused);
    // The column names and the values are matched by position, so both lists must be extended
    // together. The date is the checked one, not the typed text.
    CheckRowValues(d.table,
                   {QStringLiteral("voucher"), QStringLiteral("fileno"), QStringLiteral("account"), QStringLiteral("dutyman"),
                    QStringLiteral("optiondate")},
                   {SqlText(input.voucher), SqlText(input.fileno), SqlText(input.account), SqlText(input.dutyman), checked.date},
                   d.captions);
    return checked;
}

// Stores one trail row per changed column, and all columns of one data row share a rowno. With an
// empty trail, two rows of two columns each become the numbers 1, 1, 2, 2, which the undo groups
// back into two rows.
void RecordForUndo(const db::Database &db, const QString &loseTable, int loseId, const QString &table,
                   const QStringList &keyColumns, const QStringList &columns, const QString &where, const QVariantList &params)
{
    // The condition must bring its own " where ", and its parameters are the select's only ones.
    const QList<QVariantMap> rows =
        db.rows(QStringLiteral("select %1, %2 from %3").arg(keyColumns.join(QLatin1Char(',')), columns.join(QLatin1Char(',')), table)
                    + where,
                params);
    // Numbering goes on from what this disposal has already recorded, because each companion, and
    // a hook that calls this, adds to the same trail. Starting again at 1 would merge different
    // rows into one group on undo.
    int rowNumber = db.scalar(QStringLiteral("select coalesce(max(rowno),0) from cardtrail where losetable=? and loseid=?"),
                              {loseTable, loseId})
                        .toInt();
    for (const QVariantMap &row : rows) {
        QStringList keys;
        // Key values are collected in the order of keyColumns; the undo pairs names and values by
        // position.
        for (const QString &k : keyColumns)
            keys << SqlText(row.value(k));
        ++rowNumber;
        for (const QString &c : columns) {
            db.execute(QStringLiteral("insert into cardtrail (losetable, loseid, rowno, tablename, keycols, keyvals, colname, oldvalue) "
                                      "values (?,?,?,?,?,?,?,?)"),
                       {loseTable, loseId, rowNumber, table, keyColumns.join(QLatin1Char(',')), keys.join(kKeySeparator), c,
                        row.value(c)});
        }
    }
}

// The inner block returns the new id after its commit. Leaving it without returning means that no
// card was marked, and the reason is then looked up for the refusal.
int DisposeCard(const db::Database &db, const Session &session, const UnitScope &scope, const CardTable &table, int cardId,
                const CheckedDisposal &disposal, const DisposalInput &input, const DisposalHooks &hooks)
{
    const DisposalDefinition &d = disposalOf(table);
    if (cardId == 0)
        throw Refusal(d.noCardMessage, table.codeColumn);
    try {
        {
            db::Transaction tx(db);
            const QVariantMap card = db.row(QStringLiteral("select * from %1 where id=?").arg(table.table), {cardId});
            if (card.isEmpty())
                throw Refusal(d.goneMessage);
            // The unit comes from the stored card, not from the caller, so the scope check applies
            // to the card really being changed.
            const QString unit = SqlText(card.value(table.unitColumn));
            if (unit.isEmpty())
                scope.requireCurrent();
            else
                scope.require(unit);
            // Part of a batch card: its quantity is checked against what it holds, once it is live.
            std::optional<CardShare> share;
            if (d.quantity && disposal.count) {
                // Checked before the count: a batch card already used up holds 0 items and would
                // otherwise be refused for too large a count instead of for being disposed of.
                if (!disposable(table, card.value(table.stateColumn)))
                    throw statusRefusal(db, table, cardId);
                share = shareOf(*d.quantity, card, *disposal.count, disposal.value);
            }
            // Marking the card first makes a second disposal of it, here or on another
            // workstation, find nothing to mark.
            const int marked =
                share ? takeShare(db, table, *d.quantity, card, *share, disposal.manner)
                      : db.execute(QStringLiteral("update %1 set %2='1' where id=? and %3").arg(table.table, table.stateColumn, disposableState(table)),
                                   {cardId});
            // A share can fail on the state or on the count. If the state still allows a disposal,
            // the count was what changed, and the operator is told so; otherwise statusRefusal
            // below gives the reason.
            if (marked == 0 && share
                && disposable(table, db.scalar(QStringLiteral("select %1 from %2 where id=?").arg(table.stateColumn, table.table), {cardId})))
                throw Refusal(msg::changedByOther());
            if (marked == 1) {
                const QString code = SqlText(card.value(table.codeColumn)).trimmed();
                // A card without a unit gets its disposal row under the current unit, while its
                // companions are still matched by the card's own empty unit.
                const QString stampUnit = unit.isEmpty() ? scope.current() : unit;
                const QString unitName = stampUnit == session.CurUnitCode
                                             ? SqlText(session.CurUnitName)
                                             : (table.unitNameColumn.isEmpty() ? QString()
                                                                               : SqlText(card.value(table.unitNameColumn)));
                // Columns and values grow in step and are paired by position in the insert.
                // Nothing removes duplicates, so the copied, fixed and typed columns of a
                // definition must not overlap.
                QStringList columns;
                QVariantList values;
                for (const auto &[loseColumn, cardColumn] : d.copiedColumns) {
                    columns << loseColumn;
                    values << card.value(cardColumn);
                }
                for (const auto &[loseColumn, value] : d.fixedColumns) {
                    columns << loseColumn;
                    values << value;
                }
                QVariantMap typed{{QStringLiteral("voucher"), SqlText(input.voucher)},
                                        {QStringLiteral("invoice"), SqlText(input.invoice)},
                                        {QStringLiteral("account"), SqlText(input.account)},
                                        {QStringLiteral("dutyman"), SqlText(input.dutyman)},
                                        {QStringLiteral("fileno"), SqlText(input.fileno)},
                                        {QStringLiteral("abstract"), SqlText(input.abstract)},
                                        {QStringLiteral("pgje"), disposal.pgje},
                                        {QStringLiteral("czje"), disposal.czje},
                                        {QStringLiteral("optiondate"), disposal.date},
                                        {QStringLiteral("state"), disposal.manner},
                                        {QStringLiteral("optioner"), SqlText(session.CurUserName)},
                                        {QStringLiteral("dwbm"), stampUnit},
                                        {QStringLiteral("dwname"), unitName}};
                // The row keeps what was taken, as UndoDisposal adds exactly these two figures
                // back to the card.
                if (share) {
                    typed.insert(d.quantity->count, share->count);
                    typed.insert(d.quantity->value, share->value);
                }
                // the typed columns the register's disposal table has
                const db::SchemaRegistry &schema = db::SchemaRegistry::instance();
                for (auto it = typed.cbegin(); it != typed.cend(); ++it) {
                    // Columns are dropped only when the schema knows the table; for a table it
                    // doesn't know, all of them are written.
                    if (schema.knowsTable(d.table) && !schema.knowsColumn(d.table, it.key()))
                        continue;
                    columns << it.key();
                    values << it.value();
                }
                // One placeholder is made per column, so three columns give "?,?,?".
                db.execute(QStringLiteral("insert into %1 (%2) values (%3)")
                               .arg(d.table, columns.join(QLatin1Char(',')), QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                           values);
                const SqlCondition ofCard = rowsOfCard(d, card.value(table.codeColumn), stampUnit);
                // Finds the row just inserted as the highest key among this card's rows, which
                // relies on new keys being larger than the earlier ones. The trail hangs on this
                // id, so a wrong one would tie the old values to another disposal.
                const int loseId =
                    db.scalar(QStringLiteral("select max(%1) from %2").arg(d.rowKey, d.table) + ofCard.text, ofCard.params).toInt();
                // a trail left under this id by a disposal row removed some other way is not this one's
                db.execute(QStringLiteral("delete from cardtrail where losetable=? and loseid=?"), {d.table, loseId});
                // the card was live ("0") until the mark above; a batch card that keeps items stays so
                const QString trailCard = QStringLiteral("insert into cardtrail (losetable, loseid, rowno, tablename, keycols, keyvals, "
                                                         "colname, oldvalue) values (?,?,0,?,'id',?,?,?)");
                if (!share || share->whole)
                    db.execute(trailCard, {d.table, loseId, table.table, QString::number(cardId), table.stateColumn, QStringLiteral("0")});
                if (share && share->whole && !d.quantity->mannerColumn.isEmpty())
                    db.execute(trailCard, {d.table, loseId, table.table, QString::number(cardId), d.quantity->mannerColumn,
                                           card.value(d.quantity->mannerColumn)});
                for (const CardCompanion &c : table.companionsFor(DisposedWithCard)) {
                    // Taking 2 of 5 items leaves companions without marksPartialDisposal alone;
                    // taking all 5, or the card without a count, marks each one that fits the
                    // manner.
                    if (!marksFor(c, disposal.manner) || (share && !share->whole && !c.marksPartialDisposal))
                        continue;
                    const SqlCondition where = companionRows(c, code, unit, c.disposalCondition);
                    // The changed list feeds the trail and the set text feeds the update; a column
                    // added to one must be added to the other, or its old value can't be restored.
                    QStringList changed{c.disposedColumn};
                    QString set = c.disposedColumn + QStringLiteral("=?");
                    QVariantList params{c.disposedValue};
                    if (!c.disposalDateColumn.isEmpty()) {
                        changed << c.disposalDateColumn;
                        set += QStringLiteral(", ") + c.disposalDateColumn + QStringLiteral("=?");
                        params << disposal.date;
                    }
                    // Must come before the update and use the same condition; afterwards the trail
                    // would hold the new values, and the condition might no longer find the rows.
                    RecordForUndo(db, d.table, loseId, c.table, c.keyColumns, changed, where.text, where.params);
                    // Appended after the set values because the where placeholders come last in
                    // the statement.
                    params += where.params;
                    db.execute(QStringLiteral("update %1 set %2").arg(c.table, set) + where.text, params);
                }
                // Runs before the commit, so an exception from the hook leaves the whole disposal
                // unwritten. With loseId it can call RecordForUndo for its own changes.
                if (hooks.alsoWrite)
                    hooks.alsoWrite(db, card, loseId);
                tx.commit();
                return loseId;
            }
        }
        // Reached when the mark changed no row; the transaction has by then gone out of scope
        // uncommitted.
        throw statusRefusal(db, table, cardId);
    } catch (const db::DbError &e) {
        // Puts the register's own heading on a database error, whichever statement raised it.
        throw e.withHead(table.storageFailure);
    }
}

// Takes one of three ways after deleting the row: replay the trail; do nothing more for a batch
// card that stayed live and has no trail; or, without a trail, set the card and its companions to
// their live values.
void UndoDisposal(const db::Database &db, const UnitScope &scope, const CardTable &table, int disposalId)
{
    const DisposalDefinition &d = disposalOf(table);
    const QString gone = QStringLiteral("该处置记录已不存在，请重新查询！");
    db::Transaction tx(db);
    const QVariantMap row = db.row(QStringLiteral("select * from %1 where %2=?").arg(d.table, d.rowKey), {disposalId});
    if (row.isEmpty())
        throw Refusal(gone);
    const QString unit = SqlText(row.value(QStringLiteral("dwbm")));
    if (unit.isEmpty())
        scope.requireCurrent();
    else
        scope.require(unit);
    // The number of rows deleted guards against two undos of the same disposal: the second deletes
    // nothing and stops before it could give the items back again. Deleting first also keeps this
    // row out of the standing disposals read below.
    if (db.execute(QStringLiteral("delete from %1 where %2=?").arg(d.table, d.rowKey), {disposalId}) != 1)
        throw Refusal(gone);
    // a batch card gets the row's items and value back
    int shareCard = 0;
    if (d.quantity) {
        const DisposedQuantity &q = *d.quantity;
        shareCard = cardOfShare(db, table, q, row, SqlText(row.value(d.codeColumn)), unit);
        // The exception leaves the transaction uncommitted, so the disposal row deleted above
        // remains.
        if (shareCard == 0)
            throw Refusal(d.goneMessage);
        // A card left with 3 items by a disposal of 2 at 241.00 holds 5 again, with 241.00 added
        // to its value. NULL counts as 0.
        db.execute(QStringLiteral("update %1 set %2=coalesce(%2,0)+?, %3=coalesce(%3,0)+? where id=?").arg(table.table, q.count, q.value),
                   {row.value(q.count).toInt(), row.value(q.value).toDouble(), shareCard});
    }
    // Descending order undoes the latest change first, so where two groups touch the same row the
    // earliest value is written last. The card's own entries carry number 0 and come at the end.
    const QList<QVariantMap> trail =
        db.rows(QStringLiteral("select * from cardtrail where losetable=? and loseid=? order by rowno desc, id"), {d.table, disposalId});
    if (!trail.isEmpty()) {
        // the rows the disposal changed, last first; each gets back every value it held
        QList<QList<QVariantMap>> changedRows;
        int current = -1;
        for (const QVariantMap &t : trail) {
            const int rowNumber = t.value(QStringLiteral("rowno")).toInt();
            // A new group starts when the number changes, which works because the rows arrive
            // sorted: 2, 2, 1, 0 makes three groups.
            if (changedRows.isEmpty() || rowNumber != current)
                changedRows.append(QList<QVariantMap>());
            changedRows.last() << t;
            current = rowNumber;
        }
        // A batch card keeps what its partial disposals mark while one of them that marks it
        // stands: the values this disposal found go over to that one, whose undo writes them back.
        QList<QVariantMap> standing;
        if (d.quantity) {
            const SqlCondition ofCard = rowsOfCard(d, row.value(d.codeColumn), unit);
            standing = db.rows(QStringLiteral("select %1 as loseid, state from %2").arg(d.rowKey, d.table) + ofCard.text
                                   + QStringLiteral(" order by %1").arg(d.rowKey),
                               ofCard.params);
        }
        // Returns true when the group has moved to another disposal, and the caller must then
        // leave the companion as it is. Only companions with marksPartialDisposal qualify, and the
        // oldest standing disposal whose manner marks the companion takes the group.
        const auto handOver = [&](const QString &tableName, int rowNumber) {
            const CardCompanion *c = markedByPartialDisposals(table, tableName);
            if (!c)
                return false;
            for (const QVariantMap &other : standing) {
                if (!marksFor(*c, SqlText(other.value(QStringLiteral("state")))))
                    continue;
                const int otherId = other.value(QStringLiteral("loseid")).toInt();
                // A number not yet used in the other trail keeps the moved group apart from the
                // groups already there.
                const int next = db.scalar(QStringLiteral("select coalesce(max(rowno),0)+1 from cardtrail where losetable=? and loseid=?"),
                                           {d.table, otherId})
                                     .toInt();
                // The columns of a group share one rowno, so this moves them all. Under their new
                // loseid they also escape the deletion of this disposal's trail at the end.
                db.execute(QStringLiteral("update cardtrail set loseid=?, rowno=? where losetable=? and loseid=? and rowno=?"),
                           {otherId, next, d.table, disposalId, rowNumber});
                return true;
            }
            return false;
        };
        // The engine's own row identifier lets the update below pick a single row even where the
        // table has no unique key.
        const QString rowKey = db.engine() == db::Engine::SQLite ? QStringLiteral("rowid") : QStringLiteral("ctid");
        for (const QList<QVariantMap> &changed : changedRows) {
            const QVariantMap &first = changed.constFirst();
            const QString tableName = SqlText(first.value(QStringLiteral("tablename")));
            if (handOver(tableName, first.value(QStringLiteral("rowno")).toInt()))
                continue;
            const QStringList keys = SqlText(first.value(QStringLiteral("keycols"))).split(QLatin1Char(','));
            const QStringList values = SqlText(first.value(QStringLiteral("keyvals"))).split(kKeySeparator);
            // names read back from a table are checked against the schema before they reach SQL
            QStringList sets, differs;
            QVariantList setParams, differParams;
            for (const QVariantMap &t : changed) {
                const QString column = SqlText(t.value(QStringLiteral("colname")));
                db::requireKnown(tableName, column);
                sets << column + QStringLiteral("=?");
                setParams << t.value(QStringLiteral("oldvalue"));
                // Both sides are compared as text with NULL as empty, since a plain <> against
                // NULL is neither true nor false and would miss the row.
                differs << QStringLiteral("coalesce(cast(%1 as varchar(400)),'')<>?").arg(column);
                differParams << SqlText(t.value(QStringLiteral("oldvalue")));
            }
            QString where;
            QVariantList keyParams;
            for (int i = 0; i < keys.size(); ++i) {
                // The column name comes from stored data and goes into the SQL as text, so it is
                // checked before use; the values are bound.
                db::requireKnown(tableName, keys.at(i));
                where += i ? QStringLiteral(" and ") : QString();
                // a key read back as text compares with a number column by value; an empty one
                // stands for NULL or empty text
                if (values.value(i).isEmpty()) {
                    where += QStringLiteral("coalesce(cast(%1 as varchar(400)),'')=''").arg(keys.at(i));
                } else {
                    where += keys.at(i) + QStringLiteral("=?");
                    // An empty key adds no parameter because its condition has no placeholder;
                    // adding one would shift all those after it.
                    keyParams << values.value(i);
                }
            }
            // One row of those the key finds that still holds what the disposal wrote: rows alike
            // in every column (declarations without a key of their own) are given back one each.
            QVariantList params = setParams + keyParams + differParams;
            // For two identical rows, each with its own group, the first update restores one row.
            // That row no longer differs from the old values, so the second update picks the
            // other. A row that already holds its old values isn't touched.
            db.execute(QStringLiteral("update %1 set %2 where %3 in (select %3 from %1 where %4 and (%5) limit 1)")
                           .arg(tableName, sets.join(QLatin1Char(',')), rowKey, where, differs.join(QStringLiteral(" or "))),
                       params);
        }
        db.execute(QStringLiteral("delete from cardtrail where losetable=? and loseid=?"), {d.table, disposalId});
    } else if (d.quantity && SqlText(db.scalar(QStringLiteral("select %1 from %2 where id=?").arg(table.stateColumn, table.table),
                                               {shareCard}))
                                 != QLatin1String("1")) {
        // a disposal of part of a batch card that marked nothing: the card stayed live
    } else {
        // a disposal made before its trail was kept: its rows are made live again
        const QString codeOfRow = SqlText(row.value(d.codeColumn));
        // Must run before the state is reset, as it looks for a card still at '1'.
        if (d.quantity && !d.quantity->mannerColumn.isEmpty())
            db.execute(QStringLiteral("update %1 set %2=? where id=? and %3='1'").arg(table.table, d.quantity->mannerColumn, table.stateColumn),
                       {d.quantity->liveManner, shareCard});
        // A batch card is found by the id determined above, any other card by code and unit.
        if (d.quantity)
            db.execute(QStringLiteral("update %1 set %2='0' where id=?").arg(table.table, table.stateColumn), {shareCard});
        else
            db.execute(QStringLiteral("update %1 set %2='0' where %3=? and isnull(%4,'')=?")
                           .arg(table.table, table.stateColumn, table.codeColumn, table.unitColumn),
                       {codeOfRow, unit});
        const QString manner = SqlText(row.value(QStringLiteral("state")));
        for (const CardCompanion &c : table.companionsFor(DisposedWithCard)) {
            if (!marksFor(c, manner))
                continue;
            // Without a trail nothing tells which rows the disposal changed, so all the companion
            // rows of this code, kind and unit are set to the live value.
            const SqlCondition where = companionRows(c, codeOfRow, unit);
            QVariantList params{c.liveValue};
            params += where.params;
            db.execute(QStringLiteral("update %1 set %2=?").arg(c.table, c.disposedColumn) + where.text, params);
        }
    }
    tx.commit();
}

QList<QVariantMap> PendingDeclarations(const db::Database &db, const UnitScope &scope, const QString &kind,
                                       DeclarationSearch search, const QString &text)
{
    // The outer brackets hold the two alternatives, pending and approved, together, so that the
    // scope and search conditions added after them apply to both. The kind is the first parameter.
    SqlCondition where{QStringLiteral(" where (hdbz='' or hdbz is null) and code=?"
                                      " and ((state like '待%' and (yl1='' or yl1 is null)) or (yl1<>'' and yl3 in ('审批通过','审核通过')))"),
                       {kind}};
    where += scope.condition();
    // With DeclarationSearch::All the text is ignored.
    if (search == DeclarationSearch::Number)
        where += SqlCondition{QStringLiteral(" and fixtureno like ?"), {db::likePrefix(text)}};
    else if (search == DeclarationSearch::Name)
        where += SqlCondition{QStringLiteral(" and name like ?"), {db::likePrefix(text)}};
    return db.rows(QStringLiteral("select * from dfixlose") + where.text + QStringLiteral(" order by fixtureno"), where.params);
}

QString DisposalUndoQuestion(const db::Database &db, const CardTable &table, int disposalId, const QString &question)
{
    const DisposalDefinition &d = disposalOf(table);
    const QVariantMap row = db.row(QStringLiteral("select %1 as code, name, optiondate, state from %2 where %3=?")
                                       .arg(d.codeColumn, d.table, d.rowKey),
                                   {disposalId});
    // The empty text tells the caller that there is nothing left to ask about.
    if (row.isEmpty())
        return {};
    // The four texts are filled in with one call, so a "%1" inside a name isn't replaced in turn.
    // The question is joined on beforehand and must therefore contain no such marker itself.
    return (question + QStringLiteral("\n%1  %2  %3  %4"))
        .arg(SqlText(row.value(QStringLiteral("code"))), SqlText(row.value(QStringLiteral("name"))),
             SqlText(row.value(QStringLiteral("optiondate"))), SqlText(row.value(QStringLiteral("state"))));
}

}  // namespace quorin::assets
