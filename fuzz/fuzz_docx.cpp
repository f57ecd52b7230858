// .docx templates: loading, the text, finding and replacing placeholders, saving, and reading
// the saved document back.
#include <QDir>
#include <cstdlib>

#include "FuzzInput.h"
#include "office/DocxTemplate.h"

using namespace quorin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzz::writeInput(QStringLiteral("input.docx"), data, size);
    QString saved;
    try {
        office::DocxTemplate doc(path);
        doc.documentText();
        doc.WordFindPos(QStringLiteral("[单位名称]"));
        doc.WordReplaceAll(QStringLiteral("[a]"), QStringLiteral("替换 & <值>"));
        doc.WordReplaceAll(QStringLiteral("名称"), QString());
        saved = QDir(fuzz::scratchFolder()).filePath(QStringLiteral("saved.docx"));
        doc.saveAs(saved);
    } catch (const office::OfficeError &) {
        return 0;
    }
    try {
        office::DocxTemplate(saved).documentText();
    } catch (const office::OfficeError &) {
        std::abort();   // what was saved cannot be read again
    }
    return 0;
}
