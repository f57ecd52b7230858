#pragma once
// Where the centre takes its task file from: a local XML file, or a task package the scheme's
// http address serves (a self-extracting archive holding "1.xml"). The package is never started:
// its "1.xml" is taken out by the archive reader when the package is an archive it reads.

#include <QByteArray>
#include <QString>

namespace quorin::financeexchange {

// The task file of the address, read or downloaded and unpacked in a private temporary folder
// that is gone afterwards; name receives the file's name for messages. Refuses (Refusal) with the
// centre's messages: "任务地址有误，请重试！" (empty), "获取任务失败！，请确定本机网络正常或选择其他
// 时间段进行更新！" (a download under 10 KB), "任务地址错误，请重试！" (a failed download),
// "任务包无法解开，请从任务地址选择本地任务文件。" (a package the reader cannot open or without
// "1.xml"), and names a local file that cannot be read.
QByteArray FetchTaskFile(const QString &address, int timeoutMs, QString *name);

// True for an address that is downloaded ("http" in any case).
bool IsDownloadAddress(const QString &address);

}  // namespace quorin::financeexchange
