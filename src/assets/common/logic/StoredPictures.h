#pragma once
// The pictures of a card stored in the database (vrk_tpgl): each row holds one image file of a
// card, compressed (CompressStream), under a name the operator gives it. A card's pictures are
// those of its kind (classify: "房屋" ...), its code and the current unit; they are written with the
// current unit's code, so two units' cards of the same code never see each other's pictures.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QList>
#include <QString>

#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "report/PictureDecode.h"

namespace quorin {
struct Session;
}

namespace quorin::assets {

// The largest picture file taken: 200 kilobytes.
inline constexpr qint64 kStoredPictureMaxBytes = 200 * 1024;

// One stored picture as the list shows it.
struct StoredPictureEntry {
    int id = 0;
    QString tpname;      // the name the operator gave it
    QString tpsize;      // kilobytes, two decimals
    QString tpcaption;   // the file name it came from
};

// The card's pictures of the scope's current unit (none without one), in the order they were
// added. Throws db::DbError.
QList<StoredPictureEntry> StoredPictures(const db::Database &db, const UnitScope &scope, const QString &classify,
                                         const QString &code);

// The size of a file as stored in tpsize: kilobytes with two decimals ("200.00").
QString StoredPictureSizeText(qint64 bytes);
// The file name of a path (after its last "/" or "\"), at most 100 characters.
QString StoredPictureCaption(const QString &path);

// Refuses a file that cannot be read or is larger than 200 kilobytes
// ("要添加的图片不能大于200K,不然将导致软件负荷够大！"). Asked before the picture's name.
void CheckStoredPictureFile(const QString &path);

struct NewStoredPicture {
    QString classify;      // the kind of card ("房屋")
    QString code;          // the card
    QString name;
    QString filePath;      // the picture file chosen
    QString pictureName;   // the name typed for it
};

// Stores the file as a picture of the card, under the scope's current unit: refused without one
// (UnitScope::noCurrentUnitText()), when the card has no
// code, the file fails CheckStoredPictureFile, or the name is empty after trimming
// ("图片名称不能为空！") or too long. Returns the new row's id. Throws Refusal, db::DbError.
int AddStoredPicture(const db::Database &db, const UnitScope &scope, const NewStoredPicture &picture);

// A stored picture read back.
struct StoredPictureFile {
    bool found = false;     // the row exists (of the current unit)
    bool hasImage = false;  // its filename holds a value (NULL: "无图片")
    QString tpcaption;
    QByteArray bytes;       // the file's bytes as they were added
};

// Reads the picture of this id of the current unit and decompresses it. A stored value that does
// not decompress, holds bytes after its stream, or claims to unfold to more than 16 times its
// stored size (and more than the 200 KB a picture may have when added) is refused. Throws
// Refusal, db::DbError.
StoredPictureFile ReadStoredPicture(const db::Database &db, const UnitScope &scope, int id);

// The most pixels a stored picture may have to be shown: as many as one may have when added.
inline constexpr qint64 kStoredPictureMaxPixels = 8000LL * 8000;
// The most memory decoding one may take: a larger JPEG is decoded at a reduced size (which its
// decoder does without the full image), another picture is refused.
inline constexpr qint64 kStoredPictureDecodeBytes = report::kPictureDecodeBytes;

// Decodes a stored picture's bytes within kStoredPictureDecodeBytes (report::DecodePicture). Its
// size is read from the image header before anything is decoded: no image, a damaged one, one of
// more than kStoredPictureMaxPixels or one beyond the budget is refused ("图片数据已损坏，无法显示" /
// "图片尺寸过大，无法显示…" / "图片过大，无法显示（解码需61 MB，最多32 MB）"). With fit, the image
// comes back no larger than fit (aspect kept). Throws Refusal.
QImage DecodeStoredPicture(const QByteArray &bytes, QSize fit = {});

// Deletes the picture of this id of the current unit; false when there was none.
// Throws db::DbError.
bool DeleteStoredPicture(const db::Database &db, const UnitScope &scope, int id);

// Writes a picture read back into the folder under a harmless form of its file name (no folder
// part, no leading dot; "picture" when nothing is left) and returns the file's path. Refused when
// the file cannot be written.
QString WriteStoredPictureFile(const StoredPictureFile &picture, const QString &folder);

}  // namespace quorin::assets
