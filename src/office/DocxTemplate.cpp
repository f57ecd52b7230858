#include "office/DocxTemplate.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QXmlStreamReader>
#include <algorithm>

#include "office/ZipFile.h"

namespace quorin::office {

namespace {

// A template is a few pages with perhaps a picture or two; these bounds leave it much room and
// keep a hostile package within about 100 MB.
constexpr qint64 kMaxPackageBytes = 32LL * 1024 * 1024;
constexpr qint64 kMaxSearchedPartBytes = 8LL * 1024 * 1024;
// What the parsed form of a part costs beyond its text: a paragraph, a text node.
constexpr qint64 kParagraphCost = 160;
constexpr qint64 kTextNodeCost = 64;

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
    return uri.endsWith(u"wordprocessingml/2006/main") || uri.endsWith(u"wordprocessingml/main");
}

// Letters and digits of alphabetic scripts; CJK text has no word boundaries to respect.
bool isLatinWordChar(QChar c)
{
    return (c.isLetterOrNumber() || c == u'_') && c.unicode() < 0x2E80;
}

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
    const bool wordStart = isLatinWordChar(find.front());
    const bool wordEnd = isLatinWordChar(find.back());
    qsizetype from = 0;
    while ((from = text.indexOf(find, from, Qt::CaseInsensitive)) >= 0) {
        const qsizetype end = from + find.size();
        const bool cutsWord = (wordStart && from > 0 && isLatinWordChar(text[from - 1]))
                              || (wordEnd && end < text.size() && isLatinWordChar(text[end]));
        if (cutsWord) {
            ++from;
            continue;
        }
        found << int(from);
        from = end;
    }
    return found;
}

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

struct Paragraph {
    int depth = 0;       // 1 = in the body; deeper = in a text box inside a paragraph
    QList<Segment> segments;
};

struct ParsedPart {
    QList<TextNode> nodes;
    QList<Paragraph> paragraphs;
};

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
    QXmlStreamReader reader(xml);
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
                p.segments << Segment{};
                out->paragraphs << p;
                open << int(out->paragraphs.size()) - 1;
            } else if (!open.isEmpty() && (name == u"tab" || name == u"br" || name == u"cr")) {
                out->paragraphs[open.last()].segments << Segment{name == u"tab" ? QChar(u'\t') : QChar(u'\v'), {}};
            } else if (!open.isEmpty() && name == u"t") {
                TextNode node;
                node.tag = reader.qualifiedName().toString();
                // no '<' can occur inside a start tag, so the last one before its end begins it
                node.elemStart = int(xml.lastIndexOf(u'<', reader.characterOffset() - 1));
                node.text = reader.readElementText();
                node.elemEnd = int(reader.characterOffset());
                if (budget) {
                    budget->leave();   // readElementText went past the end element
                    budget->addBytesProduced(kTextNodeCost + 2 * node.text.size());
                }
                out->nodes << node;
                out->paragraphs[open.last()].segments.last().nodes << int(out->nodes.size()) - 1;
            }
        } else if (reader.isEndElement() && reader.name() == u"p" && isWordNamespace(reader.namespaceUri())
                   && !open.isEmpty()) {
            open.removeLast();
        }
    }
    return !reader.hasError();
}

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
        if (!changed[n] || node.elemStart < copied || node.elemEnd < node.elemStart || node.elemEnd > part.xml.size())
            continue;
        xml += QStringView(part.xml).mid(copied, node.elemStart - copied);
        xml += QStringLiteral("<%1 xml:space=\"preserve\">%2</%1>").arg(node.tag, escapeXml(newText[n]));
        copied = node.elemEnd;
    }
    xml += QStringView(part.xml).mid(copied);
    part.xml = xml;
    part.modified = true;
    return count;
}

QString mainDocumentName(const ZipReader &zip)
{
    const std::optional<QByteArray> rels = zip.read(QByteArrayLiteral("_rels/.rels"));
    if (rels) {
        QXmlStreamReader xml(*rels);
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == u"Relationship"
                && xml.attributes().value(QLatin1String("Type")).endsWith(u"/officeDocument")) {
                QString target = xml.attributes().value(QLatin1String("Target")).toString();
                if (target.startsWith(u'/'))
                    target.remove(0, 1);
                return QDir::cleanPath(target);
            }
        }
    }
    return QStringLiteral("word/document.xml");
}

}  // namespace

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
    const QByteArray mainName = mainDocumentName(zip).toUtf8();
    static const QRegularExpression headerFooter(QStringLiteral(R"(^word/(header|footer)\d*\.xml$)"),
                                                 QRegularExpression::CaseInsensitiveOption);
    ReadBudget budget = officeBudget(path, templateLimits());
    bool haveMain = false;
    const bool read = zip.readEach([&](const QByteArray &name, const QByteArray &data) {
        budget.addMembers();
        budget.addBytesRead(data.size());
        d->entries.append({name, data});
        const bool isMain = name.compare(mainName, Qt::CaseInsensitive) == 0;
        if (isMain || headerFooter.match(QString::fromUtf8(name)).hasMatch()) {
            if (data.size() > kMaxSearchedPartBytes)
                budget.refuse(ReadBudget::Limit::BytesRead);
            Part part{name, QString::fromUtf8(data), isMain, false};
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

int DocxTemplate::WordReplaceAll(const QString &find, const QString &replacement)
{
    int count = 0;
    for (Part &part : d->parts)
        count += replaceInPart(part, find, replacement);
    return count;
}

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
    return matches.isEmpty() ? -1 : matches.first() + int(find.size());
}

void DocxTemplate::saveAs(const QString &path) const
{
    const QString name = QFileInfo(path).fileName();
    QTemporaryFile temp(QFileInfo(path).absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(name)));
    if (!temp.open())
        throw OfficeError(QStringLiteral("无法保存文件：%1（%2）").arg(name, temp.errorString()));
    temp.close();
    {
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
    temp.setAutoRemove(false);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

}  // namespace quorin::office
