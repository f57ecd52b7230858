/*
 * Reads a department list back from ls_hz116, saves the operator's edits and exports the list. A
 * list is known by its run id; each row's quarter (sb_jd) and number (xh) decide which columns of
 * glj_hz116 it is written to. The save moves edits in two steps, first into ls_hz116 and from
 * there into glj_hz116, inside one transaction. A separate query finds the units of hzfmbqc behind
 * a department's count cell.
 */
#include "workbench/logic/DepartmentList.h"

#include "core/data/FieldChecks.h"
#include "core/data/LoadedRows.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/SqlCondition.h"
#include "office/XlsxWriter.h"
#include "workbench/logic/DepartmentStatus.h"
#include "workbench/logic/InventoryUnits.h"

namespace quorin::workbench {

namespace {

using namespace Qt::StringLiterals;

// The columns of ls_hz116 an operator edits in the list.
const QStringList &EditedColumns()
{
    // The names are joined into the update text, and their order fixes the order of the bound
    // values.
    static const QStringList columns{u"memo"_s, u"bz"_s, u"a2_1"_s, u"a3_1"_s, u"d5_1"_s, u"a6_1"_s,
                                     u"remark1"_s, u"remark2"_s, u"remark3"_s, u"remark4"_s};
    return columns;
}

// Blank text becomes a null flag, so clearing the cell clears the mark; text that is no integer is
// refused under the column bz.
QVariant FlagValue(const QVariant &value)
{
    const QString text = TrimmedValue(value);
    if (text.isEmpty())
        return QVariant();
    bool ok = false;
    const int flag = text.toInt(&ok);
    if (!ok)
        throw Refusal(u"用户标志只能是1（已具备上报）或0（无规范数据）！"_s, u"bz"_s);
    return flag;
}

}  // namespace

QStringList RemarkSlots()
{
    return {u"备注1"_s, u"备注2"_s, u"备注3"_s, u"备注4"_s};
}

// The position in RemarkSlots gives the number: 备注3 is at index 2 and yields remark3, so the order
// of that list must not change.
QString RemarkColumn(const QString &slot)
{
    const int i = RemarkSlots().indexOf(slot.trimmed());
    return i < 0 ? QString() : u"remark%1"_s.arg(i + 1);
}

// The save joins this name into its SQL, so it has to be one of the four fixed names, not the
// operator's own text.
QString RequireRemarkColumn(const Session &session)
{
    const QString column = RemarkColumn(session.UserQuickEditRight);
    if (column.isEmpty())
        throw Refusal(u"当前操作员没有指定备注栏（备注1至备注4），不能保存！"_s);
    return column;
}

QList<QVariantMap> DepartmentListRows(const db::Database &db, const QString &listRun)
{
    return db.rows(u"select * from ls_hz116 where runid=? order by xh, id"_s, {listRun});
}

// Text order needs three digits with leading zeros: "040" is group 2, but "40" sorts after "078"
// and lands in group 3. An empty number falls into group 1.
int DepartmentGroup(const QString &xh)
{
    const QString n = xh.trimmed();
    if (n <= u"039"_s)
        return 1;
    if (n <= u"078"_s)
        return 2;
    return 3;
}

int SaveDepartmentList(const db::Database &db, const Session &session, const QString &listRun,
                       const QList<QVariantMap> &rows)
{
    const QString slot = RequireRemarkColumn(session);
    // every value is checked before anything is written
    QList<QVariantMap> checked;
    for (const QVariantMap &row : rows) {
        QVariantMap values;
        // All ten columns are taken and later updated whether or not the row has them, so a column
        // absent from an edited row is blanked, not kept. Callers must pass complete rows.
        for (const QString &c : EditedColumns())
            values.insert(c, c == u"bz"_s ? FlagValue(row.value(c)) : QVariant(row.value(c).toString()));
        QStringList textColumns = EditedColumns();
        textColumns.removeAll(u"bz"_s);
        QVariantList texts;
        for (const QString &c : textColumns)
            texts << values.value(c);
        CheckRowValues(u"ls_hz116"_s, textColumns, texts, {});
        values.insert(u"id"_s, row.value(u"id"_s));
        checked << values;
    }

    const QStringList letters{u"a"_s, u"b"_s, u"c"_s};
    db::Transaction tx(db, db::TransactionStart::Writing);
    // Another operator may have saved a department's cells since the list was made: its rows, as
    // the list loaded them, must still be what the department table holds, or nothing is written.
    for (const QVariantMap &row : DepartmentListRows(db, listRun)) {
        const QString jd = TrimmedValue(row.value(u"sb_jd"_s));
        if (jd != u"1"_s && jd != u"2"_s && jd != u"3"_s && jd != u"4"_s)
            continue;
        // Only the note and the remarks are kept per quarter; the flag and the contacts have one
        // cell per group. Number "045" in quarter 3 with slot remark2 gives memo2_3 and
        // remark2b_3, but bz2 and a2_2.
        const QString suffix = jd == u"1"_s ? QString() : u"_"_s + jd;
        const int g = DepartmentGroup(TrimmedValue(row.value(u"xh"_s)));
        const QString n = QString::number(g);
        const QString remark = slot + letters.at(g - 1) + suffix;
        // Gives a stored department the list's names through the same conversions that filled the
        // list; a difference in trimming or in the flag would look like another operator's change.
        const auto asListed = [&](const QVariantMap &stored) {
            return QVariantMap{{u"memo"_s, stored.value(u"memo"_s + n + suffix).toString()},
                               {u"bz"_s, ListedFlag(stored.value(u"bz"_s + n))},
                               {slot, stored.value(remark).toString()},
                               {u"a2_1"_s, TrimmedValue(stored.value(u"a2_"_s + n))},
                               {u"a3_1"_s, TrimmedValue(stored.value(u"a3_"_s + n))},
                               {u"d5_1"_s, TrimmedValue(stored.value(u"d5_"_s + n))},
                               {u"a6_1"_s, TrimmedValue(stored.value(u"a6_"_s + n))}};
        };
        QVariantMap loaded;
        // Of the remarks only the operator's own slot is compared, so a remark saved in another
        // slot does not block this save.
        for (const QString &c : {u"memo"_s, u"bz"_s, slot, u"a2_1"_s, u"a3_1"_s, u"d5_1"_s, u"a6_1"_s})
            loaded.insert(c, row.value(c));
        RequireRowsAsLoaded(db, {u"glj_hz116"_s, u"xh"_s + n + u"=?"_s, {SqlText(row.value(u"xh"_s))}}, {loaded}, asListed);
    }
    // This must follow the comparison, which needs the list's values as they were loaded. The run
    // id in the condition keeps a row of another list from being changed.
    for (const QVariantMap &values : checked) {
        QStringList sets;
        QVariantList params;
        for (const QString &c : EditedColumns()) {
            sets << c + u"=?"_s;
            params << values.value(c);
        }
        db.execute(u"update ls_hz116 set "_s + sets.join(u", "_s) + u" where id=? and runid=?"_s,
                   params << values.value(u"id"_s) << listRun);
    }
    int written = 0;
    // The list is read again to pick up the edits just stored. Rows the caller did not pass are
    // written too, and of the four remarks only the operator's slot goes on to glj_hz116.
    for (const QVariantMap &row : DepartmentListRows(db, listRun)) {
        const QString jd = TrimmedValue(row.value(u"sb_jd"_s));
        if (jd != u"1"_s && jd != u"2"_s && jd != u"3"_s && jd != u"4"_s)
            continue;   // a row of no known quarter is not saved
        const QString suffix = jd == u"1"_s ? QString() : u"_"_s + jd;
        const int g = DepartmentGroup(TrimmedValue(row.value(u"xh"_s)));
        const QString n = QString::number(g);
        const QString remark = slot + letters.at(g - 1) + suffix;
        written += db.execute(
            u"update glj_hz116 set memo%1%2=?, bz%1=?, %3=?, a2_%1=?, a3_%1=?, d5_%1=?, a6_%1=? where xh%1=?"_s.arg(n, suffix, remark),
            {row.value(u"memo"_s).toString(), row.value(u"bz"_s), row.value(slot).toString(), row.value(u"a2_1"_s).toString(),
             row.value(u"a3_1"_s).toString(), row.value(u"d5_1"_s).toString(), row.value(u"a6_1"_s).toString(),
             SqlText(row.value(u"xh"_s))});
    }
    tx.commit();
    return written;
}

void ExportDepartmentList(const QList<QVariantMap> &rows, const QString &path)
{
    office::XlsxWriter book(path);
    const int sheet = book.addSheet(u"省直厅局单位"_s);
    const office::CellStyles heading = office::CellStyle::Bold | office::CellStyle::Center | office::CellStyle::Border;
    book.mergeRange(sheet, 0, 0, 0, 6, u"省直厅局单位快报报送情况明细表"_s, office::CellStyle::Bold | office::CellStyle::Center);
    const QStringList titles{u"序号"_s, u"部门单位"_s, u"第一季度已报"_s, u"第一季度未报"_s,
                             u"第二季度已报"_s, u"第二季度未报"_s, u"备注"_s};
    for (int c = 0; c < titles.size(); ++c)
        book.writeString(sheet, 1, c, titles.at(c), heading);
    book.setColumnWidth(sheet, 1, 30);
    book.setColumnWidth(sheet, 6, 40);
    // Rows count from 0, so the data starts below the merged heading and the titles. Values are
    // written as text, which keeps the zeros of a number such as "001".
    int r = 2;
    for (const QVariantMap &row : rows) {
        const QStringList cells{TrimmedValue(row.value(u"xh"_s)),   TrimmedValue(row.value(u"name"_s)), TrimmedValue(row.value(u"yyb1"_s)),
                                TrimmedValue(row.value(u"ywb1"_s)), TrimmedValue(row.value(u"eyb1"_s)), TrimmedValue(row.value(u"ewb1"_s)),
                                row.value(u"memo"_s).toString()};
        for (int c = 0; c < cells.size(); ++c)
            book.writeString(sheet, r, c, cells.at(c), office::CellStyle::Border);
        ++r;
    }
    book.save();
}

std::optional<QList<DepartmentUnit>> DepartmentUnitsBehind(const db::Database &db, const UnitScope &scope,
                                                           const QString &department, const QString &countColumn,
                                                           int *quarterOut)
{
    static const QStringList columns{u"yyb1"_s, u"ywb1"_s, u"eyb1"_s, u"ewb1"_s, u"syb1"_s, u"swb1"_s, u"siyb1"_s, u"siwb1"_s};
    const int i = columns.indexOf(countColumn.trimmed().toLower());
    if (i < 0)
        return std::nullopt;
    // The columns come in reported and unreported pairs by quarter: ewb1 at index 3 gives quarter
    // 3 / 2 + 1 = 2 and flag "0", siyb1 at index 6 gives quarter 4 and flag "1".
    const int quarter = i / 2 + 1;
    const QString flag = i % 2 == 0 ? u"1"_s : u"0"_s;
    if (quarterOut)
        *quarterOut = quarter;
    const QSet<QString> set = DepartmentUnitSet(db, scope, department);
    const QString suffix = quarter == 1 ? QString() : u"_%1"_s.arg(quarter);
    const SqlCondition units = scope.condition(u"dwdm"_s);
    QList<DepartmentUnit> found;
    // The scope's parameters follow the flag, as its text does. The department's units are then
    // picked in memory, so a known column without a match gives an empty list, not nullopt.
    for (const QVariantMap &r : db.rows(u"select * from hzfmbqc where ls%1=?"_s.arg(quarter) + units.text + u" order by c"_s,
                                        QVariantList{flag} + units.params)) {
        if (!set.contains(TrimmedValue(r.value(u"dwdm"_s))))
            continue;
        DepartmentUnit u;
        u.name = TrimmedValue(r.value(u"a1"_s));
        u.head = TrimmedValue(r.value(u"a2"_s));
        u.financeHead = TrimmedValue(r.value(u"a3"_s));
        u.filler = TrimmedValue(r.value(u"d5"_s));
        u.phone = TrimmedValue(r.value(u"a6"_s));
        for (int slot = 1; slot <= 4; ++slot)
            u.remarks[slot - 1] = r.value(u"remark%1%2"_s.arg(slot).arg(suffix)).toString();
        found << u;
    }
    return found;
}

}  // namespace quorin::workbench
