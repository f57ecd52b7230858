/*
 * Lists the inventory units of hzfmbqc that have not reported a quarter, and edits their names,
 * notes, codes and flags. TidyQuickReportFlags works the flags out from the rows in kb_gz11zj,
 * stores them on the units and per year in hzfmbqc_nd, and counts them by department. Going down,
 * going up and searching by name all build their rows in FillList, which reads those stored flags
 * through YearFlagsColumn, so rows received after a tidy do not show until the next one.
 * Conditions travel as text with parameters, and the parameters have to be joined in the order of
 * their placeholders.
 */
#include "workbench/logic/InventoryUnits.h"

#include <QHash>

#include "core/data/FieldChecks.h"
#include "core/data/LoadedRows.h"
#include "core/data/Refusal.h"
#include "core/data/RunLock.h"
#include "core/data/Session.h"
#include "core/data/SqlCondition.h"

namespace quorin::workbench {

using namespace Qt::StringLiterals;

// The text starts with a comma because it goes straight after a column list. The flags kept for
// the year win; a unit without a row for that year falls back to its own wbtype. The year is cut
// to four characters, so "2007年" is bound as "2007", and it must come before the parameters of the
// where clause.
SqlCondition YearFlagsColumn(const QString &table, const QString &year)
{
    return {u", coalesce((select f.wbtype from hzfmbqc_nd f where f.dwdm=%1.dwdm and f.nd=?), %1.wbtype) as wbtype"_s.arg(table),
            {year.trimmed().left(4)}};
}

namespace {

const QString kTidyRun = u"快报整理"_s;
const QString kListRun = u"清查单位列表保存"_s;

const QString kUnitColumns =
    u"dwdm, a1, updwdm, c, a2, a3, d5, a6, usetype, wbbz, wbnum1, wbnum2, wbnum3, wbnum4, memo"_s;

// Reads the rows the condition selects, keeps those that have not reported the quarter of the
// year and makes the list.
InventoryUnitList FillList(const db::Database &db, const Session &session, const UnitScope &scope,
                           const SqlCondition &where, const QString &order, const QString &year, int quarter)
{
    // where goes into the main select and into the subselect of the notes, both on hzfmbqc without
    // an alias, so its column names must be unqualified.
    InventoryUnitList list;
    list.noteColumns = InventoryNoteColumns(db);
    // The index found here also fits each row's notes, which are filled in the same order. The
    // column with the empty userId is passed over, so a session without a user does not take the
    // shared memo for its own.
    for (int i = 0; i < list.noteColumns.size(); ++i)
        if (!list.noteColumns.at(i).userId.isEmpty() && list.noteColumns.at(i).userId == session.CurUserID)
            list.ownNoteColumn = i;

    const SqlCondition units = scope.condition(u"dwdm"_s);
    const SqlCondition flags = YearFlagsColumn(u"hzfmbqc"_s, year);
    const QList<QVariantMap> rows = db.rows(u"select "_s + kUnitColumns + flags.text + u" from hzfmbqc where 1=1"_s +
                                                where.text + units.text + order,
                                            flags.params + where.params + units.params);
    // Counted over the whole table without the scope, so a unit's colour also reflects units below
    // it that the caller may not list.
    QHash<QString, int> below;
    for (const QVariantMap &r : db.rows(u"select updwdm, count(*) as num from hzfmbqc group by updwdm"_s))
        below.insert(TrimmedValue(r.value(u"updwdm"_s)), r.value(u"num"_s).toInt());
    // the operators' notes of the listed units
    QHash<QString, QString> notes;   // dwdm + "\n" + userid
    // The line break in the key keeps code "1" with user "23" apart from code "12" with user "3".
    // One read serves all rows, instead of a query per unit and operator.
    for (const QVariantMap &r :
         db.rows(u"select dwdm, userid, memo from hzfmbqc_note where dwdm in (select dwdm from hzfmbqc where 1=1"_s +
                     where.text + units.text + u")"_s,
                 where.params + units.params))
        notes.insert(TrimmedValue(r.value(u"dwdm"_s)) + u'\n' + TrimmedValue(r.value(u"userid"_s)), r.value(u"memo"_s).toString());

    // With the flags "000ba", quarter 3 takes "0ba" and finds "0", so the unit is listed; quarter
    // 2 takes "ba" and finds "b", so it is skipped. Empty flags yield no "0", and such a unit is
    // not listed either.
    for (const QVariantMap &r : rows) {
        // the quarter's place in the flags (counted from the right) holds "0": not reported
        if (r.value(u"wbtype"_s).toString().right(quarter).left(1) != u"0"_s)
            continue;
        InventoryUnitRow row;
        row.code = TrimmedValue(r.value(u"dwdm"_s));
        row.name = TrimmedValue(r.value(u"a1"_s));
        row.upper = TrimmedValue(r.value(u"updwdm"_s));
        row.missing = TrimmedValue(r.value(u"wbnum%1"_s.arg(quarter)));
        row.head = TrimmedValue(r.value(u"a2"_s));
        row.financeHead = TrimmedValue(r.value(u"a3"_s));
        row.filler = TrimmedValue(r.value(u"d5"_s));
        row.phone = TrimmedValue(r.value(u"a6"_s));
        row.userFlag = TrimmedValue(r.value(u"usetype"_s));
        for (const InventoryNoteColumn &c : list.noteColumns)
            row.notes << (c.userId.isEmpty() ? r.value(u"memo"_s).toString() : notes.value(row.code + u'\n' + c.userId));
        row.colour = InventoryUnitColour(below.value(row.code), r.value(u"wbbz"_s).toString(), quarter);
        list.rows << row;
    }
    return list;
}

// Turns the 0 of QuarterNumber into a refusal, so callers go on with 1 to 4, which the flag places
// and the wbnum column names depend on.
int RequireQuarter(const QString &quarter)
{
    const int q = QuarterNumber(quarter);
    if (q == 0)
        throw Refusal(u"请先选择季度！"_s);
    return q;
}

// Whether one of the units the condition selects lacks a received 11-class row of the period,
// matched by name.
bool SomeLackReceivedRow(const db::Database &db, const UnitScope &scope, const SqlCondition &where,
                         const QString &year, const QString &quarter)
{
    // The condition must name its columns through the alias q. Year and quarter are bound first
    // because the not exists stands before the condition. When no unit is selected the count is 0,
    // and the answer is false just as when every unit has its row.
    const SqlCondition units = scope.condition(u"q.dwdm"_s);
    return db.scalar(u"select count(*) from hzfmbqc q where not exists (select * from kb_gz11zj k where k.dwname=q.a1"
                     " and k.nd=? and k.jd=?)"_s + where.text + units.text,
                     QVariantList{year, quarter} + where.params + units.params)
               .toInt() > 0;
}

void CheckNote(const QString &text, const QString &caption)
{
    CheckLength(text, {u"memo"_s, caption}, 250);
}

}  // namespace

// indexOf gives -1 for an unknown text, which the + 1 turns into 0; "第二季度" at index 1 becomes 2.
int QuarterNumber(const QString &quarter)
{
    static const QStringList names{u"第一季度"_s, u"第二季度"_s, u"第三季度"_s, u"第四季度"_s};
    return names.indexOf(quarter.trimmed()) + 1;
}

// The reverse of QuarterNumber, so both lists must stay alike. The tidy compares this text with
// the jd column of kb_gz11zj, which makes its wording part of the data.
QString QuarterText(int quarter)
{
    static const QStringList names{u"第一季度"_s, u"第二季度"_s, u"第三季度"_s, u"第四季度"_s};
    return quarter >= 1 && quarter <= 4 ? names.at(quarter - 1) : QString();
}

// Each quarter has its own letter at its own place from the right: in "000ba" quarter 2 looks at
// index 5 - 2 = 3 and finds 'b', which is 'a' + 1. The length test keeps the index from falling
// below zero.
bool ReportedInFlags(const QString &wbtype, int quarter)
{
    if (quarter < 1 || quarter > 4 || wbtype.size() < quarter)
        return false;
    return wbtype.at(wbtype.size() - quarter) == QChar(u'a' + quarter - 1);
}

// Black means no units below. With units below, the mark "00001" gives blue for quarter 1 and red
// for quarter 2. mid() returns an empty text past the end, so a short mark counts as not set.
// Quarters 3 and 4 have no blue case.
UnitColour InventoryUnitColour(int unitsBelow, const QString &wbbz, int quarter)
{
    if (unitsBelow <= 0)
        return UnitColour::Black;
    // the received mark's 5th character for the first quarter, its 4th for the second
    if ((quarter == 1 && wbbz.mid(4, 1) == u"1"_s) || (quarter == 2 && wbbz.mid(3, 1) == u"1"_s))
        return UnitColour::Blue;
    return UnitColour::Red;
}

// The first column, with an empty userId, stands for the shared memo; FillList recognises it by
// that and reads the memo from the unit itself.
QList<InventoryNoteColumn> InventoryNoteColumns(const db::Database &db)
{
    QList<InventoryNoteColumn> columns{{QString(), QString()}};
    for (const QVariantMap &r : db.rows(u"select userid, displayname from users order by userid"_s))
        columns << InventoryNoteColumn{TrimmedValue(r.value(u"userid"_s)), TrimmedValue(r.value(u"displayname"_s))};
    return columns;
}

// Takes the units directly below only, and unlike InventoryDown returns a list even when nobody is
// missing.
InventoryUnitList UnitsNotReportedBelow(const db::Database &db, const Session &session, const UnitScope &scope,
                                        const QString &unit, const QString &year, const QString &quarter)
{
    const int q = RequireQuarter(quarter);
    return FillList(db, session, scope, {u" and updwdm=?"_s, {SqlText(unit.trimmed())}}, u" order by c"_s, year, q);
}

std::optional<InventoryUnitList> InventoryDown(const db::Database &db, const Session &session, const UnitScope &scope,
                                               const QString &unit, const QString &year, const QString &quarter)
{
    const int q = RequireQuarter(quarter);
    if (unit.trimmed().isEmpty())
        throw Refusal(u"请先在列表中选择单位！"_s);
    // The condition is written twice, with the alias q for the test and without it for FillList.
    // The test goes by the received rows and the list by the stored flags, so the list can be
    // empty although the test found a unit.
    const SqlCondition below{u" and q.updwdm=?"_s, {unit.trimmed()}};
    if (!SomeLackReceivedRow(db, scope, below, year, quarter))
        return std::nullopt;
    return FillList(db, session, scope, {u" and updwdm=?"_s, {unit.trimmed()}}, u" order by c"_s, year, q);
}

// A row in kb_hzfmb settles the answer even when its updwdm is empty. Without such a row fmb is
// asked, where the unit may be named by a7 or by dwdm.
QString WorkbenchUnitUpper(const db::Database &db, const QString &unit)
{
    const QVariantMap received = db.row(u"select updwdm from kb_hzfmb where a7=?"_s, {SqlText(unit.trimmed())});
    if (!received.isEmpty())
        return TrimmedValue(received.value(u"updwdm"_s));
    return TrimmedValue(db.scalar(u"select updwdm from fmb where a7=? or dwdm=?"_s, {SqlText(unit.trimmed()), SqlText(unit.trimmed())}));
}

InventoryUp InventoryUpFrom(const db::Database &db, const Session &session, const UnitScope &scope, const QString &upper,
                            const QString &workbenchUnitUpper, const QString &year, const QString &quarter)
{
    const int q = RequireQuarter(quarter);
    InventoryUp up;
    // Without the empty test, a session that has no unit would match a workbench unit that has no
    // superior. On a match the caller gets only the outcome, with no list.
    if (!session.CurUnitCode.isEmpty() && workbenchUnitUpper.trimmed() == session.CurUnitCode.trimmed()) {
        up.outcome = InventoryUp::Outcome::UnitListToOwnRow;
        return up;
    }
    const SqlCondition units = scope.condition(u"dwdm"_s);
    // Going up shows the units that share upper's own superior: for 0102 under 01, those whose
    // updwdm is 01. If upper has no row within the scope, the outcome keeps its default.
    const QVariantMap superior =
        db.row(u"select updwdm from hzfmbqc where dwdm=?"_s + units.text, QVariantList{SqlText(upper.trimmed())} + units.params);
    if (superior.isEmpty())
        return up;
    up.outcome = InventoryUp::Outcome::Listed;
    up.list = FillList(db, session, scope, {u" and updwdm=?"_s, {SqlText(TrimmedValue(superior.value(u"updwdm"_s)))}},
                       u" order by c"_s, year, q);
    // upper is absent from the list when it has reported the quarter; selectedRow then keeps its
    // default.
    for (int i = 0; i < up.list.rows.size(); ++i)
        if (up.list.rows.at(i).code == upper.trimmed())
            up.selectedRow = i;
    return up;
}

// Searches every level within the scope and passes no order, so the sequence of the rows is the
// database's. Nothing is returned when no unit matches or all that match have their received row.
std::optional<InventoryUnitList> InventoryByName(const db::Database &db, const Session &session, const UnitScope &scope,
                                                 const QString &text, const QString &year, const QString &quarter)
{
    const int q = RequireQuarter(quarter);
    const QString pattern = db::likeContaining(text.trimmed());
    if (!SomeLackReceivedRow(db, scope, {u" and q.a1 like ?"_s, {pattern}}, year, quarter))
        return std::nullopt;
    return FillList(db, session, scope, {u" and a1 like ?"_s, {pattern}}, QString(), year, q);
}

// Writes the memo on the unit's own row, which FillList shows in the shared column; the operators'
// notes in hzfmbqc_note are not touched.
void SaveSharedNote(const db::Database &db, const UnitScope &scope, const QString &unit, const QString &note)
{
    CheckNote(note, u"备注"_s);
    if (unit.trimmed().isEmpty())
        throw Refusal(u"请先在列表中选择单位！"_s);
    scope.require(unit.trimmed());
    const SqlCondition units = scope.condition(u"dwdm"_s);
    db.execute(u"update hzfmbqc set memo=? where dwdm=?"_s + units.text, QVariantList{note, unit.trimmed()} + units.params);
}

void SetInventoryUserFlag(const db::Database &db, const UnitScope &scope, const QString &unit, const QString &flag)
{
    if (flag != u"是"_s && flag != u"否"_s)
        throw Refusal(u"用户标志只能是“是”或“否”！"_s);
    scope.require(unit.trimmed());
    const SqlCondition units = scope.condition(u"dwdm"_s);
    db.execute(u"update hzfmbqc set usetype=? where dwdm=?"_s + units.text, QVariantList{flag, unit.trimmed()} + units.params);
}

void SaveInventoryList(const db::Database &db, const Session &session, const UnitScope &scope,
                       const QList<InventoryRowEdit> &rows)
{
    if (session.CurUserID.isEmpty())
        throw Refusal(u"请先登录！"_s);
    // Every length is tested before the transaction opens, so one text that is too long stops the
    // whole save, even in a row that was not edited.
    for (const InventoryRowEdit &row : rows) {
        CheckLength(row.name, {u"a1"_s, u"单位名称"_s}, 200);
        CheckNote(row.ownNote, u"备注"_s);
    }
    const SqlCondition units = scope.condition(u"dwdm"_s);
    db::Transaction tx(db, db::TransactionStart::Writing);
    // A row the operator left as loaded is not written. Every other is written only over the name
    // and note it was loaded with: a change another workstation saved since is refused before
    // anything is written. The notes are a set a save replaces (one not there yet cannot be
    // locked as a row): the saves of the list take turns.
    LockRun(db, {kListRun, {}, {}});
    // The first pass compares each edited row with the database and the second writes, so a
    // conflict in the last row still stops the first. Pointers are enough because the caller's
    // list outlives the call.
    QList<const InventoryRowEdit *> changed;
    for (const InventoryRowEdit &row : rows) {
        const QString code = row.code.trimmed();
        if (code.isEmpty() || !scope.contains(code) || (row.name == row.loadedName && row.ownNote == row.loadedOwnNote))
            continue;
        const QList<QVariantMap> stored = ReadStoredRows(
            db, {u"hzfmbqc"_s, u"dwdm=?"_s + units.text, QVariantList{code} + units.params},
            [](const QVariantMap &r) { return QVariantMap{{u"a1"_s, TrimmedValue(r.value(u"a1"_s))}}; });
        if (stored.isEmpty())
            continue;   // no unit of that code: nothing to note
        // Without a note row this is an empty text, which equals the empty note the list shows for
        // such a unit.
        const QString note =
            db.scalar(u"select memo from hzfmbqc_note where dwdm=? and userid=?"_s, {code, session.CurUserID}).toString();
        // Several rows may share a code. Each must still bear the loaded name, because the update
        // below renames them all.
        for (const QVariantMap &unit : stored)
            if (unit.value(u"a1"_s).toString() != row.loadedName)
                throw Refusal(ChangedByOtherText());
        if (note != row.loadedOwnNote)
            throw Refusal(ChangedByOtherText());
        changed << &row;
    }
    for (const InventoryRowEdit *row : changed) {
        const QString code = row->code.trimmed();
        db.execute(u"update hzfmbqc set a1=? where dwdm=?"_s + units.text, QVariantList{row->name, code} + units.params);
        // Delete and insert replace the note whether or not there was one. An emptied note leaves
        // no row.
        db.execute(u"delete from hzfmbqc_note where dwdm=? and userid=?"_s, {code, session.CurUserID});
        if (!row->ownNote.isEmpty())
            db.execute(u"insert into hzfmbqc_note (dwdm, userid, memo) values (?,?,?)"_s, {code, session.CurUserID, row->ownNote});
    }
    tx.commit();
}

void ChangeUnitCode(const db::Database &db, const UnitScope &scope, const CodeChange &change)
{
    const QString oldCode = change.oldCode.trimmed();
    const QString newCode = change.newCode.trimmed();
    if (oldCode.isEmpty())
        throw Refusal(u"请输入原单位代码！"_s, u"xg1"_s);
    if (newCode.isEmpty())
        throw Refusal(u"请输入现单位代码！"_s, u"xg2"_s);
    CheckLength(newCode, {u"xg2"_s, u"现单位代码"_s}, 50);
    scope.require(oldCode);
    scope.require(newCode);
    db::Transaction tx(db, db::TransactionStart::Writing);
    // One branch changes the kb_ tables, the other hzfmbqc and its notes. The single transaction
    // keeps a unit's code and the rows that refer to it in step. A note that the new code already
    // has from the same operator is kept, and the old one then stays under oldCode.
    if (change.kind == CodeChangeKind::QuickReportTree) {
        struct Table {
            QString name;
            QStringList unitColumns;
        };
        // the unit's own rows, then the rows that name it as superior; kb_hzfmb looks units up
        // by a7, and the contact list belongs to the unit like every other sheet
        const QList<Table> tables{
            {u"kb_hzfmb"_s, {u"dwdm"_s, u"a7"_s}}, {u"kb_gz11zj"_s, {u"dwbm"_s}},    {u"kb_gz6zj"_s, {u"dwbm"_s}},
            {u"kb_gdzcqkb"_s, {u"dwbm"_s}},        {u"kb_bmc"_s, {u"dwbm"_s}},       {u"kb_bdk"_s, {u"dwbm"_s}},
            {u"kb_apparatus"_s, {u"dwbm"_s}},      {u"kb_mxlose"_s, {u"dwbm"_s}},    {u"kb_tvehiclemxb"_s, {u"comid"_s}},
            {u"kb_thousemxb"_s, {u"comid"_s}},     {u"kb_tgroundmxb"_s, {u"comid"_s}}, {u"kb_tgzgluser"_s, {u"comid"_s}},
        };
        for (const Table &t : tables) {
            // The scope is applied to the first entry of unitColumns, so that entry has to be the
            // column with the row's own unit code.
            const SqlCondition rowsOfScope = scope.condition(t.unitColumns.first());
            for (const QString &column : t.unitColumns)
                db.execute(u"update "_s + t.name + u" set "_s + column + u"=? where "_s + column + u"=?"_s,
                           {newCode, oldCode});
            db.execute(u"update "_s + t.name + u" set updwdm=? where updwdm=?"_s + rowsOfScope.text,
                       QVariantList{newCode, oldCode} + rowsOfScope.params);
        }
    } else {
        CheckLength(change.newName, {u"xg3"_s, u"现单位名称"_s}, 200);
        CheckLength(change.upper, {u"xg4"_s, u"上级单位代码"_s}, 50);
        const SqlCondition units = scope.condition(u"dwdm"_s);
        // Changes the unit's own rows first; the next update points the units below it to the new
        // code, since the lists find them by updwdm and would otherwise miss them.
        db.execute(u"update hzfmbqc set dwdm=?, a1=?, updwdm=? where dwdm=?"_s + units.text,
                   QVariantList{newCode, change.newName.trimmed(), change.upper.trimmed(), oldCode} + units.params);
        db.execute(u"update hzfmbqc set updwdm=? where updwdm=?"_s + units.text, QVariantList{newCode, oldCode} + units.params);
        // the operators' notes follow the unit
        db.execute(u"update hzfmbqc_note set dwdm=? where dwdm=? and not exists (select * from hzfmbqc_note n"
                   " where n.dwdm=? and n.userid=hzfmbqc_note.userid)"_s,
                   {newCode, oldCode, newCode});
    }
    tx.commit();
}

// Both texts go in through one arg call, so a "%2" inside a unit's name is not taken for a
// placeholder.
QString DeleteInventoryUnitQuestion(const QString &code, const QString &name)
{
    return u"确定要删除清查单位“%1”（%2）吗？"_s.arg(name.trimmed(), code.trimmed());
}

int DeleteInventoryUnit(const db::Database &db, const UnitScope &scope, const QString &code, const QString &name)
{
    if (code.trimmed().isEmpty())
        throw Refusal(u"请先在列表中选择单位！"_s, u"xg2"_s);
    scope.require(code.trimmed());
    const SqlCondition units = scope.condition(u"dwdm"_s);
    db::Transaction tx(db, db::TransactionStart::Writing);
    // Code and name must both match, so of several rows with one code only those with that name
    // go. isnull lets an empty name match a null a1. A result of 0 means that nothing matched; it
    // is not a refusal.
    const int deleted = db.execute(u"delete from hzfmbqc where dwdm=? and isnull(a1,'')=?"_s + units.text,
                                   QVariantList{code.trimmed(), name.trimmed()} + units.params);
    // The notes hang on the code alone, so they go only when no row with that code is left.
    if (deleted > 0 && db.scalar(u"select count(*) from hzfmbqc where dwdm=?"_s, {code.trimmed()}).toInt() == 0)
        db.execute(u"delete from hzfmbqc_note where dwdm=?"_s, {code.trimmed()});
    tx.commit();
    return deleted;
}

// Copies notes from columns of hzfmbqc named after the operators into rows of hzfmbqc_note and
// leaves the columns in place. A note already stored for the unit and operator is kept. Where a
// code has several rows, max picks one text.
void MoveOperatorNoteColumns(const db::Database &db)
{
    if (!db.tableExists(u"hzfmbqc"_s))
        return;
    const QStringList columns = db.columns(u"hzfmbqc"_s);
    for (const QVariantMap &user : db.rows(u"select userid, displayname from users"_s)) {
        const QString userId = TrimmedValue(user.value(u"userid"_s));
        // The userid "07" with the displayname "Desk" gives memo07desk. The name is joined into
        // the statement as text, hence the test for a plain identifier below.
        const QString column = (u"memo"_s + userId + TrimmedValue(user.value(u"displayname"_s))).toLower();
        if (userId.isEmpty() || !columns.contains(column) || !db::Dialect::isPlainIdentifier(column))
            continue;
        db.execute(u"insert into hzfmbqc_note (dwdm, userid, memo) select dwdm, ?, max("_s + column +
                       u") from hzfmbqc where isnull("_s + column + u",'')<>'' and isnull(dwdm,'')<>''"
                       " and not exists (select * from hzfmbqc_note n where n.dwdm=hzfmbqc.dwdm and n.userid=?)"
                       " group by dwdm"_s,
                   {userId, userId});
    }
}

namespace {

using Children = QHash<QString, QStringList>;

// Maps each superior to the codes directly below it, so the tidy can walk many departments after a
// single read.
Children UnitChildren(const db::Database &db, const UnitScope &scope)
{
    const SqlCondition units = scope.condition(u"dwdm"_s);
    Children children;
    for (const QVariantMap &r : db.rows(u"select dwdm, updwdm from hzfmbqc where 1=1"_s + units.text, units.params))
        children[TrimmedValue(r.value(u"updwdm"_s))] << TrimmedValue(r.value(u"dwdm"_s));
    return children;
}

QSet<QString> UnitSetOf(const Children &children, const QString &department)
{
    // The department itself belongs to the set. The set also stops loops: if 01 stands above 02
    // and 02 above 01, 01 is not taken a second time.
    QSet<QString> set{department.trimmed()};
    QStringList level{department.trimmed()};
    // ten passes reach ten levels below the department
    for (int pass = 0; pass < 10 && !level.isEmpty(); ++pass) {
        QStringList next;
        for (const QString &code : level)
            for (const QString &child : children.value(code))
                if (!set.contains(child)) {
                    set.insert(child);
                    next << child;
                }
        level = next;
    }
    return set;
}

}  // namespace

QSet<QString> DepartmentUnitSet(const db::Database &db, const UnitScope &scope, const QString &department)
{
    return UnitSetOf(UnitChildren(db, scope), department);
}

void TidyQuickReportFlags(const db::Database &db, const UnitScope &scope, const QString &year)
{
    const QString nd = year.trimmed().left(4);
    if (nd.size() != 4)
        throw Refusal(u"请先选择年度！"_s);
    const SqlCondition units = scope.condition(u"dwdm"_s);
    db::Transaction tx(db, db::TransactionStart::Writing);
    // the flags on the units and the department counts are the last tidy's, whatever its year: two
    // tidies take turns
    LockRun(db, {kTidyRun, {}, {}});
    // The updates below only turn ls1 to ls4 on, so without this reset a quarter reported in the
    // last tidied year would stay set. The wbbz marks go back as well, and with them the blue of
    // the lists.
    db.execute(u"update hzfmbqc set wbtype='00000', wbbz='00000', wbnum1=0, wbnum2=0, wbnum3=0, wbnum4=0,"
               " ls1='0', ls2='0', ls3='0', ls4='0' where 1=1"_s + units.text,
               units.params);
    // A received row counts when its name or its code matches the unit, but not when its dwname is
    // empty.
    for (int q = 1; q <= 4; ++q)
        db.execute(u"update hzfmbqc set ls%1='1' where exists (select * from kb_gz11zj k where k.nd=? and k.jd=?"
                   " and isnull(k.dwname,'')<>'' and (k.dwname=hzfmbqc.a1 or k.dwbm=hzfmbqc.dwdm))"_s.arg(q) +
                       units.text,
                   QVariantList{nd, QuarterText(q)} + units.params);
    // Built from the fourth quarter down to the first, so that quarter 1 stands rightmost where
    // the readers expect it: ls1 and ls2 give "000ba", ls1 and ls4 give "0d00a".
    db.execute(u"update hzfmbqc set wbtype='0' || case when ls4='1' then 'd' else '0' end"
               " || case when ls3='1' then 'c' else '0' end || case when ls2='1' then 'b' else '0' end"
               " || case when ls1='1' then 'a' else '0' end where 1=1"_s + units.text,
               units.params);
    // and kept as the year's, which the lists of that year read whatever year was tidied since
    db.execute(u"delete from hzfmbqc_nd where nd=?"_s + units.text, QVariantList{nd} + units.params);
    // Grouping leaves one row per unit code and year, which the subquery in YearFlagsColumn needs
    // because it may return only one value. Units without a code are left out.
    db.execute(u"insert into hzfmbqc_nd (dwdm, nd, wbtype, ls1, ls2, ls3, ls4) select dwdm, ?, max(wbtype), max(ls1),"
               " max(ls2), max(ls3), max(ls4) from hzfmbqc where coalesce(dwdm,'')<>''"_s + units.text + u" group by dwdm"_s,
               QVariantList{nd} + units.params);

    // each department slot's reported and unreported units, per quarter
    struct Unit {
        QString code;
        QString flags[4];
    };
    QList<Unit> all;
    // Read after the updates in the same transaction, so the counts rest on the flags just
    // written.
    for (const QVariantMap &r : db.rows(u"select dwdm, ls1, ls2, ls3, ls4 from hzfmbqc where 1=1"_s + units.text, units.params)) {
        Unit u;
        u.code = TrimmedValue(r.value(u"dwdm"_s));
        for (int q = 0; q < 4; ++q)
            u.flags[q] = TrimmedValue(r.value(u"ls%1"_s.arg(q + 1)));
        all << u;
    }
    // Quarter and slot make the column name: quarter 2 in slot 3 is eyb3 for reported and ewb3 for
    // unreported. Both lists must stay in quarter order.
    const QStringList reported{u"yyb"_s, u"eyb"_s, u"syb"_s, u"siyb"_s};
    const QStringList unreported{u"ywb"_s, u"ewb"_s, u"swb"_s, u"siwb"_s};
    const Children children = UnitChildren(db, scope);
    QHash<QString, QSet<QString>> sets;
    for (const QVariantMap &r : db.rows(u"select id, dwdm1, dwdm2, dwdm3 from glj_hz116"_s)) {
        for (int g = 1; g <= 3; ++g) {
            const QString department = TrimmedValue(r.value(u"dwdm%1"_s.arg(g)));
            // A department may stand in several rows or slots, so its set is worked out once and
            // kept.
            if (!sets.contains(department))
                sets.insert(department, UnitSetOf(children, department));
            const QSet<QString> &set = sets[department];
            QStringList assignments;
            QVariantList values;
            for (int q = 0; q < 4; ++q) {
                int yes = 0, no = 0;
                for (const Unit &u : all) {
                    if (!set.contains(u.code))
                        continue;
                    if (u.flags[q] == u"1"_s)
                        ++yes;
                    else if (u.flags[q] == u"0"_s)
                        ++no;
                }
                assignments << reported.at(q) + QString::number(g) + u"=?"_s << unreported.at(q) + QString::number(g) + u"=?"_s;
                values << yes << no;
            }
            // The eight counts are bound in the order of the assignments, and the id comes last
            // for the where clause.
            db.execute(u"update glj_hz116 set "_s + assignments.join(u", "_s) + u" where id=?"_s,
                       values << r.value(u"id"_s));
        }
    }
    tx.commit();
}

}  // namespace quorin::workbench
