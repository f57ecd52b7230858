#pragma once
// An XML pull reader that never holds more than it has counted: the input is fed to
// QXmlStreamReader in pieces as it is pulled from its source, every element counts against the
// read budget and its nesting depth, and a single token (a text, a tag) that grows beyond the
// budget's text limit is refused before it is complete. Memory is the reader's own bookkeeping
// plus one piece, whatever the input holds.

#include <QByteArray>
#include <QIODevice>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <functional>
#include <optional>

#include "core/util/ReadBudget.h"

namespace quorin {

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
