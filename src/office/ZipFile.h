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

private:
    std::optional<QByteArray> readCurrent(qint64 maxBytes) const;
    void closeStream() const;
    mutable bool m_streamOpen = false;
    void *m_zip = nullptr;
    QList<QByteArray> m_names;
};

class ZipWriter {
public:
    // Creates (or replaces) the archive; isOpen() is false when the file cannot be created.
    explicit ZipWriter(const QString &path);
    ~ZipWriter();
    ZipWriter(const ZipWriter &) = delete;
    ZipWriter &operator=(const ZipWriter &) = delete;

    bool isOpen() const { return m_zip != nullptr; }
    // Adds a deflated member. A name given as text is stored as UTF-8 (flagged as such when it
    // is not ASCII); raw bytes are stored as they are, without the flag, as older Chinese
    // tools did with GBK names.
    bool add(const QString &name, const QByteArray &data);
    bool addRaw(const QByteArray &name, const QByteArray &data);
    // Writes the central directory. False when anything failed since the archive was opened.
    bool close();

private:
    bool addEntry(const QByteArray &name, const QByteArray &data, bool utf8Flag);
    void *m_zip = nullptr;
    bool m_failed = false;
};

}  // namespace quorin::office
