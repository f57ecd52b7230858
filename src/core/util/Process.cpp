#include "core/util/Process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace quorin {

namespace {

// Real user id from the "Uid:" line of /proc/<pid>/status; -1 when unreadable.
qint64 realUid(const QString &procDir)
{
    QFile status(procDir + QStringLiteral("/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("Uid:")) {
            const QList<QByteArray> ids = line.mid(4).simplified().split(' ');
            bool ok = false;
            const qint64 uid = ids.value(0).toLongLong(&ok);
            return ok ? uid : -1;
        }
    }
    return -1;
}

// File name of the process's executable: from the exe link, else (a process that hides its
// link) the kernel's comm name. Kernel threads, which have neither a link nor a command line,
// give nothing.
QString executableName(const QString &procDir)
{
    QString target = QFile::symLinkTarget(procDir + QStringLiteral("/exe"));
    if (!target.isEmpty()) {
        if (target.endsWith(QLatin1String(" (deleted)")))
            target.chop(10);
        return QFileInfo(target).fileName();
    }
    QFile cmdline(procDir + QStringLiteral("/cmdline"));
    QFile comm(procDir + QStringLiteral("/comm"));
    if (!cmdline.open(QIODevice::ReadOnly) || cmdline.read(1).isEmpty() || !comm.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(comm.readAll()).trimmed();
}

}  // namespace

int KillTask(const QString &exeName)
{
    if (exeName.isEmpty())
        return 0;
    const pid_t self = getpid();
    const qint64 user = qint64(getuid());
    int ended = 0;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool numeric = false;
        const pid_t pid = pid_t(entry.toInt(&numeric));
        if (!numeric || pid <= 0 || pid == self)
            continue;
        const QString dir = QStringLiteral("/proc/") + entry;
        if (realUid(dir) != user || executableName(dir) != exeName)
            continue;
        if (::kill(pid, SIGTERM) == 0)
            ++ended;
    }
    return ended;
}

}  // namespace quorin
