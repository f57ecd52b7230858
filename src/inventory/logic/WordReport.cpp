/*
 * Builds a .docx by hand: the title, table and closing line become one WordprocessingML body,
 * which is zipped together with the two package parts that lead a reader to it. WriteWordReport
 * drives this and takes the body from documentXml, whose text paragraphs come from paragraph and
 * runs. The archive is written beside the target, which is replaced once all parts and the closing
 * of the archive have succeeded.
 */
#include "inventory/logic/WordReport.h"

#include <QFile>
#include <QFileInfo>

#include "core/data/Refusal.h"
#include "office/DocxTemplate.h"
#include "office/OfficeError.h"
#include "office/ZipFile.h"

namespace quorin::inventory {

using namespace Qt::StringLiterals;

namespace {

// A bare & or < in a title or closing line would make document.xml malformed.
QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// A run of text; line breaks inside the text become <w:br/>.
QString runs(const QString &text, const QString &properties)
{
    QString out;
    // "\r\n" is reduced first, or it would count as two breaks: "a\r\nb" gives two runs, the
    // second starting with a break. Empty text still gives one run, with nothing in it.
    const QStringList lines = QString(text).replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n').split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        out += u"<w:r>"_s + properties;
        if (i > 0)
            out += u"<w:br/>"_s;
        out += u"<w:t xml:space=\"preserve\">"_s + escaped(lines.at(i)) + u"</w:t></w:r>"_s;
    }
    return out;
}

QString paragraph(const QString &text, const QString &alignment, const QString &runProperties)
{
    // Both values are filled in by one arg call, so a "%2" typed in the text stays as it is.
    return u"<w:p><w:pPr><w:jc w:val=\"%1\"/></w:pPr>%2</w:p>"_s.arg(alignment, runs(text, runProperties));
}

QByteArray documentXml(const WordReport &report)
{
    // Sizes are in half-points: 30 gives a 15 pt title, 22 an 11 pt closing line. One arg call
    // fills both places.
    const QString fontSize = u"<w:sz w:val=\"%1\"/><w:szCs w:val=\"%1\"/>"_s;
    QString body = paragraph(report.title, u"center"_s,
                             u"<w:rPr><w:b/><w:u w:val=\"single\"/>"_s + fontSize.arg(30) + u"</w:rPr>"_s);
    for (int i = 0; i < 3; ++i)
        body += u"<w:p/>"_s;
    // An empty table is left out altogether; the title and closing line still stand.
    if (!report.table.isEmpty()) {
        office::DocxTable table;
        table.rows = report.table;
        table.fontSize = 11;
        table.fullWidth = true;
        table.headingsCentred = false;
        body += office::DocxTableXml(table);
    }
    body += u"<w:p/>"_s + paragraph(report.closing, u"left"_s, u"<w:rPr><w:b/>"_s + fontSize.arg(22) + u"</w:rPr>"_s);
    // The page is A4 upright, measured in twentieths of a point.
    return (u"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
            "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>"_s +
            body + u"<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/></w:sectPr></w:body></w:document>"_s)
        .toUtf8();
}

}  // namespace

void WriteWordReport(const WordReport &report, const QString &path)
{
    const QString temporary = path + u".tmp"_s;
    bool written = false;
    {
        // The block ends the writer's life before the file is moved. The first step that fails
        // skips the rest and leaves written false.
        office::ZipWriter zip(temporary);
        written = zip.isOpen() &&
                  zip.add(u"[Content_Types].xml"_s,
                          "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                          "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                          "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                          "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                          "<Override PartName=\"/word/document.xml\" "
                          "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
                          "</Types>") &&
                  zip.add(u"_rels/.rels"_s,
                          "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                          "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                          "<Relationship Id=\"rId1\" "
                          "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
                          "Target=\"word/document.xml\"/></Relationships>") &&
                  zip.add(u"word/document.xml"_s, documentXml(report)) && zip.close();
    }
    // When writing failed, the target is not touched. Either failure removes the temporary file,
    // and the message names the file without its folder.
    if (!written || !office::replaceFileWith(temporary, path)) {
        QFile::remove(temporary);
        throw Refusal(u"无法保存文件：%1"_s.arg(QFileInfo(path).fileName()));
    }
}

}  // namespace quorin::inventory
