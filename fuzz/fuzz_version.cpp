// The update check's version text, as the server answers it (at most its 4 KB are kept).
#include <QByteArray>
#include <QUrl>

#include "ui/main/UpdateCheck.h"

using namespace quorin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(qMin<size_t>(size, ui::kMaxVersionText)));
    const ui::UpgradeInfo info = ui::ParseVersionText(text, QUrl(QStringLiteral("http://127.0.0.1/quorin/version.txt")));
    ui::IsNewerVersion(info.version, QStringLiteral("1.0.0"));
    info.archiveUrl.toString();
    return 0;
}
