// A web service's XML answer: first as the fetch takes it (the root element saved in GBK), then
// the saved file and the answer itself through the table reader.
#include <QFile>

#include "FuzzInput.h"
#include "core/util/XmlTable.h"
#include "ui/common/WebXml.h"

using namespace quorin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));
    XmlTable table = NewXmlTable();
    ParseXmlTable(fuzz::writeInput(QStringLiteral("answer.xml"), data, size), table);
    const QByteArray saved = ui::XmlAnswerFileBytes(body);
    if (!saved.isEmpty()) {
        const QString path = fuzz::writeInput(QStringLiteral("ls_xmls.xml"), reinterpret_cast<const uint8_t *>(saved.constData()),
                                              size_t(saved.size()));
        ParseXmlTable(path, table);
    }
    if (table.size() != kXmlTableRows)
        __builtin_trap();
    return 0;
}
