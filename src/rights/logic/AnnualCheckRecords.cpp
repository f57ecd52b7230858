/*
 * Translates between the annual check form's fields and the columns of ndjc, and loads and saves
 * the unit's record. The item table and ColumnFields are the source of the field mapping, the
 * column list and the rows written, so these agree on names. Opening finds the unit's name and
 * cover code, then its latest record. Saving settles the unit code, checks scope and values, and
 * only then opens a transaction that compares the stored record with the one loaded, replaces the
 * year's row and reads the result back.
 */
#include "rights/logic/AnnualCheckRecords.h"

#include <QHash>

#include "annualworkbench/logic/SubtreeLists.h"
#include "core/data/FieldChecks.h"
#include "core/data/LoadedRows.h"
#include "core/data/Refusal.h"
#include "core/data/Units.h"

using namespace Qt::StringLiterals;

namespace quorin::rights {

namespace {

const QString kTable = u"ndjc"_s;
const QString kDateFormat = u"yyyy-MM-dd"_s;

// The fields of one column of the sheet in order, the items' lines in their place: the unit's
// a1..a17 (e2..e4, the items, e18), the department's b1..b16 (t1, t2, the items, t16), the office's
// c1..c17 (d1..d4, the items).
QList<AnnualCheckField> ColumnFields(AnnualCheckColumn set)
{
    // With the thirteen items the sets come to 3 + 13 + 1 = 17, 2 + 13 + 1 = 16 and 4 + 13 = 17
    // columns. Both the field mapping and the list of saved columns are built from here, so a
    // column added here reaches both.
    QList<AnnualCheckField> fields;
    switch (set) {
    case AnnualCheckColumn::Unit: fields = {{u"e2"_s, u"a1"_s}, {u"e3"_s, u"a2"_s}, {u"e4"_s, u"a3"_s}}; break;
    case AnnualCheckColumn::Department: fields = {{u"t1"_s, u"b1"_s}, {u"t2"_s, u"b2"_s}}; break;
    case AnnualCheckColumn::Office:
        fields = {{u"d1"_s, u"c1"_s}, {u"d2"_s, u"c2"_s}, {u"d3"_s, u"c3"_s}, {u"d4"_s, u"c4"_s}};
        break;
    }
    for (const AnnualCheckItem &item : AnnualCheckItems())
        fields.append({item.field(set), item.column(set)});
    if (set == AnnualCheckColumn::Unit)
        fields.append({u"e18"_s, u"a17"_s});
    else if (set == AnnualCheckColumn::Department)
        fields.append({u"t16"_s, u"b16"_s});
    return fields;
}

QList<AnnualCheckField> BuildFields()
{
    // Pairs 59 fields in all: e1 to e22, t1 to t19, d1 to d17 and Edit10. Each field and each
    // column may occur once, since both are used as map keys.
    QList<AnnualCheckField> fields = ColumnFields(AnnualCheckColumn::Unit);
    fields.append({u"Edit10"_s, u"nd"_s});
    fields.append({u"e19"_s, u"zgjbr"_s});
    fields.append({u"e20"_s, u"zgfzr"_s});
    fields.append({u"e22"_s, u"beizhu"_s});
    fields.append({u"e21"_s, u"zgfzrdate"_s});
    fields.append({u"t17"_s, u"czjbr"_s});
    fields.append({u"t18"_s, u"czfzr"_s});
    fields.append({u"t19"_s, u"czfzrdate"_s});
    fields.append(ColumnFields(AnnualCheckColumn::Department));
    fields.append(ColumnFields(AnnualCheckColumn::Office));
    fields.append({u"e1"_s, u"dwmc"_s});
    return fields;
}

bool IsDateColumn(const QString &column)
{
    // The officers' own dates, zgjbrdate and czjbrdate, are left out: no field holds them and
    // CheckedAnnualCheckRow writes them empty.
    return column == u"a3"_s || column == u"zgfzrdate"_s || column == u"czfzrdate"_s;
}

QString DateCaption(const QString &column)
{
    // Expects a column that IsDateColumn accepts; anything but a3 and zgfzrdate gets the last
    // caption.
    if (column == u"a3"_s)
        return u"成立日期"_s;
    return column == u"zgfzrdate"_s ? u"主管部门审查意见日期"_s : u"国有资产主管部门审定意见日期"_s;
}

// The loader's form of a stored row: every column of the record as text, a NULL as empty.
AnnualCheckRecord RecordOfRow(const QVariantMap &row)
{
    // Keys are lowered first because records are looked up by lower-case names, whatever case the
    // row's keys come in.
    QVariantMap lower;
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        lower.insert(it.key().toLower(), it.value());
    AnnualCheckRecord record;
    for (const QString &column : AnnualCheckRecordColumns())
        record.insert(column, lower.value(column).toString());
    // dwbm is not among the record columns, so a loaded record carries one key more than a record
    // made from the form.
    record.insert(u"dwbm"_s, lower.value(u"dwbm"_s).toString());
    return record;
}

// The own unit's cover row (fmb) of the unit name; empty without one.
// The cover of the unit of the name: the own unit's (fmb), else a unit of the library (hzfmb).
QVariantMap CoverRow(const db::Database &db, const QString &unitName)
{
    const QVariantMap own = db.row(u"select dwdm, a7 from fmb where a1=?"_s, {unitName});
    if (!own.isEmpty())
        return own;
    // Several library units may share a name; the order by dwdm keeps the choice among them the
    // same from call to call.
    return db.row(u"select dwdm, a7 from hzfmb where a1=? order by dwdm"_s, {unitName});
}

}  // namespace

// The position in this list carries meaning: it gives the numbers in the column and field names,
// and the print places its side captions by it. Inserting or moving an item renames the columns of
// those after it.
const QList<AnnualCheckItem> &AnnualCheckItems()
{
    static const QList<AnnualCheckItem> items = [] {
        // captions: on screen, printed
        const char16_t *captions[13][2] = {
            {u"资 产 总 额", u"资 产 总 额"},
            {u"负 债 总 额", u"负 债 总 额"},
            {u"国有资产总额", u"国 有 资 产总额"},
            {u"其中：固定资产总额", u"其中：固定资产总额"},
            {u"土地占用面积（M<sup>2</sup>）", u"土地占用面积（M²）"},
            {u"房屋建筑面积（M<sup>2</sup>）", u"房屋建筑物面积（M²）"},
            {u"其中：未取得权证面积", u"其中：未取得权证面积"},
            {u"汽   车（辆）", u"汽  车 （辆）"},
            {u"专用仪器设备（台）", u"专用仪器设备（台）"},
            {u"经营性资产总额", u"经营性资产总额"},
            {u"对外投资", u"对外投资"},
            {u"出租、出借", u"出租、出借"},
            {u"其他", u"其  他"},
        };
        QList<AnnualCheckItem> list;
        for (int item = 0; item < 13; ++item) {
            // Item 0 gives a4, b3, c5 in fields e5, t3, d5; item 12 gives a16, b15, c17 in e17,
            // t15, d17.
            const auto number = [item](int first) { return QString::number(first + item); };
            list.append({QString::fromUtf16(captions[item][0]),
                         QString::fromUtf16(captions[item][1]),
                         {u"a"_s + number(4), u"b"_s + number(3), u"c"_s + number(5)},
                         {u"e"_s + number(5), u"t"_s + number(3), u"d"_s + number(5)}});
        }
        return list;
    }();
    return items;
}

QStringList AnnualCheckItemFields(AnnualCheckColumn set)
{
    QStringList fields;
    for (const AnnualCheckItem &item : AnnualCheckItems())
        fields << item.field(set);
    return fields;
}

const QList<AnnualCheckField> &AnnualCheckFields()
{
    static const QList<AnnualCheckField> fields = BuildFields();
    return fields;
}

QString AnnualCheckFieldOfColumn(const QString &column)
{
    // Built once, on the first call, by turning AnnualCheckFields() round; a column without a
    // field gives an empty string, which callers can test for.
    static const QHash<QString, QString> fieldOf = [] {
        QHash<QString, QString> map;
        for (const AnnualCheckField &field : AnnualCheckFields())
            map.insert(field.column, field.field);
        return map;
    }();
    return fieldOf.value(column);
}

const QStringList &AnnualCheckRecordColumns()
{
    static const QStringList columns = [] {
        // 11 columns here, 17 + 16 + 17 from the sets and beizhu make 62. CheckedAnnualCheckRow
        // puts dwbm in front, so a written row has 63.
        QStringList list{u"dwmc"_s,      u"nd"_s,    u"dama"_s,  u"zgjbr"_s,     u"zgfzr"_s, u"zgjbrdate"_s,
                         u"zgfzrdate"_s, u"czjbr"_s, u"czfzr"_s, u"czjbrdate"_s, u"czfzrdate"_s};
        for (AnnualCheckColumn set : {AnnualCheckColumn::Unit, AnnualCheckColumn::Department, AnnualCheckColumn::Office})
            for (const AnnualCheckField &field : ColumnFields(set))
                list << field.column;
        list << u"beizhu"_s;
        return list;
    }();
    return columns;
}

AnnualCheckRecord AnnualCheckRecordFromFields(const QMap<QString, QString> &fields, const QString &codePrefix)
{
    AnnualCheckRecord record;
    // Sets every column first, so that those without a field, such as the officers' own dates, are
    // present and empty.
    for (const QString &column : AnnualCheckRecordColumns())
        record.insert(column, QString());
    for (const AnnualCheckField &field : AnnualCheckFields())
        record.insert(field.column, fields.value(field.field));
    QString code;
    // An empty or absent box adds nothing to the code.
    for (int box = 1; box <= 9; ++box)
        code += fields.value(codePrefix + QString::number(box));
    record.insert(u"dama"_s, code);
    return record;
}

QString AnnualCheckDateText(const QString &stored, const QDate &today, bool retryMonth)
{
    // Ten characters drop a time of day: "2010-05-03 00:00:00" reads as 2010-05-03.
    const QString text = stored.trimmed().left(10);
    QDate date = QDate::fromString(text, kDateFormat);
    // "2010-05-" fails as a date, then reads as 2010-05-01. The month needs its closing dash, or
    // the appended day does not fit the format.
    if (!date.isValid() && retryMonth)
        date = QDate::fromString(text + u"01"_s, kDateFormat);   // "YYYY-MM-", a month
    return (date.isValid() ? date : today).toString(kDateFormat);
}

QMap<QString, QString> AnnualCheckFieldsFromRecord(const AnnualCheckRecord &record, const QDate &today)
{
    QMap<QString, QString> fields;
    for (const AnnualCheckField &field : AnnualCheckFields()) {
        const QString stored = record.value(field.column);
        // Only the founding date a3 gets the second try as a month.
        fields.insert(field.field, IsDateColumn(field.column)
                                       ? AnnualCheckDateText(stored, today, field.column == u"a3"_s)
                                       : stored);
    }
    return fields;
}

std::optional<AnnualCheckRecord> LatestAnnualCheck(const db::Database &db, const UnitScope &scope,
                                                 const QString &unitName)
{
    // The scope's condition is appended after the name, so its parameters must follow the name's
    // in the list. Among rows of one year the highest id wins.
    const SqlCondition units = scope.conditionWithUnstamped(u"dwbm"_s);
    const QVariantMap row = db.row(u"select * from ndjc where dwmc=?"_s + units.text + u" order by nd desc, id desc"_s,
                                   QVariantList{unitName} + units.params);
    if (row.isEmpty())
        return std::nullopt;
    return RecordOfRow(row);
}

AnnualCheckOpening OpenUnitAnnualCheck(const db::Database &db, const UnitScope &scope)
{
    AnnualCheckOpening opening;
    // the operator of a unit below the own one keeps his unit's record, headed with its name
    const QString current = scope.current().trimmed();
    // The unit below is found by code and its name read from hzfmb; the own unit goes the other
    // way, from its name to its cover row. Both then look up the latest record by name.
    if (!current.isEmpty() && current != GetOwnUnitCode(db)) {
        const QVariantMap unit = db.row(u"select a1, a7 from hzfmb where dwdm=?"_s, {current});
        opening.unitName = unit.value(u"a1"_s).toString().trimmed();
        opening.coverCode = unit.value(u"a7"_s).toString().trimmed();
        opening.latest = LatestAnnualCheck(db, scope, opening.unitName);
        return opening;
    }
    opening.unitName = annualworkbench::OwnDepartmentName(db);
    opening.coverCode = CoverRow(db, opening.unitName).value(u"a7"_s).toString().trimmed();
    opening.latest = LatestAnnualCheck(db, scope, opening.unitName);
    return opening;
}

AnnualCheckRecord SaveUnitAnnualCheck(const db::Database &db, const UnitScope &scope, const AnnualCheckSave &save)
{
    const QString unitName = save.record.value(u"dwmc"_s);
    if (unitName.trimmed().isEmpty())
        throw Refusal(u"没有单位信息"_s, u"e1"_s);
    // a name no cover row holds is still the own unit's: the unit this session writes under (never
    // some other cover row's code)
    QString unitCode = CoverRow(db, unitName).value(u"dwdm"_s).toString().trimmed();
    if (unitCode.isEmpty())
        unitCode = scope.current();
    // Comes after the fallback, so the code is checked against the scope whether it came from a
    // cover row or from the session.
    scope.requireWithUnstamped(unitCode);

    // Done before the transaction opens, so a refused value leaves the table untouched.
    const AnnualCheckRow row = CheckedAnnualCheckRow(unitCode, save.record);

    // The comparison and the replacement share one transaction, and a refusal in between never
    // reaches the commit.
    db::Transaction transaction(db, db::TransactionStart::Writing);
    // Used for the comparison and for the result, so both look at the unit name's latest record
    // and not at the year being saved. Saving 2009 while 2010 is stored compares with 2010 and
    // returns 2010.
    const auto readNow = [&] { return LatestAnnualCheck(db, scope, unitName); };
    RequireStillAsLoaded(db, {kTable, {unitCode}, {}}, save.loaded, readNow);
    // Begins with " and " because ReplaceAnnualCheckRow appends it to its own where clause.
    SqlCondition rows{u" and dwmc=?"_s, {unitName}};
    rows += scope.conditionWithUnstamped(u"dwbm"_s);
    ReplaceAnnualCheckRow(db, rows, row);
    std::optional<AnnualCheckRecord> saved = readNow();
    transaction.commit();
    return saved.value_or(AnnualCheckRecord{});
}

AnnualCheckRow CheckedAnnualCheckRow(const QString &unitCode, const AnnualCheckRecord &record)
{
    // Columns and values grow in step; the insert pairs them by position.
    AnnualCheckRow row{{u"dwbm"_s}, {unitCode}};
    for (const QString &column : AnnualCheckRecordColumns()) {
        row.columns << column;
        const QString text = record.value(column);
        if (column == u"zgjbrdate"_s || column == u"czjbrdate"_s)
            row.values << QString();   // the officers' own dates are not on the sheet: always empty
        else if (IsDateColumn(column))
            row.values << CheckedDate(text, {AnnualCheckFieldOfColumn(column), DateCaption(column)}, EmptyDate::Allowed);
        else
            row.values << text;
    }
    // The check names the column at fault, but the form knows its fields by component name, so the
    // refusal is thrown again with the name translated. dama spans nine boxes and has no field of
    // its own; its refusal points to the first one, Edit1.
    try {
        CheckRowValues(kTable, row.columns, row.values, {});
    } catch (const Refusal &refusal) {
        const QString field = AnnualCheckFieldOfColumn(refusal.field());
        throw Refusal(refusal.message(), field.isEmpty() && refusal.field() == u"dama"_s ? u"Edit1"_s : field);
    }
    return row;
}

void ReplaceAnnualCheckRow(const db::Database &db, const SqlCondition &rows, const AnnualCheckRow &row)
{
    const QString year = SqlText(row.values.value(row.columns.indexOf(u"nd"_s)));
    // Deleting comes first, as the new row could meet the same condition. Without the caller's
    // transaction a failed insert would leave the year with no row. The year's placeholder stands
    // before those of the condition, and the parameters follow that order.
    db.execute(u"delete from ndjc where coalesce(nd,'')=?"_s + rows.text, QVariantList{year} + rows.params);
    // One placeholder for each column, so the number of values must equal the number of columns.
    db.execute(u"insert into ndjc (%1) values (%2)"_s.arg(row.columns.join(u','),
                                                         QStringList(row.columns.size(), u"?"_s).join(u',')),
               row.values);
}

}  // namespace quorin::rights
