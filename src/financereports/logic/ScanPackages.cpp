/*
 * Packs the scan pictures of a year into a password-protected zip, and unpacks such a package into
 * the scan folder of a year. Packing first resolves the scan records to files and notes the
 * missing ones, then zips the distinct names into a temporary file that replaces the target once
 * the zip is closed. Unpacking leaves the extraction to the archive reader and supplies the caps,
 * the password and the rule that places a member. LocalScanPath decides in both directions which
 * names can be a picture.
 */
#include "financereports/logic/ScanPackages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryFile>

#include "annualworkbench/logic/Scans.h"
#include "core/data/Refusal.h"
#include "core/data/SqlCondition.h"
#include "core/data/Units.h"
#include "core/settings/Settings.h"
#include "core/util/FileNames.h"
#include "core/util/Gbk.h"
#include "office/ArchiveReader.h"
#include "office/OfficeError.h"
#include "office/ZipFile.h"

namespace quorin::financereports {

namespace {

using namespace Qt::StringLiterals;

QString ScanTrimmed(const QVariant &value) { return value.toString().trimmed(); }

// A picture's member name: GBK as the zip tools of Chinese Windows store it, UTF-8 (flagged) for a
// name GBK cannot hold.
bool AddPicture(office::ZipWriter &zip, const QString &name, const QByteArray &bytes)
{
    // Converting to GBK and back shows whether the name survives; a character GBK lacks comes back
    // different and sends the name down the UTF-8 path.
    const QByteArray gbk = ToGbk(name);
    return FromGbk(gbk) == name ? zip.addRaw(gbk, bytes) : zip.add(name, bytes);
}

QString CannotWriteText(const QString &path)
{
    return u"无法写入文件：%1"_s.arg(QFileInfo(path).fileName());
}

}  // namespace

QString ScanPackageYear()
{
    return AnnualReportYear(QString());
}

QByteArray ScanPackagePassword()
{
    // An empty setting counts as unset. Setting and default alike are turned into GBK bytes, so
    // both ends of an exchange must use this same encoding.
    const QString stored = ReadIniStr(QString(), u"扫描件"_s, u"附件包密码"_s);
    return ToGbk(stored.isEmpty() ? u"qzv.hemlo.arn"_s : stored);
}

QString ScanPackageCoverRefusal() { return u"封面信息有误！请与开发商联系！"_s; }
QString ScanPackageSentText() { return u"图片扫描件上报完成！"_s; }
QString ScanPackageReceivedText() { return u"产权图片接收完成！"_s; }

QString ProposedScanPackageName(const db::Database &db, const QString &year, const QDate &today)
{
    const QList<QVariantMap> cover = db.rows(u"select a1 from fmb"_s);
    // An empty cover is accepted and leaves the unit's part of the name blank; with two rows it
    // would be unclear whose name to take.
    if (cover.size() >= 2)
        throw Refusal(ScanPackageCoverRefusal());
    const QString unit = cover.isEmpty() ? QString() : ScanTrimmed(cover.first().value(u"a1"_s));
    return FileNameFromData(unit + u' ' + year + u"年报扫描件上报"_s + today.toString(Qt::ISODate)) + u".zpic"_s;
}

ScanPackageWritten WriteScanPackage(const db::Database &db, const UnitScope &scope, const ScanPackageRequest &request)
{
    // The scope's condition is appended after the year's placeholder, so its parameters must
    // follow the year in the list. A null nd is compared as empty text.
    const SqlCondition units = scope.conditionWithUnstamped(u"comid"_s);
    const QList<QVariantMap> scans =
        db.rows(u"select comname, types, code, my_filesname from my_files where coalesce(nd,'')=?"_s + units.text +
                    u" order by id"_s,
                QVariantList{SqlText(request.year.trimmed())} + units.params);

    ScanPackageWritten written;
    QStringList names;
    QSet<QString> taken;
    for (const QVariantMap &scan : scans) {
        const QString name = ScanTrimmed(scan.value(u"my_filesname"_s));
        const QString path = annualworkbench::LocalScanPath(request.programFolder, request.year.trimmed(), name);
        // A name that LocalScanPath turns down is reported like a missing file. Each such record
        // gets its own text, even when several share one name.
        if (path.isEmpty() || !QFileInfo(path).isFile()) {
            written.lost << u"%1:%2中%3的扫描件已丢失，请重新上传！"_s.arg(ScanTrimmed(scan.value(u"comname"_s)),
                                                                      ScanTrimmed(scan.value(u"types"_s)),
                                                                      ScanTrimmed(scan.value(u"code"_s)));
            continue;
        }
        // Several records may point to one picture; a second member of the same name would be
        // packed without this check.
        if (!taken.contains(name)) {
            taken.insert(name);
            names << name;
        }
    }

    const QFileInfo target(request.path);
    // The temporary file lies in the target's folder, so the final replacement stays on one file
    // system. Until auto-removal is switched off, a refusal on the way deletes it.
    QTemporaryFile temporary(target.absoluteDir().filePath(u".%1.XXXXXX"_s.arg(target.fileName())));
    if (!temporary.open())
        throw Refusal(CannotWriteText(request.path));
    // Closed but not removed: the zip writer opens the file again by its name.
    temporary.close();
    office::ZipWriter zip(temporary.fileName(), request.password);
    for (const QString &name : names) {
        QFile picture(annualworkbench::LocalScanPath(request.programFolder, request.year.trimmed(), name));
        if (!picture.open(QIODevice::ReadOnly))
            throw Refusal(u"无法读取扫描件：%1.jpg"_s.arg(name));
        // One byte more than the limit is asked for, so a picture of exactly the limit passes and
        // a larger one shows itself without being read whole.
        const QByteArray bytes = picture.read(annualworkbench::kScanFileBytes + 1);
        if (bytes.size() > annualworkbench::kScanFileBytes)
            throw Refusal(u"扫描件过大，无法上报：%1.jpg"_s.arg(name));
        if (!AddPicture(zip, name + u".jpg"_s, bytes))
            throw Refusal(CannotWriteText(request.path));
        ++written.packed;
        if (request.progress)
            request.progress(written.packed, int(names.size()));
    }
    // The order matters: when closing the zip fails, the replacement is not tried and an existing
    // package stays in place.
    if (!zip.close() || !office::replaceFileWith(temporary.fileName(), request.path))
        throw Refusal(CannotWriteText(request.path));
    temporary.setAutoRemove(false);   // it is the package now
    return written;
}

// Backslashes count as folder separators too, so "a\b/x1.JPG" becomes "x1.jpg". A name that is
// nothing but ".jpg" has no place.
QString ReceivedScanPlace(const QString &memberName)
{
    QString bare = memberName;
    bare.replace(u'\\', u'/');
    bare = bare.section(u'/', -1);
    if (!bare.endsWith(u".jpg"_s, Qt::CaseInsensitive) || bare.size() <= 4)
        return {};
    // the picture's own name must be one the scans can name
    if (annualworkbench::LocalScanPath(u"/"_s, QString(), bare.chopped(4)).isEmpty())
        return {};
    return bare.chopped(4) + u".jpg"_s;
}

ScanPackageReceived ReceiveScanPackage(const QString &package, const QString &programFolder, const QString &year,
                                       const QByteArray &password, qint64 maxBytes, qint64 maxPictureBytes)
{
    office::ExtractOptions options;
    options.maxTotalBytes = maxBytes;
    options.maxMemberBytes = maxPictureBytes;
    options.existing = office::ExistingFiles::Replace;
    options.password = password;
    // The rule returns bare names, so folders stored in the package are not recreated below the
    // scan folder.
    options.place = &ReceivedScanPlace;
    const QString folder = QDir(programFolder).filePath(annualworkbench::ScanFolderName(year));
    const office::ExtractResult result = office::ArchiveReader(package).extractTo(folder, options);
    return {result.files, result.skipped};
}

}  // namespace quorin::financereports
