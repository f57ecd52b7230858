/*
 * Gives fuzz targets their input as files on disk, all beneath one scratch folder; a file-system
 * failure aborts the run, so no reader is tested on a missing or partial input.
 */
#include "FuzzInput.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

namespace quorin::fuzz {

QString scratchFolder()
{
    // Qt replaces the XXXXXX with random characters, so parallel fuzz processes don't overwrite
    // each other's inputs.
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/quorin-fuzz.XXXXXX"));
    if (!dir.isValid())
        std::abort();
    return dir.path();
}

QString writeInput(const QString &name, const uint8_t *data, size_t size)
{
    const QString path = QDir(scratchFolder()).filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || f.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        std::abort();
    // Leaving the function destroys f, which flushes and closes it before the caller opens the
    // path.
    return path;
}

QString freshFolder(const QString &name)
{
    QDir dir(QDir(scratchFolder()).filePath(name));
    dir.removeRecursively();
    if (!QDir().mkpath(dir.path()))
        std::abort();
    return dir.path();
}

}  // namespace quorin::fuzz
