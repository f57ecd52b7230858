#include "office/FileReplace.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "office/OfficeError.h"

namespace quorin::office {

namespace {

ReplaceStepHook &stepHook()
{
    static ReplaceStepHook hook;
    return hook;
}

bool stepAllowed(const QString &step)
{
    const ReplaceStepHook &hook = stepHook();
    return !hook || hook(step);
}

QByteArray nativePath(const QString &path)
{
    return QFile::encodeName(path);
}

// Flushes a folder's entries (a rename or removal in it) to disk; a file system that cannot is
// taken as it is.
void syncFolder(const QString &folder)
{
    const int fd = ::open(nativePath(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

bool syncFile(const QString &path)
{
    const int fd = ::open(nativePath(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;   // EINVAL: a file that cannot be synced
    ::close(fd);
    return ok;
}

// The hidden files of this library beside a target "<name>": ".<name>.XXXXXX" with a suffix.
const QString kRandomPart = QStringLiteral("[A-Za-z0-9]{6}");
const QString kOldSuffix = QStringLiteral(".old");
const QString kJournalSuffix = QStringLiteral(".replacing");

QString randomPart()
{
    static const char chars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString s;
    for (int i = 0; i < 6; ++i)
        s += QLatin1Char(chars[QRandomGenerator::global()->bounded(int(sizeof chars - 1))]);
    return s;
}

// A hidden file no live run holds (its writer ended or was killed): locked here and removed. A
// file its writer still holds is left.
void removeIfAbandoned(const QString &path)
{
    const int fd = ::open(nativePath(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return;
    struct stat st {};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &st) == 0 && st.st_nlink > 0)
        ::unlink(nativePath(path).constData());
    ::close(fd);
}

QStringList hiddenEntries(const QDir &dir)
{
    return dir.entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden | QDir::System);
}

// Undoes the replacement a dead run's journal names; false when a file could not be put back (the
// journal then stays for the next try). The backups it puts back are added to `named`.
bool undoJournal(const QDir &dir, const QString &journal, QSet<QString> &named)
{
    const QString path = dir.filePath(journal);
    const int fd = ::open(nativePath(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return true;
    struct stat st {};
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &st) != 0 || st.st_nlink == 0) {
        ::close(fd);   // its run is alive, or another workstation has just undone it
        return true;
    }
    QFile file;
    bool ok = file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    if (!ok)
        ::close(fd);
    const QList<QByteArray> lines = ok ? file.readAll().split('\n') : QList<QByteArray>();
    for (const QByteArray &line : lines) {
        // target, new file, copy of the old file: names in this folder
        const QStringList names = QString::fromUtf8(line).split(QLatin1Char('\t'));
        if (names.size() != 3 || names[0].isEmpty() || names[1].isEmpty())
            continue;   // the unfinished last line of a journal being written: nothing was moved yet
        bool inFolder = true;
        for (const QString &name : names)
            inFolder = inFolder && !name.contains(QLatin1Char('/')) && name != QLatin1String("..");
        if (!inFolder)
            continue;
        const QString target = dir.filePath(names[0]);
        if (!names[2].isEmpty()) {
            named.insert(names[2]);
            const QString old = dir.filePath(names[2]);
            if (QFileInfo::exists(old) && ::rename(nativePath(old).constData(), nativePath(target).constData()) != 0)
                ok = false;
        } else if (!QFileInfo::exists(dir.filePath(names[1]))) {
            ::unlink(nativePath(target).constData());   // there was no old file: the new one goes
        }
        ::unlink(nativePath(dir.filePath(names[1])).constData());
    }
    syncFolder(dir.path());
    if (ok) {
        ::unlink(nativePath(path).constData());
        syncFolder(dir.path());
    }
    file.close();
    return ok;
}

}  // namespace

void SetReplaceStepHook(ReplaceStepHook hook)
{
    stepHook() = std::move(hook);
}

bool replaceFileWith(const QString &temporary, const QString &target)
{
    const QString name = QFileInfo(target).fileName();
    if (!stepAllowed(QStringLiteral("flush ") + name) || !syncFile(temporary))
        return false;
    if (!stepAllowed(QStringLiteral("move ") + name))
        return false;
    if (std::rename(nativePath(temporary).constData(), nativePath(target).constData()) != 0)
        return false;
    syncFolder(QFileInfo(target).absolutePath());
    return true;
}

void RecoverReplacements(const QString &folder)
{
    const QDir dir(folder);
    static const QRegularExpression journal(
        QStringLiteral("^\\..+\\.%1%2$").arg(kRandomPart, QRegularExpression::escape(kJournalSuffix)));
    // a hidden file of this library: ".<name>.XXXXXX", with a suffix or none, and the same with "~"
    // while it is made (a run killed between making and naming it leaves that)
    static const QRegularExpression hidden(QStringLiteral("^\\.(.+)\\.%1(\\.[A-Za-z]+)?(~)?$").arg(kRandomPart));
    // the copies an older version of the FoxPro appender kept aside, ".<table>-XXXXXX.old", beside
    // its new tables ".<table>-XXXXXX": their presence means its moves were not all done
    static const QRegularExpression olderCopy(QStringLiteral("^\\.(.+)-%1\\.old$").arg(kRandomPart));
    static const QRegularExpression olderNew(QStringLiteral("^\\.(.+)-%1$").arg(kRandomPart));
    QSet<QString> kept;   // the old copies of a journal that could not be undone yet
    for (const QString &entry : hiddenEntries(dir))
        if (journal.match(entry).hasMatch()) {
            QSet<QString> named;
            if (!undoJournal(dir, entry, named))
                kept.unite(named);
        }
    // the named hidden files only beside a file that is there: another program's hidden files stay.
    // A staging file ("~") is made empty and locked, and only then given its name: unlocked, it is
    // a killed run's, also one that was making a file not yet there, which nothing else would remove
    const auto isFile = [&](const QString &name) { return QFileInfo(dir.filePath(name)).isFile(); };
    const auto isTable = [&](const QString &name) {
        return name.endsWith(QLatin1String(".dbf"), Qt::CaseInsensitive) && isFile(name);
    };
    for (const QString &entry : hiddenEntries(dir)) {
        if (const QRegularExpressionMatch m = hidden.match(entry); m.hasMatch()) {
            // (a journal never named holds nothing yet)
            const bool journalOfARun = m.captured(2) == kJournalSuffix && m.captured(3).isEmpty();
            const bool staging = !m.captured(3).isEmpty();
            if (!journalOfARun && !kept.contains(entry) && (staging || isFile(m.captured(1))))
                removeIfAbandoned(dir.filePath(entry));
        } else if (const QRegularExpressionMatch m = olderCopy.match(entry); m.hasMatch()) {
            if (isTable(m.captured(1)))
                ::rename(nativePath(dir.filePath(entry)).constData(), nativePath(dir.filePath(m.captured(1))).constData());
        } else if (const QRegularExpressionMatch m = olderNew.match(entry); m.hasMatch()) {
            if (isTable(m.captured(1)))
                removeIfAbandoned(dir.filePath(entry));
        }
    }
    syncFolder(folder);
}

ReplacementFile::ReplacementFile(const QString &target, const QString &suffix) : m_target(target)
{
    const QFileInfo info(target);
    const QString name = info.fileName();
    const QDir dir = info.absoluteDir();
    const auto failure = [&](const QString &why) {
        return OfficeError(QStringLiteral("无法保存文件：%1（%2）").arg(name, why));
    };
    RecoverReplacements(dir.path());
    static const QStringList reserved = {kOldSuffix, kJournalSuffix};
    const QRegularExpression leftover(
        QStringLiteral("^\\.%1\\.%2(\\.[A-Za-z]+)?(~)?$").arg(QRegularExpression::escape(name), kRandomPart));
    for (const QString &entry : hiddenEntries(dir)) {
        const QRegularExpressionMatch m = leftover.match(entry);
        if (m.hasMatch() && (!reserved.contains(m.captured(1)) || !m.captured(2).isEmpty()))
            removeIfAbandoned(dir.filePath(entry));
    }

    // made under its name with "~", locked, then given its name: another run never takes it for a
    // killed run's file once it is named. A cleaner that finds it made and not yet locked takes it
    // for one a killed run left there and removes it: it is then made again.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString path = dir.filePath(QStringLiteral(".%1.%2%3").arg(name, randomPart(), suffix));
        if (QFileInfo::exists(path))
            continue;
        const QString staging = path + QLatin1Char('~');
        const int fd = ::open(nativePath(staging).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            throw failure(QString::fromLocal8Bit(std::strerror(errno)));
        }
        ::flock(fd, LOCK_EX);
        if (::rename(nativePath(staging).constData(), nativePath(path).constData()) != 0) {
            const int error = errno;
            if (error == ENOENT) {
                ::close(fd);   // removed by a cleaner before it was locked
                continue;
            }
            ::unlink(nativePath(staging).constData());
            ::close(fd);
            throw failure(QString::fromLocal8Bit(std::strerror(error)));
        }
        m_path = path;
        if (!m_file.open(fd, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            ::unlink(nativePath(path).constData());
            throw failure(m_file.errorString());
        }
        return;
    }
    throw failure(QStringLiteral("无法创建临时文件"));
}

ReplacementFile::~ReplacementFile()
{
    if (!m_moved && !m_path.isEmpty())
        ::unlink(nativePath(m_path).constData());
    m_file.close();   // and with it the lock
}

bool ReplacementFile::sync()
{
    return m_file.flush() && (::fsync(m_file.handle()) == 0 || errno == EINVAL);
}

bool ReplacementFile::moveTo(const QString &path)
{
    if (!m_file.flush() || !replaceFileWith(m_path, path))
        return false;
    m_moved = true;
    return true;
}

bool ReplacementFile::replaceTarget()
{
    return moveTo(m_target);
}

void ReplaceTogether(const QList<Replacement> &files,
                     const std::function<QString(const QString &target, const QString &why)> &failure)
{
    if (files.isEmpty())
        return;
    const QString folder = QFileInfo(files.first().target).absolutePath();
    for (const Replacement &f : files) {
        if (QFileInfo(f.target).absolutePath() != folder)
            throw OfficeError(failure(f.target, QStringLiteral("文件不在同一文件夹中")));
        if (!f.replacement->sync() || !stepAllowed(QStringLiteral("flush ") + QFileInfo(f.target).fileName()))
            throw OfficeError(failure(f.target, QStringLiteral("无法写入磁盘")));
    }

    // each old file copied aside, then the journal naming them: from here a stop is undone
    std::vector<std::unique_ptr<ReplacementFile>> olds;
    for (const Replacement &f : files) {
        if (!QFileInfo::exists(f.target)) {
            olds.push_back(nullptr);
            continue;
        }
        auto old = std::make_unique<ReplacementFile>(f.target, kOldSuffix);
        QFile source(f.target);
        bool ok = source.open(QIODevice::ReadOnly);
        while (ok && !source.atEnd()) {
            const QByteArray chunk = source.read(1 << 20);
            ok = !chunk.isEmpty() && old->file().write(chunk) == chunk.size();
        }
        if (!ok || !old->sync())
            throw OfficeError(failure(f.target, QStringLiteral("无法备份原文件")));
        olds.push_back(std::move(old));
    }
    if (!stepAllowed(QStringLiteral("copied aside")))
        throw OfficeError(failure(files.first().target, QStringLiteral("无法备份原文件")));
    ReplacementFile journal(files.first().target, kJournalSuffix);
    QByteArray lines;
    for (qsizetype i = 0; i < files.size(); ++i)
        lines += QStringLiteral("%1\t%2\t%3\n")
                     .arg(QFileInfo(files[i].target).fileName(), QFileInfo(files[i].replacement->path()).fileName(),
                          olds[i] ? QFileInfo(olds[i]->path()).fileName() : QString())
                     .toUtf8();
    if (journal.file().write(lines) != lines.size() || !journal.sync() || !stepAllowed(QStringLiteral("journal written")))
        throw OfficeError(failure(files.first().target, QStringLiteral("无法写入磁盘")));
    syncFolder(folder);

    for (qsizetype moved = 0; moved < files.size(); ++moved) {
        const Replacement &f = files[moved];
        if (f.replacement->moveTo(f.target))
            continue;
        // the files already moved put back; one that cannot be leaves the journal for the next run
        bool undone = true;
        for (qsizetype i = 0; i < moved; ++i) {
            if (olds[i])
                undone = olds[i]->moveTo(files[i].target) && undone;
            else
                ::unlink(nativePath(files[i].target).constData());
        }
        if (!undone) {
            for (auto &old : olds)
                if (old)
                    old->keep();   // for the next run's undo
            journal.keep();
        }
        throw OfficeError(failure(f.target, QStringLiteral("文件正被使用或文件夹不可写")));
    }
    stepAllowed(QStringLiteral("moved"));
    ::unlink(nativePath(journal.path()).constData());
    syncFolder(folder);
    stepAllowed(QStringLiteral("journal removed"));
}

}  // namespace quorin::office
