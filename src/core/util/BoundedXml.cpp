/*
 * Reads XML piece by piece and stops input that passes the limits of a ReadBudget. readNext() asks
 * the stream reader for a token and, when the input runs out in the middle, has feed() pull
 * another piece of up to 64 KB. feed() passes each piece through XmlMarkupGuard before the stream
 * reader sees it, so too many attributes or an internal DTD are refused ahead of the parsing. The
 * guard is a state machine that keeps its state between pieces, so markup may be cut anywhere.
 * Depth and elements are counted from finished tokens.
 */
#include "core/util/BoundedXml.h"

#include <QFileInfo>
#include <algorithm>
#include <memory>

namespace quorin {

namespace {
constexpr qint64 kPiece = 64 * 1024;

bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}
}  // namespace

void XmlMarkupGuard::scan(QByteArrayView bytes)
{
    if (!m_started && !bytes.isEmpty()) {
        m_started = true;
        // UTF-8 and Latin-1 can be scanned byte by byte, because the bytes of a multi-byte UTF-8
        // character are 0x80 or above and match no markup. UTF-16 and UTF-32 need a decoder, which
        // is kept so that a character cut between two pieces is joined.
        const std::optional<QStringConverter::Encoding> encoding = QStringConverter::encodingForData(bytes, u'<');
        if (encoding && *encoding != QStringConverter::Utf8 && *encoding != QStringConverter::Latin1
            && *encoding != QStringConverter::System)
            m_wide.emplace(*encoding);
    }
    if (m_wide) {
        const QString text = m_wide->decode(bytes);
        scan(QStringView(text));
        return;
    }
    for (const char b : bytes)
        unit(char16_t(uchar(b)));
}

void XmlMarkupGuard::scan(QStringView text)
{
    for (const QChar c : text)
        unit(c.unicode());
}

// An open element pushes its number of namespace declarations, zero included, and its end tag
// takes it off. With two declared, m_inScope rises by 2 until the element closes.
void XmlMarkupGuard::startTagEnded()
{
    if (m_slash)
        return;   // <a x="1"/> opens nothing
    m_open << m_declared;
    m_inScope += m_declared;
}

void XmlMarkupGuard::unit(char16_t c)
{
    // entering a comment, a section or an instruction: the characters that opened it end nothing
    const auto enter = [&](State state) {
        m_state = state;
        m_last = m_beforeLast = 0;
    };
    switch (m_state) {
    case State::Text:
        if (c == u'<')
            m_state = State::Open;
        break;
    case State::Open:
        if (c == u'/') {
            m_state = State::EndTag;
        } else if (c == u'?') {
            enter(State::Pi);
            // Leaves before the m_last update at the end, or the opening question mark directly
            // followed by ">" would end the instruction at once.
            return;
        } else if (c == u'!') {
            m_state = State::Bang;
        } else {
            m_state = State::Tag;
            m_attributes = m_declared = 0;
            m_nameLength = 0;
            m_afterBlank = m_slash = false;
        }
        break;
    case State::Tag:
        if (c == u'"' || c == u'\'') {
            m_quote = c;
            m_state = State::TagQuote;
            m_slash = false;
        } else if (c == u'=') {
            // Counts the tag's attributes plus the declarations in scope: with 3 in scope, the
            // second attribute makes 5.
            if (++m_attributes + m_inScope > m_budget.limits().attributes)
                m_budget.refuse(ReadBudget::Limit::Attributes);
            static constexpr char16_t xmlns[] = u"xmlns:";
            // A length of 5 compares "xmlns" alone, longer names also the colon, so "xmlns:a"
            // declares a namespace and "xmlnsx" does not.
            const bool declares = (m_nameLength == 5 || m_nameLength >= 6)
                                  && std::equal(m_name, m_name + qMin(m_nameLength, 6), xmlns);
            if (declares)
                ++m_declared;
            m_afterBlank = m_slash = false;
        } else if (c == u'>') {
            startTagEnded();
            m_state = State::Text;
        } else if (isBlank(c)) {
            m_afterBlank = true;
        } else if (c == u'/') {
            m_slash = true;
        } else {
            // A new name starts only at a character after a blank, so in x = "1" the name x
            // survives up to the equals sign.
            if (m_afterBlank)
                m_nameLength = 0;
            m_afterBlank = m_slash = false;
            if (m_nameLength < 6)
                m_name[m_nameLength] = c;
            ++m_nameLength;
        }
        break;
    case State::TagQuote:
        if (c == m_quote)
            m_state = State::Tag;
        break;
    case State::EndTag:
        if (c == u'>') {
            if (!m_open.isEmpty())
                m_inScope -= m_open.takeLast();
            m_state = State::Text;
        }
        break;
    case State::Pi:
        if (c == u'>' && m_last == u'?')
            m_state = State::Text;
        break;
    case State::Bang:
        if (c == u'-') {
            m_state = State::BangDash;
        } else if (c == u'[') {
            enter(State::CData);
            return;
        } else {
            m_state = State::Doctype;
        }
        break;
    case State::BangDash:
        if (c == u'-') {
            enter(State::Comment);
            return;
        }
        m_state = State::Doctype;
        break;
    case State::Comment:
        if (c == u'>' && m_last == u'-' && m_beforeLast == u'-')
            m_state = State::Text;
        break;
    case State::CData:
        if (c == u'>' && m_last == u']' && m_beforeLast == u']')
            m_state = State::Text;
        break;
    case State::Doctype:
        if (c == u'"' || c == u'\'') {
            m_quote = c;
            m_state = State::DoctypeQuote;
        } else if (c == u'[') {
            // No answer or office file this program reads declares its own document type, and
            // the stream reader's work on one grows faster than the declarations (65,000
            // attributes declared in one <!ATTLIST>: 13 s in one call no clock interrupts).
            const QString name = QFileInfo(m_budget.file()).fileName();
            m_budget.refuse(QStringLiteral("文件中含有内部文档类型定义（DTD），本程序不读取这样的文件：%1")
                                .arg(name.isEmpty() ? m_budget.file() : name));
        } else if (c == u'>') {
            m_state = State::Text;
        }
        break;
    case State::DoctypeQuote:
        if (c == m_quote)
            m_state = State::Doctype;
        break;
    }
    m_beforeLast = m_last;
    m_last = c;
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
          // 100,000 bytes come as 65,536, then 34,464, then 0, which feed() takes as the end.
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
    // An unknown name removes the decoder, and the stream reader then gets the raw bytes and finds
    // the encoding itself.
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
    // the markup is counted before the stream reader is given it
    if (m_decoder) {
        const QString text = m_decoder->decode(QByteArrayView(m_chunk.constData(), n));
        m_guard.scan(QStringView(text));
        m_xml.addData(text);
    } else {
        m_guard.scan(QByteArrayView(m_chunk.constData(), n));
        m_xml.addData(QByteArray(m_chunk.constData(), n));
    }
    return true;
}

QXmlStreamReader::TokenType BoundedXmlReader::readNext()
{
    // For b inside a, the end of b is still reported at depth 2, and the depth falls to 1 only at
    // the next call. readText() and skipCurrentElement() rely on this.
    if (m_endPending) {
        m_endPending = false;
        --m_depth;
        m_budget.leave();
    }
    for (;;) {
        const QXmlStreamReader::TokenType type = m_xml.readNext();
        // A premature end is an error the stream reader recovers from once addData() brings more.
        // When feed() has nothing left, the error goes to the caller as Invalid.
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

// Expects to be called on a start element and also gathers the text of the elements inside it: x,
// then a child with y, then z gives xyz. The limit is checked on the joined text, as one text may
// arrive in several tokens.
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
        // The end of a child has a greater depth, so only the element's own end or an error stops
        // the loop here.
        if ((type == QXmlStreamReader::EndElement && m_depth == depth) || type == QXmlStreamReader::Invalid)
            break;
    }
}

}  // namespace quorin
