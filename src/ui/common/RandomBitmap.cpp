#include "ui/common/RandomBitmap.h"

namespace quorin::ui {

QImage MakeRandomBitmap(int width, int height, QRandomGenerator &generator)
{
    if (width <= 0 || height <= 0)
        return {};
    QImage image(width, height, QImage::Format_RGB888);
    const int bytes = width * 3;   // a row's pixel bytes; the rest of a scan line is padding
    for (int y = 0; y < height; ++y) {
        uchar *line = image.scanLine(y);
        for (int x = 0; x < bytes; ++x)
            line[x] = uchar(generator.bounded(256));
    }
    return image;
}

}  // namespace quorin::ui
