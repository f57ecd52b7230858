#include "assets/common/logic/CodeLists.h"

namespace quorin::assets {

QStringList CodeListNames(const db::Database &db, const QString &listName)
{
    QStringList names;
    for (const QVariantMap &row :
         db.rows(QStringLiteral("select name from classify where classify=? and name<>'' order by code,name"), {listName}))
        names << row.value(QStringLiteral("name")).toString();
    return names;
}

}  // namespace quorin::assets
