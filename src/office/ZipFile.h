#pragma once
// Plain zip containers over the system minizip (the same library libxlsxwriter writes with),
// for the Office Open XML files this system reads and rewrites. Member names are the raw bytes
// stored in the archive (ASCII in .xlsx and .docx).

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "office/OfficeError.h"

namespace quorin::office {

class ZipReader {
public:
    // Opens the archive; isOpen() is false when the file is missing or not a readable zip.
    explicit ZipReader(const QString &path);
    ~ZipReader();
    ZipReader(const ZipReader &) = delete;
    ZipReader &operator=(const ZipReader &) = delete;

    bool isOpen() const { return m_zip != nullptr; }
    QList<QByteArray> entryNames() const { return m_names; }
    // Names compare without regard to case, as Office does.
    bool contains(const QByteArray &name) const;
    // The member's content; nothing when it is missing, damaged or larger than maxBytes.
    std::optional<QByteArray> read(const QByteArray &name, qint64 maxBytes = kMaxXmlPartBytes) const;
    // Reads every member in the archive's order and hands it to visit, which returns false to
    // stop. False when a member is damaged or larger than maxBytes (or visit stopped). One pass
    // over the archive: looking each member up by name would take time quadratic in their number.
    bool readEach(const std::function<bool(const QByteArray &name, const QByteArray &data)> &visit,
                  qint64 maxBytes = kMaxXmlPartBytes) const;

    // Streams the member: opens it and returns a pull function for BoundedXmlReader that gives its
    // bytes piece by piece (-1 when the member is damaged or passes maxBytes). Nothing when the
    // member is missing. The stream is valid until the next call on this reader.
    std::optional<std::function<qint64(char *, qint64)>> stream(const QByteArray &name,
                                                                qint64 maxBytes = kMaxXmlPartBytes) const;

    // Walks the members in the archive's order without reading them: visit gets each one's name
    // (and, through the calls below, the member itself) and returns false to stop. False when the
    // archive is broken or visit stopped.
    bool eachMember(const std::function<bool(const QByteArray &name)> &visit) const;
    // Within eachMember: the current member streamed as stream() does, or read whole up to maxBytes.
    std::function<qint64(char *, qint64)> streamCurrent(qint64 maxBytes = kMaxXmlPartBytes) const;
    std::optional<QByteArray> readCurrentMember(qint64 maxBytes) const { return readCurrent(maxBytes); }
    // Within eachMember: copies the current member into out as it is stored (its compressed bytes,
    // its CRC and sizes), piece by piece, counting the bytes on the budget. False on a failure.
    bool copyCurrentTo(class ZipWriter &out, ReadBudget &budget) const;

private:
    std::optional<QByteArray> readCurrent(qint64 maxBytes) const;
    void closeStream() const;
    mutable bool m_streamOpen = false;
    void *m_zip = nullptr;
    QList<QByteArray> m_names;
};

class ZipWriter {
public:
    // Creates (or replaces) the archive; isOpen() is false when the file cannot be created. With a
    // password, every member added whole is protected with zip's traditional (PKWARE) encryption,
    // which the zip tools of the units' workstations open with the same password; a streamed member
    // cannot be (its checksum is not known before its bytes), and begin() fails.
    explicit ZipWriter(const QString &path, const QByteArray &password = {});
    ~ZipWriter();
    ZipWriter(const ZipWriter &) = delete;
    ZipWriter &operator=(const ZipWriter &) = delete;

    bool isOpen() const { return m_zip != nullptr; }
    // Adds a deflated member. A name given as text is stored as UTF-8 (flagged as such when it
    // is not ASCII); raw bytes are stored as they are, without the flag, as older Chinese
    // tools did with GBK names.
    bool add(const QString &name, const QByteArray &data);
    bool addRaw(const QByteArray &name, const QByteArray &data);
    // A member written piece by piece (deflated): begin, write as often as needed, end.
    bool begin(const QByteArray &name);
    bool write(QByteArrayView data);
    bool end();
    // Writes the central directory. False when anything failed since the archive was opened.
    bool close();

private:
    friend class ZipReader;
    bool open(const QByteArray &name, int method, bool raw, unsigned long dosDate, bool zip64, unsigned long flags = 0);
    bool addEntry(const QByteArray &name, const QByteArray &data, bool utf8Flag);
    bool addEncrypted(const QByteArray &name, const QByteArray &data, unsigned long flags);
    void *m_zip = nullptr;
    QByteArray m_password;
    bool m_failed = false;
};

}  // namespace quorin::office
