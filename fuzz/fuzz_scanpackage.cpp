// The scan attachment packages of the annual report: a received package unpacked into the report
// year's scan folder, which already holds a picture of the operator's. Whatever the package holds,
// only ".jpg" files may appear, and only in that folder; a refused package leaves the operator's
// picture as it was; nothing is left beside the program folder.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <cstdlib>

#include "FuzzInput.h"
#include "financereports/logic/ScanPackages.h"
#include "office/OfficeError.h"

using namespace quorin;

namespace {

const QByteArray kOwnPicture = "the operator's own picture";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString package = fuzz::writeInput(QStringLiteral("received.zpic"), data, size);
    const QString program = fuzz::freshFolder(QStringLiteral("program"));
    const QString folder = program + QStringLiteral("/upimage2014");
    QDir().mkpath(folder);
    QFile own(folder + QStringLiteral("/own.jpg"));
    if (!own.open(QIODevice::WriteOnly) || own.write(kOwnPicture) != kOwnPicture.size())
        std::abort();
    own.close();
    bool refused = false;
    try {
        financereports::ReceiveScanPackage(package, program, QStringLiteral("2014"), "qzv.hemlo.arn", 16 * 1024 * 1024);
    } catch (const office::OfficeError &) {
        refused = true;
    }
    if (refused) {
        QFile kept(folder + QStringLiteral("/own.jpg"));
        if (!kept.open(QIODevice::ReadOnly) || kept.readAll() != kOwnPicture)
            std::abort();   // a refused package changed the operator's picture
    }
    QDirIterator it(program, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        if (entry.absoluteFilePath() == QFileInfo(folder).absoluteFilePath())
            continue;
        if (entry.absolutePath() != QFileInfo(folder).absoluteFilePath() || !entry.isFile() || entry.isSymLink() ||
            !entry.fileName().endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive))
            std::abort();   // something other than a picture of the scan folder
    }
    const QStringList beside =
        QDir(fuzz::scratchFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    if (beside != QStringList{QStringLiteral("program"), QStringLiteral("received.zpic")})
        std::abort();   // a staging folder was left behind
    return 0;
}
