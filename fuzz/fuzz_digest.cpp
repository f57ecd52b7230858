// The published digest of an upgrade archive, as the server answers it (at most 4 KB are kept).
#include <QByteArray>

#include "ui/main/UpdateCheck.h"

using namespace quorin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(qMin<size_t>(size, ui::kMaxDigestText)));
    const QString digest = ui::ParseDigestText(text);
    if (!digest.isEmpty() && digest.size() != 64)
        __builtin_trap();
    return 0;
}
