/*
 * Rebuilds the rows of jc_bmls from the names on the cards and answers look-ups of a raw card name
 * from an in-memory copy. RefreshFinanceCodes writes a default row and numbered rows for each
 * writable unit and kind; LoadFinanceCodes reads them into a FinanceCodes, whose look-ups go
 * through chosen(). Both sides cut names with FinanceCodeName and must go on doing so alike, or a
 * card's name no longer meets its row. A refresh has to come before the load, since a loaded
 * FinanceCodes does not follow later changes.
 */
#include "financeexchange/logic/FinanceCodes.h"

#include <QDate>
#include <QSet>
#include <algorithm>
#include <map>

#include "core/data/AssetKinds.h"
#include "core/data/RunLock.h"
#include "core/data/Session.h"
#include "core/data/UnitScope.h"
#include "core/util/Text.h"
#include "financeexchange/logic/FinanceUnits.h"

namespace quorin::financeexchange {

using namespace Qt::StringLiterals;

namespace {

// The load and the refresh both walk this list. A kind left out would get no rows, while the
// refresh's delete, which ignores classify, would still remove its old ones.
constexpr CodeKind kCodeKinds[] = {CodeKind::Department, CodeKind::Person, CodeKind::Place};

// The enum starts at 1, so Department gives 0 and Place gives 2. A fourth kind needs larger arrays
// wherever this index is used: m_units, the facts table and the refresh's names.
int indexOf(CodeKind kind)
{
    return int(kind) - 1;
}

// What the code list keeps for each kind: its classify text, its default row's name and code.
struct CodeKindFacts {
    QString text, defaultName, defaultCode;
};

const CodeKindFacts &factsOf(CodeKind kind)
{
    // Rows stand in enum order because indexOf picks them by position.
    static const CodeKindFacts facts[] = {
        {u"使用部门"_s, u"默认部门"_s, u"0010"_s},
        {u"使用人"_s, u"默认使用人"_s, u"001"_s},
        {u"存放地点"_s, u"默认存放地点"_s, u"0010"_s},
    };
    return facts[indexOf(kind)];
}

QString defaultName(CodeKind kind)
{
    return factsOf(kind).defaultName;
}

// The card columns that name a kind's entries, by card kind.
QStringList namingColumns(const AssetKind &k, CodeKind kind)
{
    QStringList columns;
    switch (kind) {
    case CodeKind::Department:
        columns << k.departmentColumn;
        break;
    case CodeKind::Person:
        columns << k.exchange.purchaser;
        break;
    case CodeKind::Place:
        columns << k.placeColumn << k.exchange.storagePlace;
        break;
    }
    // A card kind may lack some of these columns; an empty name would otherwise end up as "a." in
    // the refresh's select.
    columns.removeAll(QString());
    columns.removeDuplicates();
    return columns;
}

// The units of the run the session may write.
QStringList writableUnits(const db::Database &db, const Session &session, const ScratchRun &run)
{
    QStringList codes;
    for (const FinanceUnit &unit : RunUnits(db, run))
        codes << unit.code;
    codes.removeDuplicates();
    // Units of the run that the session does not see drop out here, so the deletes and inserts
    // built on this list leave their rows alone.
    return session.unitScopeOfVisibleUnits().within(codes);
}

// Null names count as empty through the coalesce. It opens no transaction itself: both callers
// have one running, with the units locked.
void dropUnnamed(const db::Database &db, const QStringList &units)
{
    const SqlCondition in = InListCondition(u"dwbm"_s, units);
    db.execute(u"delete from jc_bmls where coalesce(stdname,'')=''"_s + in.text, in.params);
}

}  // namespace

QString CodeKindText(CodeKind kind)
{
    return factsOf(kind).text;
}

QString DefaultCode(CodeKind kind)
{
    return factsOf(kind).defaultCode;
}

// Only the first separator cuts: "01.02.Store" gives "02.Store", and "01." gives an empty name.
// Blanks behind the separator stay, which is why callers trim the result again.
QString FinanceCodeName(const QString &rawName)
{
    for (qsizetype i = 0; i < rawName.size(); ++i)
        if (rawName[i] == u'.' || rawName[i] == u'、')
            return rawName.mid(i + 1);
    return rawName;
}

const QStringList &FinanceCodeKinds()
{
    static const QStringList kinds = {u"equipment"_s, u"buildings"_s, u"land"_s,     u"furniture"_s,
                                      u"clothing"_s,  u"things"_s,    u"books"_s,    u"relics"_s};
    return kinds;
}

// ---- look-ups

void FinanceCodes::add(CodeKind kind, const QString &unit, const Row &row)
{
    UnitRows &rows = m_units[indexOf(kind)][unit];
    // A default row is filed twice, here and under its name, so it takes part in each look-up of
    // the unit and is also found by its own name.
    if (row.stdcode == DefaultCode(kind))
        rows.defaults << row;
    rows.byName[row.stdname] << row;
}

// The pointer leads into m_units, so it holds only until the next add(). Null means that the unit
// has neither a default row nor a row of that name. The unit must come trimmed, as the load files
// it.
const FinanceCodes::Row *FinanceCodes::chosen(CodeKind kind, const QString &unit, const QString &rawName,
                                              QString Row::*field) const
{
    const auto found = m_units[indexOf(kind)].constFind(unit);
    if (found == m_units[indexOf(kind)].cend())
        return nullptr;
    const Row *best = nullptr;
    const auto take = [&](const QList<Row> &rows) {
        // The comparison is by text: "00103" beats the default "0010" because it is longer with
        // the same start. On a tie the earlier row stays.
        for (const Row &row : rows)
            if (!best || row.*field > best->*field)
                best = &row;
    };
    take(found->defaults);
    // named as the refresh names it
    const auto named = found->byName.constFind(FinanceCodeName(rawName.trimmed()).trimmed());
    if (named != found->byName.cend())
        take(*named);
    return best;
}

QString FinanceCodes::rwid(CodeKind kind, const QString &unit, const QString &rawName) const
{
    const Row *row = chosen(kind, unit, rawName, &Row::rwid);
    return row ? row->rwid : QString();
}

QString FinanceCodes::stdcode(CodeKind kind, const QString &unit, const QString &rawName) const
{
    const Row *row = chosen(kind, unit, rawName, &Row::stdcode);
    return row ? row->stdcode : QString();
}

// A name without a row of its own falls back to the default row, so the default row's name comes
// back.
QString FinanceCodes::codedName(CodeKind kind, const QString &unit, const QString &rawName) const
{
    const Row *row = chosen(kind, unit, rawName, &Row::rwid);
    return row ? row->stdname : QString();
}

FinanceCodes LoadFinanceCodes(const db::Database &db, const ScratchRun &run)
{
    FinanceCodes codes;
    const SqlCondition units = RunUnitsOf(run, u"c.dwbm"_s);
    QHash<QString, CodeKind> kinds;
    for (CodeKind kind : kCodeKinds)
        kinds.insert(CodeKindText(kind), kind);
    for (const QVariantMap &row :
         db.rows(u"select c.classify, c.dwbm, c.rwid, c.stdcode, c.stdname from jc_bmls c where 1=1"_s + units.text,
                 units.params)) {
        // Rows are matched by their classify text; one with a text outside the three kinds is
        // skipped.
        const auto kind = kinds.constFind(row.value(u"classify"_s).toString().trimmed());
        if (kind == kinds.cend())
            continue;
        codes.add(*kind, row.value(u"dwbm"_s).toString().trimmed(),
                  {row.value(u"rwid"_s).toString(), row.value(u"stdcode"_s).toString(), row.value(u"stdname"_s).toString()});
    }
    return codes;
}

// ---- code-list task files

TaskRecords CodeListRecords(const db::Database &db, const ScratchRun &run, CodeKind kind)
{
    // This order is the field order of the task file: the select, the upper-case headings and
    // record[i] all follow it.
    static const QStringList columns = {u"g_id"_s,   u"rwid"_s,     u"stdcode"_s, u"stdname"_s, u"orgid"_s,
                                        u"ztyear"_s, u"classify"_s, u"dwbm"_s,    u"unitid"_s,  u"xx_1"_s};
    QStringList names;
    for (const QString &column : columns)
        names << column.toUpper();
    TaskRecords records(names);
    const SqlCondition units = RunUnitsOf(run, u"c.dwbm"_s);
    const QString sql = u"select "_s + columns.join(u", "_s) + u" from jc_bmls c where c.classify=?"_s + units.text +
                        u" order by c.xx_1, c.dwbm, c.stdcode"_s;
    for (const QVariantMap &row : db.rows(sql, QVariantList{CodeKindText(kind)} + units.params)) {
        QStringList &record = records.add();
        for (int i = 0; i < columns.size(); ++i)
            record[i] = row.value(columns[i]).toString();
    }
    return records;
}

CodeKind CodeListKind(int slot)
{
    return slot == 26 ? CodeKind::Person : slot == 27 ? CodeKind::Place : CodeKind::Department;
}

// ---- refresh

void RefreshFinanceCodes(const db::Database &db, const Session &session, const ScratchRun &run, const QString &year)
{
    // Only the stamp in ZTYEAR depends on the year; the names are gathered from the cards whatever
    // their date.
    const QString ztyear = year.isEmpty() ? QString::number(QDate::currentDate().year()) : year;
    db::Transaction transaction(db, db::TransactionStart::Writing);
    const QStringList units = writableUnits(db, session, run);
    // Locked before the names are read and the old rows deleted, so that two refreshes of the same
    // units do not mix their rows.
    LockRun(db, {u"财政代码表"_s, units, {}});
    const QHash<QString, UnitFacts> facts = LoadUnitFacts(db, run);

    // the names each unit's cards give, by kind, in name order
    QHash<QString, std::map<QString, bool>> names[3];
    // The selects below cover the whole run, including units the session may not write; this set
    // filters those out.
    const QSet<QString> wanted(units.cbegin(), units.cend());
    for (const QString &key : FinanceCodeKinds()) {
        const AssetKind *k = AssetKinds::instance().find(key);
        if (!k)
            continue;
        const SqlCondition ofRun = RunUnitsOf(run, u"a."_s + k->unitColumn);
        for (CodeKind kind : kCodeKinds) {
            for (const QString &column : namingColumns(*k, kind)) {
                const QString sql = u"select distinct a.%1 as unit, a.%2 as name from %3 a where 1=1"_s.arg(
                                        k->unitColumn, column, k->table) +
                                    ofRun.text;
                for (const QVariantMap &row : db.rows(sql, ofRun.params)) {
                    const QString unit = row.value(u"unit"_s).toString().trimmed();
                    // Trimmed before and after the cut: " 3. Store " becomes "3. Store", then "
                    // Store", then "Store". chosen() does the same to the raw name.
                    const QString name = FinanceCodeName(row.value(u"name"_s).toString().trimmed()).trimmed();
                    if (wanted.contains(unit) && !name.isEmpty())
                        names[indexOf(kind)][unit][name] = true;
                }
            }
        }
    }

    const SqlCondition in = InListCondition(u"dwbm"_s, units);
    // Rows of all kinds go, and numbering starts afresh. A new name that sorts early moves the
    // codes of the names behind it, so codes held from before a refresh may no longer fit.
    db.execute(u"delete from jc_bmls where 1=1"_s + in.text, in.params);
    db::BatchInsert batch = db.batchInsert(u"jc_bmls"_s, {u"g_id"_s, u"rwid"_s, u"stdcode"_s, u"stdname"_s, u"orgid"_s,
                                                          u"ztyear"_s, u"classify"_s, u"dwbm"_s, u"unitid"_s, u"xx_1"_s});
    for (const QString &unit : units) {
        const UnitFacts f = facts.value(unit);
        for (CodeKind kind : kCodeKinds) {
            // the default row, then one per name: its code the default one and a number behind,
            // which sorts after the default, as the look-ups want
            const auto add = [&](const QString &code, const QString &name) {
                // One code serves as both rwid and stdcode. It is unique only within a unit and
                // kind, as departments and places both start from "0010".
                batch.add({NewGuidStr(), code, code, name, SqlText(f.guid), ztyear, CodeKindText(kind), unit,
                           SqlText(f.id), SqlText(f.levelCode)});
            };
            // Written even when no card names anything, so that each look-up for a refreshed unit
            // has a row to fall back on.
            add(DefaultCode(kind), defaultName(kind));
            int n = 0;
            // With two departments the codes are "00101" and "00102", and a tenth gets "001010".
            // The map holds each name once, however many cards or columns gave it.
            for (const auto &entry : names[indexOf(kind)].value(unit))
                add(DefaultCode(kind) + QString::number(++n), entry.first);
        }
    }
    batch.finish();
    dropUnnamed(db, units);
    transaction.commit();
}

// The codes of the named rows stay as they are; only rows without a name go, under the same lock
// as a refresh takes.
void DropUnnamedFinanceCodes(const db::Database &db, const Session &session, const ScratchRun &run)
{
    db::Transaction transaction(db, db::TransactionStart::Writing);
    const QStringList units = writableUnits(db, session, run);
    LockRun(db, {u"财政代码表"_s, units, {}});
    dropUnnamed(db, units);
    transaction.commit();
}

}  // namespace quorin::financeexchange
