// .xls workbooks, read by freexl in a child process.
#include "FuzzInput.h"
#include "office/XlsReader.h"

using namespace quorin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzz::writeInput(QStringLiteral("input.xls"), data, size);
    try {
        const office::XlsReader book(path);
        for (int i = 0; i < book.sheetNames().size(); ++i)
            book.sheet(i).columnCount();
    } catch (const office::OfficeError &) {
    }
    return 0;
}
