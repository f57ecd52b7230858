#pragma once
// Compressed blobs as the database stores them (pictures, saved unit trees): the uncompressed
// length as an 8-byte little-endian integer, then the zlib stream.

#include <QByteArray>
#include <QString>

namespace quorin {

// Largest uncompressed size DecompressStream accepts; a damaged or hostile length field must
// not make the program allocate gigabytes.
inline constexpr qint64 kMaxDecompressedSize = 256LL * 1024 * 1024;

// Replaces the data by its compressed form. Level: 0 none, 1 fastest, 2 default, 3 best.
// Returns false (data unchanged, error set) for another level or when zlib fails.
bool CompressStream(QByteArray &data, int level = 2, QString *error = nullptr);

// Inflates a compressed blob into target. Returns false, with target unchanged and a message in
// error, when the blob is too short, states a size above maxSize (at most kMaxDecompressedSize),
// does not inflate to exactly the stated length, or holds bytes after the end of its stream.
bool DecompressStream(const QByteArray &source, QByteArray &target, QString *error = nullptr,
                      qint64 maxSize = kMaxDecompressedSize);

// The most a stored blob of this size may inflate to: `ratio` times its size, at least `floor`,
// never more than kMaxDecompressedSize. Readers of stored values pass it as DecompressStream's
// maxSize, so a few kilobytes cannot claim to be hundreds of megabytes.
qint64 DecompressedSizeCap(qint64 storedSize, qint64 floor, qint64 ratio);

}  // namespace quorin
