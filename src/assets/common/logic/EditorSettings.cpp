/*
 * Decides whether card editors close by comparing the first non-empty name of one classify list,
 * trimmed, with a fixed word.
 */
#include "assets/common/logic/EditorSettings.h"

namespace quorin::assets {

bool EditorClosesAfterSave(const db::Database &db)
{
    const QVariant first = db.scalar(QStringLiteral("select name from classify where classify=? and name<>'' order by name"),
                                     {QStringLiteral("录入完成窗体状态")});
    return first.toString().trimmed() == QStringLiteral("关闭");
}

}  // namespace quorin::assets
