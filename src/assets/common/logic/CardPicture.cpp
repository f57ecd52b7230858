#include "assets/common/logic/CardPicture.h"

#include "core/settings/Settings.h"

namespace quorin::assets {

QString CardPictureFile(const QString &folder, const QString &number, const QString &extension)
{
    const QString name = number.trimmed();
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.startsWith(QLatin1Char('.')))
        return {};
    return ProgramPath(folder + QLatin1Char('/') + name + extension);
}

}  // namespace quorin::assets
