#pragma once
// Fills word-processor templates (.docx) the way the system's reports use them: placeholders in
// the text are found and replaced, then the document is saved under a new name.
//
// Word splits a paragraph's text into runs wherever formatting, spelling marks or editing
// history change, so a placeholder typed as one word may be stored in several <w:t> elements.
// Matching therefore works on the text of a whole paragraph (up to a tab or line break); the
// replacement takes the formatting of the run where the match begins. Matching ignores case;
// a placeholder that begins or ends with a Latin letter or digit only matches as a whole word
// (Chinese text has no word boundaries to test).
//
// Parts searched: the main document, headers and footers. Text in text boxes is included;
// parts are expected in UTF-8, as Word writes them.

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>

#include "office/OfficeError.h"

namespace quorin::office {

// A bordered table, its first row the headings (bold). A cell's "\n" (or "\r") breaks its line.
struct DocxTable {
    QList<QStringList> rows;    // by row, then column; a missing cell stays empty
    QList<int> columnWidths;    // in points, one per column (fixed widths)
    int fontSize = 0;           // in points for every row; 0: the document's own
    bool centred = false;       // the table centred on the page
    bool headingsCentred = true;
    bool fullWidth = false;     // the width of the text, columns sized by the word processor
};

// The table's markup, for a writer that builds a document of its own.
QString DocxTableXml(const DocxTable &table);

class DocxTemplate {
public:
    // Loads the whole package. Throws OfficeError
    // ("文件已损坏或不是有效的Word文件：<name>") for anything that is not a readable .docx.
    explicit DocxTemplate(const QString &path);
    ~DocxTemplate();
    DocxTemplate(const DocxTemplate &) = delete;
    DocxTemplate &operator=(const DocxTemplate &) = delete;

    // Replaces every occurrence; an empty replacement deletes. Returns the number replaced.
    int WordReplaceAll(const QString &find, const QString &replacement);
    // The position just after the first occurrence in documentText(), or -1 when there is none.
    int WordFindPos(const QString &find) const;
    // The main document's text as Word counts positions: each paragraph ends with "\r", a tab
    // is "\t" and a line break "\v".
    QString documentText() const;

    // Objects in place of the first occurrence in the main document's text (outside text boxes),
    // as Word's automation puts them at a found placeholder. False, nothing changed, when there
    // is none. A table splits the placeholder's paragraph: the text before it stays above the
    // table, the text after it goes below (the paragraph's tabs and breaks stay on both sides).
    bool WordInsertTable(const QString &find, const DocxTable &table);
    // A picture (PNG bytes) shown inline at the placeholder's place, `pixels` large at 96 dpi.
    bool WordInsertPicture(const QString &find, const QByteArray &png, const QSize &pixels);

    // Writes the filled document (through a temporary file that then replaces the target).
    // Throws OfficeError ("无法保存文件：<name>").
    void saveAs(const QString &path) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace quorin::office
