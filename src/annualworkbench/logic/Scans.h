#pragma once
// The scanned documents of the annual report: the scans (my_files rows) of a detail row of a
// report list or of a unit's cover, where their picture files lie, and what the viewer does with a
// picture without a window: decode it in memory within the picture budget, turn it a quarter
// turn, size it to fit or at its own size, and save it in the format its file name says.
//
// A local picture file is plain JPEG or scrambled: its bytes combined by exclusive or with a key
// stream that starts afresh for every file from one seed, one value from 0 to 255 per byte
// (QRandomGenerator::bounded(256), as the noise picture of ui::MakeRandomBitmap draws). The seed is
// a setting (qmr.ini, section "扫描件", key "扰码种子"), so that it matches the tool that scrambles.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include "core/data/UnitScope.h"
#include "core/db/Database.h"

namespace quorin::annualworkbench {

// The my_guid of a list's subtotal rows: they have no scans.
inline constexpr char16_t kSummaryRowGuid[] = u"XXXXXXX";
// The kind of the cover's scans (the organisation code and legal-person certificates).
inline constexpr char16_t kCoverScanKind[] = u"封面信息";

// The clerk's texts.
QString PickDetailRowText();   // 请选择明细卡片进行查看！
QString LostScanText();        // 该扫描件信息已丢失，请删除后重新添加！
QString ScanSavedText();       // 图片导出完成！

// The kind of scan (my_files.types) of a report grid by its object name ("DBG_tdsb" -> "土地");
// empty for a grid whose rows have no scans.
QString ScanKindOfGrid(const QString &gridName);

struct ScanEntry {
    QString title;      // filesname: listed, and proposed as the saved file's name
    QString fileName;   // my_filesname: the picture file without its extension
    bool operator==(const ScanEntry &) const = default;
};

// The scans of one kind of a detail row (by its my_guid) of the report year, in the order they
// were added, of the units in the scope only. A subtotal row or a row without my_guid is refused
// with PickDetailRowText().
QList<ScanEntry> ListRowScans(const db::Database &db, const UnitScope &scope, const QString &year,
                              const QString &kind, const QString &rowGuid);
// The cover scans of a unit of the report year; none for a unit outside the scope.
QList<ScanEntry> ListCoverScans(const db::Database &db, const UnitScope &scope, const QString &year,
                                const QString &unitCode);

// The folder of a year's scans beside the program: "upimage" for the years before 2014,
// "upimage<year>" from 2014 on.
QString ScanFolderName(const QString &year);
// The local picture file "<programFolder>/<ScanFolderName>/<fileName>.jpg"; empty when the file
// name is empty or could name another place (a separator, a leading dot).
QString LocalScanPath(const QString &programFolder, const QString &year, const QString &fileName);
// The network address "<base><year>/<fileName>.jpg"; empty for an unusable file name.
QString NetworkScanAddress(const QString &base, const QString &year, const QString &fileName);

struct ScanSettings {
    bool network = false;   // 网络状态/state is "网络": scans are downloaded from webBase
    QString webBase;        // 网络状态/WEBIP
    quint32 seed = 0;       // 扫描件/扰码种子 (decimal or 0x hexadecimal); kDefaultScanSeed otherwise
    // qmr.ini of the folder (the program folder when empty)
    static ScanSettings fromSettings(const QString &folder = {});
};
inline constexpr quint32 kDefaultScanSeed = 20130101u;

// The bytes combined with the seed's key stream: scrambles plain bytes and unscrambles scrambled
// ones alike.
QByteArray UnscrambleScan(const QByteArray &bytes, quint32 seed);

// The most of a picture file that is read.
inline constexpr qint64 kScanFileBytes = 32LL * 1024 * 1024;

struct ScanPicture {
    enum class Outcome { Shown, Lost, NotAPicture, TooLarge, NotDownloaded };
    Outcome outcome = Outcome::Lost;
    QImage image;        // Shown: the picture (a large JPEG at a reduced size)
    QString message;     // otherwise: what the clerk is told
    bool shown() const { return outcome == Outcome::Shown; }
};

// Decodes a scan's bytes in memory within the picture budget (report::DecodePicture), unscrambling
// them first unless plain. `name` names the scan in a message.
ScanPicture DecodeScan(const QByteArray &bytes, bool plain, quint32 seed, const QString &name);
// Reads a local picture file (at most maxFileBytes of it) and decodes it; Lost with LostScanText()
// when there is no such file.
ScanPicture ReadScanFile(const QString &path, bool plain, quint32 seed, qint64 maxFileBytes = kScanFileBytes);

// A scan downloaded in network mode (plain, whatever the local storage form): NotDownloaded with
// "扫描件下载失败，请检查网络设置：<error>" and no picture when the download failed (error not
// empty), never a picture of an earlier download; else the body decoded as DecodeScan does.
ScanPicture DownloadedScan(const QByteArray &body, const QString &error, const QString &name);

// The picture turned a quarter turn, clockwise or counter-clockwise: W × H becomes H × W. A null
// picture stays null.
QImage TurnPicture(const QImage &picture, bool clockwise);

// Fit: the picture stretched to fill the box; actual: the picture's own size (the box scrolls).
enum class ScanView { Fit, Actual };
inline ScanView ToggledScanView(ScanView view) { return view == ScanView::Fit ? ScanView::Actual : ScanView::Fit; }
QSize ScanViewSize(ScanView view, QSize picture, QSize box);

// The name proposed for saving a scan: its title with ".jpg", characters a file name cannot hold
// replaced by "_".
QString ScanSaveName(const QString &title);
// Writes the picture to the file in the format its extension names (.jpg/.jpeg, .png, .bmp).
// Refused ("请以.jpg、.png或.bmp为扩展名保存图片。") for another extension, for no picture, and
// when the file cannot be written.
void SaveScanPicture(const QImage &picture, const QString &path);

}  // namespace quorin::annualworkbench
