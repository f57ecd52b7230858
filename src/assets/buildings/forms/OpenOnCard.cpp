/*
 * Opens the editor for a list row: class codes starting with 02 go to N37 by card code, the others
 * to N151 by numeric id.
 */
#include "assets/buildings/forms/OpenOnCard.h"

#include "assets/common/forms/CardEditorBase.h"

namespace quorin::buildings {

bool OpenEditorOnRow(const ui::Form &opener, const QVariantMap &row)
{
    const QString card = QString::fromLatin1(assets::CardEditorBase::kCardArgument);
    if (row.value(QStringLiteral("classifyno")).toString().trimmed().startsWith(QLatin1String("02"))) {
        const QString code = row.value(QStringLiteral("code")).toString().trimmed();
        return !code.isEmpty() && opener.openCommand(QStringLiteral("N37"), {{card, code}});
    }
    // An id that is absent or not a number leaves ok false, and no editor is opened.
    bool ok = false;
    const int id = row.value(QStringLiteral("id")).toInt(&ok);
    return ok && opener.openCommand(QStringLiteral("N151"), {{card, id}});
}

}  // namespace quorin::buildings
