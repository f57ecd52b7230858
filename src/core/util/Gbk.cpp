#include "core/util/Gbk.h"

#include <optional>

#include <QStringDecoder>
#include <QStringEncoder>

namespace quorin {

QByteArray ToGbk(const QString &text)
{
    QStringEncoder encoder("GBK");
    Q_ASSERT(encoder.isValid());
    return encoder.encode(text);
}

QString FromGbk(const QByteArray &bytes)
{
    QStringDecoder decoder("GBK");
    Q_ASSERT(decoder.isValid());
    return decoder.decode(bytes);
}

int GbkLength(const QString &text)
{
    return int(ToGbk(text).size());
}

QString GbkLeft(const QString &text, int maxBytes)
{
    // no character takes more than two bytes for each of its UTF-16 units: a text of at most
    // half the bytes fits whole
    if (text.size() * 2 <= maxBytes)
        return text;
    std::optional<QStringEncoder> encoder;   // made at the first character beyond ASCII
    int used = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const QStringView character = QStringView(text).mid(i, pair ? 2 : 1);
        if (character.front().unicode() >= 0x80 && !encoder)
            encoder.emplace("GBK");
        const int bytes = character.front().unicode() < 0x80 ? 1 : int(QByteArray(encoder->encode(character)).size());
        if (used + bytes > maxBytes)
            break;
        used += bytes;
        i += character.size();
    }
    return text.left(i);
}

}  // namespace quorin
