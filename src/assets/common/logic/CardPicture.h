#pragma once
// A card's picture: a bitmap named after the card's number in a folder of the program folder
// ("sbtx/A0001.bmp" for equipment). The number is a file name here, never a path.

#include <QString>

namespace quorin::assets {

// The picture file of the card number in the folder (relative to the program folder), with the
// extension (".bmp", ".jpg" ...); empty when the number is empty or could name another place (a
// separator, a leading dot).
QString CardPictureFile(const QString &folder, const QString &number, const QString &extension = QStringLiteral(".bmp"));

}  // namespace quorin::assets
