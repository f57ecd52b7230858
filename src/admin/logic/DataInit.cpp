/*
 * Empties the asset tables marked for initialisation, either completely or for one second-level
 * department. The confirmation text and the deletion use the same table list and the same column
 * test, so the question names the tables the run will empty.
 */
#include "admin/logic/DataInit.h"

#include "core/data/Session.h"
#include "core/db/Schema.h"

namespace quorin::admin {

namespace {

// The department column a table really has (an older database may lack it).
bool hasDepartmentColumn(const db::Database &db, const AssetTable &t)
{
    // The name is tested first, so a table described without a department column needs no database
    // lookup.
    return !t.departmentColumn.isEmpty() && db.fieldExists(t.table, t.departmentColumn);
}

// The caller must have checked that the optional holds a value, since it is dereferenced here
// untested.
QString departmentName(const std::optional<QString> &department)
{
    const QString name = department->trimmed();
    if (name.isEmpty())
        throw Refusal(QStringLiteral("请指定二级部门！"));
    return name;
}

}  // namespace

QList<AssetTable> DataInitTables(const db::Database &db)
{
    return ExistingTables(db, db::ClearedByInit);
}

QString DataInitConfirmation(const db::Database &db, const std::optional<QString> &department)
{
    QStringList captions;
    for (const AssetTable &t : DataInitTables(db))
        if (!department || hasDepartmentColumn(db, t))
            captions << t.caption;
    // A blank department name is refused here already, before the question is shown.
    const QString scope = department ? QStringLiteral("二级部门“%1”的").arg(departmentName(department)) : QString();
    return QStringLiteral("将删除以下数据：") + scope + captions.join(QStringLiteral("、")) + QStringLiteral("，确定吗？");
}

QList<DataInitStep> InitialiseData(const db::Database &db, const Session &acting, const std::optional<QString> &department)
{
    RequireAdministrator(acting, QStringLiteral("只有系统管理员才能进行数据初始化！"));
    const QString name = department ? departmentName(department) : QString();
    QList<DataInitStep> steps;
    db::Transaction tx(db);
    for (const AssetTable &t : DataInitTables(db)) {
        // The step starts with deleted 0 and untouched false, and one of them is set below.
        DataInitStep step{t};
        if (!department)
            step.deleted = db.execute(QStringLiteral("delete from ") + t.table);
        else if (hasDepartmentColumn(db, t))
            step.deleted = db.execute(QStringLiteral("delete from ") + t.table + QStringLiteral(" where ") + t.departmentColumn
                                          + QStringLiteral("=?"),
                                      {name});
        else
            step.untouched = true;
        steps << step;
    }
    tx.commit();
    return steps;
}

}  // namespace quorin::admin
