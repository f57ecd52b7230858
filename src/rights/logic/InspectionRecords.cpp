/*
 * Moves a unit's inspection record between the sheet's named fields and the ndjc table. One field
 * list drives both directions, and one column list fixes which columns a record holds and the
 * order in which they are inserted. Opening finds the own unit's name first, then its cover code
 * and latest record by that name. Saving resolves the unit code, checks every value, and then, in
 * one write transaction, compares the latest record with the loaded one and replaces the row of
 * the unit name and year.
 */
#include "rights/logic/InspectionRecords.h"

#include <QHash>

#include "annualworkbench/logic/SubtreeLists.h"
#include "core/data/FieldChecks.h"
#include "core/data/LoadedRows.h"
#include "core/data/Refusal.h"

using namespace Qt::StringLiterals;

namespace quorin::rights {

namespace {

const QString kTable = u"ndjc"_s;
const QString kDateFormat = u"yyyy-MM-dd"_s;

QList<InspectionField> BuildFields()
{
    // The e fields run one ahead of the a columns (e5 holds a4, e17 holds a16, e18 holds a17),
    // while t and d fields carry the number of their b or c column. The b loop ends at 16 because
    // t17 to t19 belong to czjbr, czfzr and czfzrdate.
    QList<InspectionField> fields{{u"e2"_s, u"a1"_s}, {u"e3"_s, u"a2"_s}, {u"e4"_s, u"a3"_s}};
    for (int a = 4; a <= 16; ++a)   // the unit's column: a4..a16 in e5..e17
        fields.append({u"e"_s + QString::number(a + 1), u"a"_s + QString::number(a)});
    fields.append({u"e18"_s, u"a17"_s});
    fields.append({u"Edit10"_s, u"nd"_s});
    fields.append({u"e19"_s, u"zgjbr"_s});
    fields.append({u"e20"_s, u"zgfzr"_s});
    fields.append({u"e22"_s, u"beizhu"_s});
    fields.append({u"e21"_s, u"zgfzrdate"_s});
    fields.append({u"t17"_s, u"czjbr"_s});
    fields.append({u"t18"_s, u"czfzr"_s});
    fields.append({u"t19"_s, u"czfzrdate"_s});
    for (int b = 1; b <= 16; ++b)
        fields.append({u"t"_s + QString::number(b), u"b"_s + QString::number(b)});
    for (int c = 1; c <= 17; ++c)
        fields.append({u"d"_s + QString::number(c), u"c"_s + QString::number(c)});
    fields.append({u"e1"_s, u"dwmc"_s});
    return fields;
}

bool IsDateColumn(const QString &column)
{
    return column == u"a3"_s || column == u"zgfzrdate"_s || column == u"czfzrdate"_s;
}

// Expects a column that IsDateColumn accepts; whatever is neither a3 nor zgfzrdate gets the
// caption of czfzrdate.
QString DateCaption(const QString &column)
{
    if (column == u"a3"_s)
        return u"成立日期"_s;
    return column == u"zgfzrdate"_s ? u"主管部门审查意见日期"_s : u"国有资产主管部门审定意见日期"_s;
}

// The loader's form of a stored row: every column of the record as text, a NULL as empty.
InspectionRecord RecordOfRow(const QVariantMap &row)
{
    // Keys are lowered first because the lookups below use lower-case names, whatever case the
    // row's column names come in.
    QVariantMap lower;
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        lower.insert(it.key().toLower(), it.value());
    InspectionRecord record;
    for (const QString &column : InspectionRecordColumns())
        record.insert(column, lower.value(column).toString());
    record.insert(u"dwbm"_s, lower.value(u"dwbm"_s).toString());
    return record;
}

// The own unit's cover row (fmb) of the unit name; empty without one.
QVariantMap CoverRow(const db::Database &db, const QString &unitName)
{
    return db.row(u"select dwdm, a7 from fmb where a1=?"_s, {unitName});
}

}  // namespace

const QList<InspectionField> &InspectionFields()
{
    static const QList<InspectionField> fields = BuildFields();
    return fields;
}

// Inverts the field list once, on first use. dama, zgjbrdate and czjbrdate are record columns
// without a field, so they give an empty string, which the save relies on when it translates a
// refusal.
QString InspectionFieldOfColumn(const QString &column)
{
    static const QHash<QString, QString> fieldOf = [] {
        QHash<QString, QString> map;
        for (const InspectionField &field : InspectionFields())
            map.insert(field.column, field.field);
        return map;
    }();
    return fieldOf.value(column);
}

// The save walks this list to build its insert, and RecordOfRow to read a row back, so a column
// left out here would be neither stored nor loaded.
const QStringList &InspectionRecordColumns()
{
    static const QStringList columns = [] {
        QStringList list{u"dwmc"_s,      u"nd"_s,    u"dama"_s,  u"zgjbr"_s,     u"zgfzr"_s, u"zgjbrdate"_s,
                         u"zgfzrdate"_s, u"czjbr"_s, u"czfzr"_s, u"czjbrdate"_s, u"czfzrdate"_s};
        for (int a = 1; a <= 17; ++a)
            list << u"a"_s + QString::number(a);
        for (int b = 1; b <= 16; ++b)
            list << u"b"_s + QString::number(b);
        for (int c = 1; c <= 17; ++c)
            list << u"c"_s + QString::number(c);
        list << u"beizhu"_s;
        return list;
    }();
    return columns;
}

InspectionRecord InspectionRecordFromFields(const QMap<QString, QString> &fields, const QString &codePrefix)
{
    InspectionRecord record;
    // Every column gets an entry first, so those without a field are present as empty text; the
    // field loop then overwrites the rest.
    for (const QString &column : InspectionRecordColumns())
        record.insert(column, QString());
    for (const InspectionField &field : InspectionFields())
        record.insert(field.column, fields.value(field.field));
    QString code;
    // The code is the nine boxes joined in order; an empty or absent box adds nothing, so the
    // later characters move up.
    for (int box = 1; box <= 9; ++box)
        code += fields.value(codePrefix + QString::number(box));
    record.insert(u"dama"_s, code);
    return record;
}

// Cuts a time part off by keeping 10 characters, so "2014-05-01 00:00:00" gives 2014-05-01. With
// retryMonth, "2014-05-" gains "01" and becomes 2014-05-01, but "2014-05" becomes "2014-0501",
// which does not parse. Whatever does not parse, empty text included, turns into today.
QString InspectionDateText(const QString &stored, const QDate &today, bool retryMonth)
{
    const QString text = stored.trimmed().left(10);
    QDate date = QDate::fromString(text, kDateFormat);
    if (!date.isValid() && retryMonth)
        date = QDate::fromString(text + u"01"_s, kDateFormat);   // "YYYY-MM-", a month
    return (date.isValid() ? date : today).toString(kDateFormat);
}

QMap<QString, QString> InspectionFieldsFromRecord(const InspectionRecord &record, const QDate &today)
{
    QMap<QString, QString> fields;
    for (const InspectionField &field : InspectionFields()) {
        const QString stored = record.value(field.column);
        // Only a3 may be stored as a bare month, so only it asks for the second attempt; an empty
        // date of the three shows as today.
        fields.insert(field.field, IsDateColumn(field.column)
                                       ? InspectionDateText(stored, today, field.column == u"a3"_s)
                                       : stored);
    }
    return fields;
}

std::optional<InspectionRecord> LatestInspection(const db::Database &db, const UnitScope &scope,
                                                 const QString &unitName)
{
    // The scope's text is appended straight to the where clause and its parameters follow the
    // name, in the order of the question marks.
    const SqlCondition units = scope.conditionWithUnstamped(u"dwbm"_s);
    const QVariantMap row = db.row(u"select * from ndjc where dwmc=?"_s + units.text + u" order by nd desc, id desc"_s,
                                   QVariantList{unitName} + units.params);
    if (row.isEmpty())
        return std::nullopt;
    return RecordOfRow(row);
}

InspectionOpening OpenUnitInspection(const db::Database &db, const UnitScope &scope)
{
    InspectionOpening opening;
    opening.unitName = annualworkbench::OwnDepartmentName(db);
    opening.coverCode = CoverRow(db, opening.unitName).value(u"a7"_s).toString().trimmed();
    opening.latest = LatestInspection(db, scope, opening.unitName);
    return opening;
}

InspectionRecord SaveUnitInspection(const db::Database &db, const UnitScope &scope, const InspectionSave &save)
{
    const QString unitName = save.record.value(u"dwmc"_s);
    if (unitName.trimmed().isEmpty())
        throw Refusal(u"没有单位信息"_s, u"e1"_s);
    // The code comes from the cover row of this name; when that gives none, the lowest dwdm in fmb
    // stands in. The scope is checked on the result, before any value is looked at.
    QString unitCode = CoverRow(db, unitName).value(u"dwdm"_s).toString().trimmed();
    if (unitCode.isEmpty())
        unitCode = db.scalar(u"select min(dwdm) from fmb"_s).toString().trimmed();
    scope.requireWithUnstamped(unitCode);

    QStringList columns{u"dwbm"_s};
    // columns and values grow in step, since the insert pairs them by position; dwbm goes first as
    // it is not among the record columns.
    QVariantList values{unitCode};
    for (const QString &column : InspectionRecordColumns()) {
        columns << column;
        const QString text = save.record.value(column);
        if (column == u"zgjbrdate"_s || column == u"czjbrdate"_s)
            values << QString();   // the officers' own dates are not on the sheet: always empty
        else if (IsDateColumn(column))
            values << CheckedDate(text, {InspectionFieldOfColumn(column), DateCaption(column)}, EmptyDate::Allowed);
        else
            values << text;
    }
    // CheckRowValues names a refused value by its column, which is turned into the sheet's field
    // here; dama has no single field and is reported at Edit1. Date refusals are raised above with
    // the field already set, so they need no translation.
    try {
        CheckRowValues(kTable, columns, values, {});
    } catch (const Refusal &refusal) {
        const QString field = InspectionFieldOfColumn(refusal.field());
        throw Refusal(refusal.message(), field.isEmpty() && refusal.field() == u"dama"_s ? u"Edit1"_s : field);
    }

    db::Transaction transaction(db, db::TransactionStart::Writing);
    const auto readNow = [&] { return LatestInspection(db, scope, unitName); };
    // For the same unit code this is the key that SaveReviewedAnnualCheck builds, as both write
    // ndjc. The comparison must come before the delete, or it would see the table already changed.
    RequireStillAsLoaded(db, {kTable, {unitCode}, {}}, save.loaded, readNow);
    const SqlCondition units = scope.conditionWithUnstamped(u"dwbm"_s);
    // Removes the row of the year on the sheet and leaves the unit's other years, so a changed
    // year adds a record instead of moving the old one.
    db.execute(u"delete from ndjc where dwmc=? and nd=?"_s + units.text,
               QVariantList{unitName, save.record.value(u"nd"_s)} + units.params);
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << u"?"_s;
    db.execute(u"insert into ndjc (%1) values (%2)"_s.arg(columns.join(u','), marks.join(u',')), values);
    // This is the unit's latest record, which is the one just written unless a later year is
    // stored.
    std::optional<InspectionRecord> saved = readNow();
    transaction.commit();
    return saved.value_or(InspectionRecord{});
}

}  // namespace quorin::rights
