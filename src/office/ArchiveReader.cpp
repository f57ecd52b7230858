#include "office/ArchiveReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStringDecoder>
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

// Calls visit(entry, archive) for every member; visit returns false to stop. Throws on errors.
void forEachEntry(const QString &path, const std::function<bool(archive_entry *, archive *)> &visit)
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

bool insideFolder(const QString &canonicalFolder, const QString &path)
{
    const QString parent = QFileInfo(path).absoluteDir().canonicalPath();
    return !parent.isEmpty() && (parent == canonicalFolder || parent.startsWith(canonicalFolder + u'/'));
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
    forEachEntry(m_path, [&](archive_entry *entry, archive *) {
        list << memberOf(entry);
        return true;
    });
    return list;
}

ExtractResult ArchiveReader::extractTo(const QString &folder, qint64 maxTotalBytes) const
{
    // First pass: refuse the archive before writing anything when a name climbs out or the
    // declared sizes already exceed the cap.
    qint64 declared = 0;
    for (const ArchiveMember &m : members()) {
        // an empty safe path means a ".." part, or (harmless for a folder) nothing but separators
        if (safeRelativePath(m.name).isEmpty() && (m.name.contains(QStringLiteral("..")) || (!m.isDir && !m.isLink)))
            throw OfficeError(QStringLiteral("压缩文件中有不安全的路径：%1").arg(m.name));
        declared += qMax<qint64>(m.size, 0);
        if (declared > maxTotalBytes)
            throw OfficeError(tooLargeMessage(m_path));
    }

    if (!QDir().mkpath(folder))
        throw OfficeError(QStringLiteral("无法创建文件夹：%1").arg(folder));
    const QString root = QDir(folder).canonicalPath();
    ExtractResult result;
    qint64 written = 0;
    try {
        forEachEntry(m_path, [&](archive_entry *entry, archive *a) {
            const ArchiveMember m = memberOf(entry);
            const QString relative = safeRelativePath(m.name);
            if (m.isDir) {
                if (!relative.isEmpty() && !QDir(root).mkpath(relative))
                    throw OfficeError(QStringLiteral("无法创建文件夹：%1").arg(relative));
                return true;
            }
            if (!isRegularFile(m, entry)) {
                result.skipped << m.name;
                return true;
            }
            const QString target = QDir(root).filePath(relative);
            QDir().mkpath(QFileInfo(target).absolutePath());
            if (!insideFolder(root, target))   // e.g. a link already in the folder
                throw OfficeError(QStringLiteral("压缩文件中有不安全的路径：%1").arg(m.name));
            if (QFileInfo(target).isSymLink())
                QFile::remove(target);
            QFile out(target);
            if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
                throw OfficeError(QStringLiteral("无法写入文件：%1").arg(relative));
            result.files << target;
            char buf[64 * 1024];
            for (;;) {
                const la_ssize_t n = archive_read_data(a, buf, sizeof buf);
                if (n < 0)
                    throw OfficeError(damagedMessage(m_path));
                if (n == 0)
                    break;
                written += n;
                if (written > maxTotalBytes)
                    throw OfficeError(tooLargeMessage(m_path));
                if (out.write(buf, n) != n)
                    throw OfficeError(QStringLiteral("无法写入文件：%1").arg(relative));
            }
            return true;
        });
    } catch (const OfficeError &) {
        for (const QString &f : result.files)
            QFile::remove(f);
        throw;
    }
    return result;
}

}  // namespace quorin::office
