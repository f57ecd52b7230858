/*
 * Finds the temporary folder and makes file names in a given folder, answering failure with an
 * empty string.
 */
#include "transfer/logic/TempFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace quorin::transfer {

QString GetTempDir()
{
    const QString dir = QDir::tempPath();
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        return {};
    return QDir::toNativeSeparators(dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/'));
}

QString GetTempFile(const QString &folder, const QString &prefix, unsigned unique)
{
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return {};
    const QString stem = prefix.left(3);
    // Only the low 16 bits count: prefix "abcd" with 0x1002A gives "abc2A.tmp".
    if (unique != 0)
        return dir.filePath(QStringLiteral("%1%2.tmp").arg(stem, QString::number(unique & 0xFFFF, 16).toUpper()));
    QTemporaryFile file(dir.filePath(stem + QStringLiteral("XXXXXX.tmp")));
    // Otherwise the file would vanish with this object on return, and the name would be free
    // again.
    file.setAutoRemove(false);
    if (!file.open())
        return {};
    return file.fileName();
}

}  // namespace quorin::transfer
