/*
 * Stores a grid's columns under the layout's name and reads them back in order. Saving replaces
 * the whole layout, so rows of columns no longer in the grid do not linger.
 */
#include "core/data/GridLayoutStore.h"

namespace quorin {

QString SavedColumnName(const QString &caption)
{
    // A shorter caption is kept whole. Captions alike in their first 8 characters get the same
    // name, and then just the position tells them apart.
    return caption.left(kSavedColumnNameLength);
}

void SaveGridLayout(const db::Database &db, const QString &layout, const QList<SavedGridColumn> &columns)
{
    // Spans the delete and the inserts. An empty column list leaves the delete alone, which
    // removes the layout.
    db::Transaction tx(db);
    db.execute(QStringLiteral("delete from ptsz where tname=?"), {layout});
    for (int position = 0; position < columns.size(); ++position) {
        const SavedGridColumn &c = columns.at(position);
        db.execute(QStringLiteral("insert into ptsz(tname,pname,islist,indx,wscore) values(?,?,?,?,?)"),
                   {layout, SavedColumnName(c.name), c.shown ? 1 : 0, position, c.width});
    }
    tx.commit();
}

QList<SavedGridColumn> ReadGridLayout(const db::Database &db, const QString &layout)
{
    QList<SavedGridColumn> columns;
    for (const QVariantMap &row :
         db.rows(QStringLiteral("select pname,islist,indx,wscore from ptsz where tname=? order by indx"), {layout}))
        columns << SavedGridColumn{row.value(QStringLiteral("pname")).toString(),
                                   row.value(QStringLiteral("islist")).toInt() != 0,
                                   row.value(QStringLiteral("indx")).toInt(),
                                   row.value(QStringLiteral("wscore")).toInt()};
    return columns;
}

}  // namespace quorin
