/*
 * Unpacks a finance package into a temporary folder and reads its tables one record at a time.
 * FetchOfflinePackage yields the file names, filesWith picks those of a table, and a
 * PackageTableReader opens one of them under a read budget. Opening sets up the budget, then the
 * input, then the task file reader; after that the wanted columns are turned into field places.
 * Each next() refills the same list of values, so references returned by the value methods show
 * the current record and must be copied to outlast it.
 */
#include "financeexchange/logic/OfflinePackage.h"

#include <QFile>
#include <QFileInfo>
#include <optional>

#include "core/data/Refusal.h"
#include "core/util/InputFile.h"
#include "financeexchange/logic/TaskRecords.h"
#include "office/ArchiveReader.h"
#include "office/GbkLines.h"

namespace quorin::financeexchange {

using namespace Qt::StringLiterals;

namespace {

// The member's file name when it is a ".data" file at the top of the archive; empty otherwise (a
// member in a folder, another kind, a name with control characters).
QString offlineTopLevelData(const QString &member)
{
    const QString relative = office::ArchiveReader::safeRelativePath(member);
    if (relative.isEmpty() || relative.contains(u'/') || relative.contains(u'\\'))
        return {};
    // ".data" itself is five characters long, so a member with nothing before the ending is passed
    // over, while "a.data" with six is taken.
    if (!relative.endsWith(u".data"_s, Qt::CaseInsensitive) || relative.size() <= 5)
        return {};
    for (const QChar c : relative)
        if (c.category() == QChar::Other_Control)
            return {};
    return relative;
}

}  // namespace

QStringList OfflinePackage::filesWith(QStringView tag) const
{
    QStringList out;
    for (const QString &f : files)
        if (f.contains(tag, Qt::CaseInsensitive))
            out << f;
    return out;
}

QString OfflinePackage::path(const QString &file) const
{
    // A package that was never fetched has no folder and gives an empty path.
    return folder ? folder->filePath(file) : QString();
}

// The folder belongs to the local package until it is returned, so a refusal or an extraction
// error on the way also removes what was already unpacked.
OfflinePackage FetchOfflinePackage(const QString &archive, const PackageLimits &limits)
{
    OfflinePackage package;
    package.source = archive;
    package.folder = std::make_shared<QTemporaryDir>();
    // QTemporaryDir reports a failed creation through isValid() and does not throw.
    if (!package.folder->isValid())
        throw Refusal(u"无法建立临时文件夹：%1"_s.arg(package.folder->errorString()));
    office::ExtractOptions options;
    // With the default limits this is 1024 MB for the package (4 times 256 MB), 256 MB for a
    // member and a ratio of 100.
    options.maxTotalBytes = limits.total;
    options.maxMemberBytes = limits.member;
    options.maxRatio = limits.ratio;
    // Chooses the members: an empty answer passes one over, otherwise the answer is its name in
    // the folder.
    options.place = offlineTopLevelData;
    const office::ExtractResult result = office::ArchiveReader(archive).extractTo(package.folder->path(), options);
    // Bare names are kept, since path() puts the folder in front again.
    for (const QString &written : result.files)
        package.files << QFileInfo(written).fileName();
    if (package.files.isEmpty())
        throw Refusal(u"文件格式错误或文件所在文件夹路径太深，提取数据失败！"_s);
    return package;
}

// PackageLimits takes its defaults from here, so changing bytesRead also moves the member and
// package limits of the unpacking.
ReadLimits PackageTableLimits()
{
    ReadLimits limits;
    limits.bytesRead = 256LL * 1024 * 1024;
    limits.elements = 2'000'000;
    limits.textBytes = 64 * 1024;
    return limits;
}

// The order of the members matters: `reader` is given the budget and the input file, and being
// declared after them it is destroyed before them. Living behind a pointer, they also keep their
// addresses when the PackageTableReader is moved.
struct PackageTableReader::Impl {
    QString file;
    std::unique_ptr<ReadBudget> budget;
    QFile input;   // the member streamed, when read from the package
    std::optional<TaskFileReader> reader;
    QList<int> at;           // the record's field of each column asked for (from 0)
    QStringList names;       // the columns asked for, by name
    QStringList values;
    int records = 0;
    QString empty;

    // Must run before either open() goes on, as it creates the budget. The refuser turns an
    // exceeded limit into a Refusal.
    void start(const QString &name)
    {
        file = QFileInfo(name).fileName();
        budget = std::make_unique<ReadBudget>(file, PackageTableLimits());
        budget->setRefuser([](const QString &message) -> void { throw Refusal(message); });
    }
    void open(const QByteArray &bytes, const QString &name)
    {
        start(name);
        budget->setInputSize(bytes.size());
        reader.emplace(bytes, file, *budget);
    }
    // The member's lines streamed from its file under the table's budget, whose time is that of
    // the table's size.
    void open(const OfflinePackage &package, const QString &name)
    {
        start(name);
        budget->setInputSize(QFileInfo(package.path(name)).size());
        OpenInputFile(input, package.path(name), *budget);
        reader.emplace(&input, file, *budget);
    }
    // Compares the fields asked for with the header names at the same places, so the other columns
    // play no part. A place outside the header makes the answer false. With no columns asked for
    // the loop does not run and the answer is true, which is why next() tests for that first.
    bool isHeader() const
    {
        const QStringList &header = reader->names();
        for (qsizetype i = 0; i < at.size(); ++i)
            if (at.at(i) < 0 || at.at(i) >= header.size() || values.at(i) != header.at(at.at(i)))
                return false;
        return true;
    }
    // Needs an opened reader, whose header names it searches. The match is exact, and for a
    // repeated name the first column is taken.
    void findByName(const QStringList &columns)
    {
        names = columns;
        for (const QString &column : columns) {
            const int k = reader->names().indexOf(column);
            // Both texts go in with one call, so a file name containing "%2" is not replaced by
            // the column.
            if (k < 0)
                throw Refusal(u"文件%1缺少列%2"_s.arg(file, column));
            at << int(k);
        }
    }
};

PackageTableReader::PackageTableReader() : d(std::make_unique<Impl>()) {}

PackageTableReader::PackageTableReader(const OfflinePackage &package, const QString &file, const QStringList &columns)
    : d(std::make_unique<Impl>())
{
    d->open(package, file);
    d->findByName(columns);
}

PackageTableReader::PackageTableReader(const QByteArray &bytes, const QString &file, const QStringList &columns)
    : d(std::make_unique<Impl>())
{
    d->open(bytes, file);
    d->findByName(columns);
}

// Positions count from 1 and fields from 0: position 3 reads field 2. No names are stored, so
// value(name) gives an empty text on such a reader.
PackageTableReader PackageTableReader::byPosition(const OfflinePackage &package, const QString &file,
                                                  QList<int> positions)
{
    PackageTableReader reader;
    reader.d->open(package, file);
    for (const int p : positions)
        reader.d->at << p - 1;
    return reader;
}

PackageTableReader PackageTableReader::byPosition(const QByteArray &bytes, const QString &file, QList<int> positions)
{
    PackageTableReader reader;
    reader.d->open(bytes, file);
    for (const int p : positions)
        reader.d->at << p - 1;
    return reader;
}

// Defined here because destroying or moving the pointer needs the complete Impl. A reader that was
// moved from holds no Impl and may only be destroyed or assigned to.
PackageTableReader::~PackageTableReader() = default;
PackageTableReader::PackageTableReader(PackageTableReader &&) noexcept = default;
PackageTableReader &PackageTableReader::operator=(PackageTableReader &&) noexcept = default;

bool PackageTableReader::next()
{
    for (;;) {
        if (!d->reader->next(d->values, d->at))
            return false;
        // a header line repeated between the parts of a file is no record
        if (!d->at.isEmpty() && d->isHeader())
            continue;
        break;
    }
    // Raised after the header test, so a repeated header line takes no record number.
    ++d->records;
    // trimmed in place: the record's texts stay its own for the next record to be read into
    for (QString &value : d->values)
        value = std::move(value).trimmed();
    return true;
}

// An index out of range gives the reader's own empty text, so the returned reference stays valid.
const QString &PackageTableReader::value(int column) const
{
    return column >= 0 && column < d->values.size() ? d->values.at(column) : d->empty;
}

const QStringList &PackageTableReader::values() const
{
    return d->values;
}

const QString &PackageTableReader::value(QStringView name) const
{
    const qsizetype k = d->names.indexOf(name);
    // An unknown name looks the same to the caller as a blank value.
    return k < 0 ? d->empty : value(int(k));
}

int PackageTableReader::recordNumber() const
{
    // Gives 1 before the first next() and 4 after the third.
    return d->records + 1;
}

QString PackageTableReader::where() const
{
    return u"%1 第%2条"_s.arg(d->file).arg(recordNumber());
}

const QString &PackageTableReader::file() const
{
    return d->file;
}

}  // namespace quorin::financeexchange
