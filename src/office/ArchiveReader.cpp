#include "office/ArchiveReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSet>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <archive.h>
#include <archive_entry.h>
#include <clocale>
#include <functional>

#include "core/util/Gbk.h"

namespace quorin::office {

namespace {

// libarchive converts member names through the thread's locale. Under a UTF-8 locale the
// names flagged as UTF-8 come through as they are and the others stay raw bytes (GBK from
// Chinese Windows), whatever locale the program itself runs in.
class Utf8LocaleScope {
public:
    Utf8LocaleScope()
    {
        m_locale = newlocale(LC_ALL_MASK, "C.UTF-8", locale_t(nullptr));
        if (m_locale)
            m_previous = uselocale(m_locale);
    }
    ~Utf8LocaleScope()
    {
        if (m_locale) {
            uselocale(m_previous);
            freelocale(m_locale);
        }
    }

private:
    locale_t m_locale = nullptr;
    locale_t m_previous = nullptr;
};

QString decodeName(const char *raw)
{
    if (!raw)
        return {};
    const QByteArray bytes(raw);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    return utf8.hasError() ? FromGbk(bytes) : text;
}

QString damagedMessage(const QString &path)
{
    return QStringLiteral("压缩文件已损坏或格式不支持：%1").arg(QFileInfo(path).fileName());
}

QString tooLargeMessage(const QString &path)
{
    return QStringLiteral("压缩文件解压后超过允许的大小：%1").arg(QFileInfo(path).fileName());
}

// The refusal of a member whose data could not be read: a protected member is taken as one the
// password does not open, else damage. Traditional zip protection checks a password against one
// byte only, so one wrong password in 256 gets past libarchive's "Incorrect passphrase" and shows
// as damaged data instead.
QString unreadableMessage(archive_entry *entry, const QString &path)
{
    if (archive_entry_is_encrypted(entry))
        return QStringLiteral("压缩文件的密码不正确：%1").arg(QFileInfo(path).fileName());
    return damagedMessage(path);
}

// Calls visit(entry, archive) for every member; visit returns false to stop. Throws on errors.
void forEachEntry(const QString &path, const std::function<bool(archive_entry *, archive *)> &visit,
                  const QByteArray &password = {})
{
    if (!QFile::exists(path))
        throw OfficeError(missingFileMessage(path));
    Utf8LocaleScope utf8;
    archive *a = archive_read_new();
    archive_read_support_format_zip(a);
    archive_read_support_format_rar(a);
    archive_read_support_format_rar5(a);
    archive_read_support_format_7zip(a);
    const auto cleanup = qScopeGuard([a] { archive_read_free(a); });
    if (!password.isEmpty() && archive_read_add_passphrase(a, password.constData()) != ARCHIVE_OK)
        throw OfficeError(damagedMessage(path));
    if (archive_read_open_filename(a, QFile::encodeName(path).constData(), 64 * 1024) != ARCHIVE_OK)
        throw OfficeError(damagedMessage(path));
    archive_entry *entry = nullptr;
    for (;;) {
        const int rc = archive_read_next_header(a, &entry);
        if (rc == ARCHIVE_EOF)
            return;
        if (rc != ARCHIVE_OK && rc != ARCHIVE_WARN)
            throw OfficeError(damagedMessage(path));
        if (!visit(entry, a))
            return;
    }
}

ArchiveMember memberOf(archive_entry *entry)
{
    ArchiveMember m;
    m.name = decodeName(archive_entry_pathname(entry));
    m.size = archive_entry_size_is_set(entry) ? archive_entry_size(entry) : 0;
    m.isDir = archive_entry_filetype(entry) == AE_IFDIR;
    m.isLink = archive_entry_filetype(entry) == AE_IFLNK || archive_entry_hardlink(entry) != nullptr
               || archive_entry_symlink(entry) != nullptr;
    return m;
}

bool isRegularFile(const ArchiveMember &m, archive_entry *entry)
{
    return !m.isLink && !m.isDir && archive_entry_filetype(entry) == AE_IFREG;
}

bool folderInside(const QString &canonicalFolder, const QString &dir)
{
    const QString canonical = QDir(dir).canonicalPath();
    return !canonical.isEmpty() && (canonical == canonicalFolder || canonical.startsWith(canonicalFolder + u'/'));
}

// Creates the folders of the relative path under root one level at a time, noting the ones it
// made (to take them away again on failure).
bool makeFolders(const QString &root, const QString &relativeDir, QStringList *made)
{
    QString path = root;
    for (const QString &part : relativeDir.split(u'/', Qt::SkipEmptyParts)) {
        path += u'/' + part;
        const QFileInfo info(path);
        if (info.isDir())
            continue;   // also through a link; folderInside then tells where it leads
        if (info.exists() || info.isSymLink() || !QDir().mkdir(path))
            return false;
        *made << path;
    }
    return folderInside(root, path);
}

// Moves the staged files and folders into the existing folder root. First checks that no file
// is in the way (unless they are to be replaced), then moves; a failure half-way moves every
// file back where it came from, replaced files included, and removes the folders it made.
QStringList moveIntoFolder(const QString &archivePath, const QString &stage, const QString &backups, const QString &root, const QStringList &files,
                           const QStringList &dirs, ExistingFiles existing)
{
    for (const QString &f : files) {
        const QFileInfo dest(root + u'/' + f);
        if (!dest.exists() && !dest.isSymLink())
            continue;
        if (existing == ExistingFiles::Refuse || (dest.isDir() && !dest.isSymLink()))
            throw OfficeError(QStringLiteral("文件夹中已有同名文件：%1（压缩文件%2）").arg(f, QFileInfo(archivePath).fileName()));
    }
    struct Move {
        QString dest, staged, backup;
    };
    QList<Move> moves;
    QStringList made;
    QStringList written;
    try {
        for (const QString &d : dirs)
            if (!makeFolders(root, d, &made))
                throw OfficeError(QStringLiteral("无法创建文件夹：%1").arg(d));
        for (const QString &f : files) {
            Move m{root + u'/' + f, stage + u'/' + f, {}};
            if (!makeFolders(root, f.section(u'/', 0, -2), &made))
                throw OfficeError(QStringLiteral("压缩文件%2中有不安全的路径：%1").arg(f, QFileInfo(archivePath).fileName()));
            if (QFileInfo(m.dest).exists() || QFileInfo(m.dest).isSymLink()) {
                m.backup = backups + u'/' + QString::number(moves.size());
                if (!QDir().mkpath(backups) || !replaceFileWith(m.dest, m.backup))
                    throw OfficeError(QStringLiteral("无法写入文件：%1").arg(f));
            }
            if (!replaceFileWith(m.staged, m.dest)) {
                if (!m.backup.isEmpty())
                    replaceFileWith(m.backup, m.dest);
                throw OfficeError(QStringLiteral("无法写入文件：%1").arg(f));
            }
            moves << m;
            written << m.dest;
        }
    } catch (const OfficeError &) {
        for (auto m = moves.crbegin(); m != moves.crend(); ++m) {
            replaceFileWith(m->dest, m->staged);
            if (!m->backup.isEmpty())
                replaceFileWith(m->backup, m->dest);
        }
        for (auto d = made.crbegin(); d != made.crend(); ++d)
            QDir().rmdir(*d);
        throw;
    }
    return written;
}

}  // namespace

QString ArchiveReader::safeRelativePath(const QString &memberName)
{
    QString name = memberName;
    name.replace(u'\\', u'/');
    if (name.size() >= 2 && name[1] == u':' && name[0].isLetter())
        name.remove(0, 2);   // a drive letter
    QStringList parts;
    for (const QString &part : name.split(u'/', Qt::SkipEmptyParts)) {
        if (part == u"..")
            return {};
        if (part != u".")
            parts << part;
    }
    return parts.join(u'/');
}

QList<ArchiveMember> ArchiveReader::members() const
{
    QList<ArchiveMember> list;
    ReadBudget budget = officeBudget(m_path);
    forEachEntry(m_path, [&](archive_entry *entry, archive *) {
        if (list.size() >= kMaxMembers)
            throw OfficeError(QStringLiteral("压缩文件中的文件过多：%1").arg(QFileInfo(m_path).fileName()));
        list << memberOf(entry);
        budget.addBytesProduced(64 + 2 * list.last().name.size());
        if ((list.size() & 1023) == 0)
            budget.checkTime();
        return true;
    });
    return list;
}

ExtractResult ArchiveReader::extractTo(const QString &folder, qint64 maxTotalBytes, ExistingFiles existing) const
{
    ExtractOptions options;
    options.maxTotalBytes = maxTotalBytes;
    options.existing = existing;
    return extractTo(folder, options);
}

ExtractResult ArchiveReader::extractTo(const QString &folder, const ExtractOptions &options) const
{
    qint64 maxTotalBytes = options.maxTotalBytes;
    if (options.maxRatio > 0)
        maxTotalBytes = qMin(maxTotalBytes, options.ratioFloor + options.maxRatio * QFileInfo(m_path).size());
    const auto unsafe = [this](const QString &name) {
        return OfficeError(QStringLiteral("压缩文件%2中有不安全的路径：%1").arg(name, QFileInfo(m_path).fileName()));
    };
    // Where a file member goes: empty to pass it over. A placement that could leave the folder
    // refuses the archive.
    const auto placed = [&](const ArchiveMember &m) {
        if (!options.place)
            return safeRelativePath(m.name);
        const QString relative = options.place(m.name);
        if (!relative.isEmpty() && safeRelativePath(relative) != relative)
            throw unsafe(m.name);
        return relative;
    };
    // First pass: refuse the archive before writing anything when a name climbs out or the
    // declared sizes already exceed the cap.
    qint64 declared = 0;
    for (const ArchiveMember &m : members()) {
        if (options.place) {
            if (m.isDir || m.isLink || placed(m).isEmpty())
                continue;
        } else if (safeRelativePath(m.name).isEmpty() && (m.name.contains(QStringLiteral("..")) || (!m.isDir && !m.isLink))) {
            // an empty safe path means a ".." part, or (harmless for a folder) nothing but separators
            throw unsafe(m.name);
        }
        if (options.maxMemberBytes > 0 && !m.isDir && !m.isLink && m.size > options.maxMemberBytes)
            throw OfficeError(tooLargeMessage(m_path));
        declared += qMax<qint64>(m.size, 0);
        if (declared > maxTotalBytes)
            throw OfficeError(tooLargeMessage(m_path));
    }

    const QFileInfo target(QDir::cleanPath(QDir(folder).absolutePath()));
    if (!QDir().mkpath(target.absolutePath()) || (target.exists() && !target.isDir()))
        throw OfficeError(QStringLiteral("无法创建文件夹：%1").arg(folder));
    QTemporaryDir staging(QDir(target.absolutePath()).filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
    if (!staging.isValid())
        throw OfficeError(QStringLiteral("无法创建文件夹：%1").arg(folder));
    // the members go to files/, files they replace to replaced/: no member name can reach the other
    const QString stage = staging.path() + QStringLiteral("/files");
    const QString backups = staging.path() + QStringLiteral("/replaced");
    if (!QDir().mkdir(stage))
        throw OfficeError(QStringLiteral("无法创建文件夹：%1").arg(folder));

    // Second pass: everything into the staging folder. A failure throws and the staging folder
    // goes with it.
    QStringList files, dirs;   // relative paths
    QSet<QString> fileSet;     // the same, to find a name again in constant time
    QStringList skipped;
    qint64 written = 0;
    qint64 floorTaken = 0;   // the part of ratioFloor members took beyond their own ratio
    forEachEntry(m_path, [&](archive_entry *entry, archive *a) {
        const ArchiveMember m = memberOf(entry);
        const QString relative = m.isDir || m.isLink ? safeRelativePath(m.name) : placed(m);
        if (m.isDir) {
            if (!relative.isEmpty() && !options.place) {
                if (!QDir(stage).mkpath(relative))
                    throw OfficeError(QStringLiteral("无法创建文件夹：%1").arg(relative));
                dirs << relative;
            }
            return true;
        }
        if (!isRegularFile(m, entry) || relative.isEmpty()) {
            skipped << m.name;
            return true;
        }
        const QString staged = QDir(stage).filePath(relative);
        QFile out(staged);
        if (!QDir().mkpath(QFileInfo(staged).absolutePath()) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw OfficeError(QStringLiteral("无法写入文件：%1").arg(relative));
        if (!fileSet.contains(relative)) {
            fileSet.insert(relative);
            files << relative;
        }
        char buf[64 * 1024];
        qint64 member = 0;   // what the headers declared is not trusted: the bytes are counted
        // the archive's bytes this member's data took so far: its own compressed size
        const qint64 packedFrom = archive_filter_bytes(a, -1);
        qint64 beyond = 0;   // what it unpacked beyond its ratio, taken from the floor
        for (;;) {
            const la_ssize_t n = archive_read_data(a, buf, sizeof buf);
            if (n < 0)
                throw OfficeError(unreadableMessage(entry, m_path));
            if (n == 0)
                break;
            written += n;
            member += n;
            if (written > maxTotalBytes || (options.maxMemberBytes > 0 && member > options.maxMemberBytes))
                throw OfficeError(tooLargeMessage(m_path));
            if (options.maxRatio > 0) {
                const qint64 packed = qMax<qint64>(0, archive_filter_bytes(a, -1) - packedFrom);
                beyond = qMax<qint64>(0, member - options.maxRatio * packed);
                if (floorTaken + beyond > options.ratioFloor)
                    throw OfficeError(tooLargeMessage(m_path));
            }
            if (out.write(buf, n) != n)
                throw OfficeError(QStringLiteral("无法写入文件：%1").arg(relative));
        }
        if (!out.flush())
            throw OfficeError(QStringLiteral("无法写入文件：%1").arg(relative));
        floorTaken += beyond;
        return true;
    }, options.password);

    ExtractResult result;
    result.skipped = skipped;
    if (!target.exists()) {
        // a new folder: the staging folder becomes it in one step
        QFile::setPermissions(stage, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                         | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        if (!QDir().rename(stage, target.filePath()))
            throw OfficeError(QStringLiteral("无法创建文件夹：%1").arg(folder));
        for (const QString &f : files)
            result.files << QDir(target.filePath()).filePath(f);
        return result;
    }
    result.files = moveIntoFolder(m_path, stage, backups, target.canonicalFilePath(), files, dirs, options.existing);
    return result;
}

}  // namespace quorin::office
