/*
 * Reads zip archives through minizip's unz calls and writes them through its zip calls. ZipReader
 * walks the central directory once on opening and keeps the names in archive order; later lookups
 * and walks move minizip's one cursor, and closeStream() first ends a stream left half read. Sizes
 * are checked against the directory and again against the bytes that really come out. ZipWriter
 * adds whole members, encrypted when a password is set, or takes one in pieces between begin() and
 * end(). Its failures collect in m_failed, which close() reports.
 */
#include "office/ZipFile.h"

#include <QDateTime>
#include <QFile>
#include <QRandomGenerator>
#include <minizip/unzip.h>
#include <minizip/zip.h>

namespace quorin::office {

namespace {

unzFile uz(void *p) { return static_cast<unzFile>(p); }
zipFile zf(void *p) { return static_cast<zipFile>(p); }

bool isAscii(const QByteArray &bytes)
{
    // The cast matters where char is signed: a byte such as 0xE5 would be negative there and pass
    // as below 0x80.
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// zip's traditional (PKWARE) encryption: three keys stirred by every plain byte. The system
// minizip's own encryption cannot be used: the members it writes open in no other zip tool, and its
// reader is built without decryption.
class TraditionalCipher {
public:
    // The password's bytes stir the keys before any data does, so one cipher object serves exactly
    // one member.
    explicit TraditionalCipher(const QByteArray &password)
    {
        for (char c : password)
            update(static_cast<unsigned char>(c));
    }
    unsigned char encrypt(unsigned char plain)
    {
        // The mask is the second-lowest byte of a product. With the low half of m_keys[2] at
        // 0x7890, temp is 0x7892, 0x7892 * 0x7893 is 0x38C9ABD6 and the mask is 0xAB. temp stays
        // within 16 bits, so the product fits 32.
        const unsigned temp = (m_keys[2] & 0xffffu) | 2u;
        const auto mask = static_cast<unsigned char>(((temp * (temp ^ 1u)) >> 8) & 0xffu);
        // The keys take in the plain byte, and only after the mask is made: a reader has to
        // recover that byte with the same keys before it can stir its own.
        update(plain);
        return plain ^ mask;
    }

private:
    static quint32 crc(quint32 value, unsigned char byte)
    {
        // One table step of CRC-32, without the inversion before and after that crc32() applies to
        // a whole buffer.
        return quint32(get_crc_table()[(value ^ byte) & 0xffu]) ^ (value >> 8);
    }
    void update(unsigned char byte)
    {
        // Each key feeds the next, so the order of the three lines is part of the format, as is
        // the wrap-around of the 32-bit arithmetic.
        m_keys[0] = crc(m_keys[0], byte);
        m_keys[1] = (m_keys[1] + (m_keys[0] & 0xffu)) * 134775813u + 1u;
        m_keys[2] = crc(m_keys[2], static_cast<unsigned char>(m_keys[1] >> 24));
    }
    quint32 m_keys[3] = {0x12345678u, 0x23456789u, 0x34567890u};
};

// The raw deflate stream of the data; nothing on a failure of zlib.
std::optional<QByteArray> deflated(const QByteArray &data)
{
    z_stream z{};
    // Negative window bits make zlib leave out its own header and trailing checksum: a zip member
    // holds the bare stream and keeps its CRC in the zip headers.
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY) != Z_OK)
        return std::nullopt;
    // deflateBound() gives the worst-case length, so one deflate() call with Z_FINISH can take all
    // the input. Hence any result but Z_STREAM_END counts as a failure below.
    QByteArray out(qsizetype(deflateBound(&z, uLong(data.size()))), Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = uInt(out.size());
    const int rc = deflate(&z, Z_FINISH);
    // Cuts the worst-case buffer to the bytes really produced. The compressor is released before
    // rc is judged, so neither outcome leaks it.
    out.truncate(qsizetype(z.total_out));
    deflateEnd(&z);
    if (rc != Z_STREAM_END)
        return std::nullopt;
    return out;
}

}  // namespace

ZipReader::ZipReader(const QString &path)
{
    m_zip = unzOpen64(QFile::encodeName(path).constData());
    if (!m_zip)
        return;
    // Walks the whole directory up front. rc ends as UNZ_END_OF_LIST_OF_FILE only if each entry
    // was read; both breaks below leave it at UNZ_OK, so an overlong name or too many members
    // closes the archive just as a broken directory does.
    int rc = unzGoToFirstFile(uz(m_zip));
    while (rc == UNZ_OK) {
        unz_file_info64 info;
        char name[1024];
        if (unzGetCurrentFileInfo64(uz(m_zip), &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK
            || info.size_filename >= sizeof name)   // no part of an Office file has such a name
            break;
        if (m_names.size() >= ReadLimits().members)   // far more parts than any document has
            break;
        m_names << QByteArray(name, int(info.size_filename));
        rc = unzGoToNextFile(uz(m_zip));
    }
    if (rc != UNZ_END_OF_LIST_OF_FILE) {   // a broken central directory
        // A half-listed archive is not offered: with m_zip null, isOpen() is false and the name
        // list is empty.
        unzClose(uz(m_zip));
        m_zip = nullptr;
        m_names.clear();
    }
}

ZipReader::~ZipReader()
{
    if (m_zip) {
        closeStream();
        unzClose(uz(m_zip));
    }
}

// Ends the stream in progress, if there is one. It does nothing otherwise, so the other methods
// call it before they move the cursor or open a member; m_streamOpen is mutable because those
// methods are const.
void ZipReader::closeStream() const
{
    if (m_streamOpen) {
        unzCloseCurrentFile(uz(m_zip));
        m_streamOpen = false;
    }
}

std::optional<std::function<qint64(char *, qint64)>> ZipReader::stream(const QByteArray &name, qint64 maxBytes) const
{
    if (!m_zip)
        return std::nullopt;
    closeStream();
    // The 2 asks minizip for a comparison without regard to case, in line with contains().
    if (unzLocateFile(uz(m_zip), name.constData(), 2) != UNZ_OK)
        return std::nullopt;
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(uz(m_zip), &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return std::nullopt;
    // The member exists but cannot be delivered, so the caller gets a function that fails at its
    // first call; nullopt would say that the member is missing.
    if (qint64(info.uncompressed_size) > maxBytes || unzOpenCurrentFile(uz(m_zip)) != UNZ_OK)
        return std::function<qint64(char *, qint64)>([](char *, qint64) { return qint64(-1); });
    m_streamOpen = true;
    // The function captures this and must not outlive the reader. total lives in the closure and
    // counts across calls. After the end or a failure m_streamOpen is false, and a further call
    // gives -1. The flag belongs to the reader, so an old function must be dropped before another
    // stream is opened.
    return std::function<qint64(char *, qint64)>([this, maxBytes, total = qint64(0)](char *buffer, qint64 max) mutable {
        if (!m_streamOpen)
            return qint64(-1);
        // The cap of 1 << 30 keeps the request within unsigned and the count within the int that
        // comes back. max has to be above zero: a read of no bytes returns 0 and would be taken
        // for the member's end.
        const int n = unzReadCurrentFile(uz(m_zip), buffer, unsigned(qMin<qint64>(max, 1 << 30)));
        // Counts what was really unpacked. With maxBytes 100, a piece of 64 passes and a second
        // one of 64 makes 128 and ends the stream with -1.
        if (n < 0 || (total += n) > maxBytes) {
            closeStream();
            return qint64(-1);
        }
        if (n == 0) {
            // The flag is cleared by hand, not through closeStream(), because the result of the
            // close is needed here.
            m_streamOpen = false;
            // the end of the member: a CRC mismatch shows here
            return unzCloseCurrentFile(uz(m_zip)) == UNZ_OK ? qint64(0) : qint64(-1);
        }
        return qint64(n);
    });
}

// Searches the names kept from the opening and leaves minizip's cursor alone, so it does not
// disturb a running stream. A reader that failed to open has no names and answers false.
bool ZipReader::contains(const QByteArray &name) const
{
    for (const QByteArray &n : m_names)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Positions the cursor by name and leaves the unpacking to readCurrent(). Where names differ only
// in case, the first match in the archive wins.
std::optional<QByteArray> ZipReader::read(const QByteArray &name, qint64 maxBytes) const
{
    if (m_zip)
        closeStream();
    if (!m_zip || unzLocateFile(uz(m_zip), name.constData(), 2) != UNZ_OK)
        return std::nullopt;
    return readCurrent(maxBytes);
}

bool ZipReader::readEach(const std::function<bool(const QByteArray &name, const QByteArray &data)> &visit,
                         qint64 maxBytes) const
{
    if (!m_zip)
        return false;
    closeStream();
    int rc = unzGoToFirstFile(uz(m_zip));
    // m_names was filled by the same walk, so name and cursor advance in step. visit must not call
    // read() or stream() on this reader: they move the cursor, and the names would then go with
    // the wrong data.
    for (const QByteArray &name : m_names) {
        if (rc != UNZ_OK)
            return false;
        const std::optional<QByteArray> data = readCurrent(maxBytes);
        if (!data || !visit(name, *data))
            return false;
        // After the last member rc holds the end-of-list code, but the loop is over by then and
        // does not look at it.
        rc = unzGoToNextFile(uz(m_zip));
    }
    return true;
}

// Moves name and cursor in step as readEach() does, but opens nothing itself. visit may use the
// calls for the current member, which leave the cursor where it is; a lookup by name would break
// the walk.
bool ZipReader::eachMember(const std::function<bool(const QByteArray &name)> &visit) const
{
    if (!m_zip)
        return false;
    closeStream();
    int rc = unzGoToFirstFile(uz(m_zip));
    for (const QByteArray &name : m_names) {
        if (rc != UNZ_OK || !visit(name))
            return false;
        // visit may have left a stream half read; it is ended before the cursor moves to the next
        // member.
        closeStream();
        rc = unzGoToNextFile(uz(m_zip));
    }
    return true;
}

// Does what stream() does without the lookup: it takes the member under the cursor, so it needs a
// walk by eachMember() around it. Any reason not to deliver shows as -1 from the returned
// function.
std::function<qint64(char *, qint64)> ZipReader::streamCurrent(qint64 maxBytes) const
{
    closeStream();
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(uz(m_zip), &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK
        || qint64(info.uncompressed_size) > maxBytes || unzOpenCurrentFile(uz(m_zip)) != UNZ_OK)
        return [](char *, qint64) { return qint64(-1); };
    m_streamOpen = true;
    return [this, maxBytes, total = qint64(0)](char *buffer, qint64 max) mutable {
        if (!m_streamOpen)
            return qint64(-1);
        const int n = unzReadCurrentFile(uz(m_zip), buffer, unsigned(qMin<qint64>(max, 1 << 30)));
        if (n < 0 || (total += n) > maxBytes) {
            closeStream();
            return qint64(-1);
        }
        if (n == 0) {
            m_streamOpen = false;
            return unzCloseCurrentFile(uz(m_zip)) == UNZ_OK ? qint64(0) : qint64(-1);
        }
        return qint64(n);
    };
}

// Moves the compressed bytes across without unpacking them. It reaches into the writer's m_zip and
// m_failed as its friend, because the raw close needs the sizes and CRC known from this archive.
bool ZipReader::copyCurrentTo(ZipWriter &out, ReadBudget &budget) const
{
    closeStream();
    unz_file_info64 info;
    char name[1024];
    if (unzGetCurrentFileInfo64(uz(m_zip), &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK
        || info.size_filename >= sizeof name)
        return false;
    int method = 0, level = 0;
    // The final 1 opens the member raw, so reads give the stored bytes; method is filled in for
    // the new header, which must name the compression the bytes already have.
    if (unzOpenCurrentFile2(uz(m_zip), &method, &level, 1) != UNZ_OK)
        return false;
    // The member keeps its date. zip64 headers are asked for once the unpacked size no longer fits
    // the 32-bit field, whose value 0xffffffff is itself the zip64 marker.
    bool ok = out.open(QByteArray(name, int(info.size_filename)), method, true, info.dosDate,
                       info.uncompressed_size >= 0xffffffffu);
    char buf[64 * 1024];
    qint64 copied = 0;
    while (ok) {
        const int n = unzReadCurrentFile(uz(m_zip), buf, sizeof buf);
        if (n <= 0) {
            // The end of the data is a success only if as many bytes came as the directory gives
            // for the compressed size; a shorter copy would be a damaged member with plausible
            // headers.
            ok = n == 0 && copied == qint64(info.compressed_size);
            break;
        }
        copied += n;
        budget.addBytesRead(n);
        budget.checkTime();
        ok = zipWriteInFileInZip(zf(out.m_zip), buf, unsigned(n)) == ZIP_OK;
    }
    unzCloseCurrentFile(uz(m_zip));   // a raw read checks no CRC; the bytes go on as they were
    // minizip saw compressed bytes only and cannot work out the unpacked size or the CRC, so both
    // are handed over from the source's directory.
    if (out.m_zip && zipCloseFileInZipRaw64(zf(out.m_zip), info.uncompressed_size, info.crc) != ZIP_OK)
        ok = false;
    // Recorded in the writer too, so its close() returns false even if the caller passes over this
    // result.
    if (!ok)
        out.m_failed = true;
    return ok;
}

// Unpacks the member under the cursor; the caller has to place it first, by lookup in read() or by
// a walk. Content of exactly maxBytes is still accepted.
std::optional<QByteArray> ZipReader::readCurrent(qint64 maxBytes) const
{
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(uz(m_zip), &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK
        || qint64(info.uncompressed_size) > maxBytes)
        return std::nullopt;
    if (unzOpenCurrentFile(uz(m_zip)) != UNZ_OK)
        return std::nullopt;
    // The size in the directory is only a hint: count what really comes out. Reserve little, so
    // a member that merely claims a large size costs nothing (the caller may keep many).
    QByteArray data;
    // A member that claims 500 MB reserves 1 MiB, one of 2000 bytes reserves 2000; the array grows
    // with the real data after that.
    data.reserve(int(qMin<ZPOS64_T>(info.uncompressed_size, 1024 * 1024)));
    char buf[64 * 1024];
    bool ok = true;
    for (;;) {
        const int n = unzReadCurrentFile(uz(m_zip), buf, sizeof buf);
        if (n < 0 || data.size() + qint64(n) > maxBytes) {
            ok = false;
            break;
        }
        if (n == 0)
            break;
        data.append(buf, n);
    }
    // Closed after a failed read as well, so the member does not stay open.
    if (unzCloseCurrentFile(uz(m_zip)) != UNZ_OK)   // also reports a CRC mismatch
        ok = false;
    if (!ok)
        return std::nullopt;
    return data;
}

ZipWriter::ZipWriter(const QString &path, const QByteArray &password) : m_password(password)
{
    m_zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
}

// Finishes an archive that close() was not called on; the outcome is lost here, so a caller who
// needs it calls close().
ZipWriter::~ZipWriter()
{
    if (m_zip)
        zipClose(zf(m_zip), nullptr);
}

bool ZipWriter::add(const QString &name, const QByteArray &data)
{
    const QByteArray utf8 = name.toUtf8();
    // ASCII bytes read the same with or without the flag, so it is set just for names that need
    // it.
    return addEntry(utf8, data, !isAscii(utf8));
}

bool ZipWriter::addRaw(const QByteArray &name, const QByteArray &data)
{
    return addEntry(name, data, false);
}

// Adds one whole member, by way of addEncrypted() when there is a password. The archive must have
// no member open between begin() and end().
bool ZipWriter::addEntry(const QByteArray &name, const QByteArray &data, bool utf8Flag)
{
    if (!m_zip) {
        m_failed = true;
        return false;
    }
    zip_fileinfo info{};
    const QDateTime now = QDateTime::currentDateTime();
    // minizip counts months from 0, so January is 0, while the year is given in full. dosDate
    // stays 0 in the zeroed info, which makes minizip use these fields.
    info.tmz_date.tm_sec = uInt(now.time().second());
    info.tmz_date.tm_min = uInt(now.time().minute());
    info.tmz_date.tm_hour = uInt(now.time().hour());
    info.tmz_date.tm_mday = uInt(now.date().day());
    info.tmz_date.tm_mon = uInt(now.date().month() - 1);
    info.tmz_date.tm_year = uInt(now.date().year());
    const uLong flags = utf8Flag ? 0x800 : 0;   // bit 11: the name is UTF-8
    if (!m_password.isEmpty())
        return addEncrypted(name, data, flags);
    // An empty member is stored: there is nothing to deflate, and setting up a compressor for each
    // of thousands of empty members made the allocator give memory back and take it again each time.
    const int method = data.isEmpty() ? 0 : Z_DEFLATED;
    // The last argument asks for zip64 headers for data above 0x7fffffff bytes. It has to be
    // settled now, since the header is written before the data.
    bool ok = zipOpenNewFileInZip4_64(zf(m_zip), name.constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                                      method, Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                      Z_DEFAULT_STRATEGY, nullptr, 0, 0, flags, data.size() > 0x7fffffffLL)
              == ZIP_OK;
    if (ok) {
        if (!data.isEmpty())
            ok = zipWriteInFileInZip(zf(m_zip), data.constData(), unsigned(data.size())) == ZIP_OK;
        // Closed even after a failed write, so that the member is not left open; either failure
        // makes the result false.
        if (zipCloseFileInZip(zf(m_zip)) != ZIP_OK)
            ok = false;
    }
    if (!ok)
        m_failed = true;
    return ok;
}

bool ZipWriter::addEncrypted(const QByteArray &name, const QByteArray &data, unsigned long flags)
{
    // deflated here, then written raw behind the twelve bytes that open the cipher: bit 0 of the
    // flags marks the member as encrypted
    const std::optional<QByteArray> packed = data.isEmpty() ? std::optional<QByteArray>(QByteArray()) : deflated(data);
    // The member is opened without zip64 headers and its length goes through 32-bit counts, so
    // larger data is refused.
    if (!packed || data.size() > 0x7fffffffLL) {
        m_failed = true;
        return false;
    }
    // Taken over the plain data, before compression and encryption: the reader checks it after
    // undoing both.
    const uLong crc = crc32(0, reinterpret_cast<const Bytef *>(data.constData()), uInt(data.size()));
    QByteArray sealed(12 + packed->size(), Qt::Uninitialized);
    TraditionalCipher cipher(m_password);
    // For a checksum of 0xA1B2C3D4 byte 10 is 0xB2 and byte 11 is 0xA1. A reader decrypts the
    // twelve bytes and compares the end with the CRC in the headers.
    for (int i = 0; i < 12; ++i) {
        // random bytes, the last two the checksum's high bytes, by which a reader knows its password
        const unsigned char plain = i == 10   ? static_cast<unsigned char>((crc >> 16) & 0xff)
                                    : i == 11 ? static_cast<unsigned char>((crc >> 24) & 0xff)
                                              : static_cast<unsigned char>(QRandomGenerator::system()->bounded(256));
        sealed[i] = char(cipher.encrypt(plain));
    }
    // The same cipher goes on from the header bytes, as a reader's does; a fresh one would start
    // from other keys and yield data nobody could decrypt.
    for (qsizetype i = 0; i < packed->size(); ++i)
        sealed[12 + i] = char(cipher.encrypt(static_cast<unsigned char>(packed->at(i))));
    // Opened raw, since the bytes are already deflated and encrypted, while the method still says
    // how to unpack them once decrypted.
    bool ok = open(name, data.isEmpty() ? 0 : Z_DEFLATED, true, 0, false, flags | 1u);
    if (ok) {
        ok = zipWriteInFileInZip(zf(m_zip), sealed.constData(), unsigned(sealed.size())) == ZIP_OK;
        // The size and CRC are those of the plain data; minizip counts the compressed size from
        // the bytes written, the twelve included.
        if (zipCloseFileInZipRaw64(zf(m_zip), ZPOS64_T(data.size()), crc) != ZIP_OK)
            ok = false;
    }
    if (!ok)
        m_failed = true;
    return ok;
}

// Starts a member and leaves it open: a raw one must be ended with zipCloseFileInZipRaw64(), a
// deflated one with end().
bool ZipWriter::open(const QByteArray &name, int method, bool raw, unsigned long dosDate, bool zip64,
                     unsigned long flags)
{
    if (!m_zip) {
        m_failed = true;
        return false;
    }
    zip_fileinfo info{};
    info.dosDate = dosDate;
    // A dosDate of 0 stands for no date given, to minizip as well, which then takes the fields
    // filled in here.
    if (dosDate == 0) {
        const QDateTime now = QDateTime::currentDateTime();
        info.tmz_date.tm_sec = uInt(now.time().second());
        info.tmz_date.tm_min = uInt(now.time().minute());
        info.tmz_date.tm_hour = uInt(now.time().hour());
        info.tmz_date.tm_mday = uInt(now.date().day());
        info.tmz_date.tm_mon = uInt(now.date().month() - 1);
        info.tmz_date.tm_year = uInt(now.date().year());
    }
    const bool ok = zipOpenNewFileInZip4_64(zf(m_zip), name.constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                                            method, Z_DEFAULT_COMPRESSION, raw ? 1 : 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                            Z_DEFAULT_STRATEGY, nullptr, 0, 0, flags, zip64 ? 1 : 0)
                    == ZIP_OK;
    if (!ok)
        m_failed = true;
    return ok;
}

bool ZipWriter::begin(const QByteArray &name)
{
    // The refusal also sets m_failed, so the archive as a whole is reported as failed.
    if (!m_password.isEmpty()) {
        m_failed = true;
        return false;
    }
    // the members written in pieces are parts of at most kMaxXmlPartBytes: no zip64 headers, which
    // older spreadsheet programs do not read
    return open(name, Z_DEFLATED, false, 0, false);
}

bool ZipWriter::write(QByteArrayView data)
{
    // An empty piece is no error: it succeeds as long as the archive is open.
    if (!m_zip || data.isEmpty())
        return m_zip != nullptr;
    if (zipWriteInFileInZip(zf(m_zip), data.data(), unsigned(data.size())) != ZIP_OK) {
        m_failed = true;
        return false;
    }
    return true;
}

bool ZipWriter::end()
{
    if (!m_zip || zipCloseFileInZip(zf(m_zip)) != ZIP_OK) {
        m_failed = true;
        return false;
    }
    return true;
}

bool ZipWriter::close()
{
    if (!m_zip)
        return false;
    // zipClose() runs even after an earlier failure, to release the file; m_failed then still
    // makes the result false. With m_zip null the destructor does nothing and a second close()
    // returns false.
    const bool ok = zipClose(zf(m_zip), nullptr) == ZIP_OK;
    m_zip = nullptr;
    return ok && !m_failed;
}

}  // namespace quorin::office
