/*
 * Turns an edit of a card into a change record: the stored row and the typed values are compared
 * field by field along a ChangeTable, and each difference becomes a numbered memo line and, for
 * some effects, an old/new pair. StoreChangeRecord writes that result to bdk, and ChangeMemos
 * reads the memos of such rows back. InsertCardChange is a separate way into the same table, for
 * rows whose values the caller has already worked out. The order of a table's fields sets the
 * order of the memo lines.
 */
#include "assets/common/logic/ChangeRecord.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <optional>

#include "core/data/DepartmentText.h"
#include "core/data/Session.h"
#include "core/data/SqlCondition.h"
#include "core/util/Text.h"

namespace quorin::assets {

namespace {

// Memo lines end with CR LF, as the records already stored do, so old and new read alike.
const QString kLineBreak = QStringLiteral("\r\n");

// A date written year first, with "-", "/" or "." between its parts and an optional time.
std::optional<QDate> readDate(const QString &text)
{
    // The time is matched but not captured, so 2024/3/5 10:00 and 2024-03-05 read as the same day.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4})[-/.](\\d{1,2})[-/.](\\d{1,2})(?:[ T].*)?$"));
    const QRegularExpressionMatch m = pattern.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    // A well-formed but impossible date such as 2023-02-30 gives no date, and sameValue then
    // compares the texts.
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

// Double and int are taken directly; other types go through their text, and nullopt means the text
// is not a number.
std::optional<double> readNumber(const QVariant &value)
{
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int)
        return value.toDouble();
    const QString text = value.toString();
    if (!IsNumberStr(text))
        return std::nullopt;
    return text.trimmed().toDouble();
}

// The tolerance grows with the larger value but never drops below 1e-9. At 1,000,000 it is 0.001,
// so a difference of 0.01 still counts as a change.
bool sameNumber(double a, double b)
{
    return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

// Number and Date apply only when both sides can be read that way; otherwise the exact texts
// decide, so a change from unreadable text to a number is still noticed.
bool sameValue(CompareAs compare, const QVariant &stored, const QVariant &typed)
{
    if (compare == CompareAs::Number) {
        const auto a = readNumber(stored);
        const auto b = readNumber(typed);
        if (a && b)
            return sameNumber(*a, *b);
    } else if (compare == CompareAs::Date) {
        const auto a = readDate(stored.toString());
        const auto b = readDate(typed.toString());
        if (a && b)
            return *a == *b;
    }
    return stored.toString() == typed.toString();
}

// Both texts are taken as code, one separator character, name. A stored text equal to its own code
// has no name part and never matches here; otherwise code and name must both agree, and only the
// separator may differ.
bool sameDepartment(const QString &stored, const QString &typed)
{
    const QString code = DepartmentCodeOf(stored);
    return code != stored && code == DepartmentCodeOf(typed)
           && stored.mid(code.size() + 1) == typed.mid(code.size() + 1);
}

QString displayText(const QVariant &value)
{
    if (value.typeId() == QMetaType::Double)
        return NumberText(value.toDouble());
    return value.toString();
}

// Copies a difference into the record's own fields. Price and Area also keep new minus old, so
// 1000 to 1500 gives 500 and a fall is negative; a side that is not a number counts as 0.
void applyEffect(ChangeRecord &record, ChangeEffect effect, const QVariant &stored, const QVariant &typed)
{
    if (effect == ChangeEffect::Price) {
        record.oldTotal = readNumber(stored).value_or(0);
        record.newTotal = readNumber(typed).value_or(0);
        record.total = record.newTotal - record.oldTotal;
        return;
    }
    if (effect == ChangeEffect::Area) {
        record.oldArea = readNumber(stored).value_or(0);
        record.newArea = readNumber(typed).value_or(0);
        record.area = record.newArea - record.oldArea;
        return;
    }
    // the old and new text of the effect's columns
    using Texts = QPair<QString ChangeRecord::*, QString ChangeRecord::*>;
    static const QHash<ChangeEffect, Texts> texts{
        {ChangeEffect::Office, {&ChangeRecord::oldOffice, &ChangeRecord::newOffice}},
        {ChangeEffect::State, {&ChangeRecord::oldState, &ChangeRecord::newState}},
        {ChangeEffect::Keeper, {&ChangeRecord::oldMan, &ChangeRecord::newMan}},
        {ChangeEffect::Place, {&ChangeRecord::oldPlace, &ChangeRecord::newPlace}},
    };
    const auto it = texts.constFind(effect);
    // An effect without an entry here sets no field, so its change shows only in the memo line.
    if (it == texts.constEnd())
        return;
    record.*(it->first) = stored.toString();
    record.*(it->second) = typed.toString();
}

qsizetype rowOf(const QList<WatchedField> &fields, const QString &column)
{
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (fields.at(i).column == column)
            return i;
    }
    return -1;
}

}  // namespace

WatchedField Watch(const QString &column, const QString &label, CompareAs compare, ChangeEffect effect)
{
    return {column, QStringLiteral(".原") + label, QStringLiteral(" 新") + label, compare, effect};
}

ChangeTable::ChangeTable(const QString &kind, const QString &title, const QList<WatchedField> &watched)
    : kindText(kind), listTitle(title), fields(watched)
{
}

ChangeTable ChangeTable::titled(const QString &kind, const QString &title) const
{
    return ChangeTable(kind, title, fields);
}

// The replaced field keeps its position, and with it its place in the memo; a column not yet
// watched goes to the end.
ChangeTable ChangeTable::replacing(const WatchedField &field) const
{
    ChangeTable table = *this;
    const qsizetype at = rowOf(table.fields, field.column);
    if (at >= 0)
        table.fields[at] = field;
    else
        table.fields.append(field);
    return table;
}

// The added fields keep their given order: after index 2, two of them land at 3 and 4. If the
// column is not found, they go to the end.
ChangeTable ChangeTable::adding(const QString &afterColumn, const QList<WatchedField> &added) const
{
    ChangeTable table = *this;
    const qsizetype at = rowOf(table.fields, afterColumn);
    qsizetype to = at >= 0 ? at + 1 : table.fields.size();
    for (const WatchedField &f : added)
        table.fields.insert(to++, f);
    return table;
}

// These are the keys BuildChangeRecord looks up in both of its maps.
QStringList ChangeTable::columns() const
{
    QStringList list;
    for (const WatchedField &f : fields)
        list << f.column;
    return list;
}

// Both maps should hold every watched column: a missing key reads as an empty value, so a filled
// value on the other side would be recorded as a change.
ChangeRecord BuildChangeRecord(const ChangeTable &table, const QVariantMap &stored, const QVariantMap &typed,
                               const QString &today, const QString &operatorName)
{
    ChangeRecord record;
    for (const WatchedField &f : table.fields) {
        // Set before the comparison, so the area columns are written even when only other fields
        // changed.
        if (f.effect == ChangeEffect::Area)
            record.areaWatched = true;
        const QVariant before = stored.value(f.column);
        const QVariant after = typed.value(f.column);
        if (sameValue(f.compare, before, after))
            continue;
        // a department stored before with another separator is the same department
        if (f.effect == ChangeEffect::Office && sameDepartment(before.toString(), after.toString()))
            continue;
        // For such a field, filling an empty value or clearing a filled one is not recorded.
        if (f.onlyBetweenTexts && (before.toString().isEmpty() || after.toString().isEmpty()))
            continue;
        // Numbered by the lines already made, so unchanged fields leave no gaps.
        QString line = QString::number(record.lines.size() + 1) + f.oldLabel + displayText(before) + f.newLabel
                       + displayText(after);
        // Must run before the difference is appended, because it computes the total and area
        // printed below.
        applyEffect(record, f.effect, before, after);
        if (f.effect == ChangeEffect::Price)
            line += QStringLiteral("　差额：") + NumberText(record.total);
        else if (f.effect == ChangeEffect::Area)
            line += QStringLiteral("　差额：") + NumberText(record.area);
        record.lines << line;
    }
    // Without changes the record goes back with no memo, which lets the caller test isEmpty()
    // before storing.
    if (record.isEmpty())
        return record;
    QStringList memo;
    memo << QStringLiteral("操作日期：") + today + table.kindText << table.listTitle;
    memo += record.lines;
    memo << QStringLiteral("操作员:") + operatorName;
    record.memo = memo.join(kLineBreak);
    return record;
}

// Inserts whatever it is given, without testing for an empty record. The row's date is taken from
// TodayText(), while the memo carries the date passed to BuildChangeRecord.
void StoreChangeRecord(const db::Database &db, const Session &session, const ChangeEntry &e, const ChangeRecord &change)
{
    QString columns = QStringLiteral("sj,type,classify,code,name,classifyno,specify,units,oldtotal,newtotal,"
                                     "office_2,total,memo,oldoffice,newoffice,oldman,newman,field1,field2,newstate,oldstate,"
                                     "dwbm,dwname,sign");
    QString marks = QStringLiteral("?,?,'修改',?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,'0'");
    // Bound by position, so the order must follow the column list: the places go to field1 and
    // field2, and the new state comes before the old. The literals for classify and sign take no
    // value here.
    QVariantList values{TodayText(), SqlText(e.kind), SqlText(e.code), SqlText(e.name), SqlText(e.classifyno),
                        SqlText(e.specify), SqlText(e.units), change.oldTotal, change.newTotal, SqlText(e.office2),
                        change.total, change.memo, SqlText(change.oldOffice), SqlText(change.newOffice),
                        SqlText(change.oldMan), SqlText(change.newMan), SqlText(change.oldPlace), SqlText(change.newPlace),
                        SqlText(change.newState), SqlText(change.oldState), SqlText(e.dwbm), UnitNameFor(session, e.dwbm)};
    // Columns, marks and values each grow by three at the end, which keeps them aligned.
    if (change.areaWatched) {
        columns += QStringLiteral(",oldbuildarea,newbuildarea,buildarea");
        marks += QStringLiteral(",?,?,?");
        values << change.oldArea << change.newArea << change.area;
    }
    db.execute(QStringLiteral("insert into bdk (%1) values (%2)").arg(columns, marks), values);
}

// A unit outside the scope gets an empty list without a query. Rows with a null unit are matched
// as having an empty one, and the memos come in id order.
QStringList ChangeMemos(const db::Database &db, const UnitScope &scope, const QString &kind, const QString &code,
                        const QString &dwbm)
{
    QStringList memos;
    if (!scope.reachesWithUnstamped(dwbm))
        return memos;
    const QList<QVariantMap> rows =
        db.rows(QStringLiteral("select memo from bdk where code=? and type=? and classify='修改' "
                               "and isnull(dwbm,'')=? order by id"),
                {code, kind, SqlText(dwbm)});
    for (const QVariantMap &row : rows)
        memos << row.value(QStringLiteral("memo")).toString();
    return memos;
}

// Only the session's current unit has a name at hand; any other code gets an empty string, not the
// wrong unit's name.
QString UnitNameFor(const Session &session, const QString &unitCode)
{
    if (!unitCode.isEmpty() && unitCode == session.CurUnitCode)
        return SqlText(session.CurUnitName);
    return QStringLiteral("");
}

// Date, classify and totals are stored as given, with nothing derived, so the caller must work out
// the differences. num is fixed at 0; the count goes in innum. ChangeMemos finds such a row only
// if its classify is 修改.
void InsertCardChange(const db::Database &db, const CardChangeRow &r)
{
    db.execute(QStringLiteral("insert into bdk (sj,type,classify,code,name,classifyno,specify,num,units,olddate,oldtotal,"
                              "newtotal,total,memo,oldoffice,oldman,newoffice,newman,inoffice,inman,innum,intotal,class6,"
                              "class11,oldbuildarea,newbuildarea,buildarea,sign,dwbm,dwname) "
                              "values (?,?,?,?,?,?,?,0,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,'0',?,?)"),
               {SqlText(r.date), SqlText(r.kind), SqlText(r.classify), SqlText(r.code), SqlText(r.name), SqlText(r.classifyno),
                SqlText(r.specify), SqlText(r.units), SqlText(r.olddate), r.oldTotal, r.newTotal, r.total, SqlText(r.memo),
                SqlText(r.oldOffice), SqlText(r.oldMan), SqlText(r.newOffice), SqlText(r.newMan), SqlText(r.inOffice),
                SqlText(r.inMan), r.inNum, r.inTotal, SqlText(r.class6), SqlText(r.class11), r.oldArea, r.newArea, r.area,
                SqlText(r.dwbm), SqlText(r.dwname)});
}

}  // namespace quorin::assets
