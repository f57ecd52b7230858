#pragma once
// Pictures of a few kilobytes that decode into tens of megabytes, made here rather than kept as
// files: a PNG of one flat colour compresses about a thousand to one. pngOf writes the image rows
// itself (any size, colour type and bit depth, with text chunks if asked), so the test program
// never holds the decoded picture.

#include <QByteArray>
#include <QtEndian>
#include <QtGlobal>
#include <array>
#include <cstdint>

namespace quorin::test {

inline quint32 pngCrc(const QByteArray &bytes)
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 c = 0xFFFFFFFFu;
    for (const char b : bytes)
        c = table[(c ^ quint8(b)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

inline QByteArray pngChunk(const char *type, const QByteArray &data)
{
    QByteArray chunk(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), chunk.data());
    const QByteArray body = QByteArray(type, 4) + data;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(pngCrc(body), crc.data());
    return chunk + body + crc;
}

// zlib's stream of the bytes (qCompress without its length prefix).
inline QByteArray zlibStream(const QByteArray &bytes)
{
    return qCompress(bytes, 9).mid(4);
}

// A PNG of width × height pixels of one colour. colourType: 0 grey, 2 RGB, 4 grey with alpha,
// 6 RGBA; bitDepth 8 or 16. textChunks zTXt chunks of textBytes letters each come before the image.
inline QByteArray pngOf(int width, int height, int colourType = 6, int bitDepth = 8, int textChunks = 0,
                        int textBytes = 0)
{
    const int channels = colourType == 0 ? 1 : colourType == 2 ? 3 : colourType == 4 ? 2 : 4;
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(quint32(width), header.data());
    qToBigEndian<quint32>(quint32(height), header.data() + 4);
    header[8] = char(bitDepth);
    header[9] = char(colourType);
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    png += pngChunk("IHDR", header);
    if (textChunks > 0) {
        const QByteArray text = QByteArray("Comment") + '\0' + '\0' + zlibStream(QByteArray(textBytes, 'x'));
        for (int i = 0; i < textChunks; ++i)
            png += pngChunk("zTXt", text);
    }
    // every row: filter 0, then zero samples
    const QByteArray raw(qsizetype(height) * (1 + qsizetype(width) * channels * bitDepth / 8), '\0');
    png += pngChunk("IDAT", zlibStream(raw));
    png += pngChunk("IEND", {});
    return png;
}

}  // namespace quorin::test
