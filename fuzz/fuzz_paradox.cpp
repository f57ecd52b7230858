// Paradox tables (.DB), read by pxlib in a child process and decoded here.
#include "FuzzInput.h"
#include "office/ParadoxTable.h"

using namespace quorin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzz::writeInput(QStringLiteral("input.db"), data, size);
    try {
        office::ParadoxTable::read(path).columnNames();
    } catch (const office::OfficeError &) {
    }
    return 0;
}
