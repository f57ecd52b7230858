#pragma once
// A card's picture: an image named after the card's number in a folder of the program folder
// ("sbtx/A0001.bmp" for equipment, "fwtx/20240001.jpg" for buildings). The number is a file name
// here, never a path.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace quorin::assets {

// The picture file of the card number in the folder (relative to the program folder), with the
// extension (".bmp", or ".jpg"/".gif" for buildings); empty when the number is empty or could name
// another place (a separator, a leading dot).
QString CardPictureFile(const QString &folder, const QString &number, const QString &extension = QStringLiteral(".bmp"));

// The card's picture read from that file at most kCardPicturePrintFit large; a null image when
// there is none or it cannot be read (a printed card then shows an empty picture area).
QImage CardPictureImage(const QString &folder, const QString &number, const QString &extension);

// The picture of a file decoded within the picture budget (report::DecodePicture), no larger than
// fit when fit is given; a null image when the file is none, no picture or too large.
QImage PictureFileImage(const QString &path, QSize fit = {});

// The largest picture a card takes, in pixels each way.
inline constexpr int kCardPictureMaxSide = 8000;
// The size a card's picture is printed at, at most: its area on the card at about 250 dpi.
inline constexpr QSize kCardPicturePrintFit{1000, 600};

// A picture given to a card must be one: refused when the bytes are none ("图片文件为空：<name>"),
// do not decode as an image ("不是有效的图片文件：<name>"), make an image wider or taller than
// kCardPictureMaxSide ("图片不能大于8000×8000像素：<name>"), or would take more than the picture
// budget to decode (report::kPictureDecodeBytes; a JPEG is decoded at a reduced size instead):
// "图片过大（4000×4000像素，解码需61 MB，最多32 MB）：<name>". The size is read from the header
// before anything is decoded.
void CheckPictureBytes(const QByteArray &data, const QString &name);
// The same for a file (refused as well when it cannot be read).
void CheckPictureFile(const QString &path);
// The bytes of a picture file: a regular file only, read no further than a picture file may be
// (64 MB); empty when it is none, cannot be read or is larger.
QByteArray PictureFileBytes(const QString &path);

}  // namespace quorin::assets
