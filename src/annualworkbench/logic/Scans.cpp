/*
 * Finds the scans of a detail row or a unit's cover in my_files, turns a scan's file name into a
 * local path or a network address, and makes the picture bytes into an image or a message for the
 * clerk. Local bytes come through ReadScanFile and downloaded ones through DownloadedScan; both
 * end in DecodeScan, which unscrambles unless told the bytes are plain. Reading problems come back
 * as a ScanPicture outcome, while a missing row choice or a failed save throws Refusal. No picture
 * is kept between calls.
 */
#include "annualworkbench/logic/Scans.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSqlQuery>
#include <QVariant>

#include "core/data/Refusal.h"
#include "core/settings/Settings.h"
#include "core/util/Text.h"
#include "report/PictureDecode.h"

namespace quorin::annualworkbench {

namespace {

using namespace Qt::StringLiterals;

// The first year whose scans have a folder of their own.
const QString kFirstYearFolder = u"2014"_s;

QList<ScanEntry> ListScans(const db::Database &db, const QString &where, const QVariantList &params,
                           const UnitScope &scope)
{
    // The scope's text is appended straight after `where`, so it has to bring its own leading
    // "and". Its parameters follow the caller's for the same reason: the placeholders are bound in
    // the order they stand in the statement.
    const SqlCondition units = scope.condition(u"comid"_s);
    QSqlQuery q = db.exec(u"select filesname, my_filesname from my_files where "_s + where + units.text +
                              u" order by id"_s,
                          params + units.params);
    QList<ScanEntry> scans;
    while (q.next())
        scans << ScanEntry{q.value(0).toString().trimmed(), q.value(1).toString().trimmed()};
    return scans;
}

// A file name that names no other place.
bool PlainFileName(const QString &name)
{
    // The leading dot covers "." and "..", the colon a drive such as "C:". The extension is not
    // part of the name; the callers add ".jpg" afterwards.
    return !name.isEmpty() && !name.startsWith(u'.') && !name.contains(u'/') && !name.contains(u'\\') &&
           !name.contains(u':') && !name.contains(QChar(0));
}

// The format Qt writes for a file's extension; empty for one a scan is not saved as.
QByteArray FormatOfExtension(const QString &path)
{
    // Only the part after the last dot counts, in any letter case: "a.b.PNG" gives "png".
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"jpg"_s || suffix == u"jpeg"_s)
        return "jpeg";
    if (suffix == u"png"_s)
        return "png";
    if (suffix == u"bmp"_s)
        return "bmp";
    return {};
}

}  // namespace

QString PickDetailRowText() { return u"请选择明细卡片进行查看！"_s; }
QString LostScanText() { return u"该扫描件信息已丢失，请删除后重新添加！"_s; }
QString ScanSavedText() { return u"图片导出完成！"_s; }

QString ScanKindOfGrid(const QString &gridName)
{
    // The keys must stay in lower case, because the grid name is lowered before the lookup. An
    // unknown grid gets the empty string that value() returns by default.
    static const QHash<QString, QString> kinds = {
        {u"dbg_tdsb"_s, u"土地"_s},       {u"dbg_fwsb"_s, u"房屋"_s},       {u"dbg_clsb"_s, u"交通"_s},
        {u"dbg_zccz"_s, u"出租"_s},       {u"dbg_dwtz"_s, u"投资"_s},       {u"dbg_wxzc"_s, u"无形资产"_s},
        {u"dbg_rjsoft"_s, u"软件"_s},     {u"dbg_fwjcjy"_s, u"房屋交易"_s}, {u"dbg_qtjcjy"_s, u"其他交易"_s},
        {u"dbg_csjcjy"_s, u"出售交易"_s},
    };
    return kinds.value(gridName.toLower());
}

QList<ScanEntry> ListRowScans(const db::Database &db, const UnitScope &scope, const QString &year,
                              const QString &kind, const QString &rowGuid)
{
    // Trimmed before the test, so that a subtotal marker or an empty guid padded with blanks is
    // refused as well and never reaches the query.
    const QString guid = rowGuid.trimmed();
    if (guid.isEmpty() || guid == QStringView(kSummaryRowGuid))
        throw Refusal(PickDetailRowText());
    return ListScans(db, u"nd=? and types=? and kp_guid=?"_s, {year.trimmed(), kind, guid}, scope);
}

QList<ScanEntry> ListCoverScans(const db::Database &db, const UnitScope &scope, const QString &year,
                                const QString &unitCode)
{
    // The unit code and the scope both restrict comid, so a unit outside the scope gives an empty
    // list rather than a refusal.
    return ListScans(db, u"nd=? and types=? and comid=?"_s,
                     {year.trimmed(), QStringView(kCoverScanKind).toString(), unitCode.trimmed()}, scope);
}

QString ScanFolderName(const QString &year)
{
    // a text comparison, as the years are four digits
    const QString y = year.trimmed();
    // "2013" sorts before "2014" and gives "upimage"; "2014" gives "upimage2014". The order holds
    // only for years of equal length: "999" would sort after "2014".
    return y >= kFirstYearFolder ? u"upimage"_s + y : u"upimage"_s;
}

QString LocalScanPath(const QString &programFolder, const QString &year, const QString &fileName)
{
    // ReadScanFile answers the empty path with the Lost outcome, so a caller may pass the result
    // on untested.
    if (!PlainFileName(fileName))
        return {};
    return programFolder + u'/' + ScanFolderName(year) + u'/' + fileName + u".jpg"_s;
}

QString NetworkScanAddress(const QString &base, const QString &year, const QString &fileName)
{
    if (!PlainFileName(fileName))
        return {};
    // Nothing is put between base and year, so the base must end with its own "/". The year stands
    // bare here, without the "upimage" of the local folders.
    return base.trimmed() + year.trimmed() + u'/' + fileName + u".jpg"_s;
}

ScanSettings ScanSettings::fromSettings(const QString &folder)
{
    ScanSettings settings;
    settings.network = ReadIniStr(folder, u"网络状态"_s, u"state"_s).trimmed() == u"网络"_s;
    settings.webBase = ReadIniStr(folder, u"网络状态"_s, u"WEBIP"_s).trimmed();
    bool ok = false;
    // Base 0 lets the prefix choose the number system: "0x10" is 16, "10" is ten, and a leading
    // zero means octal. A missing or unreadable value leaves ok false and takes the default, while
    // a written 0 is kept as a seed.
    const quint32 seed = ReadIniStr(folder, u"扫描件"_s, u"扰码种子"_s).trimmed().toUInt(&ok, 0);
    settings.seed = ok ? seed : kDefaultScanSeed;
    return settings;
}

QByteArray UnscrambleScan(const QByteArray &bytes, quint32 seed)
{
    QRandomGenerator generator(seed);
    QByteArray out(bytes.size(), Qt::Uninitialized);
    // One draw per byte, in file order: skipping or adding a draw would shift the key for all
    // bytes after it. Exclusive or undoes itself: 0x41 with key 0x0F gives 0x4E, and 0x4E with
    // 0x0F gives 0x41 again.
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = char(uchar(bytes.at(i)) ^ uchar(generator.bounded(256)));
    return out;
}

ScanPicture DecodeScan(const QByteArray &bytes, bool plain, quint32 seed, const QString &name)
{
    const report::DecodedPicture picture = report::DecodePicture(plain ? bytes : UnscrambleScan(bytes, seed));
    ScanPicture scan;
    switch (picture.outcome) {
    case report::DecodedPicture::Outcome::Decoded:
        scan.outcome = ScanPicture::Outcome::Shown;
        scan.image = picture.image;
        break;
    case report::DecodedPicture::Outcome::TooLarge:
        scan.outcome = ScanPicture::Outcome::TooLarge;
        // The three texts go into one arg() call, which fills %3 to %5 together. With separate
        // calls a "%" and digit inside the name could be taken for a place still to fill.
        scan.message = u"扫描件过大（%1×%2像素，解码需%3，最多%4）：%5"_s.arg(picture.size.width())
                           .arg(picture.size.height())
                           .arg(SizeText(picture.bytes), SizeText(report::kPictureDecodeBytes), name);
        break;
    case report::DecodedPicture::Outcome::NotAPicture:
        scan.outcome = ScanPicture::Outcome::NotAPicture;
        scan.message = u"扫描件不是有效的图片文件：%1"_s.arg(name);
        break;
    }
    return scan;
}

ScanPicture ReadScanFile(const QString &path, bool plain, quint32 seed, qint64 maxFileBytes)
{
    QFile file(path);
    // A folder or a file that cannot be opened is reported as lost too, since Lost is the outcome
    // a new ScanPicture starts with.
    if (path.isEmpty() || !QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        ScanPicture lost;
        lost.message = LostScanText();
        return lost;
    }
    const QString name = QFileInfo(path).fileName();
    // Tested before reading, so an oversized file is never loaded. A file of exactly maxFileBytes
    // still passes, and the same limit on read() holds if the file grows in between.
    if (file.size() > maxFileBytes) {
        ScanPicture large;
        large.outcome = ScanPicture::Outcome::TooLarge;
        large.message = u"扫描件文件过大（%1，最多%2）：%3"_s.arg(SizeText(file.size()), SizeText(maxFileBytes), name);
        return large;
    }
    return DecodeScan(file.read(maxFileBytes), plain, seed, name);
}

ScanPicture DownloadedScan(const QByteArray &body, const QString &error, const QString &name)
{
    // The error text alone decides; a body that came with an error is ignored. The seed 0 is
    // unused, because the bytes are passed as plain.
    if (error.isEmpty())
        return DecodeScan(body, true, 0, name);
    ScanPicture failed;
    failed.outcome = ScanPicture::Outcome::NotDownloaded;
    failed.message = u"扫描件下载失败，请检查网络设置：%1"_s.arg(error);
    return failed;
}

QImage TurnPicture(const QImage &picture, bool clockwise)
{
    if (picture.isNull())
        return {};
    const int w = picture.width();
    const int h = picture.height();
    // With four bytes per pixel in both images, the loop can copy whole QRgb values. Other
    // formats, such as indexed or packed ones, would be misread by it.
    const QImage source = picture.format() == QImage::Format_ARGB32 ? picture
                                                                   : picture.convertToFormat(QImage::Format_ARGB32);
    QImage turned(h, w, QImage::Format_ARGB32);
    // Fetched once before the loop, since bits() checks for shared data on each call. Rows are
    // reached by bytesPerLine().
    uchar *bits = turned.bits();
    const qsizetype stride = turned.bytesPerLine();
    for (int y = 0; y < h; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            // clockwise: (x, y) goes to (H-1-y, x); counter-clockwise: to (y, W-1-x)
            const int tx = clockwise ? h - 1 - y : y;
            const int ty = clockwise ? x : w - 1 - x;
            reinterpret_cast<QRgb *>(bits + ty * stride)[tx] = line[x];
        }
    }
    return turned;
}

QSize ScanViewSize(ScanView view, QSize picture, QSize box)
{
    return view == ScanView::Fit ? box : picture;
}

QString ScanSaveName(const QString &title)
{
    QString name = title.trimmed();
    for (QChar &c : name)
        if (u"\\/:*?\"<>|"_s.contains(c) || c.unicode() < 0x20)
            c = u'_';
    // "a/b:c" has become "a_b_c" by now. An empty title gives "扫描件.jpg", and ".x" gives
    // "扫描件.x.jpg", so the name never starts with a dot.
    if (name.isEmpty() || name.startsWith(u'.'))
        name.prepend(u"扫描件"_s);
    return name + u".jpg"_s;
}

void SaveScanPicture(const QImage &picture, const QString &path)
{
    // Format and picture are tested before the file is touched.
    const QByteArray format = FormatOfExtension(path);
    if (format.isEmpty())
        throw Refusal(u"请以.jpg、.png或.bmp为扩展名保存图片。"_s);
    if (picture.isNull())
        throw Refusal(u"没有可保存的图片。"_s);
    QSaveFile file(path);
    QImageWriter writer(&file, format);
    // The steps run in this order and stop at the first failure. QSaveFile replaces the target
    // only in commit(), so a failed write leaves an existing file as it was.
    if (!file.open(QIODevice::WriteOnly) || !writer.write(picture) || !file.commit())
        throw Refusal(u"图片无法保存到%1，请检查文件夹是否可写。"_s.arg(QDir::toNativeSeparators(path)));
}

}  // namespace quorin::annualworkbench
