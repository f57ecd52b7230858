#pragma once
// An XML pull reader that never holds more than it has counted: the input is fed to
// QXmlStreamReader in pieces as it is pulled from its source, every element counts against the
// read budget and its nesting depth, and a single token (a text, a tag) that grows beyond the
// budget's text limit is refused before it is complete. Memory is the reader's own bookkeeping
// plus one piece, whatever the input holds.
//
// The stream reader's own work on one start tag grows with the square of its attributes (each is
// compared with those before it) and with the namespaces declared around it (each prefix is looked
// up among them): one element of 110,000 attributes in 1 MB costs it most of a minute, in one call
// that no clock interrupts. So the markup is counted before the stream reader is given it
// (XmlMarkupGuard): an element whose attributes, with the namespaces declared by the elements
// around it, pass the budget's attributes is refused before its tag is parsed. What is left costs
// the reader time in proportion to the input, and the budget's clock is looked at between pieces.

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <functional>
#include <optional>

#include "core/util/ReadBudget.h"

namespace quorin {

// Follows the markup of an XML document as it is fed, each character once (texts, comments, CDATA,
// processing instructions and the document type passed over as the parser passes them), and
// refuses the input through the budget (ReadBudget::Limit::Attributes) the moment a start tag
// holds more attributes than the budget's attributes, counting the namespace declarations of the
// elements still open around it. A document type with declarations of its own (an internal
// subset, "<!DOCTYPE x [ ... ]>") is refused when its "[" comes, naming the file: none of the
// formats read here has one, and the stream reader's work on its declarations is not linear.
class XmlMarkupGuard {
public:
    explicit XmlMarkupGuard(ReadBudget &budget) : m_budget(budget) {}

    // The next bytes of the document as the stream reader decodes them: UTF-16 and UTF-32 (told
    // by the first bytes as the reader tells them) are decoded first, every other encoding keeps
    // the markup's characters as ASCII bytes.
    void scan(QByteArrayView bytes);
    // The next characters of a document already decoded.
    void scan(QStringView text);

private:
    void unit(char16_t c);
    void startTagEnded();

    enum class State {
        Text, Open, Tag, TagQuote, EndTag, Pi, Bang, BangDash, Comment, CData, Doctype, DoctypeQuote,
    };
    ReadBudget &m_budget;
    std::optional<QStringDecoder> m_wide;   // a UTF-16 or UTF-32 document
    bool m_started = false;
    State m_state = State::Text;
    char16_t m_quote = 0;
    char16_t m_last = 0;        // the character before (a comment's or a section's end)
    char16_t m_beforeLast = 0;
    // the start tag being read
    qint64 m_attributes = 0;
    qint64 m_declared = 0;      // its namespace declarations
    char16_t m_name[6] = {};    // the first characters of the attribute name being read
    int m_nameLength = 0;
    bool m_afterBlank = false;
    bool m_slash = false;       // "/" just before its ">": it closes itself
    // namespace declarations of the elements open, innermost last, and their sum
    QList<qint64> m_open;
    qint64 m_inScope = 0;
};

class BoundedXmlReader {
public:
    // Fills the buffer with up to `max` bytes; returns how many, 0 at the end, -1 on an error
    // of the source (the document then counts as broken).
    using Pull = std::function<qint64(char *buffer, qint64 max)>;

    BoundedXmlReader(ReadBudget &budget, Pull pull);
    // Reads from an open device.
    BoundedXmlReader(ReadBudget &budget, QIODevice *device);
    // Reads bytes held in memory (still in pieces, so the token limit applies).
    BoundedXmlReader(ReadBudget &budget, const QByteArray &data);

    // Decodes the input with this encoding instead of the document's declaration (for answers
    // that declare gb2312 and hold GBK).
    void setEncoding(const char *name);

    QXmlStreamReader::TokenType readNext();
    bool atEnd() const { return m_xml.atEnd(); }
    bool hasError() const { return m_xml.hasError() || m_sourceFailed; }
    // The element depth of the current token: 1 for the root element.
    int depth() const { return m_depth; }

    // The text of the current element and the elements inside it; ends on its end element.
    QString readText();
    // Skips to the end of the current element.
    void skipCurrentElement();

    QXmlStreamReader &xml() { return m_xml; }
    ReadBudget &budget() { return m_budget; }

private:
    bool feed();

    ReadBudget &m_budget;
    Pull m_pull;
    XmlMarkupGuard m_guard{m_budget};
    QXmlStreamReader m_xml;
    std::optional<QStringDecoder> m_decoder;
    QByteArray m_chunk;
    qint64 m_fedSinceToken = 0;
    int m_depth = 0;
    bool m_sourceDone = false;
    bool m_sourceFailed = false;
    bool m_endPending = false;
};

}  // namespace quorin
