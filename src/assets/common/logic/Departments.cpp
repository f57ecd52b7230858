/*
 * Reads and writes the department entries of the classify table and turns them into the texts that
 * windows show. The reads for one unit share a filter, the unit's code or an empty or null dwbm,
 * so departments of no unit appear beside the unit's own. The deletes compare dwbm with the given
 * code alone, so for a nonempty code those shared entries stay. No function opens a transaction,
 * so a caller of the two writers has to hold one around them.
 */
#include "assets/common/logic/Departments.h"

#include <QSet>

#include "core/data/DepartmentText.h"
#include "core/data/SqlCondition.h"
#include "core/db/Dialect.h"

namespace quorin::assets {

// The name<>'' test also drops a null name, since SQL does not count that comparison as true.
QStringList DepartmentTexts(const db::Database &db, const QString &unitCode)
{
    QStringList departments;
    const auto rows = db.rows(QStringLiteral("select code, name from classify where classify='单位' and name<>'' "
                                             "and (dwbm=? or dwbm='' or dwbm is null) order by code"),
                              {SqlText(unitCode)});
    for (const QVariantMap &row : rows)
        departments << DepartmentText(row.value(QStringLiteral("code")).toString(), row.value(QStringLiteral("name")).toString());
    return departments;
}

// With no unit filter, a code used by several units gives one text for each of its rows; nothing
// merges them.
QStringList EveryDepartmentText(const db::Database &db)
{
    QStringList departments;
    for (const QVariantMap &row : db.rows(QStringLiteral("select code, name from classify where classify='单位' "
                                                         "and isnull(name,'')<>'' order by code")))
        departments << DepartmentText(SqlText(row.value(QStringLiteral("code"))), SqlText(row.value(QStringLiteral("name"))));
    return departments;
}

// An entry without a name can be found here too, as the query lacks the name test of
// DepartmentTexts.
std::optional<QString> FindDepartment(const db::Database &db, const QString &unitCode, const QString &typed)
{
    // "10000.办公室" gives "10000"; a shorter text is compared whole, so "100" matches just an entry
    // whose code is "100".
    const QString code = typed.trimmed().left(kDepartmentCodeLength);
    if (code.isEmpty())
        return std::nullopt;
    // A department of the unit first, then one that belongs to no unit.
    const QVariantMap row = db.row(QStringLiteral("select code, name from classify where classify='单位' and code=? "
                                                  "and (dwbm=? or dwbm='' or dwbm is null) order by isnull(dwbm,'') desc"),
                                   {code, SqlText(unitCode)});
    if (row.isEmpty())
        return std::nullopt;
    return DepartmentText(row.value(QStringLiteral("code")).toString(), row.value(QStringLiteral("name")).toString());
}

// Cuts each text at a fixed offset, the code length plus the separator, so it relies on
// DepartmentText placing the name there.
QStringList DepartmentNames(const db::Database &db, const QString &unitCode)
{
    QStringList names;
    for (const QString &item : DepartmentTexts(db, unitCode))
        names << item.mid(kDepartmentCodeLength + kDepartmentSeparator.size());
    return names;
}

void ReplaceUnitDepartments(const db::Database &db, const QString &unitCode, const QList<DepartmentEntry> &entries)
{
    const QString remove = QStringLiteral("delete from classify where classify='单位' and dwbm=? and code=?");
    // The deletes all run before the first insert; mixed into the loop below, a repeated code
    // could remove a row just written.
    for (const DepartmentEntry &e : entries)
        db.execute(remove, {unitCode, e.code});
    db::BatchInsert batch =
        db.batchInsert(QStringLiteral("classify"), {QStringLiteral("classify"), QStringLiteral("fieldname"), QStringLiteral("code"),
                                                    QStringLiteral("name"), QStringLiteral("dwbm")});
    QSet<QString> written;
    for (const DepartmentEntry &e : entries) {
        if (written.contains(e.code))
            continue;   // a code given twice keeps its first name
        written.insert(e.code);
        batch.add({QStringLiteral("单位"), QStringLiteral("office"), e.code, e.name, unitCode});
    }
    batch.finish();
}

// Entries with an empty or null name stay as well, because both statements test name<>''.
void ClearUnitDepartments(const db::Database &db, const QString &unitCode, const QString &keptCode)
{
    if (keptCode.isEmpty())
        db.execute(QStringLiteral("delete from classify where classify='单位' and dwbm=? and name<>''"), {unitCode});
    else
        db.execute(QStringLiteral("delete from classify where classify='单位' and dwbm=? and name<>'' and code<>?"),
                   {unitCode, keptCode});
}

// Nameless entries are not filtered out, so a code can map to an empty name.
QHash<QString, QString> UnitDepartmentNames(const db::Database &db, const QString &unitCode)
{
    QHash<QString, QString> names;
    // the unit's own entries come last and so win over an entry of no unit of the same code (an
    // empty and a null unit sort alike, first, on either engine)
    for (const QVariantMap &row : db.rows(QStringLiteral("select code, name from classify where classify='单位' and"
                                                         " (dwbm=? or dwbm='' or dwbm is null) order by coalesce(dwbm, ''), code"),
                                          {SqlText(unitCode)}))
        names.insert(row.value(QStringLiteral("code")).toString(), row.value(QStringLiteral("name")).toString());
    return names;
}

QString DepartmentCodePattern(const QString &text)
{
    QString code = DepartmentCodeOf(text);
    // The cleared code leaves an empty prefix; otherwise the pattern would look for cards whose
    // code really begins with these zeros.
    if (code == QStringLiteral("0000") || code == QStringLiteral("00000"))
        code.clear();
    return db::likePrefix(code);
}

}  // namespace quorin::assets
