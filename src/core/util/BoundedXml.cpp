#include "core/util/BoundedXml.h"

#include <memory>

namespace quorin {

namespace {
constexpr qint64 kPiece = 64 * 1024;
}

BoundedXmlReader::BoundedXmlReader(ReadBudget &budget, Pull pull) : m_budget(budget), m_pull(std::move(pull))
{
    m_chunk.resize(kPiece);
}

BoundedXmlReader::BoundedXmlReader(ReadBudget &budget, QIODevice *device)
    : BoundedXmlReader(budget, [device](char *buffer, qint64 max) { return device->read(buffer, max); })
{
}

BoundedXmlReader::BoundedXmlReader(ReadBudget &budget, const QByteArray &data)
    : BoundedXmlReader(budget, [data, at = qint64(0)](char *buffer, qint64 max) mutable {
          const qint64 n = qMin<qint64>(max, data.size() - at);
          memcpy(buffer, data.constData() + at, size_t(n));
          at += n;
          return n;
      })
{
}

void BoundedXmlReader::setEncoding(const char *name)
{
    m_decoder.emplace(name);
    if (!m_decoder->isValid())
        m_decoder.reset();
}

bool BoundedXmlReader::feed()
{
    if (m_sourceDone)
        return false;
    // a token still incomplete after this much input is refused before it grows further
    m_budget.checkText(m_fedSinceToken);
    m_budget.checkTime();
    const qint64 n = m_pull(m_chunk.data(), kPiece);
    if (n <= 0) {
        m_sourceDone = true;
        m_sourceFailed = n < 0;
        if (m_decoder)
            m_xml.addData(QString());
        return false;
    }
    m_budget.addBytesRead(n);
    m_fedSinceToken += n;
    if (m_decoder)
        m_xml.addData(m_decoder->decode(QByteArrayView(m_chunk.constData(), n)));
    else
        m_xml.addData(QByteArray(m_chunk.constData(), n));
    return true;
}

QXmlStreamReader::TokenType BoundedXmlReader::readNext()
{
    if (m_endPending) {
        m_endPending = false;
        --m_depth;
        m_budget.leave();
    }
    for (;;) {
        const QXmlStreamReader::TokenType type = m_xml.readNext();
        if (type == QXmlStreamReader::Invalid && m_xml.error() == QXmlStreamReader::PrematureEndOfDocumentError
            && feed())
            continue;
        m_fedSinceToken = 0;
        if (type == QXmlStreamReader::StartElement) {
            ++m_depth;
            m_budget.enter();
            m_budget.addElements();
        } else if (type == QXmlStreamReader::EndElement) {
            m_endPending = true;   // the end element itself still has the element's depth
        }
        return type;
    }
}

QString BoundedXmlReader::readText()
{
    QString text;
    const int depth = m_depth;
    while (!atEnd()) {
        const QXmlStreamReader::TokenType type = readNext();
        if (type == QXmlStreamReader::Characters || type == QXmlStreamReader::EntityReference) {
            text += m_xml.text();
            m_budget.checkText(text.size());
        } else if (type == QXmlStreamReader::EndElement && m_depth == depth) {
            break;
        } else if (type == QXmlStreamReader::Invalid) {
            break;
        }
    }
    return text;
}

void BoundedXmlReader::skipCurrentElement()
{
    const int depth = m_depth;
    while (!atEnd()) {
        const QXmlStreamReader::TokenType type = readNext();
        if ((type == QXmlStreamReader::EndElement && m_depth == depth) || type == QXmlStreamReader::Invalid)
            break;
    }
}

}  // namespace quorin
