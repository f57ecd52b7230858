#include "office/ParadoxRecords.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QtEndian>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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

bool writeAll(int fd, const void *data, size_t size)
{
    const char *p = static_cast<const char *>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n <= 0)
            return false;
        p += n;
        size -= size_t(n);
    }
    return true;
}

bool writeInt(int fd, qint32 v) { return writeAll(fd, &v, sizeof v); }

// Runs in the child: fields, then every record, then the end mark.
bool dumpTable(const char *path, int fd)
{
    PX_boot();
    pxdoc_t *px = PX_new3(ignorePxErrors, nullptr, nullptr, nullptr, nullptr);
    if (!px || PX_open_file(px, path) < 0)
        return false;
    const int numFields = PX_get_num_fields(px);
    const int recordSize = PX_get_recordsize(px);
    const int numRecords = PX_get_num_records(px);
    const pxfield_t *fields = PX_get_fields(px);
    if (!fields || numFields <= 0 || recordSize <= 0 || numRecords < 0 || !writeInt(fd, numFields))
        return false;
    int total = 0;
    for (int i = 0; i < numFields; ++i) {
        const char *name = fields[i].px_fname ? fields[i].px_fname : "";
        const qint32 nameLength = qint32(strnlen(name, 255));
        total += fields[i].px_flen;
        if (fields[i].px_flen <= 0 || !writeInt(fd, fields[i].px_ftype) || !writeInt(fd, fields[i].px_flen)
            || !writeInt(fd, fields[i].px_fdc) || !writeInt(fd, nameLength) || !writeAll(fd, name, size_t(nameLength)))
            return false;
    }
    if (total != recordSize || !writeInt(fd, recordSize) || !writeInt(fd, numRecords))
        return false;
    std::vector<char> record(static_cast<size_t>(recordSize));
    for (int r = 0; r < numRecords; ++r)
        if (!PX_get_record(px, r, record.data()) || !writeAll(fd, record.data(), record.size()))
            return false;
    return writeInt(fd, qint32(kDumpEnd));
}

std::optional<ParadoxRecords> parseDump(const QByteArray &dump)
{
    qsizetype at = 0;
    const auto take = [&](qsizetype n) -> const char * {
        if (n < 0 || at + n > dump.size())
            return nullptr;
        const char *p = dump.constData() + at;
        at += n;
        return p;
    };
    const auto takeInt = [&](qint32 *v) {
        const char *p = take(sizeof(qint32));
        if (p)
            memcpy(v, p, sizeof(qint32));
        return p != nullptr;
    };
    ParadoxRecords raw;
    qint32 numFields = 0;
    if (!takeInt(&numFields) || numFields <= 0 || numFields > 255)
        return std::nullopt;
    for (int i = 0; i < numFields; ++i) {
        qint32 type = 0, length = 0, decimals = 0, nameLength = 0;
        if (!takeInt(&type) || !takeInt(&length) || !takeInt(&decimals) || !takeInt(&nameLength))
            return std::nullopt;
        const char *name = take(nameLength);
        if (!name)
            return std::nullopt;
        raw.names << QByteArray(name, nameLength);
        raw.fields << pxfield_t{nullptr, char(type), length, decimals};
    }
    for (int i = 0; i < numFields; ++i)
        raw.fields[i].px_fname = raw.names[i].data();
    if (!takeInt(&raw.recordSize) || !takeInt(&raw.numRecords) || raw.recordSize <= 0 || raw.numRecords < 0)
        return std::nullopt;
    const char *records = take(qsizetype(raw.recordSize) * raw.numRecords);
    qint32 end = 0;
    if (!records || !takeInt(&end) || end != qint32(kDumpEnd) || at != dump.size())
        return std::nullopt;
    raw.records = QByteArray(records, qsizetype(raw.recordSize) * raw.numRecords);
    return raw;
}

std::optional<ParadoxRecords> readInChildProcess(const QString &path)
{
    const QByteArray encoded = QFile::encodeName(path);
    // Reading takes milliseconds; allow a slow disk 2 MB a second and 3 seconds to start.
    const qint64 limitMs = 3000 + QFileInfo(path).size() / (2 * 1024);
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return std::nullopt;
    }
    if (child == 0) {
        ::close(fds[0]);
        ::_exit(dumpTable(encoded.constData(), fds[1]) ? 0 : 1);
    }
    ::close(fds[1]);
    QByteArray dump;
    QElapsedTimer timer;
    timer.start();
    bool ok = true;
    char buf[64 * 1024];
    for (;;) {
        const qint64 left = limitMs - timer.elapsed();
        pollfd p{fds[0], POLLIN, 0};
        const int ready = left > 0 ? ::poll(&p, 1, int(left)) : 0;
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0) {
            ok = false;   // too slow: pxlib is going round in circles
            break;
        }
        const ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0)
            break;
        if (n < 0 || dump.size() + n > kMaxInputFileBytes) {
            ok = false;
            break;
        }
        dump.append(buf, qsizetype(n));
    }
    ::close(fds[0]);
    if (!ok)
        ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!ok || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return parseDump(dump);
}

}  // namespace

std::optional<ParadoxRecords> readParadoxRecords(const QString &path)
{
    if (!looksSound(path))
        return std::nullopt;
    return readInChildProcess(path);
}

}  // namespace quorin::office
