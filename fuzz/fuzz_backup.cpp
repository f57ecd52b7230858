// The backup/upload file: the whole file read through as a restore's two readings do. The first
// byte chooses: bit 0 set, the check value is not verified (so changed bytes reach the body);
// bit 1 set, the rows are read value by value as the restore's second reading does, else passed
// over as its first reading does. Field types of a file without header come from the field name's first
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
    const auto typeOf = [](const QByteArray &, const QByteArray &field) {
        return field.isEmpty() ? qint32(ftUnknown) : qint32(quint8(field.at(0)) % 40);
    };
    try {
        if ((data[0] & 2) == 0) {
            ScanBackupBytes(file, options, typeOf);
            return 0;
        }
        BackupReader reader(file, options);
        reader.open();
        reader.description();
        reader.machine();
        reader.password();
        const qint32 tables = reader.tableCount();
        QList<FileValue> row;
        for (qint32 i = 0; i < tables; ++i) {
            const BackupReader::TableHead head = reader.tableHead(typeOf);
            for (qint32 r = 0; r < head.rowCount; ++r)
                reader.readRow(head, row);
        }
        reader.finish();
    } catch (const BackupFileError &) {
    }
    return 0;
}
