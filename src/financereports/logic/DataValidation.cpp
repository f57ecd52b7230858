/*
 * Ties asset cards to catalogue entries, finds cards whose class does not fit, and repairs card
 * and disposal data with SQL assembled from the AssetKind descriptions. PrepareValidation and
 * RepairCardData each fill a scratch run of units under a lock and inside a writing transaction;
 * the card and disposal statements are confined to that run by inRun. RunValidationChecks and
 * ValidationDetails then read a run handed to them, and both take their tests from checkDefs, so a
 * check's position there links its result to its cards. The repair must rebuild links before it
 * tests them.
 */
#include "financereports/logic/DataValidation.h"

#include <algorithm>

#include "core/data/AssetKinds.h"
#include "core/data/RunLock.h"
#include "core/data/Session.h"
#include "core/data/SqlCondition.h"
#include "core/data/UnitScope.h"
#include "core/data/Units.h"
#include "core/db/Database.h"
#include "core/db/Dialect.h"
#include "core/db/Schema.h"
#include "core/settings/Settings.h"
#include "core/util/Crypto.h"
#include "core/util/Text.h"
#include "financereports/logic/ReportPeriods.h"

using namespace Qt::StringLiterals;

namespace quorin::financereports {

namespace datavalidation_impl {

// Runs share this table and are told apart by runid, so each query on it has to name its run.
const QString kUnits = u"sjyz_units"_s;
const QString kRun = u"数据验证修复"_s;
// The hzbz value that marks a reporting unit, as opposed to a summary unit.
const QString kReporting = u"填报"_s;

// The kinds in the order the checks and the repair's messages name them.
const QStringList kCheckedKinds{u"land"_s,   u"buildings"_s, u"furniture"_s, u"clothing"_s,
                                u"things"_s, u"books"_s,     u"relics"_s};
// Kept out of kCheckedKinds because checkDefs gives equipment three tests of its own.
const QString kEquipment = u"equipment"_s;

// The kinds tied to the catalogue, in the order they were described.
QList<const AssetKind *> linkedKinds()
{
    // Holds pointers, not copies, so the descriptions must stay in place for as long as the list
    // is used.
    QList<const AssetKind *> kinds;
    for (const AssetKind &kind : AssetKinds::instance().all())
        if (!kind.catalogue.column.isEmpty())
            kinds << &kind;
    return kinds;
}

// " and exists(...)": the row's unit is one of the run's (a reporting unit when asked).
SqlCondition inRun(const ScratchRun &units, const QString &unitColumn, bool reportingOnly = false)
{
    // The text starts with " and", which is why callers end their SQL in a where clause, if need
    // be "where 1=1". The unit column has to be qualified by table or alias: a bare dwbm would
    // bind to u.dwbm inside the subquery and hold for every row.
    SqlCondition c{u" and exists(select 1 from %1 u where u.runid=? and u.dwbm=%2"_s.arg(kUnits, unitColumn), {units.id}};
    if (reportingOnly) {
        c.text += u" and u.hzbz=?"_s;
        c.params << kReporting;
    }
    c.text += u")"_s;
    return c;
}

QString col(const QString &alias, const QString &column)
{
    return alias + u"."_s + column;
}

// Binds the condition's parameters alone. A placeholder inside sql itself is therefore served by
// putting its value at the front of the condition's parameters, as defaults does with a
// SqlCondition of empty text.
int execute(const db::Database &db, const QString &sql, const SqlCondition &where)
{
    return db.execute(sql + where.text, where.params);
}

// The first three tests follow the card's catalogue link: to no assignable entry of the kind's
// class, to no assignable entry at all, or to an entry of another class than the card's.
// OutsideKind looks at the card's own class and does not read the catalogue.
enum class Test { OutsideClass, NotAssignable, OtherClass, OutsideKind };

// The condition of the cards a test finds (alias a).
SqlCondition testCondition(const AssetKind &kind, Test test)
{
    const QString id = col(u"a"_s, kind.catalogue.column);
    switch (test) {
    case Test::OutsideClass:
        // A card without a link is found too, since "not exists" holds where no catalogue row
        // matches.
        return {u" and not exists(select 1 from jc_assetcatalog c where c.cartsort11=? and c.levels<0 and c.rwid=%1)"_s.arg(id),
                {kind.elevenClass}};
    case Test::NotAssignable:
        return {u" and not exists(select 1 from jc_assetcatalog c where c.levels<0 and c.rwid=%1)"_s.arg(id), {}};
    case Test::OtherClass:
        // Here a matching entry must exist, so a card without one is not found by this test;
        // NotAssignable covers it.
        return {u" and exists(select 1 from jc_assetcatalog c where c.rwid=%1 and c.cartsort11<>%2)"_s.arg(
                    id, kind.elevenClassOf(u"a"_s)),
                {}};
    case Test::OutsideKind: {
        // Built as an in-list and then negated by replacing text, so this depends on
        // InListCondition writing " in (" in just that form.
        SqlCondition in = InListCondition(kind.elevenClassOf(u"a"_s), kind.elevenClasses);
        in.text.replace(u" in ("_s, u" not in ("_s);
        return in;
    }
    }
    return {};
}

// reportingOnly applies to the checks and their details; the repair picks the units for its tests
// itself.
struct CheckDef {
    QString kind;
    Test test;
    bool reportingOnly;
};

QList<CheckDef> checkDefs()
{
    // Seven kinds with one test each and equipment with three make the ten of kValidationChecks.
    // The order is a contract: check 1 is land, 8 to 10 are equipment, and ValidationDetails finds
    // a check by its position.
    QList<CheckDef> defs;
    for (const QString &key : kCheckedKinds)
        defs << CheckDef{key, Test::OutsideClass, true};
    defs << CheckDef{kEquipment, Test::NotAssignable, true} << CheckDef{kEquipment, Test::OtherClass, true}
         << CheckDef{kEquipment, Test::OutsideKind, false};
    return defs;
}

QString checkContent(const AssetKind &kind, Test test)
{
    // OutsideClass and OutsideKind share the default text, as both ask whether the class leaves
    // its kind.
    switch (test) {
    case Test::NotAssignable:
        return kind.brief() + u"分类号是否为最细分类项"_s;
    case Test::OtherClass:
        return kind.brief() + u"所属分类号与大类是否一致"_s;
    default:
        return kind.brief() + u"分类号是否超出大类项"_s;
    }
}

QString repairMessage(const AssetKind &kind, Test test)
{
    // Splits the cases as checkContent does, but words them as findings for the repair's message
    // list.
    switch (test) {
    case Test::NotAssignable:
        return kind.brief() + u"分类不是最新分类项！"_s;
    case Test::OtherClass:
        return kind.brief() + u"分类号与大类不一致！"_s;
    default:
        return kind.brief() + u"分类超出大类项！"_s;
    }
}

SqlCondition cardsFound(const ScratchRun &units, const AssetKind &kind, Test test, bool reportingOnly)
{
    // The test comes before the run so that the joined parameters keep the order of their
    // placeholders. The count and the detail list both use this condition and so agree on the
    // cards.
    return testCondition(kind, test) + inRun(units, col(u"a"_s, kind.unitColumn), reportingOnly);
}

bool anyFound(const db::Database &db, const ScratchRun &units, const AssetKind &kind, Test test, bool reportingOnly)
{
    const SqlCondition where = cardsFound(units, kind, test, reportingOnly);
    return db.scalar(u"select count(*) from %1 a where 1=1"_s.arg(kind.table) + where.text, where.params).toLongLong() > 0;
}

// Ties the run's cards of the kind to the catalogue entry of their code: among the assignable
// entries, the card's code (or its first n characters) and the entry's alike; several that match
// give any one of them. Only cards still without an entry.
void matchCatalogue(const db::Database &db, const ScratchRun &units, const AssetKind &kind, const QString &classColumn,
                    int prefix)
{
    // Cards that already have a link are skipped, so calls for one kind build on each other: the
    // first match to find an entry keeps it.
    const QString id = kind.catalogue.column;
    const QString code = col(kind.table, classColumn);
    // A prefix of 0 compares whole codes; 4, for instance, compares the first four characters of
    // both. The card's column carries its table name so that it cannot be taken for a column of b.
    const QString match = prefix <= 0 ? u"b.stdcode=%1"_s.arg(code)
                                      : u"left(b.stdcode,%1)=left(%2,%1)"_s.arg(QString::number(prefix), code);
    const QString entries = u"from jc_assetcatalog b where b.levels<0 and "_s + match;
    // Among several matches min takes the lowest rwid. The exists test repeats the same match
    // because min over no rows is null, which would otherwise be written to cards without a match.
    execute(db,
            u"update %1 set %2=(select min(b.rwid) %3) where isnull(%2,'')='' and exists(select 1 %3)"_s.arg(
                kind.table, id, entries),
            inRun(units, col(kind.table, kind.unitColumn)));
}

// The fixed entries of a kind known by the start of its class code.
void entriesByCodePrefix(const db::Database &db, const ScratchRun &units, const AssetKind &kind, const QString &classColumn)
{
    // Existing links are not spared here: where two prefixes fit the same code, the later one in
    // byCodePrefix overwrites the earlier.
    for (const auto &[prefix, entry] : kind.catalogue.byCodePrefix)
        execute(db, u"update %1 set %2=? where %3 like ?"_s.arg(kind.table, kind.catalogue.column, classColumn),
                SqlCondition{{}, {entry, db::likePrefix(prefix)}} + inRun(units, col(kind.table, kind.unitColumn)));
}

void clearEntries(const db::Database &db, const ScratchRun &units)
{
    // Has to run before matchCatalogue, which leaves cards with a link alone. It writes an empty
    // string, and the later tests treat that like null.
    for (const AssetKind *kind : linkedKinds())
        execute(db, u"update %1 set %2='' where 1=1"_s.arg(kind->table, kind->catalogue.column),
                inRun(units, col(kind->table, kind->unitColumn)));
}

// The run's units: those of the codes (every unit of the library when the codes are not given)
// that the scope reaches, from the unit library, then from the own cover those not yet taken.
ScratchRun startUnits(const db::Database &db, const Session &session, const ScratchRun &previous,
                      const QStringList *codes)
{
    // A null codes pointer means no filter by code and no second copy from fmb; the pointer
    // decides this, not whether the list is empty.
    const ScratchRun run = StartScratchRun(db, kUnits, session, previous);
    const UnitScope scope = session.unitScopeOfVisibleUnits();
    const QStringList columns{u"xx_1"_s, u"dwbm"_s, u"hzbz"_s};
    const QStringList from{u"xx_1"_s, u"dwdm"_s, u"hzbz"_s};
    QList<CopySource> sources;
    SqlCondition library = scope.condition(u"dwdm"_s);
    if (codes)
        library += InListCondition(u"dwdm"_s, *codes);
    const int taken = CopyRows(db, run, columns, {{u"hzfmb"_s, from, library}}, u"xx_1, dwbm"_s);
    if (codes) {
        SqlCondition cover = scope.condition(u"dwdm"_s) + InListCondition(u"dwdm"_s, *codes);
        // Keeps a unit found in both sources from entering the run twice. The run id is appended
        // last because its placeholder stands at the end of the text.
        cover.text += u" and not exists(select 1 from %1 t where t.runid=? and t.dwbm=fmb.dwdm)"_s.arg(kUnits);
        cover.params << run.id;
        CopyRows(db, run, columns, {{u"fmb"_s, from, cover}}, u"dwbm"_s, taken);
    }
    return run;
}

QStringList unitsOf(const db::Database &db, const ScratchRun &run)
{
    QStringList codes;
    // Sorted by xh, so the codes come in the run's own order.
    for (const QVariantMap &row : db.rows(u"select dwbm from %1 where 1=1"_s.arg(kUnits) + run.rows().text + u" order by xh"_s,
                                          run.rows().params))
        codes << row.value(u"dwbm"_s).toString();
    return codes;
}

// The largest number of rows of the table that share a group (program text), among those of the
// condition.
qlonglong largestGroup(const db::Database &db, const QString &table, const QString &group, const SqlCondition &where)
{
    // With no rows the maximum is null, which toLongLong turns into 0, so an empty selection never
    // counts as a repeat. The group text must use the alias a.
    return db.scalar(u"select max(g.n) from (select count(*) as n from %1 a where 1=1%2 group by %3) g"_s.arg(
                         table, where.text, group),
                     where.params)
        .toLongLong();
}

// A card disposed of wholly, or in part where a disposal leaves the card with a lower count.
SqlCondition disposedOrPart(const AssetKind &kind, const QString &alias = u"b"_s)
{
    // The default alias b is the card's name in disposalIdentifiers; the repair's search for
    // repeated card numbers passes a.
    return {kind.disposedWhollyOrInPartCondition(alias), {}};
}

// " and <disposal>.<kind column>=?" for a table several kinds share.
SqlCondition ofKind(const AssetKind &kind, const QString &alias)
{
    // No kind column means no filter. In a shared table the filter keeps one kind from giving
    // identifiers to another kind's disposals that happen to have the same code and unit.
    if (kind.disposals.kindColumn.isEmpty())
        return {};
    return {u" and %1=?"_s.arg(col(alias, kind.disposals.kindColumn)), {kind.disposals.kindValue}};
}

// The disposal tables of the catalogue kinds, each once, with the kind that names it first.
QList<const AssetKind *> disposalTables()
{
    QList<const AssetKind *> tables;
    QStringList seen;
    // The kind kept for a table also lends its unitColumn to statements on that table, so
    // disposals must hold their unit under the same column name as the cards.
    for (const AssetKind *kind : linkedKinds())
        if (kind->hasDisposals() && !kind->disposals.identifierColumn.isEmpty() && !seen.contains(kind->disposals.table)) {
            seen << kind->disposals.table;
            tables << kind;
        }
    return tables;
}

// The disposal tables whose identifiers must not repeat, in the order their messages come, each
// with the kind that gives its place.
QList<const AssetKind *> checkedDisposalTables()
{
    // Searches all kinds, not just the one disposalTables kept, because the check order may be set
    // on another kind sharing the table. The first kind with a positive order is taken; a table
    // without one is left out.
    QList<const AssetKind *> tables;
    for (const AssetKind *kind : disposalTables())
        for (const AssetKind &other : AssetKinds::instance().all())
            if (other.disposals.table == kind->disposals.table && other.disposals.identifierCheckOrder > 0) {
                tables << &other;
                break;
            }
    // A stable sort keeps tables of equal order in the sequence found above.
    std::stable_sort(tables.begin(), tables.end(), [](const AssetKind *a, const AssetKind *b) {
        return a->disposals.identifierCheckOrder < b->disposals.identifierCheckOrder;
    });
    return tables;
}

void disposalIdentifiers(const db::Database &db, const ScratchRun &units, QStringList &messages)
{
    // Identifiers are emptied first, so a disposal that matches no card below ends without one
    // instead of keeping its old value.
    for (const AssetKind *kind : disposalTables())
        execute(db, u"update %1 set %2='' where 1=1"_s.arg(kind->disposals.table, kind->disposals.identifierColumn),
                inRun(units, col(kind->disposals.table, kind->unitColumn)));
    // Cards must have their new identifiers before the disposal loop, which copies them.
    for (const AssetKind *kind : linkedKinds())
        if (!kind->identifierColumn.isEmpty())
            execute(db, u"update %1 set %2=newid() where 1=1"_s.arg(kind->table, kind->identifierColumn),
                    inRun(units, col(kind->table, kind->unitColumn)));
    for (const IdentifiedRows &rows : AssetKinds::instance().identifiedRows())
        execute(db, u"update %1 set %2=newid() where 1=1"_s.arg(rows.table, rows.identifierColumn),
                inRun(units, col(rows.table, rows.unitColumn)));
    for (const AssetKind *kind : linkedKinds()) {
        if (!kind->hasDisposals() || kind->disposals.identifierColumn.isEmpty() || kind->identifierColumn.isEmpty())
            continue;
        const QString d = kind->disposals.table;
        // Finds the disposal's card by equal code and equal unit. It serves both as the test that
        // a card exists and as the source of the copied identifier.
        const QString card = u" from %1 b where b.%2=%3.%4 and b.%5=%3.%5"_s.arg(kind->table, kind->codeColumn, d,
                                                                             kind->disposals.codeColumn, kind->unitColumn);
        // a card that keeps its whole figures until disposed of lends its disposal its own
        // identifier; each disposal of part of a batch is a row of its own
        const bool wholeCards = kind->registeredIsPresent;
        const SqlCondition disposed = disposedOrPart(*kind);
        // Parameters follow the text: those of the disposed condition, then the kind value if
        // there is one, then the run id.
        SqlCondition where{u" and exists(select 1"_s + card + disposed.text + u")"_s, disposed.params};
        where += ofKind(*kind, d) + inRun(units, col(d, kind->unitColumn));
        if (wholeCards) {
            // max reduces several matching cards to one value, as a subquery in "set" may return
            // just one row. It uses the same match as the where clause, so each updated row has a
            // card to read from.
            const SqlCondition value{u"(select max(b.%1)"_s.arg(kind->identifierColumn) + card + disposed.text + u")"_s,
                                     disposed.params};
            // The value's parameters go first because "set" stands before "where" in the
            // statement.
            db.execute(u"update %1 set %2=%3 where 1=1"_s.arg(d, kind->disposals.identifierColumn, value.text) + where.text,
                       value.params + where.params);
        } else {
            execute(db, u"update %1 set %2=newid() where 1=1"_s.arg(d, kind->disposals.identifierColumn), where);
        }
    }
    // Copied identifiers are what reveal a double disposal: two disposal rows for one whole card
    // both receive its identifier, giving a group of 2. The test must therefore follow the updates
    // above.
    for (const AssetKind *kind : checkedDisposalTables())
        if (largestGroup(db, kind->disposals.table, u"a."_s + kind->disposals.identifierColumn,
                         inRun(units, col(u"a"_s, kind->unitColumn)))
            > 1)
            messages << u"2、"_s + kind->brief() + u"报废有误！"_s;
}

void catalogueEntries(const db::Database &db, const ScratchRun &units)
{
    // Without this, old links would survive, since the matching below fills empty ones only.
    clearEntries(db, units);
    for (const AssetKind *kind : linkedKinds()) {
        const QString classColumn = kind->nationalClass;
        if (kind->catalogue.searched()) {
            matchCatalogue(db, units, *kind, classColumn, 0);
            // Exact matches go first, then each prefix length in the listed order, and each pass
            // sees just the cards still unmatched. The order of prefixMatches thus decides which
            // match wins.
            for (int prefix : kind->catalogue.prefixMatches)
                matchCatalogue(db, units, *kind, classColumn, prefix);
        } else {
            entriesByCodePrefix(db, units, *kind, classColumn);
        }
        if (kind->catalogue.fallback.isEmpty())
            continue;
        // Gives " and (isnull(link,'')='' or link in (...))". The fallback value leads the
        // parameters because it fills the "set" placeholder, which precedes the condition.
        SqlCondition none{u" and (isnull(%1,'')=''"_s.arg(kind->catalogue.column), {kind->catalogue.fallback}};
        if (!kind->catalogue.fallbackOver.isEmpty()) {
            SqlCondition over = InListCondition(kind->catalogue.column, kind->catalogue.fallbackOver);
            // The list condition begins with " and ", which becomes " or " here. The surrounding
            // parentheses keep that "or" from reaching past the limit to the run's units.
            none.text += over.text.replace(u" and "_s, u" or "_s);
            none.params += over.params;
        }
        none.text += u")"_s;
        execute(db, u"update %1 set %2=? where 1=1"_s.arg(kind->table, kind->catalogue.column),
                none + inRun(units, col(kind->table, kind->unitColumn)));
    }
}

// Units of measure and names where the card has none.
void defaults(const db::Database &db, const ScratchRun &units)
{
    for (const AssetKind *kind : linkedKinds()) {
        const SqlCondition mine = inRun(units, col(kind->table, kind->unitColumn));
        const QList<std::pair<QString, QString>> filled{{kind->measureColumn, kind->defaultMeasure},
                                                        {kind->nameColumn, kind->defaultName}};
        // A kind without the column or without a default value is passed over, and filled cards
        // keep what they have.
        for (const auto &[column, value] : filled)
            if (!column.isEmpty() && !value.isEmpty())
                execute(db, u"update %1 set %2=? where isnull(%2,'')=''"_s.arg(kind->table, column),
                        SqlCondition{{}, {value}} + mine);
    }
}

bool isTextColumn(const QString &table, const QString &column)
{
    // A table or column that the schema does not know also gives false and is then handled as a
    // number.
    const db::TableDef *def = db::SchemaRegistry::instance().find(table);
    const db::ColumnDef *c = def ? def->column(column) : nullptr;
    return c && c->type == db::ColumnType::Text;
}

// A split figure read as a number: a stored text through the figure reader, a number as it is.
QString figureOf(const QString &table, const QString &column)
{
    return isTextColumn(table, column) ? FigureOrZeroSql(column) : u"isnull(%1,0)"_s.arg(column);
}

// The parts that hold no figure become 0; each remainder is the whole less the other parts.
void splits(const db::Database &db, const ScratchRun &units)
{
    for (const AssetKind *kind : linkedKinds()) {
        const SqlCondition mine = inRun(units, col(kind->table, kind->unitColumn));
        for (const AssetSplit &split : kind->splits) {
            QStringList rest;
            for (const QString &part : split.parts) {
                // Column names go into the statement as text and cannot be bound as parameters,
                // hence the check beforehand.
                db::requireKnown(kind->table, part);
                // A text part that reads as 0 but is written differently, such as an empty one,
                // becomes '0'. The second test leaves rows already holding '0' unwritten.
                if (isTextColumn(kind->table, part))
                    execute(db, u"update %1 set %2='0' where %3=0 and isnull(%2,'')<>'0'"_s.arg(kind->table, part,
                                                                                            FigureOrZeroSql(part)),
                            mine);
                else
                    execute(db, u"update %1 set %2=0 where %2 is null"_s.arg(kind->table, part), mine);
                rest << figureOf(kind->table, part);
            }
            // A whole of 100 with parts 30 and 20 gives 100-30-20 = 50. The minus is written
            // before the joined parts, so a split needs at least one part.
            QString remainder = figureOf(kind->table, split.whole) + u"-"_s + rest.join(u"-"_s);
            // A remainder stored as text needs the computed number turned back into text first.
            if (isTextColumn(kind->table, split.remainder))
                remainder = u"number_text(%1)"_s.arg(remainder);
            execute(db, u"update %1 set %2=%3 where 1=1"_s.arg(kind->table, split.remainder, remainder), mine);
        }
    }
}

// Line ends and tabs out of every text column of the cards and disposals of reporting units.
void plainTexts(const db::Database &db, const ScratchRun &units)
{
    // Bound in this order to the three placeholders of the nested replace, innermost first.
    const QVariantList marks{u"\r"_s, u"\n"_s, u"\t"_s};
    QList<std::pair<QString, QString>> tables;   // table, unit column
    for (const AssetKind *kind : linkedKinds()) {
        tables << std::pair{kind->table, kind->unitColumn};
        if (kind->hasDisposals())
            tables << std::pair{kind->disposals.table, kind->unitColumn};
    }
    QStringList done;
    for (const auto &[table, unitColumn] : tables) {
        // Kinds can share a disposal table; cleaning it once covers them all.
        if (done.contains(table))
            continue;
        done << table;
        const db::TableDef *def = db::SchemaRegistry::instance().find(table);
        if (!def)
            continue;
        QStringList sets;
        QStringList changed;
        QVariantList setParams;
        QVariantList changedParams;
        for (const db::ColumnDef &c : def->columns) {
            if (c.type != db::ColumnType::Text)
                continue;
            // The expression appears twice per column, in "set" and in the where clause, so its
            // marks are bound twice. Two text columns take 6 + 6 parameters, followed by the run
            // id and the reporting mark.
            const QString cleaned = u"replace(replace(replace(%1,?,''),?,''),?,'')"_s.arg(c.name);
            sets << c.name + u"="_s + cleaned;
            // Limits the update to rows where at least one column would change; a null column
            // compares as unknown and does not select its row.
            changed << c.name + u"<>"_s + cleaned;
            setParams += marks;
            changedParams += marks;
        }
        // A table without text columns would leave "set" empty, which is no valid statement.
        if (sets.isEmpty())
            continue;
        const SqlCondition mine = inRun(units, col(table, unitColumn), true);
        db.execute(u"update %1 set %2 where (%3)"_s.arg(table, sets.join(u", "_s), changed.join(u" or "_s)) + mine.text,
                   setParams + changedParams + mine.params);
    }
}

// Per unit of the balance sheets of the date (事业 … 负债), the current assets (line 2) equal the
// sum of lines 3 to 10, at the beginning and at the end, to within 0.01.
bool balanceSheetsBalance(const db::Database &db, const UnitScope &scope, const QString &date)
{
    const QString a3 = FigureOrZeroSql(u"a3"_s);
    const QString a4 = FigureOrZeroSql(u"a4"_s);
    const SqlCondition mine = scope.condition(u"dwbm"_s);
    const QString where = u" where biaoshi like ? and times=?"_s + mine.text;
    const QVariantList whereParams = QVariantList{u"%事业%负债%"_s, date} + mine.params;
    const QString sql =
        u"select count(*) from (select dwbm, sum(b1) as b1, sum(b2) as b2, sum(b3) as b3, sum(b4) as b4 from ("
        u"select dwbm, sum(%1) as b1, sum(%2) as b2, 0.0 as b3, 0.0 as b4 from n_czb_gzbb%3"
        u" and a2 in ('3','4','5','6','7','8','9','10') group by dwbm"
        u" union all select dwbm, 0.0, 0.0, sum(%1), sum(%2) from n_czb_gzbb%3 and a2='2' group by dwbm) k"
        u" group by dwbm) g where round_away(abs(b1-b3),2)>=0.01 or round_away(abs(b2-b4),2)>=0.01"_s.arg(a3, a4, where);
    // The where text occurs in both halves, so its parameters are passed twice. No sheets for the
    // date means no unit is counted, and the result is true.
    return db.scalar(sql, whereParams + whereParams).toLongLong() == 0;
}

}  // namespace datavalidation_impl

using namespace datavalidation_impl;

void DeclareDataValidationTables(db::SchemaRegistry &schema)
{
    // The units of a validation run: level code, unit code, summary flag (汇总 / 填报).
    DeclareScratchTable(schema, kUnits, u"xx_1:v50, dwbm:v50, hzbz:v20"_s, u"financereports"_s);
}

QString RepairVerificationCode()
{
    // A setting that is present but empty is treated like a missing one.
    const QString stored = ReadIniStr(QString(), u"数据验证"_s, u"验证码"_s);
    return stored.isEmpty() ? u"plowsuner"_s : stored;
}

ScratchRun PrepareValidation(const db::Database &db, const Session &session, const PreparationRequest &request,
                             const ScratchRun &previous)
{
    const QString classColumn = request.classColumn.isEmpty() ? GetClassifyTable() : request.classColumn;
    db::Transaction tx(db, db::TransactionStart::Writing);
    // The run has to be filled before the lock, which takes the unit codes read back from it.
    const ScratchRun units = startUnits(db, session, previous, &request.unitCodes);
    LockRun(db, {kRun, unitsOf(db, units), {}});
    clearEntries(db, units);
    for (const AssetKind *kind : linkedKinds()) {
        // The column can come from the request and is written into the SQL as text, so it is
        // checked for each card table.
        db::requireKnown(kind->table, classColumn);
        // Only whole codes are compared here. The repair's prefix matches and fallbacks are left
        // out, so the checks can find cards that the repair would still link.
        if (kind->catalogue.searched())
            matchCatalogue(db, units, *kind, classColumn, 0);
        else
            entriesByCodePrefix(db, units, *kind, classColumn);
    }
    tx.commit();
    return units;
}

QList<ValidationCheck> RunValidationChecks(const db::Database &db, const ScratchRun &units)
{
    QList<ValidationCheck> checks;
    for (const CheckDef &def : checkDefs()) {
        const AssetKind &kind = KindOf(def.kind);
        ValidationCheck check;
        check.content = checkContent(kind, def.test);
        check.repair = u"到资产软件中的"_s + kind.brief() + u"模块把分类号改最细项"_s;
        // An empty run passes every check without a query.
        check.passed = units.isEmpty() || !anyFound(db, units, kind, def.test, def.reportingOnly);
        checks << check;
    }
    return checks;
}

ListQuery ValidationDetails(const ScratchRun &units, int check)
{
    const QList<CheckDef> defs = checkDefs();
    // Check numbers start at 1: check 10 reads index 9, and 0 or 11 gives an empty query.
    if (check < 1 || check > defs.size())
        return {};
    const CheckDef &def = defs.at(check - 1);
    const AssetKind &kind = KindOf(def.kind);
    const SqlCondition where = cardsFound(units, kind, def.test, def.reportingOnly);
    // A kind without such a column yields an empty text under the same name, so the result has the
    // same five columns for every kind.
    const auto column = [](const QString &name) { return name.isEmpty() ? u"''"_s : col(u"a"_s, name); };
    return {u"select %1 as dwname, a.%2 as code, a.%3 as name, %4 as classifyno11, a.%5 as classifyno from %6 a where 1=1"_s.arg(
                column(kind.unitNameColumn), kind.codeColumn, kind.nameColumn, column(kind.educationClass),
                kind.nationalClass, kind.table)
                + where.text + u" order by a.%1, a.%2"_s.arg(kind.unitColumn, kind.codeColumn),
            where.params};
}

RepairResult RepairCardData(const db::Database &db, const Session &session, const RepairRequest &request)
{
    RepairResult result;
    // Nothing before this point touches the database, and a refused code returns with codeAccepted
    // still false.
    if (!SameSecret(request.code, RepairVerificationCode()))
        return result;
    result.codeAccepted = true;
    const QString date = request.reportDate.isEmpty() ? AnnualReportDate(AnnualReportYear()) : request.reportDate;

    db::Transaction tx(db, db::TransactionStart::Writing);
    // Taken before the run is filled, with empty lists where the preparation names its units; both
    // use the same run name.
    LockRun(db, {kRun, {}, {}});
    // The null pointer selects every visible unit of the library.
    const ScratchRun units = startUnits(db, session, request.previous, nullptr);
    QStringList &messages = result.messages;

    // the same card number twice among a unit's cards disposed of wholly or in part
    for (const AssetKind *kind : linkedKinds())
        if (!kind->registeredIsPresent && kind->hasDisposals()
            && largestGroup(db, kind->table, u"a.%1, a.%2"_s.arg(kind->unitColumn, kind->codeColumn),
                            disposedOrPart(*kind, u"a"_s) + inRun(units, col(u"a"_s, kind->unitColumn)))
                   > 1)
            messages << u"1、"_s + kind->brief() + u"报废有误！"_s;
    disposalIdentifiers(db, units, messages);
    // Must come before the tests below, which judge the links this step writes.
    catalogueEntries(db, units);
    defaults(db, units);
    splits(db, units);

    // The class test that ignores links goes first, over all units of the run, so its message
    // stands ahead of those about links.
    for (const CheckDef &def : checkDefs())
        if (def.test == Test::OutsideKind && anyFound(db, units, KindOf(def.kind), def.test, false))
            messages << repairMessage(KindOf(def.kind), def.test);
    // def.reportingOnly is not used here: NotAssignable also covers summary units, so the repair
    // may name equipment that check 8 passes.
    for (const CheckDef &def : checkDefs()) {
        if (def.test == Test::OutsideKind)
            continue;
        // an entry no card may take is looked for in every unit, summary units too
        const bool reportingOnly = def.test != Test::NotAssignable;
        if (anyFound(db, units, KindOf(def.kind), def.test, reportingOnly))
            messages << repairMessage(KindOf(def.kind), def.test);
    }
    // Limited by the operator's scope, not by the run's units as the tests above are.
    if (!balanceSheetsBalance(db, session.unitScopeOfVisibleUnits(), date))
        messages << u"负债表中，流动资产总和应等于各明细项！"_s;

    plainTexts(db, units);
    // Findings add messages but do not stop the repair, so the changes are committed even when
    // messages are returned.
    tx.commit();
    result.units = units;
    return result;
}

}  // namespace quorin::financereports
