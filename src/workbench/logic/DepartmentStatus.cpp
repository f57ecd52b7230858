/*
 * Counts and lists how far departments have reported, from two sources. glj_hz116 holds up to
 * three departments side by side in a row, in columns ending in 1, 2 and 3; they are unfolded,
 * sorted into categories by their reported and unreported counts, and the ones behind a chosen
 * count are copied into ls_hz116 under a new run id, from which the department list is read and
 * saved back. The status grid instead queries hzfmbqc one level at a time, moving down by updwdm
 * and up through the superior's own updwdm, and takes each unit's quarter states from its wbtype
 * flags.
 */
#include "workbench/logic/DepartmentStatus.h"

#include <QHash>

#include "admin/logic/AdminCommon.h"
#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/SqlCondition.h"
#include "core/db/Schema.h"
#include "workbench/logic/DepartmentList.h"

namespace quorin::workbench {

namespace {

using namespace Qt::StringLiterals;

// Reported and unreported prefixes alternate by quarter, so quarter q has its pair at 2 * (q - 1)
// and the next index: quarter 3 gives 4 and 5, syb and swb. QuarterDepartment::counts and the
// insert into ls_hz116 rely on this order.
const QStringList &CountPrefixes()
{
    static const QStringList prefixes{u"yyb"_s, u"ywb"_s, u"eyb"_s, u"ewb"_s, u"syb"_s, u"swb"_s, u"siyb"_s, u"siwb"_s};
    return prefixes;
}

// The category of a department's two counts of a quarter.
enum class Standing { None, Fully, Partly, NotReported };
// Counts of 5 and 0 are Fully, 5 and 2 Partly, 0 and 2 NotReported. With both at zero the
// department belongs to no category and enters none of the counts.
Standing StandingOf(int reported, int unreported)
{
    if (unreported == 0 && reported != 0)
        return Standing::Fully;
    if (reported != 0 && unreported != 0)
        return Standing::Partly;
    if (reported == 0 && unreported != 0)
        return Standing::NotReported;
    return Standing::None;
}

// A null, blank or non-numeric flag equals no value, so a missing flag is not taken for 0.
bool FlagIs(const QVariant &flag, int value)
{
    if (flag.isNull() || TrimmedValue(flag).isEmpty())
        return false;
    bool ok = false;
    const int v = TrimmedValue(flag).toInt(&ok);
    return ok && v == value;
}

// The row must carry wbtype besides the plain columns, since the four quarter states are read from
// it. The count of units below goes into the colour only.
StatusUnitRow StatusRowOf(const QVariantMap &r, int below, int quarter)
{
    StatusUnitRow row;
    row.code = TrimmedValue(r.value(u"dwdm"_s));
    row.name = TrimmedValue(r.value(u"a1"_s));
    row.head = TrimmedValue(r.value(u"a2"_s));
    row.financeHead = TrimmedValue(r.value(u"a3"_s));
    row.filler = TrimmedValue(r.value(u"d5"_s));
    row.phone = TrimmedValue(r.value(u"a6"_s));
    row.userFlag = TrimmedValue(r.value(u"usetype"_s));
    const QString wbtype = r.value(u"wbtype"_s).toString();
    for (int q = 1; q <= 4; ++q)
        row.quarters[q - 1] = ReportedInFlags(wbtype, q) ? u"已上报"_s : u"未上报"_s;
    row.upper = TrimmedValue(r.value(u"updwdm"_s));
    row.colour = InventoryUnitColour(below, r.value(u"wbbz"_s).toString(), quarter);
    return row;
}

// One grouped query serves the whole grid instead of a count per row. A unit with nothing below it
// is absent from the hash, and the lookup then yields 0.
QHash<QString, int> UnitsBelow(const db::Database &db)
{
    QHash<QString, int> below;
    for (const QVariantMap &r : db.rows(u"select updwdm, count(dwdm) as num from hzfmbqc group by updwdm"_s))
        below.insert(TrimmedValue(r.value(u"updwdm"_s)), r.value(u"num"_s).toInt());
    return below;
}

// The units the condition selects, as grid rows; with a filter, restricted by the first quarter's
// mark and then by colour as the check boxes say.
QList<StatusUnitRow> StatusRows(const db::Database &db, const UnitScope &scope, const SqlCondition &where,
                                const QString &order, const QString &year, const QString &quarter,
                                const StatusFilter *filter)
{
    const int q = QuarterNumber(quarter);
    const SqlCondition units = scope.condition(u"dwdm"_s);
    const SqlCondition flags = YearFlagsColumn(u"hzfmbqc"_s, year);
    const QHash<QString, int> below = UnitsBelow(db);
    QList<StatusUnitRow> rows;
    // The parameters follow the text: the year's flags stand in the select list, ahead of the
    // caller's condition and the scope. The condition must begin with " and", as it is appended to
    // 1=1.
    for (const QVariantMap &r : db.rows(u"select dwdm, a1, a2, a3, d5, a6, usetype, wbbz, updwdm"_s + flags.text
                                            + u" from hzfmbqc where 1=1"_s + where.text + units.text + order,
                                        flags.params + where.params + units.params)) {
        const StatusUnitRow row = StatusRowOf(r, below.value(TrimmedValue(r.value(u"dwdm"_s))), q);
        if (filter) {
            // The mark is the last character of wbtype: "a" passes for the reported box, "0" for
            // either of the other two. A unit with another mark, or none, is dropped even when all
            // three boxes are set.
            const QString first = r.value(u"wbtype"_s).toString().right(1);
            const bool byMark = (filter->reported && first == u"a"_s) ||
                                ((filter->partlyReported || filter->notReported) && first == u"0"_s);
            if (!byMark)
                continue;
            // Colour decides only when exactly one of the two boxes is set; with both or neither
            // there is nothing to tell apart.
            if (filter->partlyReported != filter->notReported) {
                const bool blue = row.colour == UnitColour::Blue;
                if (filter->partlyReported && !blue)
                    continue;   // only the blue units
                if (filter->notReported && blue)
                    continue;   // the red and black ones
            }
        }
        rows << row;
    }
    return rows;
}

// Asked without the check boxes, so that callers can tell "no such units" (nullopt) from units
// that the filter then hides (an empty list).
bool AnyUnit(const db::Database &db, const UnitScope &scope, const SqlCondition &where)
{
    const SqlCondition units = scope.condition(u"dwdm"_s);
    return db.scalar(u"select count(*) from hzfmbqc where 1=1"_s + where.text + units.text, where.params + units.params)
               .toInt() > 0;
}

}  // namespace

StatusCounts DepartmentStatusCounts(const db::Database &db, const QString &quarter)
{
    StatusCounts counts;
    const int q = QuarterNumber(quarter);
    if (q == 0)
        return counts;
    // For quarter 2 these are eyb and ewb, completed below by the group to eyb1, ewb1 and so on.
    const QString y = CountPrefixes().at(2 * (q - 1));
    const QString w = CountPrefixes().at(2 * (q - 1) + 1);
    int fully = 0, partly = 0, none = 0, ready = 0;
    for (const QVariantMap &r : db.rows(u"select * from glj_hz116"_s)) {
        for (int g = 1; g <= 3; ++g) {
            const int reported = r.value(y + QString::number(g)).toInt();
            const int unreported = r.value(w + QString::number(g)).toInt();
            switch (StandingOf(reported, unreported)) {
            case Standing::Fully: ++fully; break;
            case Standing::Partly: ++partly; break;
            case Standing::NotReported:
                ++none;
                if (FlagIs(r.value(u"bz%1"_s.arg(g)), 1))
                    ++ready;
                break;
            case Standing::None: break;
            }
        }
    }
    counts.withReported = fully + partly;
    counts.fully = fully;
    counts.partly = partly;
    counts.notReported = none;
    counts.ready = ready;
    // Ready departments are counted among the unreported ones, so this cannot go below zero: 7
    // unreported with 3 ready leave 4.
    counts.noStandardData = none - ready;
    return counts;
}

// The result follows the table's id and then the group. The suffix applies to the note and the
// remarks alone: group 2 in quarter 3 reads memo2_3 and remark1b_3, while its flag and contacts
// come from bz2 and a2_2, whatever the quarter.
QList<QuarterDepartment> DepartmentsOfQuarter(const db::Database &db, int quarter)
{
    QList<QuarterDepartment> departments;
    if (quarter < 1 || quarter > 4)
        return departments;
    const QString suffix = quarter == 1 ? QString() : u"_%1"_s.arg(quarter);
    const QStringList letters{u"a"_s, u"b"_s, u"c"_s};
    for (const QVariantMap &r : db.rows(u"select * from glj_hz116 order by id"_s)) {
        for (int g = 1; g <= 3; ++g) {
            const QString n = QString::number(g);
            QuarterDepartment d;
            d.row = r.value(u"id"_s).toInt();
            d.group = g;
            d.xh = TrimmedValue(r.value(u"xh"_s + n));
            d.name = TrimmedValue(r.value(u"name"_s + n));
            if (d.xh.isEmpty() && d.name.isEmpty())
                continue;   // an empty slot holds no department
            d.code = TrimmedValue(r.value(u"dwdm"_s + n));
            // All eight counts are loaded, not just the quarter's pair, because a list row shows
            // every quarter.
            for (int i = 0; i < 8; ++i)
                d.counts[i] = r.value(CountPrefixes().at(i) + n).toInt();
            d.note = r.value(u"memo"_s + n + suffix).toString();
            d.flag = r.value(u"bz"_s + n);
            for (int slot = 1; slot <= 4; ++slot)
                d.remarks[slot - 1] = r.value(u"remark%1%2%3"_s.arg(slot).arg(letters.at(g - 1), suffix)).toString();
            d.head = TrimmedValue(r.value(u"a2_"_s + n));
            d.financeHead = TrimmedValue(r.value(u"a3_"_s + n));
            d.filler = TrimmedValue(r.value(u"d5_"_s + n));
            d.phone = TrimmedValue(r.value(u"a6_"_s + n));
            departments << d;
        }
    }
    return departments;
}

// The list is filled through this and the save compares through it as well, so a stored value
// other than 0 or 1 reads as null on both sides and does not pass for a change.
QVariant ListedFlag(const QVariant &stored)
{
    return FlagIs(stored, 0) || FlagIs(stored, 1) ? QVariant(TrimmedValue(stored).toInt()) : QVariant();
}

// Without a column name from the login the key is built: user id 7 with name X gives memo7X.
QString DepartmentListKey(const Session &session)
{
    return session.UserMemoColumn.isEmpty() ? u"memo"_s + session.CurUserID + session.CurUserName : session.UserMemoColumn;
}

int FillDepartmentList(const db::Database &db, const Session &session, const QString &quarter, StatusList which,
                       ScratchRun &list)
{
    const QString key = DepartmentListKey(session);
    const int q = QuarterNumber(quarter);
    db::Transaction tx(db, db::TransactionStart::Writing);
    // The time comes from the database server, so lists made on different workstations are aged by
    // one clock.
    const QString made = db.scalar(u"select getdate()"_s).toString();
    const ScratchRun run{u"ls_hz116"_s, NewScratchRunId(made), made, SqlText(session.CurUserID)};
    if (!list.isEmpty())
        db.execute(u"delete from ls_hz116 where runid=?"_s, {list.id});
    // what the operator's windows left behind: lists two days old, and rows from before run ids
    db.execute(u"delete from ls_hz116 where usename=? and (runid is null or made is null or made<=dateadd(day,-2,?))"_s,
               {key, made});
    int written = 0;
    if (q != 0) {
        // The values added below are matched to these columns by position; a column added here
        // needs its value at the same place in the row.
        db::BatchInsert batch = db.batchInsert(
            u"ls_hz116"_s, {u"xh"_s, u"name"_s, u"yyb1"_s, u"ywb1"_s, u"eyb1"_s, u"ewb1"_s, u"syb1"_s, u"swb1"_s,
                            u"siyb1"_s, u"siwb1"_s, u"memo"_s, u"bz"_s, u"dwdm1"_s, u"usename"_s, u"remark1"_s,
                            u"remark2"_s, u"remark3"_s, u"remark4"_s, u"sb_jd"_s, u"a2_1"_s, u"a3_1"_s, u"d5_1"_s,
                            u"a6_1"_s, u"runid"_s, u"made"_s});
        for (const QuarterDepartment &d : DepartmentsOfQuarter(db, q)) {
            const int y = d.counts[2 * (q - 1)];
            const int w = d.counts[2 * (q - 1) + 1];
            bool listed = false;
            // The first four tests restate the rules of StandingOf, so a change to a category has
            // to be made in both places.
            switch (which) {
            case StatusList::WithReported: listed = y != 0; break;
            case StatusList::Fully: listed = y != 0 && w == 0; break;
            case StatusList::Partly: listed = y != 0 && w != 0; break;
            case StatusList::NotReported: listed = w != 0 && y == 0; break;
            case StatusList::Ready: listed = w != 0 && y == 0 && FlagIs(d.flag, 1); break;
            case StatusList::NoStandardData: listed = w != 0 && y == 0 && FlagIs(d.flag, 0); break;
            }
            if (!listed)
                continue;
            QVariantList row{d.xh, d.name};
            for (int c : d.counts)
                row << c;
            // The quarter goes into sb_jd, from which SaveDepartmentList later works out the
            // columns to write back to.
            row << d.note << ListedFlag(d.flag)
                << d.code << key << d.remarks[0] << d.remarks[1] << d.remarks[2] << d.remarks[3]
                << QString::number(q) << d.head << d.financeHead << d.filler << d.phone << run.id << run.made;
            batch.add(row);
            ++written;
        }
        batch.finish();
    }
    tx.commit();
    // Set only after the commit: if anything fails earlier, the caller still holds the run id of
    // its previous list. For an unknown quarter the old list is removed as well and the new run
    // has no rows.
    list = run;
    return written;
}

QList<QVariantMap> DepartmentTableRows(const db::Database &db)
{
    return db.rows(u"select * from glj_hz116 order by id"_s);
}

bool MayEditDepartmentTable(const Session &session)
{
    return admin::IsAdministrator(session);
}

void SaveDepartmentTableCell(const db::Database &db, const Session &session, int row, const QString &column,
                             const QVariant &value)
{
    // Checked here as well as by the grid, so the rule holds for whichever caller writes.
    if (!MayEditDepartmentTable(session))
        throw Refusal(u"只有系统管理员可以修改省直厅局表！"_s);
    const QString name = column.trimmed().toLower();
    // The name is joined into the update text, so only a column the schema knows may pass. The id
    // is refused because the update finds its row by it.
    if (name == u"id"_s || !db::SchemaRegistry::instance().knowsColumn(u"glj_hz116"_s, name))
        throw Refusal(u"该列不能修改！"_s);
    QVariant stored = value;
    // Needs the knowsColumn test above to have passed, as both lookups are dereferenced at once.
    const db::ColumnDef *def = db::SchemaRegistry::instance().find(u"glj_hz116"_s)->column(name);
    if (def->type == db::ColumnType::Integer) {
        bool ok = false;
        const QString text = value.toString().trimmed();
        const int number = text.toInt(&ok);
        if (!text.isEmpty() && !ok)
            throw Refusal(u"请输入整数！"_s, name);
        // A blank cell is stored as null, not as 0; "12" becomes the number 12, and "1.5" has been
        // refused.
        stored = text.isEmpty() ? QVariant() : QVariant(number);
    } else {
        CheckRowValues(u"glj_hz116"_s, {name}, {value.toString()}, {});
        stored = value.toString();
    }
    db.execute(u"update glj_hz116 set "_s + name + u"=? where id=?"_s, {stored, row});
}

std::optional<QList<StatusUnitRow>> StatusDepartments(const db::Database &db, const UnitScope &scope,
                                                       const QString &topUnit, const QString &year,
                                                       const QString &quarter, const StatusFilter &filter)
{
    const SqlCondition below{u" and updwdm=?"_s, {SqlText(topUnit.trimmed())}};
    if (!AnyUnit(db, scope, below))
        return std::nullopt;
    return StatusRows(db, scope, below, QString(), year, quarter, &filter);
}

std::optional<QList<StatusUnitRow>> StatusDown(const db::Database &db, const UnitScope &scope, const QString &unit,
                                               const QString &year, const QString &quarter, const StatusFilter &filter)
{
    const SqlCondition below{u" and updwdm=?"_s, {SqlText(unit.trimmed())}};
    if (!AnyUnit(db, scope, below))
        return std::nullopt;
    return StatusRows(db, scope, below, u" order by c"_s, year, quarter, &filter);
}

QList<StatusUnitRow> StatusUp(const db::Database &db, const UnitScope &scope, const QString &upper,
                              const QString &topUnit, const QString &year, const QString &quarter)
{
    const SqlCondition units = scope.condition(u"dwdm"_s);
    // Looks up the superior's own superior. If the grid shows the units below B, and B lies below
    // A, the result is every unit in scope directly below A, B among them.
    const QVariantMap superior = upper.trimmed().isEmpty()
                                     ? QVariantMap()
                                     : db.row(u"select updwdm from hzfmbqc where dwdm=?"_s + units.text,
                                              QVariantList{upper.trimmed()} + units.params);
    // Also reached when the superior lies outside the operator's scope. The row carries a code and
    // a name only, its quarter states staying empty.
    if (superior.isEmpty()) {
        StatusUnitRow top;
        top.code = topUnit.trimmed();
        top.name = u"redidov"_s;
        return {top};
    }
    return StatusRows(db, scope, {u" and updwdm=?"_s, {SqlText(TrimmedValue(superior.value(u"updwdm"_s)))}}, u" order by c"_s,
                      year, quarter, nullptr);
}

std::optional<QList<StatusUnitRow>> StatusByName(const db::Database &db, const UnitScope &scope, const QString &text,
                                                 const QString &year, const QString &quarter)
{
    const SqlCondition named{u" and a1 like ?"_s, {db::likeContaining(text.trimmed())}};
    if (!AnyUnit(db, scope, named))
        return std::nullopt;
    // No filter is passed, so a match is listed whatever its mark or colour.
    return StatusRows(db, scope, named, QString(), year, quarter, nullptr);
}

}  // namespace quorin::workbench
