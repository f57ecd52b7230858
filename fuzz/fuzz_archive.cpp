// zip, rar and 7z archives: listing, and extraction into a folder that already holds a file of
// the operator's. Whatever the archive does, that file must survive a failed extraction, and
// nothing may be left beside the folder.
#include <QDir>
#include <QFile>
#include <cstdlib>

#include "FuzzInput.h"
#include "office/ArchiveReader.h"

using namespace quorin;

namespace {

const QByteArray kOperatorFile = "kept by the operator";

QByteArray contentOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzz::writeInput(QStringLiteral("input.archive"), data, size);
    const QString out = fuzz::freshFolder(QStringLiteral("out"));
    const QString kept = out + QStringLiteral("/keep.txt");
    QFile keep(kept);
    if (!keep.open(QIODevice::WriteOnly) || keep.write(kOperatorFile) != kOperatorFile.size())
        std::abort();
    keep.close();
    // odd sizes refuse existing files, even sizes replace them
    const auto existing = size % 2 ? office::ExistingFiles::Refuse : office::ExistingFiles::Replace;
    try {
        const office::ArchiveReader archive(path);
        archive.members();
        archive.extractTo(out, 16 * 1024 * 1024, existing);
    } catch (const office::OfficeError &) {
        if (contentOf(kept) != kOperatorFile)
            std::abort();   // a failed extraction changed the operator's file
    }
    const QStringList beside = QDir(fuzz::scratchFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    if (beside != QStringList{QStringLiteral("input.archive"), QStringLiteral("out")})
        std::abort();   // a staging folder was left behind
    return 0;
}
