// dBase/FoxPro tables with their memo file. An input is the table's length (2 bytes, little
// endian), the table, then the memo file; without memo bytes there is no .fpt. The table is read,
// then opened for appending: a blank and a full record are added and committed.
#include <QDate>
#include <QFile>

#include "FuzzInput.h"
#include "office/DbfReader.h"
#include "office/FoxProTable.h"

using namespace quorin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const size_t tableLength = qMin<size_t>(size - 2, size_t(data[0]) | size_t(data[1]) << 8);
    const QString tablePath = fuzz::writeInput(QStringLiteral("input.dbf"), data + 2, tableLength);
    const size_t memoLength = size - 2 - tableLength;
    const QString memo = fuzz::writeInput(QStringLiteral("input.fpt"), data + 2 + tableLength, memoLength);
    if (memoLength == 0)
        QFile::remove(memo);
    try {
        const office::DbfReader dbf(tablePath);
        dbf.fields();
        dbf.records();
        for (int i = 0; i < dbf.recordCount(); ++i)
            dbf.isDeleted(i);
    } catch (const office::OfficeError &) {
    }
    try {
        office::FoxProAppender table(tablePath);
        QVariantList full;
        for (const office::DbfField &f : table.fields()) {
            switch (f.type) {
            case 'C': full << QStringLiteral("资产名称"); break;
            case 'N': case 'F': full << 12.5; break;
            case 'D': full << QDate(2026, 1, 2); break;
            case 'L': full << true; break;
            default: full << QVariant();
            }
        }
        table.append({});
        table.append(full);
        table.commit(QDate(2026, 1, 2));
        office::DbfReader(tablePath).records();
    } catch (const office::OfficeError &) {
    }
    return 0;
}
