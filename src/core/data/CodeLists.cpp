#include "core/data/CodeLists.h"

#include <QSet>

#include "core/db/Database.h"

namespace quorin {

QStringList CodeListNames(const db::Database &db, const QString &kind)
{
    QStringList names;
    for (const QVariantMap &row :
         db.rows(QStringLiteral("select name from classify where classify=? and name<>'' order by code,name"), {kind}))
        names << row.value(QStringLiteral("name")).toString();
    return names;
}

void SeedCodeList(const db::Database &db, const QString &kind, const QStringList &names, const QString &up)
{
    if (db.scalar(QStringLiteral("select count(*) from classify where classify = ?"), {kind}).toInt() > 0)
        return;
    for (int i = 0; i < names.size(); ++i)
        db.execute(QStringLiteral("insert into classify (classify, code, name, dwbm, up) values (?, ?, ?, '', ?)"),
                   {kind, QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')), names.at(i), up});
}

namespace {

const QString kDepartments = QStringLiteral("单位");

}  // namespace

void ReplaceUnitDepartments(const db::Database &db, const QString &unit, const QList<DepartmentEntry> &entries)
{
    const QString remove = QStringLiteral("delete from classify where classify=? and dwbm=? and code=?");
    for (const DepartmentEntry &e : entries)
        db.execute(remove, {kDepartments, unit, e.code});
    db::BatchInsert batch =
        db.batchInsert(QStringLiteral("classify"), {QStringLiteral("classify"), QStringLiteral("fieldname"), QStringLiteral("code"),
                                                    QStringLiteral("name"), QStringLiteral("dwbm")});
    QSet<QString> written;
    for (const DepartmentEntry &e : entries) {
        if (written.contains(e.code))
            continue;   // a code given twice keeps its first name
        written.insert(e.code);
        batch.add({kDepartments, QStringLiteral("office"), e.code, e.name, unit});
    }
    batch.finish();
}

void ClearUnitDepartments(const db::Database &db, const QString &unit, const QString &keptCode)
{
    if (keptCode.isEmpty())
        db.execute(QStringLiteral("delete from classify where classify=? and dwbm=? and name<>''"), {kDepartments, unit});
    else
        db.execute(QStringLiteral("delete from classify where classify=? and dwbm=? and name<>'' and code<>?"),
                   {kDepartments, unit, keptCode});
}

QHash<QString, QString> UnitDepartmentNames(const db::Database &db, const QString &unit)
{
    QHash<QString, QString> names;
    // the unit's own entries come last and so win over an entry of no unit of the same code
    for (const QVariantMap &row : db.rows(QStringLiteral("select code, name from classify where classify=? and"
                                                         " (dwbm=? or dwbm='' or dwbm is null) order by dwbm, code"),
                                          {kDepartments, unit}))
        names.insert(row.value(QStringLiteral("code")).toString(), row.value(QStringLiteral("name")).toString());
    return names;
}

}  // namespace quorin
