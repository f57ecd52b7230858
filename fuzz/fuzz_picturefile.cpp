// Picture files given to a card (a building's or a piece of furniture's picture, a stored picture
// before it is added): the bytes checked as a picture, decoded within the picture budget.
#include <QByteArray>

#include "assets/common/logic/CardPicture.h"
#include "core/data/Refusal.h"

using namespace quorin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    try {
        assets::CheckPictureBytes(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)),
                                  QStringLiteral("picture.jpg"));
    } catch (const Refusal &) {
    }
    return 0;
}
