/*
 * Gets the bytes of a task file from an address and reports failures as a Refusal. FetchTaskFile
 * reads a local path directly; an http address is downloaded into memory, checked for size and
 * passed to unpackedTask, which extracts the task in a temporary folder. Both ways end in
 * readWhole, so the same size limit applies to a local file and to an unpacked one.
 */
#include "financeexchange/logic/TaskAddress.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/data/Refusal.h"
#include "core/util/HttpFetch.h"
#include "financeexchange/logic/TaskXml.h"
#include "office/ArchiveReader.h"

namespace quorin::financeexchange {

namespace {

// A task package is a few hundred kilobytes; one under 10 KB is an error page.
constexpr qint64 kSmallestPackage = 10 * 1024;
constexpr qint64 kLargestPackage = 64LL * 1024 * 1024;

const QString kTaskInPackage = QStringLiteral("1.xml");

QByteArray readWhole(const QString &path, qint64 most, const QString &unreadable)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Refusal(unreadable);
    // The size is checked before reading, so an oversized file is refused without being loaded.
    if (file.size() > most)
        throw Refusal(ReadBudget(path, TaskXmlLimits()).message(ReadBudget::Limit::BytesRead));
    // Reading is bounded as well, in case the file has grown since the size was checked.
    return file.read(most + 1);
}

QByteArray unpackedTask(const QByteArray &package)
{
    const QString refused = QStringLiteral("任务包无法解开，请从任务地址选择本地任务文件。");
    QTemporaryDir folder;
    if (!folder.isValid())
        throw Refusal(refused);
    const QString packagePath = folder.filePath(QStringLiteral("LS_TEMP.EXE"));
    QFile file(packagePath);
    // A short write or a failed flush, for instance on a full disk, is refused here instead of
    // showing up as a damaged archive.
    if (!file.open(QIODevice::WriteOnly) || file.write(package) != package.size() || !file.flush())
        throw Refusal(refused);
    // Closed before the archive reader opens the same path.
    file.close();
    office::ExtractOptions options;
    options.maxTotalBytes = TaskXmlLimits().bytesRead;
    options.maxMemberBytes = TaskXmlLimits().bytesRead;
    options.existing = office::ExistingFiles::Replace;
    // Matches on the file name alone, whatever the member's folder or case: "data/1.XML" is placed
    // as "1.xml", while other members get an empty place.
    options.place = [](const QString &member) {
        return QFileInfo(member).fileName().compare(kTaskInPackage, Qt::CaseInsensitive) == 0 ? kTaskInPackage
                                                                                                 : QString();
    };
    const QString out = folder.filePath(QStringLiteral("out"));
    try {
        office::ArchiveReader(packagePath).extractTo(out, options);
    } catch (const office::OfficeError &) {
        throw Refusal(refused);
    }
    const QString task = QDir(out).filePath(kTaskInPackage);
    if (!QFileInfo::exists(task))
        throw Refusal(refused);
    // The bytes are in memory before the temporary folder is removed on return.
    return readWhole(task, TaskXmlLimits().bytesRead, refused);
}

}  // namespace

bool IsDownloadAddress(const QString &address)
{
    return address.trimmed().startsWith(QStringLiteral("http"), Qt::CaseInsensitive);
}

QByteArray FetchTaskFile(const QString &address, int timeoutMs, QString *name)
{
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty())
        throw Refusal(QStringLiteral("任务地址有误，请重试！"), QStringLiteral("AdvFileNameEdit1"));
    if (!IsDownloadAddress(trimmed)) {
        *name = QFileInfo(trimmed).fileName();
        return readWhole(trimmed, TaskXmlLimits().bytesRead, QStringLiteral("任务文件无法读取：%1").arg(*name));
    }
    *name = kTaskInPackage;
    QByteArray package;
    QString error;
    if (!FetchUrlBytes(QUrl(trimmed), &package, kLargestPackage, timeoutMs, &error))
        throw Refusal(QStringLiteral("任务地址错误，请重试！") + QStringLiteral("\r\r") + error);
    // Checked before unpacking, so a short answer gets the network message and not the one about a
    // package that can't be opened.
    if (package.size() < kSmallestPackage)
        throw Refusal(QStringLiteral("获取任务失败！，请确定本机网络正常或选择其他时间段进行更新！"));
    return unpackedTask(package);
}

}  // namespace quorin::financeexchange
