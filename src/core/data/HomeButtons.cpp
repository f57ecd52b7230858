/*
 * Reads the home page's buttons and appends new ones, with xh giving their order; buttons sharing
 * an xh are read by id.
 */
#include "core/data/HomeButtons.h"

namespace quorin {

QList<HomeButton> LoadHomeButtons(const db::Database &db)
{
    QList<HomeButton> list;
    const auto rows = db.rows(QStringLiteral("select caption, menuname, picture from vrk_gzgl_menu "
                                             "where visible = '1' order by xh, id"));
    for (const QVariantMap &r : rows)
        list << HomeButton{r.value(QStringLiteral("caption")).toString().trimmed(),
                           r.value(QStringLiteral("menuname")).toString().trimmed(),
                           r.value(QStringLiteral("picture")).toString()};
    return list;
}

void AddHomeButtons(const db::Database &db, const QList<HomeButton> &buttons)
{
    // Hidden buttons count towards the highest xh as well. From 7 the new buttons get 8, 9 and so
    // on; in an empty table coalesce gives 0, so the first gets 1.
    int xh = db.scalar(QStringLiteral("select coalesce(max(xh), 0) from vrk_gzgl_menu")).toInt();
    for (const HomeButton &b : buttons)
        db.execute(QStringLiteral("insert into vrk_gzgl_menu (xh, caption, menuname, picture, visible) values (?, ?, ?, ?, '1')"),
                   {++xh, b.caption, b.command, b.picture.isEmpty() ? QStringLiteral("") : b.picture});
}

}  // namespace quorin
