/*
 * Keeps picture files for a card in the table vrk_tpgl: it adds, lists, reads back, decodes,
 * exports and deletes them. Adding checks the file, compresses its bytes and inserts them;
 * ReadStoredPicture() undoes the compression, and its bytes then go to DecodeStoredPicture() for
 * showing or to WriteStoredPictureFile() for saving to disk. The database calls all filter by or
 * write the current unit, so an id of another unit finds nothing. Bad input is thrown as a Refusal
 * with the operator's text.
 */
#include "assets/common/logic/StoredPictures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>

#include "assets/common/logic/CardPicture.h"
#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/util/Compress.h"
#include "core/util/ReadBudget.h"
#include "core/util/Text.h"

namespace quorin::assets {

namespace {

constexpr int kStoredPictureCaptionChars = 100;
constexpr int kStoredPictureNameChars = 100;
// Used with the 200 KB limit when reading back: a stored value of 10 KB may still unfold to 200
// KB, as 16 times is only 160 KB, while one of 50 KB may unfold to 800 KB.
constexpr qint64 kStoredPictureUnfoldRatio = 16;

// Pictures are kept under the current unit; without one a command has nothing to work on.
QString storedPictureUnit(const UnitScope &scope)
{
    return scope.requireCurrent();
}

}  // namespace

QList<StoredPictureEntry> StoredPictures(const db::Database &db, const UnitScope &scope, const QString &classify,
                                         const QString &code)
{
    QList<StoredPictureEntry> pictures;
    // This test must come before storedPictureUnit(), whose requireCurrent() refuses when there is
    // no unit; here a missing unit or code just gives an empty list.
    if (code.trimmed().isEmpty() || scope.current().isEmpty())
        return pictures;
    const QList<QVariantMap> rows = db.rows(
        QStringLiteral("select id,tpname,tpsize,tpcaption from vrk_tpgl where classify=? and code=? and dwbm=? order by id"),
        {classify, code, storedPictureUnit(scope)});
    for (const QVariantMap &row : rows) {
        pictures.append({row.value(QStringLiteral("id")).toInt(), row.value(QStringLiteral("tpname")).toString(),
                         row.value(QStringLiteral("tpsize")).toString(), row.value(QStringLiteral("tpcaption")).toString()});
    }
    return pictures;
}

QString StoredPictureSizeText(qint64 bytes)
{
    // Divides as double so the fraction survives: 1536 bytes give "1.50", where whole-number
    // division would give 1.
    return DecimalText(double(bytes) / 1024.0, 2);
}

QString StoredPictureCaption(const QString &path)
{
    // lastIndexOf() gives -1 when a separator is absent, so a bare name has slash -1 and is kept
    // whole from position 0. With mixed separators the later one wins: "C:\pics/a.jpg" has them at
    // 2 and 7 and gives "a.jpg".
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(slash + 1).left(kStoredPictureCaptionChars);
}

void CheckStoredPictureFile(const QString &path)
{
    const QFileInfo file(path);
    if (!file.isFile() || !file.isReadable())
        throw Refusal(QStringLiteral("无法读取图片文件：%1").arg(QDir::toNativeSeparators(path)));
    // A file of exactly 204800 bytes still passes; one byte more is refused.
    if (file.size() > kStoredPictureMaxBytes)
        throw Refusal(QStringLiteral("要添加的图片不能大于200K,不然将导致软件负荷够大！"));
}

int AddStoredPicture(const db::Database &db, const UnitScope &scope, const NewStoredPicture &picture)
{
    if (picture.code.trimmed().isEmpty())
        throw Refusal(QStringLiteral("卡片编号为空，不能添加图片！"));
    // Comes before the checks of the name, so a file that cannot be used is told first.
    CheckStoredPictureFile(picture.filePath);
    if (picture.pictureName.trimmed().isEmpty())
        throw Refusal(QStringLiteral("图片名称不能为空！"));
    CheckLength(picture.pictureName, {QStringLiteral("tpname"), QStringLiteral("图片名称")}, kStoredPictureNameChars);

    QFile file(picture.filePath);
    if (!file.open(QIODevice::ReadOnly))
        throw Refusal(QStringLiteral("无法读取图片文件：%1").arg(QDir::toNativeSeparators(picture.filePath)));
    QByteArray data = file.readAll();
    // the size checked above may have changed since; the stored file is the one read now
    if (data.size() > kStoredPictureMaxBytes)
        throw Refusal(QStringLiteral("要添加的图片不能大于200K,不然将导致软件负荷够大！"));
    // Must see the file's own bytes, so it stands before CompressStream(), which replaces data
    // with the compressed form.
    CheckPictureBytes(data, QDir::toNativeSeparators(picture.filePath));
    // Taken before compression, so that tpsize tells the size of the original file and not of the
    // stored value.
    const qint64 size = data.size();
    QString error;
    if (!CompressStream(data, 2, &error))
        throw Refusal(QStringLiteral("图片压缩失败：%1").arg(error));

    db::Transaction transaction(db);
    db.execute(QStringLiteral("insert into vrk_tpgl (dwbm,classify,code,name,tpname,tpcaption,tpsize,filename) "
                              "values (?,?,?,?,?,?,?,?)"),
               {storedPictureUnit(scope), picture.classify, picture.code, picture.name, picture.pictureName,
                StoredPictureCaption(picture.filePath), StoredPictureSizeText(size), data});
    // Reads the id back within the inserting transaction, as the highest one of this kind, code
    // and unit; this relies on ids growing with each insert.
    const int id = db.scalar(QStringLiteral("select max(id) from vrk_tpgl where classify=? and code=? and dwbm=?"),
                             {picture.classify, picture.code, storedPictureUnit(scope)})
                       .toInt();
    transaction.commit();
    return id;
}

StoredPictureFile ReadStoredPicture(const db::Database &db, const UnitScope &scope, int id)
{
    StoredPictureFile picture;
    const QVariantMap row = db.row(QStringLiteral("select tpcaption,filename from vrk_tpgl where id=? and dwbm=?"),
                                   {id, storedPictureUnit(scope)});
    // The caller can tell three results apart: no such row (found false), a row with a NULL
    // picture (found true, hasImage false), and a picture (both true).
    if (row.isEmpty())
        return picture;
    picture.found = true;
    picture.tpcaption = row.value(QStringLiteral("tpcaption")).toString();
    const QVariant stored = row.value(QStringLiteral("filename"));
    if (stored.isNull())
        return picture;
    QString error;
    const QByteArray value = stored.toByteArray();
    // pictures are added up to 200 KB and barely compress: a value that claims to unfold much
    // further than its own size is no picture this system stored
    if (!DecompressStream(value, picture.bytes, &error,
                          DecompressedSizeCap(value.size(), kStoredPictureMaxBytes, kStoredPictureUnfoldRatio)))
        throw Refusal(QStringLiteral("图片数据已损坏，无法显示：%1").arg(error));
    // Set only after the bytes have unfolded, so hasImage true means that bytes is filled.
    picture.hasImage = true;
    return picture;
}

QImage DecodeStoredPicture(const QByteArray &bytes, QSize fit)
{
    const report::DecodedPicture picture = report::DecodePicture(bytes, fit, kStoredPictureDecodeBytes);
    // The product is taken in 64 bits: 65535 × 65535 is 4294836225, beyond a 32-bit int. Exactly
    // 8000 × 8000 passes. The single arg() fills both marks of the text, since it replaces every
    // occurrence of the lowest-numbered one.
    if (picture.size.isValid() && qint64(picture.size.width()) * picture.size.height() > kStoredPictureMaxPixels)
        throw Refusal(QStringLiteral("图片尺寸过大，无法显示（最多%1×%1像素）").arg(8000));
    if (picture.outcome == report::DecodedPicture::Outcome::TooLarge)
        throw Refusal(QStringLiteral("图片过大，无法显示（解码需%1，最多%2）")
                          .arg(SizeText(picture.bytes), SizeText(kStoredPictureDecodeBytes)));
    // Tested last, so that a picture refused for its size gets the message with its figures
    // instead of being called damaged.
    if (!picture.decoded())
        throw Refusal(QStringLiteral("图片数据已损坏，无法显示"));
    return picture.image;
}

bool DeleteStoredPicture(const db::Database &db, const UnitScope &scope, int id)
{
    return db.execute(QStringLiteral("delete from vrk_tpgl where id=? and dwbm=?"), {id, storedPictureUnit(scope)}) > 0;
}

QString WriteStoredPictureFile(const StoredPictureFile &picture, const QString &folder)
{
    // the name comes from the database: only its plain characters are kept, and never a folder
    QString name = StoredPictureCaption(picture.tpcaption);
    // With Unicode properties \w also covers Chinese letters, so such names survive. A caption
    // "..x y.jpg" becomes "..x_y.jpg" here and "x_y.jpg" once its leading dots are gone.
    static const QRegularExpression unsafe(QStringLiteral("[^\\w.\\-]"), QRegularExpression::UseUnicodePropertiesOption);
    name.replace(unsafe, QStringLiteral("_"));
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    if (name.isEmpty())
        name = QStringLiteral("picture");
    const QString path = QDir(folder).filePath(name);
    // QSaveFile writes to a temporary file and puts it in place at commit(), so a failed write
    // leaves a file already there under this name as it was; a successful one replaces it.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(picture.bytes) != picture.bytes.size() || !file.commit())
        throw Refusal(QStringLiteral("无法写入图片文件：%1").arg(QDir::toNativeSeparators(path)));
    return path;
}

}  // namespace quorin::assets
