/*
 * Reads the unit library (hzfmb) and the own unit (fmb) and makes trees, code lists, printed names
 * and saved selections of them, with the operator's barred units left out. Trees and lists load a
 * whole table into an index and recurse by parent code, going through barred units to reach
 * allowed ones below. Selections are stored in lsh under a run, and the caller's ScratchRun is
 * replaced after the commit, so later conditions built from it find the finished rows. The last
 * part brings the yearly table hzfmb_nb up to date from fmb.
 */
#include "core/data/Units.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include "core/data/DbSettings.h"
#include "core/data/RunLock.h"
#include "core/data/Session.h"
#include "core/data/UnitScope.h"
#include "core/data/SharedQuery.h"
#include "core/db/Schema.h"
#include "core/settings/Settings.h"

namespace quorin {

namespace {

// Given as the own unit's code when fmb has no row, so that comparing it with an empty code does
// not match.
const QString kNoOwnUnit = QStringLiteral("XXXXXXXXX");

QString trimmed(const QVariant &v)
{
    return SqlText(v).trimmed();
}

// Called before the transaction opens in both functions that save a selection, so without an
// operator the tables stay untouched.
void requireOperator(const Session &session)
{
    if (session.CurUserID.isEmpty())
        throw db::DbError(QStringLiteral("没有登录的操作员，不能保存单位选择"));
}

// The units of a unit-library table in xx_1 order, with an index of the children of each parent
// code and which of them the operator may see. A unit barred to the operator (BarredUnitsSelect)
// is left out; a unit allowed again below it is not.
struct UnitIndex {
    QList<QVariantMap> rows;
    // Runs parallel to rows, and children holds indexes into both; sorting or removing rows
    // afterwards would break the link.
    QList<bool> allowed;                   // per row
    QHash<QString, QList<int>> children;   // updwdm -> row indexes

    // The table name goes into the SQL text as it is, so it must be a known table name and not
    // user input.
    UnitIndex(const db::Database &db, const Session &session, const QString &table)
    {
        // Barred rows are loaded too, because they carry the path to allowed units below them; the
        // second query then tells which rows are allowed.
        rows = db.rows(QStringLiteral("select * from ") + table + QStringLiteral(" u order by xx_1, dwdm"));
        const SqlCondition barred = BarredUnitFilter(session, QStringLiteral("u.dwdm"));
        QSet<QString> seen;
        for (const QVariantMap &row :
             db.rows(QStringLiteral("select u.dwdm from ") + table + QStringLiteral(" u where 1=1") + barred.text, barred.params))
            seen.insert(SqlText(row.value(QStringLiteral("dwdm"))));
        for (int i = 0; i < rows.size(); ++i) {
            allowed << seen.contains(SqlText(rows.at(i).value(QStringLiteral("dwdm"))));
            // Indexes are appended in query order, so the children of one parent stay sorted by
            // xx_1 and then dwdm.
            children[SqlText(rows.at(i).value(QStringLiteral("updwdm")))].append(i);
        }
    }
};

// Rows below parent, parents before children; the key names the column a child is found by. A
// barred unit is passed through: the units below it are listed, it is not.
void walkDescendants(const UnitIndex &index, const QString &parent, const QString &keyColumn, QSet<QString> &seen,
                     QList<QVariantMap> &out)
{
    for (int i : index.children.value(parent)) {
        const QVariantMap &row = index.rows.at(i);
        const QString key = SqlText(row.value(keyColumn));
        if (seen.contains(key))
            continue;
        // Marked before the recursion and also for barred units, so a cycle ends: if A lies under
        // B and B under A, a walk from A lists B, meets A again and stops.
        seen.insert(key);
        if (index.allowed.at(i))
            out << row;
        walkDescendants(index, key, keyColumn, seen, out);
    }
}

QList<QVariantMap> descendants(const db::Database &db, const Session &session, const QString &unitCode)
{
    const UnitIndex index(db, session, QStringLiteral("hzfmb"));
    // The starting unit counts as seen, so it is not listed among its own descendants even when a
    // cycle leads back to it.
    QSet<QString> seen{unitCode};
    QList<QVariantMap> out;
    walkDescendants(index, unitCode, QStringLiteral("dwdm"), seen, out);
    return out;
}

// One seen set serves the whole recursion, so a code that occurs twice is placed where the
// depth-first walk meets it first. Nodes are keyed by a7 here, while the children are looked up by
// updwdm.
QList<UnitTreeNode> buildTree(const UnitIndex &index, const QString &parent, QSet<QString> &seen)
{
    QList<UnitTreeNode> nodes;
    for (int i : index.children.value(parent)) {
        const QVariantMap &row = index.rows.at(i);
        const QString code = SqlText(row.value(QStringLiteral("a7")));
        if (seen.contains(code))
            continue;
        seen.insert(code);
        if (!index.allowed.at(i)) {
            // the units below a barred unit take its place
            nodes << buildTree(index, code, seen);
            continue;
        }
        UnitTreeNode node;
        node.code = code;
        // "A1.第一中学[000001001]": readers take the code before the first ".", so trees stored
        // without the closing bracket read the same
        node.text = code + QLatin1Char('.') + trimmed(row.value(QStringLiteral("a1"))) + QLatin1Char('[')
            + trimmed(row.value(QStringLiteral("xx_1"))) + QLatin1Char(']');
        node.children = buildTree(index, code, seen);
        nodes << node;
    }
    return nodes;
}

// The unit is barred for the operator as the rights stand now (a bar given since the login holds).
bool barredNow(const db::Database &db, const QString &operatorId, const QString &unitCode)
{
    const SqlCondition barred = BarredUnitsSelect(SqlText(operatorId));
    // The placeholders of the inner select come first in the text, so its parameters go before the
    // unit code.
    return db.scalar(QStringLiteral("select count(*) from (") + barred.text + QStringLiteral(") b where b.dwdm=?"),
                     barred.params + QVariantList{unitCode})
               .toInt()
        > 0;
}

}  // namespace

// The callers append the text directly after an existing condition (hence where 1=1 where there is
// no other) and add the parameters at the matching place in the list.
SqlCondition BarredUnitFilter(const Session &session, const QString &unitColumn)
{
    return NotBarredCondition(unitColumn, SqlText(session.CurUserID));
}

QString GetOwnUnitCode(const db::Database &db)
{
    const QVariantMap row = db.row(QStringLiteral("select dwdm from fmb"));
    return row.isEmpty() ? kNoOwnUnit : SqlText(row.value(QStringLiteral("dwdm")));
}

// Tells an unknown unit from a nameless one: nullopt means that neither table has the code, an
// empty string that the row exists without a name. The own unit's table is asked first.
std::optional<QString> KnownUnitName(const db::Database &db, const QString &unitCode)
{
    if (unitCode.trimmed().isEmpty())
        return std::nullopt;
    for (const char *table : {"fmb", "hzfmb"}) {
        const QVariantMap row = db.row(QStringLiteral("select dwdm, a1 from ") + QString::fromLatin1(table)
                                           + QStringLiteral(" where dwdm=?"),
                                       {unitCode});
        if (!row.isEmpty())
            return SqlText(row.value(QStringLiteral("a1"))).trimmed();
    }
    return std::nullopt;
}

// Gives an empty string when printing is switched off or the name is empty, so the label does not
// appear without a name.
QString PrintedUnit::line() const
{
    return shown && !name.isEmpty() ? QStringLiteral("单位：") + name : QString();
}

// The switch for printing comes from the department row whichever unit is asked for; the name
// comes from there for the own unit or a blank code, and from hzfmb for another unit.
PrintedUnit PrintedUnitOf(const db::Database &db, const QString &unitCode)
{
    PrintedUnit unit;
    if (!db.isValid() || !db.tableExists(QStringLiteral("department")))
        return unit;
    const QVariantMap own = db.row(QStringLiteral("select name,state1 from department"));
    unit.shown = own.value(QStringLiteral("state1")).toString().trimmed() == QStringLiteral("1");
    const QString code = unitCode.trimmed();
    if (code.isEmpty() || code == GetOwnUnitCode(db))
        unit.name = SqlText(own.value(QStringLiteral("name"))).trimmed();
    else
        unit.name = trimmed(db.scalar(QStringLiteral("select a1 from hzfmb where dwdm=?"), {code}));
    return unit;
}

// Blank codes count as the current unit and duplicates are dropped: with current unit A1, the
// codes "", "A1" and "B2" become A1 and B2, and their two names are joined.
PrintedUnit PrintedUnitOfUnits(const db::Database &db, const QString &currentUnit, const QStringList &unitCodes)
{
    QStringList codes;
    for (const QString &code : unitCodes) {
        const QString unit = code.trimmed().isEmpty() ? currentUnit.trimmed() : code.trimmed();
        if (!codes.contains(unit))
            codes << unit;
    }
    if (codes.size() <= 1)
        return PrintedUnitOf(db, codes.isEmpty() ? currentUnit : codes.first());
    // Sorted so that the names come out in the same order however the units were picked.
    codes.sort();
    PrintedUnit units;
    QStringList names;
    for (const QString &code : codes) {
        const PrintedUnit unit = PrintedUnitOf(db, code);
        // The switch does not depend on the unit code, so overwriting it on each pass loses
        // nothing.
        units.shown = unit.shown;
        if (!unit.name.isEmpty())
            names << unit.name;
    }
    units.name = names.join(QStringLiteral("、"));
    return units;
}

// An empty code or the own unit's code opens the fmb record, another code the one in hzfmb. A
// barred unit leaves the query open with no rows; it is not reported as an error.
void OpenUnitRecord(SharedQuery &query, const Session &session, const QString &unitCode)
{
    if (!unitCode.isEmpty() && unitCode != GetOwnUnitCode(query.database())) {
        const SqlCondition barred = BarredUnitFilter(session);
        query.setSql(QStringLiteral("select * from hzfmb where dwdm =?") + barred.text, QVariantList{unitCode} + barred.params);
    } else {
        // the own unit is barred like any other: an operator barred from it reaches no row here
        const SqlCondition barred = BarredUnitFilter(session, QStringLiteral("fmb.dwdm"));
        // The fmb row must also bear a name found in department; an own unit renamed in just one
        // of the two tables gives no row.
        query.setSql(QStringLiteral("select * from fmb where a1 in (select name from department)") + barred.text,
                     barred.params);
    }
    query.open();
}

// Moves from the current row to the list its parent stands in. For C under B under A it looks up B
// and lists the units whose updwdm is A, so B appears among its siblings. False, with the query
// unchanged, when there is no current row.
bool DrillUpUnits(SharedQuery &units, const Session &session)
{
    if (!units.hasCurrentRow())
        return false;
    const SqlCondition barred = BarredUnitFilter(session);
    const QVariantMap parent = units.database().row(QStringLiteral("select * from hzfmb where dwdm=?") + barred.text,
                                                    QVariantList{SqlText(units.value(QStringLiteral("updwdm")))} + barred.params);
    // No row means that the parent is not in hzfmb or is barred; both cases end at the own unit in
    // fmb.
    if (parent.isEmpty()) {
        const SqlCondition ownBarred = BarredUnitFilter(session, QStringLiteral("fmb.dwdm"));
        units.setSql(QStringLiteral("select * from fmb where 1=1") + ownBarred.text, ownBarred.params);
    } else
        units.setSql(QStringLiteral("select * from hzfmb where updwdm=?") + barred.text + QStringLiteral(" order by xx_1,shenh"),
                     QVariantList{SqlText(parent.value(QStringLiteral("updwdm")))} + barred.params);
    units.open();
    return true;
}

bool DrillDownUnits(SharedQuery &units, const Session &session)
{
    if (!units.hasCurrentRow())
        return false;
    const SqlCondition barred = BarredUnitFilter(session);
    // Uses a7 rather than dwdm as the parent code, as the trees do.
    const QVariantList params = QVariantList{SqlText(units.value(QStringLiteral("a7")))} + barred.params;
    const QString where = QStringLiteral(" from hzfmb where updwdm=?") + barred.text;
    // Counted before setSql, so that at a unit without visible children the query keeps its rows
    // and the caller just gets false.
    if (units.database().scalar(QStringLiteral("select count(*)") + where, params).toInt() == 0)
        return false;
    units.setSql(QStringLiteral("select *") + where + QStringLiteral(" order by xx_1,shenh"), params);
    units.open();
    return true;
}

QString NameFilterRefusal()
{
    return QStringLiteral("查询数据第一位不能为\",\"号");
}

// Makes one name test per comma-separated word, joined with or: "一中,二中" gives (a1 like ? or a1
// like ?) with two parameters. A leading comma is refused with an empty condition, which callers
// take as the sign to stop. Empty text is not refused; it gives one test with an empty word.
SqlCondition BuildNameLikeFilter(const QString &text, QString *message)
{
    if (text.startsWith(QLatin1Char(','))) {
        if (message)
            *message = NameFilterRefusal();
        return {};
    }
    QStringList words = text.split(QLatin1Char(','));
    // Splitting "一中," gives "一中" and an empty word, which would otherwise become a second name
    // test.
    if (text.endsWith(QLatin1Char(',')))
        words.removeLast();   // the final comma closes the last word
    SqlCondition c;
    QStringList tests;
    for (const QString &word : words) {
        tests << QStringLiteral("a1 like ?");
        c.params << db::likeContaining(word);
    }
    // The brackets keep the or-tests together when further and-conditions are appended.
    c.text = QStringLiteral(" (") + tests.join(QStringLiteral(" or ")) + QLatin1Char(')');
    return c;
}

// On a refused text it returns before touching the query, so the list on show stays as it was.
bool OpenUnitsByNames(SharedQuery &units, const Session &session, const QString &text, QString *message,
                      bool allLevels)
{
    const SqlCondition names = BuildNameLikeFilter(text, message);
    if (names.isEmpty())
        return false;
    const SqlCondition barred = BarredUnitFilter(session);
    // Without allLevels the units whose level code starts with one of these five prefixes are left
    // out. So are rows with a null xx_1, since not in gives null for them.
    const QString levels = allLevels ? QString() : QStringLiteral(" and left(xx_1,3) not in('034','114','054','051','045')");
    units.setSql(QStringLiteral("select * from hzfmb where") + names.text + levels + barred.text
                     + QStringLiteral(" order by xx_1"),
                 names.params + barred.params);
    units.open();
    return true;
}

QList<UnitTreeNode> FillUnitTree(const db::Database &db, const Session &session, const QString &parentCode,
                                 const QString &table)
{
    // The table name becomes part of the SQL text, so this call has to stay ahead of the index
    // that uses it.
    db::requireKnown(table, QStringLiteral("updwdm"));
    const UnitIndex index(db, session, table.toLower());
    // Seeding the parent keeps it from turning up again below itself when the library holds a
    // cycle.
    QSet<QString> seen{parentCode};
    return buildTree(index, parentCode, seen);
}

namespace {

// A top node "code.name" of a unit tree; with the units below it unless bare. The top nodes
// carry no level code, unlike the nodes FillUnitTree makes under them.
UnitTreeNode unitTreeTop(const db::Database &db, const Session &session, const QString &code, const QVariant &name,
                         bool bare = false)
{
    UnitTreeNode node;
    node.code = code;
    node.text = code + QLatin1Char('.') + trimmed(name);
    // FillUnitTree loads the whole unit table, so a bare node saves two queries as well as the
    // subtree.
    if (!bare)
        node.children = FillUnitTree(db, session, code);
    return node;
}

}  // namespace

// An empty node means no own unit, or one barred to the operator. A node that was found has at
// least the dot in its text, so callers test code and text together and still accept a unit with
// an empty code.
UnitTreeNode OwnUnitTree(const db::Database &db, const Session &session)
{
    const SqlCondition barred = BarredUnitFilter(session, QStringLiteral("fmb.dwdm"));
    const QVariantMap own = db.row(QStringLiteral("select a7,a1 from fmb where 1=1") + barred.text, barred.params);
    if (own.isEmpty())
        return {};
    return unitTreeTop(db, session, SqlText(own.value(QStringLiteral("a7"))), own.value(QStringLiteral("a1")));
}

UnitTreeNode OperatorWorkingTree(const db::Database &db, const Session &session)
{
    UnitTreeNode own = OwnUnitTree(db, session);
    if (!own.code.isEmpty() || !own.text.isEmpty())
        return own;
    // Reached when the own unit is absent or barred; value(0) turns an empty list into an empty
    // node.
    return UnitRecordTree(db, session, session.CurUnitCode, UnitTreeStart::CurrentUnit).value(0);
}

QList<UnitTreeNode> UnitRecordTree(const db::Database &db, const Session &session, const QString &unitCode,
                                   UnitTreeStart start)
{
    // The two starts differ in their fallback: CurrentUnit goes to the own unit's tree when the
    // code is unknown, while the other start shows the records OpenUnitRecord finds, possibly
    // none.
    if (start == UnitTreeStart::CurrentUnit) {
        const auto ownTree = [&]() -> QList<UnitTreeNode> {
            const UnitTreeNode own = OwnUnitTree(db, session);
            return own.code.isEmpty() && own.text.isEmpty() ? QList<UnitTreeNode>() : QList<UnitTreeNode>{own};
        };
        const QString code = unitCode.trimmed();
        if (code.isEmpty() || code == GetOwnUnitCode(db))
            return ownTree();
        const SqlCondition barred = BarredUnitFilter(session);
        // Must come before the lookup below. That query gives no row for a barred unit, which
        // would then pass for an unknown one and bring up the own unit's tree. Both the session's
        // bars and the rights as they stand now are asked.
        if (session.isBarred(code) || barredNow(db, session.CurUserID, code))
            return {};
        const QVariantMap unit = db.row(QStringLiteral("select a7, a1, xx_1 from hzfmb where dwdm=?") + barred.text,
                                        QVariantList{code} + barred.params);
        if (unit.isEmpty())
            return ownTree();
        return {unitTreeTop(db, session, unit.value(QStringLiteral("a7")).toString().trimmed(), unit.value(QStringLiteral("a1")))};
    }
    SharedQuery units(QStringLiteral("temp_dw"), QString::fromLatin1(kRoleMain), db);
    OpenUnitRecord(units, session, unitCode);
    QList<UnitTreeNode> nodes;
    // With no rows last is -1, so the loop does not run and the list stays empty.
    const int last = units.rowCount() - 1;
    for (int i = 0; i <= last; ++i) {
        const QString code = SqlText(units.valueAt(i, QStringLiteral("dwdm")));
        // only the last row gets the units below it, and a row without a code has none
        nodes << unitTreeTop(db, session, code, units.valueAt(i, QStringLiteral("a1")), i < last || code.isEmpty());
    }
    return nodes;
}

// Lists the allowed units below the given one, parents before children; the unit itself is not
// among them.
QStringList SubUnitCodes(const db::Database &db, const Session &session, const QString &unitCode)
{
    QStringList codes;
    for (const QVariantMap &row : descendants(db, session, unitCode))
        codes << SqlText(row.value(QStringLiteral("dwdm")));
    return codes;
}

// Puts a comma before each code, so UnitCodeList must already hold an entry; on an empty list the
// text would begin with a comma.
void CollectSubUnitCodes(const db::Database &db, Session &session, const QString &unitCode)
{
    for (const QString &code : SubUnitCodes(db, session, unitCode))
        session.UnitCodeList += QLatin1Char(',') + db::Dialect::literal(code);
}

// Replaces the list with the unit's own code and then appends: for A1 with A2 and A3 below it, the
// list holds A1, A2 and A3. The unit itself is added without asking whether it is barred.
void CollectUnitAndSubUnitCodes(const db::Database &db, Session &session, const QString &unitCode)
{
    session.UnitCodeList = db::Dialect::literal(unitCode);
    CollectSubUnitCodes(db, session, unitCode);
}

// Appends to items and to the session's list together, in the same order, and clears neither. As
// in CollectSubUnitCodes, the list needs a first entry beforehand.
void FillUnitCheckList(const db::Database &db, Session &session, const QString &unitCode, QStringList &items)
{
    for (const QVariantMap &row : descendants(db, session, unitCode)) {
        const QString code = SqlText(row.value(QStringLiteral("dwdm")));
        items << code + QLatin1Char('.') + SqlText(row.value(QStringLiteral("a1")));
        session.UnitCodeList += QLatin1Char(',') + db::Dialect::literal(code);
    }
}

// "A1.第一中学[000001001]" gives "A1". Text without a dot gives an empty code, so such a line in a
// tree file becomes a node without a code.
QString UnitCodeOfNodeText(const QString &text)
{
    const int dot = text.indexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : text.left(dot);
}

// Stores the ticked codes as a new run, skipping empty ones and duplicates. When nothing is left
// it returns false, yet the run is still committed and handed back, so the earlier selection no
// longer applies.
bool SaveCheckedUnits(const db::Database &db, const Session &session, const QStringList &unitCodes, ScratchRun &chosen)
{
    requireOperator(session);
    db::Transaction tx(db, db::TransactionStart::Writing);
    const ScratchRun run = StartScratchRun(db, QStringLiteral("lsh"), session, chosen);
    QSet<QString> written;
    QList<QVariantList> rows;
    for (const QString &code : unitCodes) {
        if (code.isEmpty() || written.contains(code))
            continue;
        rows << QVariantList{code};
        written.insert(code);
    }
    AppendRows(db, run, {QStringLiteral("lsh")}, rows);
    tx.commit();
    // Assigned after the commit, so an exception on the way leaves the caller with its previous
    // run.
    chosen = run;
    return !written.isEmpty();
}

// Saves the unit and the levels below it as the new selection. If the unit itself is barred no
// rows are inserted, but the run is still committed and handed back, which makes the selection
// empty.
void FillSelectedUnits(const db::Database &db, const Session &session, const QString &unitCode, ScratchRun &chosen,
                       int furtherGenerations)
{
    requireOperator(session);
    const QString op = session.CurUserID;

    db::Transaction tx(db, db::TransactionStart::Writing);
    const ScratchRun run = StartScratchRun(db, QStringLiteral("lsh"), session, chosen);
    // A barred unit is never chosen; a unit allowed again below a barred one is, so the tree is walked
    // through every unit and the barred ones are left out of what is written.
    if (!barredNow(db, op, unitCode)) {
        // One statement walks the levels: a unit keeps the nearest level it is reached on (so a cycle in
        // the unit library adds it once) and the name of the child of the clicked unit it hangs under.
        const SqlCondition barred = BarredUnitsSelect(op);
        // With furtherGenerations 0 the bound is 1: the unit at depth 0 and its children at depth
        // 1. The clamp to 88 keeps the depth at 89 or less, so 99-depth is at least 10. A unit
        // reached at depths 1 and 2 has keys starting 98 and 97; max takes the 98 one and substr
        // cuts the digits off. In a cycle the depth keeps rising, so the rows differ and the
        // bound, not union, ends the recursion. The parameters follow the order of the
        // placeholders.
        db.execute(QStringLiteral(
                       "insert into lsh (runid,djh,made,xh,lsh,hzdwdm) with recursive reached(dwdm,depth,head) as ("
                       "select cast(? as varchar(50)),0,cast('' as varchar(200))"
                       " union select cast(h.dwdm as varchar(50)),r.depth+1,"
                       "cast(case when r.depth=0 then h.a1 else r.head end as varchar(200))"
                       " from hzfmb h join reached r on h.updwdm=r.dwdm where r.depth<? and h.dwdm is not null)"
                       // the nearest level first: 99-depth is always two digits, so the largest key is
                       // the nearest level's and, on it, the largest code (as a grouped max would give)
                       " select cast(? as varchar(32)),cast(? as varchar(10)),cast(? as varchar(19)),"
                       "row_number() over (order by r.dwdm),r.dwdm,substr(max(cast(99-r.depth as varchar(2))||r.head),3)"
                       " from reached r where r.dwdm not in (")
                       + barred.text + QStringLiteral(") group by r.dwdm"),
                   QVariantList{unitCode, std::clamp(furtherGenerations, 0, 88) + 1, run.id, run.djh, run.made}
                       + barred.params);
    }
    tx.commit();
    chosen = run;
}

// Without a run the condition matches nothing, so a missing selection does not read as no
// restriction. The column is put into the SQL text and should carry its table name: inside the
// subquery a bare name that lsh also has would mean the column of lsh.
SqlCondition ChosenUnitsCondition(const ScratchRun &chosen, const QString &column)
{
    if (chosen.isEmpty())
        return {QStringLiteral(" and 1=0"), {}};
    return {QStringLiteral(" and exists(select 1 from lsh where lsh.runid=? and lsh.lsh=") + column + QStringLiteral(")"),
            {chosen.id}};
}

// The codes come back sorted by code, not in the order they were ticked.
QStringList ChosenUnitCodes(const db::Database &db, const ScratchRun &chosen)
{
    QStringList codes;
    if (chosen.isEmpty())
        return codes;
    for (const QVariantMap &row : db.rows(QStringLiteral("select lsh from lsh where runid=? order by lsh"), {chosen.id}))
        codes << SqlText(row.value(QStringLiteral("lsh"))).trimmed();
    return codes;
}

QString AnnualReportYear()
{
    return AnnualReportYear(QStringLiteral("2013"));
}

QString AnnualReportYear(const QString &whenUnset)
{
    const QString nd = ReadIniStr({}, QStringLiteral("单位信息"), QStringLiteral("nd")).trimmed();
    // Keeps the first four characters, so "2015年度" gives "2015"; a shorter entry is returned as it
    // is.
    return nd.isEmpty() ? whenUnset : nd.left(4);
}

void RefreshAnnualUnitTable(const db::Database &db)
{
    RefreshAnnualUnitTable(db, AnnualReportYear());
}

void RefreshAnnualUnitTable(const db::Database &db, const QString &year)
{
    RefreshAnnualUnitTable(db, year, AnnualUnitRefresh{});
}

// Replaces the own unit's row for the given year with the current fmb data and, if asked, carries
// level codes into other tables. It all happens in one transaction, so readers do not see the
// year's row deleted and not yet inserted.
void RefreshAnnualUnitTable(const db::Database &db, const QString &year, const AnnualUnitRefresh &how)
{
    static const QString cover = QStringLiteral(
        "a1,a2,a3,a4,a5,a6,a7,a8,a9,a10,a11,a12,a13,a14,a15,a16,dwdm,nd,updwdm,yl1,shenh,a18,a17,yl2,"
        "xx_1,xx_2,xx_3,xx_4,xx_5,xx_6,xx_7,xx_8,xx_9,tblx,bank,zh,xa_sh,my_ole,hy,zz_1,zz_2,cz_ysdm");
    QString selected = cover;
    // The year takes the place of nd in the select list, so the columns still line up with the
    // insert list. The commas in the pattern keep it from matching part of a longer name.
    selected.replace(QStringLiteral(",nd,"), QStringLiteral(",cast(? as varchar(20)),"));

    db::Transaction tx(db, db::TransactionStart::Writing);
    LockRun(db, {AnnualUnitListRun(), {}, {}});
    // Has to run before the delete: an undated row of the own unit first gets the year and is then
    // replaced with it, instead of staying as a second row for that year.
    if (how.dateUndatedRows)
        db.execute(QStringLiteral("update hzfmb_nb set nd=? where (nd is null or nd='')") + how.dateUndatedRows->text,
                   QVariantList{year} + how.dateUndatedRows->params);
    // Only the report year's row is replaced: the own unit's rows of other years stay.
    db.execute(QStringLiteral("delete from hzfmb_nb where a7 in (select a7 from fmb) and nd=?"), {year});
    db.execute(QStringLiteral("insert into hzfmb_nb (") + cover + QStringLiteral(") select ") + selected + QStringLiteral(" from fmb"),
               {year});
    for (const db::TableDef *def : db::SchemaRegistry::instance().tablesWithRole(db::CarriesUnitLevel)) {
        if (!how.carryLevelCodes)
            break;
        const QString &table = def->name;
        if (!db.tableExists(table))
            continue;
        const QStringList cols = db.columns(table);
        // The update joins on comid and writes xx_1, so a table lacking either column is passed
        // over.
        if (!cols.contains(QStringLiteral("comid")) || !cols.contains(QStringLiteral("xx_1")))
            continue;
        // The unit's level code: that of its latest year in hzfmb_nb.
        const QString level = QStringLiteral("(select max(n.xx_1) from hzfmb_nb n where n.dwdm=") + table
            + QStringLiteral(".comid and n.nd=(select max(m.nd) from hzfmb_nb m where m.dwdm=") + table + QStringLiteral(".comid))");
        // Touches just the rows whose code is missing or different. A unit without a level code in
        // hzfmb_nb gives null, and its rows keep what they have.
        db.execute(QStringLiteral("update ") + table + QStringLiteral(" set xx_1=") + level + QStringLiteral(" where ") + level
                   + QStringLiteral(" is not null and (") + table + QStringLiteral(".xx_1 is null or ") + table
                   + QStringLiteral(".xx_1='' or ") + table + QStringLiteral(".xx_1<>") + level + QLatin1Char(')'));
    }
    tx.commit();
}

QString AnnualUnitListRun()
{
    return QStringLiteral("hzfmb_nb");
}

// Asks hzfmb first and falls back to fmb when the name there is blank. An unknown unit gives an
// empty string, the same as a nameless one; KnownUnitName keeps the two apart.
QString UnitNameOf(const db::Database &db, const QString &unitCode)
{
    QString name = db.scalar(QStringLiteral("select a1 from hzfmb where dwdm = ?"), {unitCode}).toString().trimmed();
    if (name.isEmpty())
        name = db.scalar(QStringLiteral("select a1 from fmb where dwdm = ?"), {unitCode}).toString().trimmed();
    return name;
}

QStringList BarredUnitCodes(const db::Database &db, const QString &userId)
{
    return BarredUnitCodes(db, userId, UnitTreeTable{});
}

// Queries the database for the given user and does not look at a session, so the result follows
// the rights as stored at the time of the call.
QStringList BarredUnitCodes(const db::Database &db, const QString &userId, const UnitTreeTable &tree)
{
    QStringList codes;
    const SqlCondition barred = BarredUnitsSelect(SqlText(userId), tree);
    for (const QVariantMap &row : db.rows(barred.text, barred.params))
        codes << row.value(QStringLiteral("dwdm")).toString().trimmed();
    return codes;
}

// Lists the unit and its direct children, not deeper levels. The brackets around the or matter:
// without them the scope condition would bind to the second test alone and leave the children
// unrestricted.
ListQuery UnitLibraryTotals(const UnitScope &scope, const QString &unitCode)
{
    const SqlCondition units = scope.condition(QStringLiteral("dwdm"));
    return {QStringLiteral("select shenh, a1, alltotal, dwdm from hzfmb where (updwdm=? or dwdm=?)") + units.text +
                QStringLiteral(" order by shenh, dwdm"),
            QVariantList{unitCode, unitCode} + units.params};
}

}  // namespace quorin
