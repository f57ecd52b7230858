#pragma once
// A noise picture: shown where a picture cannot be decoded.

#include <QImage>
#include <QRandomGenerator>

namespace quorin::ui {

// A 24-bit picture of the size whose pixel bytes come one by one from the generator, row after
// row, so the same seed gives the same picture. A null image for an empty size.
QImage MakeRandomBitmap(int width, int height, QRandomGenerator &generator);

}  // namespace quorin::ui
