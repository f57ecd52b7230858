// .xlsx workbooks: the structure, shared strings, styles and every sheet.
#include "FuzzInput.h"
#include "office/XlsxReader.h"

using namespace quorin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzz::writeInput(QStringLiteral("input.xlsx"), data, size);
    try {
        const office::XlsxReader book(path);
        for (int i = 0; i < book.sheetNames().size(); ++i)
            book.sheet(i).columnCount();
    } catch (const office::OfficeError &) {
    }
    return 0;
}
