#include "core/util/InputFile.h"

#include <QFileInfo>
#include <sys/stat.h>

namespace quorin {

namespace {

// A piece read at a time: the most a file past its budget is read beyond it.
constexpr qint64 kInputPiece = 1024 * 1024;

QString nameOf(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    return name.isEmpty() ? path : name;
}

}  // namespace

void OpenInputFile(QFile &file, const QString &path, const ReadBudget &budget)
{
    // stat follows a link to what it points at: a device, a pipe, a socket or a folder is refused
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        budget.refuse(QStringLiteral("找不到文件：%1").arg(nameOf(path)));
    if (!S_ISREG(info.st_mode))
        budget.refuse(QStringLiteral("不是普通文件，未作读取：%1").arg(nameOf(path)));
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly))
        budget.refuse(QStringLiteral("无法打开文件：%1（%2）").arg(nameOf(path), file.errorString()));
    // what was opened is checked again: the name may have been pointed elsewhere in between
    if (::fstat(file.handle(), &info) != 0 || !S_ISREG(info.st_mode)) {
        file.close();
        budget.refuse(QStringLiteral("不是普通文件，未作读取：%1").arg(nameOf(path)));
    }
}

QByteArray ReadInputFile(const QString &path, ReadBudget &budget)
{
    QFile file;
    OpenInputFile(file, path, budget);
    QByteArray bytes;
    // the reported size only sizes the first allocation, within the budget
    bytes.reserve(qBound<qint64>(0, file.size(), qMin(budget.limits().bytesRead, qint64(64) * 1024 * 1024)));
    for (;;) {
        const qsizetype used = bytes.size();
        bytes.resize(used + kInputPiece);
        const qint64 n = file.read(bytes.data() + used, kInputPiece);
        if (n < 0)
            budget.refuse(QStringLiteral("无法读取文件：%1（%2）").arg(nameOf(path), file.errorString()));
        bytes.resize(used + n);
        if (n == 0)
            break;
        budget.addBytesRead(n);
    }
    return bytes;
}

}  // namespace quorin
