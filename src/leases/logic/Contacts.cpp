/*
 * Reads and writes the lessee contacts in table zlk, where bh identifies a row and officecode
 * holds its unit, and lays a list of them out for printing. Adding and changing check the unit and
 * the fields before they open a writing transaction; changing and deleting compare the loaded row
 * with the stored one inside it. A failed check throws, so the commit at the end is not reached.
 */
#include "leases/logic/Contacts.h"

#include "core/data/FieldChecks.h"
#include "core/data/LoadedRows.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/SqlCondition.h"
#include "core/data/UnitScope.h"
#include "core/data/Units.h"
#include "report/LayoutEngine.h"
#include "report/ReportData.h"
#include "report/TableReport.h"

namespace quorin::leases {

namespace {

using namespace Qt::StringLiterals;

struct ContactField {
    const char16_t *column;
    const char16_t *caption;
    int length;   // the longest text the form takes; 0: the column's width
};

// A column added here enters the insert and the update by itself, so zlk must have it and the
// contact form needs an input for it.
constexpr ContactField kContactFields[] = {
    {u"dw", u"单位", 0},          {u"name", u"法定代表人", 0}, {u"xb", u"性别", 2},      {u"yb", u"邮编", 6},
    {u"phone", u"电话", 13},      {u"call", u"身份证", 19},    {u"sj", u"手机", 12},     {u"email", u"电子信箱", 0},
    {u"wz", u"网址", 0},          {u"zh", u"帐号", 0},         {u"address", u"地址", 0}, {u"czf", u"承租方", 0},
};

// A contact filed under no unit is a manufacturer of the furniture register, never a lessee.
constexpr auto kLesseeRows = u" and coalesce(officecode,'')<>''";

QVariantMap StoredContact(const db::Database &db, const QVariant &bh)
{
    return db.row(u"select * from zlk where bh=?"_s, {bh});
}

// The fields as they are written, checked first: each within its length, no control characters.
QVariantList CheckedFields(const QVariantMap &fields, const QString &unitCode)
{
    const QStringList columns = ContactColumns();
    QVariantList values;
    FieldCaptions captions;
    for (const QString &column : columns) {
        const QString text = SqlText(fields.value(column));
        captions.insert(column, ContactCaption(column));
        // phone has length 13 and is checked against it; name has 0 and is left to CheckRowValues
        // below.
        if (const int length = ContactFieldLength(column); length > 0)
            CheckLength(text, FieldOf(captions, column), length);
        values << text;
    }
    // Values are bound by position, so the unit comes last, as officecode does in the column lists
    // of AddContact and ModifyContact: twelve fields and the unit make thirteen values.
    values << SqlText(unitCode);
    CheckRowValues(u"zlk"_s, columns + QStringList{u"officecode"_s}, values, captions);
    return values;
}

// The unit a contact is filed under: chosen in the unit list, and one the operator may reach.
QString RequiredUnit(const UnitScope &scope, const QString &unitCode)
{
    // Trimmed before the test, so a code of blanks counts as no choice. The trimmed code is also
    // the one that gets stored.
    const QString code = unitCode.trimmed();
    if (code.isEmpty())
        throw Refusal(u"请先在单位列表中选择联系人所属的单位。"_s);
    scope.require(code);
    return code;
}

// The contact as loaded is still the stored one and is a lessee the operator may reach.
void RequireLoadedContact(const db::Database &db, const UnitScope &scope, const QVariantMap &loaded)
{
    const QVariant bh = loaded.value(u"bh"_s);
    // The test of officecode mirrors kLesseeRows: a row without a unit is no lessee and must not
    // be changed or deleted here. An empty map, from a list with no current row, is refused too.
    if (bh.isNull() || SqlText(loaded.value(u"officecode"_s)).trimmed().isEmpty())
        throw Refusal(u"请先在联系人列表中选择联系人。"_s);
    RequireRowAsLoaded(db, u"zlk"_s, u"bh=?"_s, {bh}, loaded);
    // This covers the unit the contact is in now; the unit a change files it under is checked by
    // RequiredUnit().
    scope.require(SqlText(loaded.value(u"officecode"_s)).trimmed());
}

}  // namespace

QStringList ContactColumns()
{
    QStringList columns;
    for (const ContactField &f : kContactFields)
        columns << QString::fromUtf16(f.column);
    return columns;
}

QString ContactCaption(const QString &column)
{
    for (const ContactField &f : kContactFields)
        if (column == QString::fromUtf16(f.column))
            return QString::fromUtf16(f.caption);
    // A column outside the table serves as its own caption.
    return column;
}

int ContactFieldLength(const QString &column)
{
    for (const ContactField &f : kContactFields)
        if (column == QString::fromUtf16(f.column))
            return f.length;
    // An unknown column reads the same as one without a limit of its own.
    return 0;
}

QList<QVariantMap> LesseeContacts(const db::Database &db, const Session &session, const UnitScope &scope,
                                  const QString &unitCode)
{
    // kLesseeRows starts with "and", which is why the query below opens with 1=1. The scope's
    // condition is added with or without a unit code.
    SqlCondition where{QString::fromUtf16(kLesseeRows), {}};
    where += scope.condition(u"officecode"_s);
    const QString code = unitCode.trimmed();
    // For a unit A with B and C below it, the list is A, B and C, passed through scope.within(). A
    // blank code skips this and leaves the whole scope.
    if (!code.isEmpty())
        where += InListCondition(u"officecode"_s, scope.within(QStringList{code} + SubUnitCodes(db, session, code)));
    // Contacts with the same dw follow one another by bh, which keeps the order the same from load
    // to load.
    return db.rows(u"select * from zlk where 1=1"_s + where.text + u" order by dw, bh"_s, where.params);
}

QVariantMap AddContact(const db::Database &db, const UnitScope &scope, const QString &unitCode,
                       const QVariantMap &fields)
{
    const QString unit = RequiredUnit(scope, unitCode);
    const QVariantList values = CheckedFields(fields, unit);
    const QStringList columns = ContactColumns() << u"officecode"_s;
    db::Transaction tx(db, db::TransactionStart::Writing);
    db.execute(u"insert into zlk (%1) values (%2)"_s.arg(columns.join(u','),
                                                        QStringList(columns.size(), u"?"_s).join(u',')),
               values);
    // The new row is found as the highest bh of its unit. That holds only while bh grows with each
    // insert and no other insert for the unit comes between, so both statements share one
    // transaction.
    const QVariant bh = db.scalar(u"select max(bh) from zlk where officecode=?"_s, {unit});
    const QVariantMap stored = StoredContact(db, bh);
    tx.commit();
    return stored;
}

QVariantMap ModifyContact(const db::Database &db, const UnitScope &scope, const QVariantMap &loaded,
                          const QString &unitCode, const QVariantMap &fields)
{
    const QString unit = RequiredUnit(scope, unitCode);
    QVariantList values = CheckedFields(fields, unit);
    QStringList sets;
    const QStringList columns = ContactColumns() << u"officecode"_s;
    for (const QString &column : columns)
        sets << column + u"=?"_s;
    db::Transaction tx(db, db::TransactionStart::Writing);
    // Checked inside the transaction and before the update, so that a row changed since loading is
    // refused instead of overwritten.
    RequireLoadedContact(db, scope, loaded);
    // bh goes last because its placeholder follows the thirteen of the set list, which makes
    // fourteen values.
    values << loaded.value(u"bh"_s);
    db.execute(u"update zlk set %1 where bh=?"_s.arg(sets.join(u',')), values);
    const QVariantMap stored = StoredContact(db, loaded.value(u"bh"_s));
    tx.commit();
    return stored;
}

void DeleteContact(const db::Database &db, const UnitScope &scope, const QVariantMap &loaded)
{
    db::Transaction tx(db, db::TransactionStart::Writing);
    // The delete itself goes by bh alone, so the comparison with the loaded row has to come first.
    RequireLoadedContact(db, scope, loaded);
    db.execute(u"delete from zlk where bh=?"_s, {loaded.value(u"bh"_s)});
    tx.commit();
}

report::LaidOutDocument ContactsDocument(const QList<QVariantMap> &contacts)
{
    report::TableDesign design;
    design.title = u"联系资料预览表"_s;
    design.paper.orientation = QPageLayout::Landscape;
    design.paper.margins = {10, 10, 10, 10};
    // The widths add up to 277, which is 297, the long side of an A4 sheet in millimetres, less
    // two side margins of 10. Widening one column means narrowing another.
    design.columns = {report::tableColumn(u"单位"_s, u"dw"_s, 50), report::tableColumn(u"姓名"_s, u"name"_s, 25),
                      report::tableColumn(u"性别"_s, u"xb"_s, 12), report::tableColumn(u"电    话"_s, u"phone"_s, 30),
                      report::tableColumn(u"手    机"_s, u"sj"_s, 28), report::tableColumn(u"电子信箱"_s, u"email"_s, 40),
                      report::tableColumn(u"邮    编"_s, u"yb"_s, 17), report::tableColumn(u"地    址"_s, u"address"_s, 75)};
    for (report::TableColumn &column : design.columns)
        column.literalCaption = true;
    // The names passed to fromMaps must cover the fields of the columns above; call, wz, zh and
    // czf are not printed.
    return report::layoutReport(report::tableReport(design),
                                report::ReportTable::fromMaps(contacts, {u"dw"_s, u"name"_s, u"xb"_s, u"phone"_s,
                                                                         u"sj"_s, u"email"_s, u"yb"_s, u"address"_s}));
}

}  // namespace quorin::leases
