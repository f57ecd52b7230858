#pragma once
// An offline finance package: the archive the finance ministry's offline exchange hands out,
// holding one ".data" task file per table (unit covers, departments, staff, cards, disposal
// documents, report tables). It is unpacked once into a private folder; its tables are then read
// record by record, their columns found by header name.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "core/util/ReadBudget.h"

namespace quorin::financeexchange {

// The limits of one table of a package: about two million records, a value at most 64 KB, 256 MB
// read, the time of its size. A table is streamed record by record, so only the record being read
// is held.
ReadLimits PackageTableLimits();

// An offline finance package unpacked into a private folder (removed with the last copy).
struct OfflinePackage {
    std::shared_ptr<QTemporaryDir> folder;
    QString source;       // the archive chosen, for messages
    QStringList files;    // top-level .data members, file names only, in archive order

    // The files whose name contains the tag (case-insensitive), in list order.
    QStringList filesWith(QStringView tag) const;
    QString path(const QString &file) const;
};

// Unpacks the top-level ".data" members of the archive (zip, rar, 7z) into a private folder;
// members in sub-folders and of other kinds are passed over. A member is held to what its table's
// budget reads (PackageTableLimits' bytes: more could never be read), the whole package to what
// the tables of a package read at most, kPackageTables of them, and each member to kPackageRatio
// times its own compressed size (the members sharing a megabyte beyond that): the tables are text,
// which compresses tens of times, so a package whose members unfold further is refused as it
// unpacks, before the rest is written, however large another member makes the package. A package
// without a top-level .data member is refused with "文件格式错误或文件所在文件夹路径太深，提取数据失败！".
// Throws Refusal, office::OfficeError.
inline constexpr int kPackageTables = 4;
inline constexpr qint64 kPackageRatio = 100;
struct PackageLimits {
    qint64 member = PackageTableLimits().bytesRead;
    qint64 total = kPackageTables * PackageTableLimits().bytesRead;
    qint64 ratio = kPackageRatio;
};
OfflinePackage FetchOfflinePackage(const QString &archive, const PackageLimits &limits = {});

// One table of a package read record by record: the columns asked for, found by header name (or
// by position, for the code lists), their values trimmed. A missing column refuses with
// "文件<file>缺少列<column>"; a table over its budget names the file.
class PackageTableReader {
public:
    PackageTableReader(const OfflinePackage &package, const QString &file, const QStringList &columns);
    // The table's text itself (the fuzz target, tests), under the name given.
    PackageTableReader(const QByteArray &bytes, const QString &file, const QStringList &columns);
    static PackageTableReader byPosition(const OfflinePackage &package, const QString &file, QList<int> positions);
    static PackageTableReader byPosition(const QByteArray &bytes, const QString &file, QList<int> positions);
    ~PackageTableReader();
    PackageTableReader(PackageTableReader &&) noexcept;
    PackageTableReader &operator=(PackageTableReader &&) noexcept;

    // The next record; false at the end. Each counts against the budget.
    bool next();
    // The value of the k-th column asked for (from 0), trimmed.
    const QString &value(int column) const;
    // Every column's value, in the order asked for. Read on from the record rather than copied:
    // a text nobody keeps is written over by the next record without a new one.
    const QStringList &values() const;
    // The value of a column asked for by name.
    const QString &value(QStringView name) const;
    // The record's number as the finance software counts them: 2 for the first (the header is 1).
    int recordNumber() const;
    // "<file> 第N条", for messages.
    QString where() const;
    const QString &file() const;

private:
    PackageTableReader();
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace quorin::financeexchange
