// The backup/upload file: the whole file read through as a restore's first reading does, keeping
// nothing. The first byte chooses: odd, the check value is not verified (so changed bytes reach
// the body); even, it is. Field types of a file without header come from the field name's first
// byte, as a destination table would give them.
#include <QByteArray>

#include "transfer/logic/BackupFormat.h"

using namespace quorin::transfer;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray file(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    ReadOptions options = ReadOptionsFor(file.size());
    options.verifyCheckValue = (data[0] & 1) == 0;
    try {
        ScanBackupBytes(file, options, [](const QByteArray &, const QByteArray &field) {
            return field.isEmpty() ? qint32(ftUnknown) : qint32(quint8(field.at(0)) % 40);
        });
    } catch (const BackupFileError &) {
    }
    return 0;
}
