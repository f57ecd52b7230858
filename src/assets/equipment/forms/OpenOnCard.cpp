/*
 * Turns a list row into an editor command: the class code picks the command and the trimmed card
 * number becomes its argument.
 */
#include "assets/equipment/forms/OpenOnCard.h"

#include "assets/common/forms/CardEditorBase.h"

namespace quorin::equipment {

QString EditorCommandFor(const QString &classifyno)
{
    const QString code = classifyno.trimmed();
    if (code.startsWith(QLatin1Char('5')))
        return QStringLiteral("交通设备登记");
    // Only the start counts: "4530" matches here, while "4410" or an empty code falls through to
    // the general register.
    if (code.startsWith(QLatin1String("45")))
        return QStringLiteral("专用设备登记");
    return QStringLiteral("通用及专用设备登记");
}

bool OpenEditorOnRow(const ui::Form &opener, const QVariantMap &row)
{
    const QString number = row.value(QStringLiteral("fixtureno")).toString().trimmed();
    if (number.isEmpty())
        return false;
    return opener.openCommand(EditorCommandFor(row.value(QStringLiteral("classifyno")).toString()),
                              {{QString::fromLatin1(assets::CardEditorBase::kCardArgument), number}});
}

}  // namespace quorin::equipment
