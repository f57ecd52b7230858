#pragma once
// Lists and extracts zip, rar and 7z archives through libarchive (template packages and files
// received from other units).
//
// Extraction never writes outside the target folder: leading "/" and drive letters are taken
// off member names, "\" counts as a separator, and an archive with a ".." member is refused as
// a whole before anything is written. Links are never created (their members are skipped).
// The total written is capped.
//
// Everything is first extracted into a fresh temporary folder beside the target and moved into
// the target only when the whole archive came out right, so a damaged or oversized archive
// leaves the target as it was. Files already in the target are kept: an archive that names one
// is refused, unless the caller asks for them to be replaced (ExistingFiles::Replace).

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "office/OfficeError.h"

namespace quorin::office {

struct ArchiveMember {
    QString name;      // as stored (non-UTF-8 zip names are taken as GBK)
    qint64 size = 0;   // as declared by the archive
    bool isDir = false;
    bool isLink = false;
};

enum class ExistingFiles {
    Refuse,    // an archive member with the name of a file already in the folder refuses the archive
    Replace,   // such a file is replaced by the member
};

// Where an extraction puts a file member: its path relative to the folder, or empty to pass it over.
using MemberPlacement = std::function<QString(const QString &memberName)>;

struct ExtractOptions {
    qint64 maxTotalBytes = 2LL * 1024 * 1024 * 1024;
    // The most one file member may unpack to, as declared and as read; 0: only the total counts.
    // A member beyond it refuses the archive as an oversized one.
    qint64 maxMemberBytes = 0;
    // The most each file member may unpack to as a multiple of its own compressed size (the
    // archive's bytes its data takes), and the members together of the archive's size, beyond
    // ratioFloor, which the members share; 0: only the sizes count. Text compresses tens of times,
    // a member made to unfold does so thousands of times: it refuses the archive as an oversized
    // one before what passes the bound is written, whatever room another member's bytes (random
    // filler) make in the archive's size.
    qint64 maxRatio = 0;
    qint64 ratioFloor = 1024 * 1024;
    ExistingFiles existing = ExistingFiles::Refuse;
    // The password of members protected with zip's traditional (PKWARE) encryption, as the bytes
    // the writer took. A protected member it does not open refuses the archive with
    // "压缩文件的密码不正确：<name>".
    QByteArray password = {};
    // Unset: every file goes under its own safe relative path, folders are recreated, and a member
    // that climbs out ("..") refuses the archive. Set: each file member goes where it says (a path
    // that could leave the folder refuses the archive), one it places nowhere is passed over
    // (listed as skipped), and folder members are not recreated.
    MemberPlacement place = {};
};

struct ExtractResult {
    QStringList files;     // paths written, inside the folder
    QStringList skipped;   // members not extracted (links, devices)
};

class ArchiveReader {
public:
    static constexpr qint64 kDefaultMaxBytes = 2LL * 1024 * 1024 * 1024;
    // Members an archive may list; more are refused ("压缩文件中的文件过多：<name>"). A template
    // package or a unit's files hold hundreds; each member extracted costs a file of its own.
    static constexpr int kMaxMembers = 20000;

    explicit ArchiveReader(const QString &path) : m_path(path) {}

    // Throws OfficeError ("压缩文件已损坏或格式不支持：<name>").
    QList<ArchiveMember> members() const;
    // Extracts into the folder (created when missing). Throws OfficeError; the folder is then
    // as it was before.
    ExtractResult extractTo(const QString &folder, qint64 maxTotalBytes = kDefaultMaxBytes,
                            ExistingFiles existing = ExistingFiles::Refuse) const;
    ExtractResult extractTo(const QString &folder, const ExtractOptions &options) const;

    // The member name as a relative path safe to join to a folder; empty when the name climbs
    // out ("..") or has nothing left.
    static QString safeRelativePath(const QString &memberName);

private:
    QString m_path;
};

}  // namespace quorin::office
