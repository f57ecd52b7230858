/*
 * Fills placeholders in a Word package held in memory and writes the result as a new package.
 * Loading keeps the raw bytes of the members and, for the main document, headers and footers, a
 * decoded text that the edits work on. An edit parses that text afresh, finds the placeholder in
 * text joined across runs, and splices new markup in by character position, leaving the rest of
 * the XML as it was. Positions belong to the text they were parsed from and are useless after an
 * edit. Saving swaps the modified texts in for their raw bytes.
 */
#include "office/DocxTemplate.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QXmlStreamReader>
#include <QHash>
#include <algorithm>
#include <optional>
#include <utility>

#include "core/util/BoundedXml.h"
#include "office/ZipFile.h"

namespace quorin::office {

namespace {

// A template is a few pages with perhaps a picture or two; these bounds leave it much room and
// keep a hostile package within about 100 MB.
constexpr qint64 kMaxPackageBytes = 32LL * 1024 * 1024;
// Applies to one searched part (main document, header or footer) and to the package's
// relationships file. Other members, such as pictures, are not held to it.
constexpr qint64 kMaxSearchedPartBytes = 8LL * 1024 * 1024;
// What the parsed form of a part costs beyond its text: a paragraph, a text node.
constexpr qint64 kParagraphCost = 160;
constexpr qint64 kTextNodeCost = 64;

// Loading uses these limits twice, in separate budgets: one for finding the main document's name
// and one for reading the members.
ReadLimits templateLimits()
{
    ReadLimits limits;
    limits.bytesRead = kMaxPackageBytes;
    limits.bytesProduced = 64LL * 1024 * 1024;
    limits.elements = 2'000'000;
    return limits;
}

bool isWordNamespace(QStringView uri)
{
    // Matching the end of the URI accepts both the transitional and the strict form of the
    // WordprocessingML namespace, whatever prefix the document gives it.
    return uri.endsWith(u"wordprocessingml/2006/main") || uri.endsWith(u"wordprocessingml/main");
}

// Letters and digits of alphabetic scripts; CJK text has no word boundaries to respect.
bool isLatinWordChar(QChar c)
{
    // With the bound at U+2E80, "2024" is found in "2024年" because 年 (U+5E74) does not count as a
    // word character, but it is not found in "20245".
    return (c.isLetterOrNumber() || c == u'_') && c.unicode() < 0x2E80;
}

// Quotes are left alone, so the result suits element content and not attribute values.
QString escapeXml(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == u'&')
            out += QStringLiteral("&amp;");
        else if (c == u'<')
            out += QStringLiteral("&lt;");
        else if (c == u'>')
            out += QStringLiteral("&gt;");
        else if (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
            continue;   // not allowed in XML text
        else
            out += c;
    }
    return out;
}

// Start positions of the occurrences of find in text, left to right, not overlapping.
QList<int> findMatches(const QString &text, const QString &find)
{
    QList<int> found;
    if (find.isEmpty())
        return found;
    // The boundary test applies only at an end of the placeholder that is itself a word character.
    // "name" is therefore not found in "surname" or "names", while "[name]" is found wherever it
    // stands.
    const bool wordStart = isLatinWordChar(find.front());
    const bool wordEnd = isLatinWordChar(find.back());
    qsizetype from = 0;
    while ((from = text.indexOf(find, from, Qt::CaseInsensitive)) >= 0) {
        const qsizetype end = from + find.size();
        const bool cutsWord = (wordStart && from > 0 && isLatinWordChar(text[from - 1]))
                              || (wordEnd && end < text.size() && isLatinWordChar(text[end]));
        if (cutsWord) {
            // Steps a single character, since a valid match may overlap the rejected one. Looking
            // for "a a" in "ba a a", the candidate at 1 cuts a word and the one at 3 is good;
            // skipping the full length would miss it.
            ++from;
            continue;
        }
        found << int(from);
        from = end;
    }
    return found;
}

// One text element of a run. Word may spread a visible word over several of these, so a
// placeholder can begin in one node and end in another.
struct TextNode {
    int elemStart = 0;   // span of the whole <w:t ...>...</w:t> element in the part's text
    int elemEnd = 0;
    QString tag;         // qualified name, e.g. "w:t"
    QString text;
};

// A stretch of a paragraph's text without tabs or breaks: the unit a placeholder lives in.
struct Segment {
    QChar before;        // the tab or break that started it (null for the first)
    QList<int> nodes;    // indexes into ParsedPart::nodes
};

// Paragraphs are listed in the order of their start tags, so one holding a text box comes before
// the paragraphs inside that box. The text of the inner ones is not part of the outer one's
// segments.
struct Paragraph {
    int depth = 0;       // 1 = in the body; deeper = in a text box inside a paragraph
    int start = 0;       // span of the whole <w:p ...>...</w:p> element in the part's text
    int end = 0;
    QList<Segment> segments;
};

// Nodes stand in document order with spans that do not overlap. The loops that rebuild the XML in
// one forward pass depend on this.
struct ParsedPart {
    QList<TextNode> nodes;
    QList<Paragraph> paragraphs;
};

// A decoded copy of one package entry. Edits change only this copy and set `modified`; the entry's
// own bytes stay as loaded, and saveAs chooses between the two.
struct Part {
    QByteArray name;
    QString xml;
    bool isMain = false;
    bool modified = false;
};

// Returns false when the XML is not well formed. With a budget, its elements, depth and the
// parsed form count against it (the first reading of an outside file).
bool parsePart(const QString &xml, ParsedPart *out, ReadBudget *budget = nullptr)
{
    // an outside part's markup is counted before the stream reader is given it
    if (budget)
        XmlMarkupGuard(*budget).scan(QStringView(xml));
    QXmlStreamReader reader(xml);
    // A stack is needed because a text box puts paragraphs inside a paragraph. Text goes to the
    // innermost open one, and when that closes the outer paragraph resumes its last segment.
    QList<int> open;   // paragraphs being read, innermost last
    while (!reader.atEnd()) {
        reader.readNext();
        if (budget && reader.isStartElement()) {
            budget->enter();
            budget->addElements();
        } else if (budget && reader.isEndElement()) {
            budget->leave();
        }
        if (reader.isStartElement() && isWordNamespace(reader.namespaceUri())) {
            const QStringView name = reader.name();
            if (budget && (name == u"p" || name == u"tab" || name == u"br" || name == u"cr"))
                budget->addBytesProduced(kParagraphCost);
            if (name == u"p") {
                Paragraph p;
                p.depth = int(open.size()) + 1;
                // The reader's offset lies just past the start tag's '>', so searching backwards
                // for '<' gives the position where the tag begins.
                p.start = int(xml.lastIndexOf(u'<', reader.characterOffset() - 1));
                p.end = int(reader.characterOffset());   // a paragraph <w:p/> ends with its start tag
                p.segments << Segment{};
                out->paragraphs << p;
                open << int(out->paragraphs.size()) - 1;
            } else if (!open.isEmpty() && (name == u"tab" || name == u"br" || name == u"cr")) {
                // Starting a new segment here means that a placeholder is never matched across a
                // tab or a line break when segments are searched.
                out->paragraphs[open.last()].segments << Segment{name == u"tab" ? QChar(u'\t') : QChar(u'\v'), {}};
            } else if (!open.isEmpty() && name == u"t") {
                TextNode node;
                node.tag = reader.qualifiedName().toString();
                // no '<' can occur inside a start tag, so the last one before its end begins it
                node.elemStart = int(xml.lastIndexOf(u'<', reader.characterOffset() - 1));
                // Consumes the end tag as well, so the main loop never sees it. A child element
                // inside the text element is an error to the reader, which makes the whole parse
                // return false.
                node.text = reader.readElementText();
                node.elemEnd = int(reader.characterOffset());
                if (budget) {
                    budget->leave();   // readElementText went past the end element
                    // Two bytes are counted per character on top of the fixed cost, so a node of
                    // 10 characters adds 64 + 20 = 84.
                    budget->addBytesProduced(kTextNodeCost + 2 * node.text.size());
                }
                out->nodes << node;
                out->paragraphs[open.last()].segments.last().nodes << int(out->nodes.size()) - 1;
            }
        } else if (reader.isEndElement() && reader.name() == u"p" && isWordNamespace(reader.namespaceUri())
                   && !open.isEmpty()) {
            out->paragraphs[open.last()].end = int(reader.characterOffset());
            open.removeLast();
        }
    }
    return !reader.hasError();
}

// Joining the nodes is what makes split placeholders findable: "[na" and "me]" in two runs give
// "[name]".
QString segmentText(const ParsedPart &parsed, const Segment &segment)
{
    QString text;
    for (int n : segment.nodes)
        text += parsed.nodes[n].text;
    return text;
}

// Replaces in one part; returns the number of replacements. One pass over each segment's text
// and one over the part's XML, however many placeholders there are.
int replaceInPart(Part &part, const QString &find, const QString &replacement)
{
    ParsedPart parsed;
    parsePart(part.xml, &parsed);   // well-formedness was checked on loading and edits keep it
    QList<QString> newText(parsed.nodes.size());
    QList<bool> changed(parsed.nodes.size(), false);
    int count = 0;
    for (const Paragraph &p : parsed.paragraphs) {
        for (const Segment &s : p.segments) {
            const QString text = segmentText(parsed, s);
            const QList<int> matches = findMatches(text, find);
            if (matches.isEmpty())
                continue;
            count += int(matches.size());
            // Characters covered by a match are dropped; the replacement goes where it began.
            // The matches are in order and do not overlap, so one index walks along with them.
            qsizetype nextMatch = 0;
            // Position in the segment's text up to which characters are dropped; it carries over
            // from node to node. With nodes "ab[na" and "me]cd" and "[name]" replaced by "X", the
            // match at 2 sets it to 8: the first node becomes "abX" and the second "cd". The
            // replacement thus takes the formatting of the run where the placeholder began.
            qsizetype coveredUntil = 0;
            int offset = 0;
            for (int n : s.nodes) {
                const QString &old = parsed.nodes[n].text;
                QString rebuilt;
                for (int i = 0; i < old.size(); ++i) {
                    const int at = offset + i;
                    if (nextMatch < matches.size() && matches[nextMatch] == at) {
                        rebuilt += replacement;
                        coveredUntil = at + find.size();
                        ++nextMatch;
                    }
                    if (at >= coveredUntil)
                        rebuilt += old[i];
                }
                offset += int(old.size());
                // A node whose text comes out the same keeps its original markup, though its
                // matches have been counted.
                if (rebuilt != old) {
                    newText[n] = rebuilt;
                    changed[n] = true;
                }
            }
        }
    }
    if (count == 0)
        return 0;
    // The XML again, with each changed text element written anew.
    QString xml;
    xml.reserve(part.xml.size());
    qsizetype copied = 0;
    for (qsizetype n = 0; n < parsed.nodes.size(); ++n) {
        const TextNode &node = parsed.nodes[n];
        // Skips unchanged nodes, whose markup is then copied along with the stretch around them,
        // and also a span that would run backwards or past the end of the text.
        if (!changed[n] || node.elemStart < copied || node.elemEnd < node.elemStart || node.elemEnd > part.xml.size())
            continue;
        xml += QStringView(part.xml).mid(copied, node.elemStart - copied);
        // Without xml:space="preserve", Word drops blanks at the ends of the text, and splitting
        // or replacing easily leaves such blanks.
        xml += QStringLiteral("<%1 xml:space=\"preserve\">%2</%1>").arg(node.tag, escapeXml(newText[n]));
        copied = node.elemEnd;
    }
    xml += QStringView(part.xml).mid(copied);
    part.xml = xml;
    part.modified = true;
    return count;
}


// The first occurrence in a body paragraph (outside text boxes): its paragraph, its segment and
// where it starts in the segment's text.
struct FoundPlaceholder {
    // The defaults of -1 mean that nothing was found; callers test `paragraph` alone.
    int paragraph = -1;
    int segment = -1;
    int at = -1;
};

// Narrower than WordReplaceAll, which also reaches text boxes, headers and footers. A placeholder
// standing only in those is not found here, and the insertions then return false.
FoundPlaceholder findInBody(const ParsedPart &parsed, const QString &find)
{
    for (int p = 0; p < parsed.paragraphs.size(); ++p) {
        if (parsed.paragraphs[p].depth != 1)
            continue;
        for (int s = 0; s < parsed.paragraphs[p].segments.size(); ++s) {
            const QList<int> matches = findMatches(segmentText(parsed, parsed.paragraphs[p].segments[s]), find);
            if (!matches.isEmpty())
                return {p, s, matches.first()};
        }
    }
    return {};
}

// A segment's nodes cut at a match: what of each node's text lies before the match and after it,
// and the node the match begins in.
struct CutTexts {
    QHash<int, QString> before;
    QHash<int, QString> after;
    int firstNode = -1;
};

// The bounds clamp the match to each node's own text. For nodes "ab[na" and "me]cd" with a match
// at 2 of length 6, the first gives "ab" before and nothing after, the second nothing before and
// "cd" after. Nodes wholly ahead of the match keep their text in `before`, and those wholly behind
// it in `after`.
CutTexts cutAt(const ParsedPart &parsed, const Segment &segment, int at, int length)
{
    CutTexts cut;
    int offset = 0;
    for (int n : segment.nodes) {
        const QString &text = parsed.nodes[n].text;
        const int end = offset + int(text.size());
        cut.before[n] = text.left(qBound(0, at - offset, int(text.size())));
        cut.after[n] = text.mid(qBound(0, at + length - offset, int(text.size())));
        // The comparison is strict, so a match starting exactly where a node ends belongs to the
        // next node with text, and an empty node is never chosen.
        if (cut.firstNode < 0 && at < end)
            cut.firstNode = n;
        offset = end;
    }
    return cut;
}

QString textElement(const TextNode &node, const QString &text)
{
    // Empty text still gives an element, so the run around it stays in place with its properties.
    return QStringLiteral("<%1 xml:space=\"preserve\">%2</%1>").arg(node.tag, escapeXml(text));
}

// The part's text from `from` to `to`, the elements of the given nodes written anew.
QString rewritten(const QString &xml, const ParsedPart &parsed, int from, int to, const QHash<int, QString> &elements)
{
    // Only nodes that have an entry in `elements` and lie wholly between `from` and `to` are
    // replaced. Everything else in the range, run properties included, is copied as it stands.
    QString out;
    int copied = from;
    for (int n = 0; n < parsed.nodes.size(); ++n) {
        const TextNode &node = parsed.nodes[n];
        if (!elements.contains(n) || node.elemStart < copied || node.elemEnd > to || node.elemEnd < node.elemStart)
            continue;
        out += QStringView(xml).mid(copied, node.elemStart - copied);
        out += elements.value(n);
        copied = node.elemEnd;
    }
    out += QStringView(xml).mid(copied, to - copied);
    return out;
}

const QString kWordNamespace = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");

// An inline picture of the related image; 9525 EMU to the pixel at 96 dpi.
QString drawingXml(const QString &relationship, int id, const QSize &pixels)
{
    // An inch is 914400 EMU, and 914400 / 96 = 9525. A picture of 200 by 100 pixels becomes
    // 1905000 by 952500; a zero or negative side is treated as one pixel.
    const qint64 cx = qint64(std::max(1, pixels.width())) * 9525;
    const qint64 cy = qint64(std::max(1, pixels.height())) * 9525;
    // The fragment declares the prefixes it uses, so it does not depend on those declared at the
    // document's root. The size appears twice, as the inline extent and as the shape's own, and
    // both come from the same arguments.
    return QStringLiteral(
               "<w:drawing xmlns:w=\"%5\"><wp:inline xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
               "distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\"><wp:extent cx=\"%1\" cy=\"%2\"/>"
               "<wp:docPr id=\"%3\" name=\"Picture %3\"/>"
               "<a:graphic xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\">"
               "<a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
               "<pic:pic xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
               "<pic:nvPicPr><pic:cNvPr id=\"0\" name=\"Picture %3.png\"/><pic:cNvPicPr/></pic:nvPicPr>"
               "<pic:blipFill><a:blip xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
               "r:embed=\"%4\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill>"
               "<pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"%1\" cy=\"%2\"/></a:xfrm>"
               "<a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr></pic:pic></a:graphicData></a:graphic>"
               "</wp:inline></w:drawing>")
        .arg(cx)
        .arg(cy)
        .arg(id)
        .arg(relationship, kWordNamespace);
}

// The package relationships name the main document, which need not be word/document.xml. That
// usual name is the fallback when the relationships are absent or point to no main document; if it
// is missing too, the constructor reports the file as damaged.
QString mainDocumentName(const ZipReader &zip, const QString &path)
{
    ReadBudget budget = officeBudget(path, templateLimits());
    const std::optional<QByteArray> rels = zip.read(QByteArrayLiteral("_rels/.rels"), kMaxSearchedPartBytes);
    if (rels) {
        BoundedXmlReader xml(budget, *rels);
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.xml().isStartElement() && xml.xml().name() == u"Relationship"
                && xml.xml().attributes().value(QLatin1String("Type")).endsWith(u"/officeDocument")) {
                QString target = xml.xml().attributes().value(QLatin1String("Target")).toString();
                // Targets may be written from the package root, while the entries are compared
                // without a leading slash: "/word/document.xml" becomes "word/document.xml".
                if (target.startsWith(u'/'))
                    target.remove(0, 1);
                return QDir::cleanPath(target);
            }
        }
    }
    return QStringLiteral("word/document.xml");
}

}  // namespace

QString DocxTableXml(const DocxTable &table)
{
    // The widest of the width list and the rows decides the column count. Shorter rows are filled
    // up with empty cells, so that no text is lost and the rows have equal cell counts.
    qsizetype columns = table.columnWidths.size();
    for (const QStringList &row : table.rows)
        columns = std::max(columns, row.size());
    // Word stores font sizes in half-points, so 12 points is written as 24. With a size of zero or
    // less nothing is written and the document's own size applies.
    const QString size = table.fontSize > 0
                             ? QStringLiteral("<w:sz w:val=\"%1\"/><w:szCs w:val=\"%1\"/>").arg(table.fontSize * 2)
                             : QString();
    QString x = QStringLiteral("<w:tbl xmlns:w=\"%1\"><w:tblPr>").arg(kWordNamespace);
    // The "pct" type counts fiftieths of a percent, so 5000 is the full width. The properties that
    // follow are in the order the schema requires: width, alignment, borders, layout.
    x += table.fullWidth ? QStringLiteral("<w:tblW w:w=\"5000\" w:type=\"pct\"/>") : QStringLiteral("<w:tblW w:w=\"0\" w:type=\"auto\"/>");
    if (table.centred)
        x += QStringLiteral("<w:jc w:val=\"center\"/>");
    x += QStringLiteral("<w:tblBorders>");
    for (const char *side : {"top", "left", "bottom", "right", "insideH", "insideV"})
        x += QStringLiteral("<w:%1 w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"000000\"/>").arg(QLatin1String(side));
    x += QStringLiteral("</w:tblBorders>");
    if (!table.fullWidth)
        x += QStringLiteral("<w:tblLayout w:type=\"fixed\"/>");
    x += QStringLiteral("</w:tblPr><w:tblGrid>");
    // widths in points, as Word's automation sets them; twips here
    const auto twips = [&](qsizetype c) { return table.columnWidths.value(c, 72) * 20; };
    for (qsizetype c = 0; c < columns; ++c)
        x += table.fullWidth ? QStringLiteral("<w:gridCol/>") : QStringLiteral("<w:gridCol w:w=\"%1\"/>").arg(twips(c));
    x += QStringLiteral("</w:tblGrid>");
    for (qsizetype r = 0; r < table.rows.size(); ++r) {
        // The first row is taken as the headings and set in bold; there is no way to ask for a
        // table without them.
        const bool heading = r == 0;
        const QString properties = QStringLiteral("<w:rPr>") + (heading ? QStringLiteral("<w:b/>") : QString()) + size +
                                   QStringLiteral("</w:rPr>");
        x += QStringLiteral("<w:tr>");
        for (qsizetype c = 0; c < columns; ++c) {
            x += table.fullWidth ? QStringLiteral("<w:tc><w:tcPr><w:tcW w:w=\"0\" w:type=\"auto\"/></w:tcPr><w:p>")
                                 : QStringLiteral("<w:tc><w:tcPr><w:tcW w:w=\"%1\" w:type=\"dxa\"/></w:tcPr><w:p>").arg(twips(c));
            x += heading && table.headingsCentred ? QStringLiteral("<w:pPr><w:jc w:val=\"center\"/></w:pPr>")
                                                  : QStringLiteral("<w:pPr><w:jc w:val=\"left\"/></w:pPr>");
            const QString text = table.rows[r].value(c);
            // "\r\n" has to be replaced before the lone "\r"; the other way round, each Windows
            // line end would turn into two breaks.
            const QStringList lines = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n').split(u'\n');
            // Splitting an empty string gives one empty line, so the extra test keeps blank cells
            // free of runs. Their paragraph is still written, because a table cell must contain
            // one. Later lines start with a break inside their own run.
            for (qsizetype i = 0; i < lines.size() && !text.isEmpty(); ++i)
                x += QStringLiteral("<w:r>") + properties + (i > 0 ? QStringLiteral("<w:br/>") : QString()) +
                     QStringLiteral("<w:t xml:space=\"preserve\">") + escapeXml(lines[i]) + QStringLiteral("</w:t></w:r>");
            x += QStringLiteral("</w:p></w:tc>");
        }
        x += QStringLiteral("</w:tr>");
    }
    return x + QStringLiteral("</w:tbl>");
}

struct DocxTemplate::Impl {
    QString path;
    QList<QPair<QByteArray, QByteArray>> entries;   // the package, in its original order
    QList<Part> parts;                               // the parts searched, decoded

    const Part &mainPart() const
    {
        for (const Part &p : parts)
            if (p.isMain)
                return p;
        return parts.first();   // loading guarantees a main part
    }
    Part &mainPart() { return const_cast<Part &>(std::as_const(*this).mainPart()); }

    // Compares names without regard to case, as part names in an Office package are matched.
    QByteArray *entry(const QByteArray &name)
    {
        for (auto &[n, data] : entries)
            if (n.compare(name, Qt::CaseInsensitive) == 0)
                return &data;
        return nullptr;
    }

    // Adds the picture to the package beside the main document, with its relationship and the
    // content type of PNG; returns the relationship's id and the picture's number, or nothing
    // when the package has no content types to add it to.
    std::optional<std::pair<QString, int>> addPicture(const QByteArray &png)
    {
        QByteArray *types = entry(QByteArrayLiteral("[Content_Types].xml"));
        if (!types)
            return std::nullopt;
        const QByteArray main = mainPart().name;
        const qsizetype slash = main.lastIndexOf('/');
        const QByteArray folder = slash < 0 ? QByteArray() : main.left(slash + 1);
        // For "word/document.xml" the folder is "word/" and this gives
        // "word/_rels/document.xml.rels", the place where the package format expects a part's
        // relationships.
        const QByteArray relsName = folder + "_rels/" + main.mid(slash + 1) + ".rels";
        int number = 1;
        const auto mediaName = [&](int n) { return folder + "media/quorin_picture" + QByteArray::number(n) + ".png"; };
        // Pictures added earlier are entries already, so a second insertion gets number 2. The
        // relationship id and the drawing's id are built from the same number and stay distinct
        // with it.
        while (entry(mediaName(number)))
            ++number;
        QByteArray *rels = entry(relsName);
        if (!rels) {
            entries.append({relsName, QByteArrayLiteral(
                                          "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                                          "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                                          "</Relationships>")});
            rels = &entries.last().second;
        }
        const qsizetype relsEnd = rels->lastIndexOf("</Relationships>");
        const qsizetype typesEnd = types->lastIndexOf("</Types>");
        if (relsEnd < 0 || typesEnd < 0)
            return std::nullopt;
        const QString id = QStringLiteral("rIdQuorinPicture%1").arg(number);
        // The target is relative to the main document's folder, so "media/..." here and the entry
        // name with its folder in front mean the same member.
        rels->insert(relsEnd, QStringLiteral("<Relationship Id=\"%1\" "
                                             "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image\" "
                                             "Target=\"media/quorin_picture%2.png\"/>")
                                  .arg(id)
                                  .arg(number)
                                  .toUtf8());
        if (!types->toLower().contains("extension=\"png\""))
            types->insert(typesEnd, QByteArrayLiteral("<Default Extension=\"png\" ContentType=\"image/png\"/>"));
        entries.append({mediaName(number), png});
        return std::make_pair(id, number);
    }
};

DocxTemplate::DocxTemplate(const QString &path) : d(std::make_unique<Impl>())
{
    d->path = path;
    if (!QFile::exists(path))
        throw OfficeError(missingFileMessage(path));
    const QString kind = QStringLiteral("Word");
    ZipReader zip(path);
    if (!zip.isOpen())
        throwDamaged(kind, path);
    const QByteArray mainName = mainDocumentName(zip, path).toUtf8();
    ReadBudget budget = officeBudget(path, templateLimits());
    // Header and footer parts directly under word/ match, with or without a number, such as
    // word/header1.xml. Their relationship files in word/_rels/ do not.
    static const QRegularExpression headerFooter(QStringLiteral(R"(^word/(header|footer)\d*\.xml$)"),
                                                 QRegularExpression::CaseInsensitiveOption);
    bool haveMain = false;
    const bool read = zip.readEach([&](const QByteArray &name, const QByteArray &data) {
        budget.addMembers();
        budget.addBytesRead(data.size());
        // Members that are never searched are kept as well, since saveAs builds the new package
        // from this list.
        d->entries.append({name, data});
        const bool isMain = name.compare(mainName, Qt::CaseInsensitive) == 0;
        if (isMain || headerFooter.match(QString::fromUtf8(name)).hasMatch()) {
            if (data.size() > kMaxSearchedPartBytes)
                budget.refuse(ReadBudget::Limit::BytesRead);
            Part part{name, QString::fromUtf8(data), isMain, false};
            // The parsed form is thrown away: this pass only checks that the part is well formed
            // and charges it to the budget. Edits parse again without a budget.
            ParsedPart parsed;
            if (!parsePart(part.xml, &parsed, &budget))
                return false;
            haveMain = haveMain || isMain;
            d->parts << part;
        }
        return true;
    }, kMaxPackageBytes);
    if (!read || !haveMain)
        throwDamaged(kind, path);
}

DocxTemplate::~DocxTemplate() = default;

// The inserted text is not searched again within a call, so a replacement containing the
// placeholder does no harm. A later call does see it, which makes the order of calls matter when a
// value contains another placeholder. An empty `find` replaces nothing and returns 0.
int DocxTemplate::WordReplaceAll(const QString &find, const QString &replacement)
{
    int count = 0;
    for (Part &part : d->parts)
        count += replaceInPart(part, find, replacement);
    return count;
}

// A tab element gives a tab, a break gives a vertical tab, and each paragraph ends in a carriage
// return: "a", tab, "b" followed by a paragraph "c" reads "a\tb\rc\r". Positions from WordFindPos
// count in this text.
QString DocxTemplate::documentText() const
{
    ParsedPart parsed;
    parsePart(d->mainPart().xml, &parsed);
    QString text;
    for (const Paragraph &p : parsed.paragraphs) {
        if (p.depth != 1)
            continue;   // text boxes are stories of their own
        for (const Segment &s : p.segments) {
            if (!s.before.isNull())
                text += s.before;
            text += segmentText(parsed, s);
        }
        text += u'\r';
    }
    return text;
}

int DocxTemplate::WordFindPos(const QString &find) const
{
    const QList<int> matches = findMatches(documentText(), find);
    // Gives the position just after the match, not its start: "[x]" in "ab[x]" gives 2 + 3 = 5.
    // The search runs over the joined text, so a `find` that spans a tab element can succeed here
    // and still not be found by the insertions.
    return matches.isEmpty() ? -1 : matches.first() + int(find.size());
}

bool DocxTemplate::WordInsertTable(const QString &find, const DocxTable &table)
{
    Part &part = d->mainPart();
    ParsedPart parsed;
    parsePart(part.xml, &parsed);
    const FoundPlaceholder found = findInBody(parsed, find);
    if (found.paragraph < 0)
        return false;
    const Paragraph &p = parsed.paragraphs[found.paragraph];
    const CutTexts cut = cutAt(parsed, p.segments[found.segment], found.at, int(find.size()));
    // A table cannot stand inside a paragraph, so the paragraph is written twice around it, once
    // with the text ahead of the placeholder and once with the text behind. "A [t] B" becomes a
    // paragraph "A ", the table and a paragraph " B".
    QHash<int, QString> before;
    QHash<int, QString> after;
    bool textBefore = false;
    for (int s = 0; s < p.segments.size(); ++s)
        for (int n : p.segments[s].nodes) {
            const QString &text = parsed.nodes[n].text;
            // Segments ahead of the placeholder's own go whole into the first copy and later ones
            // whole into the second; only the segment holding it is cut.
            const QString head = s < found.segment ? text : (s > found.segment ? QString() : cut.before.value(n));
            const QString tail = s < found.segment ? QString() : (s > found.segment ? text : cut.after.value(n));
            textBefore = textBefore || !head.isEmpty();
            before.insert(n, textElement(parsed.nodes[n], head));
            after.insert(n, textElement(parsed.nodes[n], tail));
        }
    // Word keeps a paragraph after a table; the one before goes when nothing of it is left
    const QString replacement = (textBefore ? rewritten(part.xml, parsed, p.start, p.end, before) : QString()) +
                                DocxTableXml(table) + rewritten(part.xml, parsed, p.start, p.end, after);
    // The paragraph's span refers to the text as parsed, so both copies must be finished before
    // the text is replaced.
    part.xml = part.xml.left(p.start) + replacement + part.xml.mid(p.end);
    part.modified = true;
    return true;
}

bool DocxTemplate::WordInsertPicture(const QString &find, const QByteArray &png, const QSize &pixels)
{
    Part &part = d->mainPart();
    ParsedPart parsed;
    parsePart(part.xml, &parsed);
    const FoundPlaceholder found = findInBody(parsed, find);
    if (found.paragraph < 0)
        return false;
    const Segment &segment = parsed.paragraphs[found.paragraph].segments[found.segment];
    const CutTexts cut = cutAt(parsed, segment, found.at, int(find.size()));
    // Comes after the search, so a missing placeholder leaves the package unchanged, and before
    // the markup is built, because the drawing has to name the new relationship.
    const auto picture = d->addPicture(png);
    if (!picture)
        throwDamaged(QStringLiteral("Word"), d->path);
    QHash<int, QString> elements;
    // Each node is written as two elements, its text before and after the match, with the drawing
    // between them in the node where the match begins. "ab[na" and "me]cd" thus read "ab",
    // picture, "cd", all within the existing runs.
    for (int n : segment.nodes) {
        QString xml = textElement(parsed.nodes[n], cut.before.value(n));
        if (n == cut.firstNode)
            xml += drawingXml(picture->first, 10000 + picture->second, pixels);
        elements.insert(n, xml + textElement(parsed.nodes[n], cut.after.value(n)));
    }
    part.xml = rewritten(part.xml, parsed, 0, int(part.xml.size()), elements);
    part.modified = true;
    return true;
}

// Changes nothing in the template, which can be edited further and saved again, edits so far
// included.
void DocxTemplate::saveAs(const QString &path) const
{
    const QString name = QFileInfo(path).fileName();
    // Created in the target's own folder, so that putting it in place does not cross file systems.
    // If anything below throws, the temporary file is removed when `temp` goes out of scope.
    QTemporaryFile temp(QFileInfo(path).absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(name)));
    if (!temp.open())
        throw OfficeError(QStringLiteral("无法保存文件：%1（%2）").arg(name, temp.errorString()));
    temp.close();
    {
        // The inner block ends the writer's life before the file is moved over the target.
        ZipWriter zip(temp.fileName());
        for (const auto &[entry, data] : d->entries) {
            QByteArray content = data;
            for (const Part &p : d->parts)
                if (p.modified && p.name == entry)
                    content = p.xml.toUtf8();
            zip.addRaw(entry, content);
        }
        if (!zip.close())
            throw OfficeError(QStringLiteral("无法保存文件：%1").arg(name));
    }
    if (!replaceFileWith(temp.fileName(), path))
        throw OfficeError(QStringLiteral("无法保存文件：%1（文件正在使用或没有写入权限）").arg(name));
    // The file has become the target by now, so the automatic removal must be off before `temp` is
    // destroyed.
    temp.setAutoRemove(false);
    // QTemporaryFile creates its file for the owner alone; this also lets the group and others
    // read the saved document.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

}  // namespace quorin::office
