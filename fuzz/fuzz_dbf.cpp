// dBase/FoxPro tables with their memo file. An input is the table's length (2 bytes, little
// endian), the table, then the memo file; without memo bytes there is no .fpt.
#include <QFile>

#include "FuzzInput.h"
#include "office/DbfReader.h"

using namespace quorin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const size_t tableLength = qMin<size_t>(size - 2, size_t(data[0]) | size_t(data[1]) << 8);
    const QString table = fuzz::writeInput(QStringLiteral("input.dbf"), data + 2, tableLength);
    const size_t memoLength = size - 2 - tableLength;
    const QString memo = fuzz::writeInput(QStringLiteral("input.fpt"), data + 2 + tableLength, memoLength);
    if (memoLength == 0)
        QFile::remove(memo);
    try {
        const office::DbfReader dbf(table);
        dbf.fields();
        dbf.records();
        for (int i = 0; i < dbf.recordCount(); ++i)
            dbf.isDeleted(i);
    } catch (const office::OfficeError &) {
    }
    return 0;
}
