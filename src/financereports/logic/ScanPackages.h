#pragma once
// The scan attachment packages of the annual report (".zpic"): the scanned documents of the report
// year (my_files rows, each a picture <my_filesname>.jpg in the year's scan folder beside the
// program, ScanFolderName) travel beside the upload file as a zip whose members are the pictures
// under their bare names, every one protected with zip's traditional password protection.
//
// The package password is a setting (qmr.ini, section "扫描件", key "附件包密码") whose default is
// the password the units' packages have always carried, so that both sides still open each other's.
// A received package is outside input: only its ".jpg" members are taken, each under its bare name
// (whatever folders it was stored in), into the year's scan folder, within caps of the total size
// and of each picture;
// the pictures arrive whole or not at all, and a picture already there is replaced.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

#include "annualworkbench/logic/Scans.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"

namespace quorin::financereports {

// The report year: qmr.ini 单位信息/nd (its first four characters); empty while it is not set.
QString ScanPackageYear();
// The package password (the setting, else its default), as the bytes the zip takes.
QByteArray ScanPackagePassword();

// The clerk's texts.
QString ScanPackageCoverRefusal();     // 封面信息有误！请与开发商联系！
QString ScanPackageSentText();         // 图片扫描件上报完成！
QString ScanPackageReceivedText();     // 产权图片接收完成！

// The name proposed for the package: the own unit's name (a1 of fmb, made fit for a file name), a
// blank, the year, "年报扫描件上报", the date and ".zpic". Refused with ScanPackageCoverRefusal()
// when the cover fmb has two rows or more.
QString ProposedScanPackageName(const db::Database &db, const QString &year, const QDate &today);

struct ScanPackageRequest {
    QString year;
    QString programFolder;   // where the scan folders lie
    QString path;            // the package to write (an existing one is replaced once it is complete)
    QByteArray password;
    // after each picture: the pictures packed and their number
    std::function<void(int done, int total)> progress = {};
};
struct ScanPackageWritten {
    int packed = 0;
    // one text per scan whose picture is missing: "<comname>:<types>中<code>的扫描件已丢失，请重新上传！"
    QStringList lost;
};
// Packs the pictures of the year's scans of the scope's units (and of scans of no unit), each once.
// A missing picture is named in `lost` and left out; one beyond the most of a picture that is read
// (kScanFileBytes) is refused by name. Written beside the target and moved over it
// when complete; refused with the file's name when it cannot be written.
ScanPackageWritten WriteScanPackage(const db::Database &db, const UnitScope &scope, const ScanPackageRequest &request);

// Where a member of a received package goes in the scan folder: its bare name when that is a plain
// ".jpg" file name (the suffix written in lower case, as the scans name their pictures), else
// nowhere (empty).
QString ReceivedScanPlace(const QString &memberName);

// The most a received package may unpack to (the archive reader's own cap); each picture is held
// to the most of a picture that is ever read (kScanFileBytes).
inline constexpr qint64 kScanPackageBytes = 2LL * 1024 * 1024 * 1024;

struct ScanPackageReceived {
    QStringList files;     // the pictures written
    QStringList skipped;   // the members passed over
};
// Unpacks the package's pictures into the year's scan folder of the program folder (made when
// missing). Throws office::OfficeError naming the file for a damaged package, for one beyond
// maxBytes or holding a picture beyond maxPictureBytes (counted as unpacked, whatever its headers
// say) and for a wrong password; the folder is then as it was.
ScanPackageReceived ReceiveScanPackage(const QString &package, const QString &programFolder, const QString &year,
                                       const QByteArray &password, qint64 maxBytes = kScanPackageBytes,
                                       qint64 maxPictureBytes = annualworkbench::kScanFileBytes);

}  // namespace quorin::financereports
