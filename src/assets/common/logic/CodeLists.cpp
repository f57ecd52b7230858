/*
 * Reads a code list's names for choosers: one function passes the shared query's result and errors
 * on, the other runs its own query and turns a database error into an empty list.
 */
#include "assets/common/logic/CodeLists.h"

#include "core/data/CodeLists.h"

namespace quorin::assets {

QStringList CodeListNames(const db::Database &db, const QString &listName)
{
    // The namespace is needed: unqualified, the call would find this function and recurse
    // endlessly.
    return quorin::CodeListNames(db, listName);
}

QStringList CodeListChoices(const db::Database &db, const QString &listName, CodeListOrder order)
{
    const QString orderBy = order == CodeListOrder::Code   ? QStringLiteral(" order by code")
                            : order == CodeListOrder::Name ? QStringLiteral(" order by name")
                                                           : QString();
    QStringList names;
    try {
        for (const QVariantMap &row : db.rows(QStringLiteral("select name from classify where classify=?") + orderBy, {listName}))
            names << row.value(QStringLiteral("name")).toString();
    } catch (const db::DbError &) {
        names.clear();   // the chooser then only takes typed text
    }
    return names;
}

}  // namespace quorin::assets
