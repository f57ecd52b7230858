#include "core/util/Process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMutex>
#include <QProcess>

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

// When the process started, in clock ticks since boot (field 22 of /proc/<pid>/stat): with the
// id it names one process, as an id alone is given to another process once the first has gone.
// 0 when the process is not there (or is a zombie, which has ended).
qulonglong processStart(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    const qsizetype nameEnd = line.lastIndexOf(')');   // the name may hold blanks and brackets
    if (nameEnd < 0)
        return 0;
    const QList<QByteArray> fields = line.mid(nameEnd + 2).split(' ');   // from field 3, the state
    if (fields.size() < 20 || fields.at(0) == "Z")
        return 0;
    return fields.at(19).toULongLong();
}

struct StartedProgram {
    qint64 pid;
    qulonglong start;
};

QMutex &startedProgramsLock()
{
    static QMutex lock;
    return lock;
}

QList<StartedProgram> &startedPrograms()
{
    static QList<StartedProgram> programs;
    return programs;
}

}  // namespace

bool StartProgram(const QString &program, const QStringList &arguments, AtExit atExit)
{
    qint64 pid = 0;
    if (!QProcess::startDetached(program, arguments, QString(), &pid) || pid <= 0)
        return false;
    if (atExit == AtExit::KeepRunning)
        return true;
    const qulonglong start = processStart(pid);
    if (start != 0) {
        QMutexLocker locker(&startedProgramsLock());
        startedPrograms().append({pid, start});
    }
    return true;
}

int EndStartedPrograms()
{
    QMutexLocker locker(&startedProgramsLock());
    int ended = 0;
    for (const StartedProgram &program : std::as_const(startedPrograms())) {
        if (processStart(program.pid) == program.start && ::kill(pid_t(program.pid), SIGTERM) == 0)
            ++ended;
    }
    startedPrograms().clear();
    return ended;
}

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
