#include "office/ParadoxRecords.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QtEndian>
#include <cstring>
#include <vector>

#include "office/ChildProcess.h"
#include "office/OfficeError.h"

namespace quorin::office {

void ignorePxErrors(pxdoc_t *, int, const char *, void *)
{
}

namespace {

// Checks the header against the file's size and, in a table without a password, follows the
// chain of data blocks: it must end, stay inside the file and hold the header's record count.
bool looksSound(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = f.size();
    const QByteArray h = f.read(0x78);
    if (h.size() < 0x58 || size > kMaxInputFileBytes)
        return false;
    const auto u16 = [](const char *at) { return qFromLittleEndian<quint16>(at); };
    const quint16 recordSize = u16(h.constData() + 0x00);
    const quint16 headerSize = u16(h.constData() + 0x02);
    const quint8 fileType = quint8(h[0x04]);
    const quint8 blockKb = quint8(h[0x05]);
    const quint32 numRecords = qFromLittleEndian<quint32>(h.constData() + 0x06);
    const quint16 fileBlocks = u16(h.constData() + 0x0C);
    const quint16 firstBlock = u16(h.constData() + 0x0E);
    const quint16 numFields = u16(h.constData() + 0x21);
    const qint64 blockSize = qint64(blockKb) * 1024;
    if ((fileType != pxfFileTypIndexDB && fileType != pxfFileTypNonIndexDB) || recordSize == 0
        || numFields == 0 || numFields > 255 || headerSize < 0x58 || headerSize > size)
        return false;
    if (blockKb != 1 && blockKb != 2 && blockKb != 3 && blockKb != 4 && blockKb != 8 && blockKb != 16 && blockKb != 32)
        return false;
    if (recordSize > blockSize - 6 || headerSize + qint64(fileBlocks) * blockSize > size)
        return false;

    // Each data block starts with the next block's number, the previous one's, and the offset
    // of its last record (negative when the block is empty). In a password-protected table the
    // blocks are encrypted; only pxlib can follow their chain.
    // The key is at 0x25 up to Paradox 3.5 (version id 4) and at 0x5C from Paradox 4 on.
    const bool laterHeader = quint8(h[0x39]) >= 5;
    if (laterHeader && h.size() < 0x60)
        return false;
    if (qFromLittleEndian<quint32>(h.constData() + (laterHeader ? 0x5C : 0x25)) != 0)
        return true;
    QSet<quint16> seen;
    qint64 counted = 0;
    for (quint16 block = firstBlock; block != 0;) {
        if (block > fileBlocks || seen.contains(block))
            return false;
        seen.insert(block);
        char head[6];
        if (!f.seek(headerSize + qint64(block - 1) * blockSize) || f.read(head, 6) != 6)
            return false;
        const qint16 lastOffset = qFromLittleEndian<qint16>(head + 4);
        if (lastOffset >= 0) {
            if (lastOffset % recordSize != 0 || lastOffset + recordSize > blockSize - 6)
                return false;
            counted += lastOffset / recordSize + 1;
        }
        block = u16(head);
    }
    return counted == qint64(numRecords);
}

constexpr quint32 kDumpEnd = 0x50584F4B;   // marks a complete dump

// Runs in the child: fields, then every record, then the end mark.
bool dumpTable(const char *path, DumpWriter &out)
{
    PX_boot();
    pxdoc_t *px = PX_new3(ignorePxErrors, nullptr, nullptr, nullptr, nullptr);
    if (!px || PX_open_file(px, path) < 0)
        return false;
    const int numFields = PX_get_num_fields(px);
    const int recordSize = PX_get_recordsize(px);
    const int numRecords = PX_get_num_records(px);
    const pxfield_t *fields = PX_get_fields(px);
    if (!fields || numFields <= 0 || recordSize <= 0 || numRecords < 0 || !out.int32(numFields))
        return false;
    qint64 total = 0;
    for (int i = 0; i < numFields; ++i) {
        const char *name = fields[i].px_fname ? fields[i].px_fname : "";
        total += fields[i].px_flen;
        if (fields[i].px_flen <= 0 || !out.int32(fields[i].px_ftype) || !out.int32(fields[i].px_flen)
            || !out.int32(fields[i].px_fdc) || !out.text(QByteArray(name, qsizetype(strnlen(name, 255)))))
            return false;
    }
    if (total != recordSize || !out.int32(recordSize) || !out.int32(numRecords))
        return false;
    std::vector<char> record(static_cast<size_t>(recordSize));
    for (int r = 0; r < numRecords; ++r)
        if (!PX_get_record(px, r, record.data()) || !out.bytes(record.data(), qint64(record.size())))
            return false;
    return out.int32(qint32(kDumpEnd));
}

std::optional<ParadoxRecords> parseDump(const QByteArray &dump)
{
    DumpReader in(dump);
    ParadoxRecords raw;
    qint32 numFields = 0;
    if (!in.int32(&numFields) || numFields <= 0 || numFields > 255)
        return std::nullopt;
    qint64 total = 0;
    for (int i = 0; i < numFields; ++i) {
        qint32 type = 0, length = 0, decimals = 0;
        QByteArray name;
        if (!in.int32(&type) || !in.int32(&length) || !in.int32(&decimals) || !in.text(&name) || length <= 0)
            return std::nullopt;
        total += length;
        raw.names << name;
        raw.fields << pxfield_t{nullptr, char(type), length, decimals};
    }
    for (int i = 0; i < numFields; ++i)
        raw.fields[i].px_fname = raw.names[i].data();
    if (!in.int32(&raw.recordSize) || !in.int32(&raw.numRecords) || raw.recordSize != total || raw.numRecords < 0)
        return std::nullopt;
    const char *records = in.take(qint64(raw.recordSize) * raw.numRecords);
    qint32 end = 0;
    if (!records || !in.int32(&end) || end != qint32(kDumpEnd) || !in.atEnd())
        return std::nullopt;
    raw.records = QByteArray(records, qsizetype(raw.recordSize) * raw.numRecords);
    return raw;
}

}  // namespace

std::optional<ParadoxRecords> readParadoxRecords(const QString &path)
{
    if (!looksSound(path))
        return std::nullopt;
    const QByteArray encoded = QFile::encodeName(path);
    const std::optional<QByteArray> dump =
        runInChildProcess([&](DumpWriter &out) { return dumpTable(encoded.constData(), out); },
                          childTimeLimitMs(QFileInfo(path).size()),
                          // the records come from the file's blocks: a dump larger than the file
                          // is a header that lies about its record count
                          qMin(kMaxInputFileBytes, 2 * QFileInfo(path).size() + 64 * 1024));
    if (!dump)
        return std::nullopt;
    return parseDump(*dump);
}

}  // namespace quorin::office
