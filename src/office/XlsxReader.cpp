/*
 * Opens the zip package, finds its parts by following relationship files, and turns sheet XML into
 * SheetData on request. The constructor loads everything the sheets share: sheet list, shared
 * strings, and date and border flags for the cell styles. A later sheet() call streams one
 * worksheet part through readPart and hands each cell to readCell, which looks up those tables by
 * index. Damage found on the way ends in an exception, not in partial data. One ReadBudget is
 * drawn on by both stages and is not reset between sheets.
 */
#include "office/XlsxReader.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <cmath>

#include "core/util/BoundedXml.h"
#include "office/ZipFile.h"

namespace quorin::office {

namespace {

// parseCellRef and readSheet refuse positions beyond these; the check after each digit also keeps
// the int arithmetic from overflowing on long references.
constexpr int kMaxRows = 1048576;   // Excel's own limits
constexpr int kMaxCols = 16384;

struct Relationship {
    QString id, type, target;
};

// A number format shows a date, a time of day, both, or neither.
enum class DateKind { None, Date, Time, DateTime };

// Compares local names, so a prefixed attribute matches as well, and the first match wins. A
// missing attribute and an empty one both come back as an empty string.
QString localAttr(const QXmlStreamAttributes &attrs, QStringView name)
{
    for (const QXmlStreamAttribute &a : attrs)
        if (a.name() == name)
            return a.value().toString();
    return {};
}

// The relationship id attribute (r:id) whatever prefix the writer used.
QString relIdAttr(const QXmlStreamAttributes &attrs)
{
    // An unprefixed attribute has no namespace in XML, so requiring one tells the relationship id
    // from a plain "id".
    for (const QXmlStreamAttribute &a : attrs)
        if (a.name() == u"id" && !a.namespaceUri().isEmpty())
            return a.value().toString();
    return {};
}

// "worksheets/sheet1.xml" seen from "xl/workbook.xml" is "xl/worksheets/sheet1.xml".
QString resolvePart(const QString &fromPart, const QString &target)
{
    // A leading slash means the target counts from the package root; zip entry names carry no such
    // slash, so it is cut off.
    if (target.startsWith(u'/'))
        return QDir::cleanPath(target.mid(1));
    const int slash = int(fromPart.lastIndexOf(u'/'));
    const QString base = slash < 0 ? QString() : fromPart.left(slash + 1);
    // cleanPath also folds "..": "../styles.xml" seen from "xl/worksheets/sheet1.xml" becomes
    // "xl/styles.xml".
    return QDir::cleanPath(base + target);
}

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels". For a part without a folder lastIndexOf is
// -1, so the left piece is empty and the whole name follows "_rels/".
QString relsPathOf(const QString &part)
{
    const int slash = int(part.lastIndexOf(u'/'));
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) + QStringLiteral(".rels");
}

// Splits a reference such as "AB12" into zero-based indices. The letters are base 26 with A = 1: A
// gives 1, B gives 1 * 26 + 2 = 28, so the column is 27 and the row 11. Lower case is accepted,
// "$" signs are not. On false the outputs are untouched.
bool parseCellRef(QStringView ref, int *row, int *col)
{
    int i = 0, c = 0, r = 0;
    while (i < ref.size() && ref[i].isLetter() && ref[i].unicode() < 128) {
        c = c * 26 + (ref[i].toUpper().unicode() - u'A' + 1);
        if (c > kMaxCols)
            return false;
        ++i;
    }
    const int letters = i;
    while (i < ref.size() && ref[i].isDigit() && ref[i].unicode() < 128) {
        r = r * 10 + (ref[i].unicode() - u'0');
        if (r > kMaxRows)
            return false;
        ++i;
    }
    // Needs at least one letter, at least one digit, nothing after them, and a row from 1 up.
    if (letters == 0 || i == letters || i != ref.size() || r < 1)
        return false;
    *row = r - 1;
    *col = c - 1;
    return true;
}

// These ids have no format code in the file, so the kind must come from the number alone.
// readStyles asks here only when the file defines no format of its own under the id.
DateKind builtInDateKind(int id)
{
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || (id >= 34 && id <= 36) || (id >= 50 && id <= 54)
        || (id >= 57 && id <= 58))
        return DateKind::Date;   // 27-36 and 50-58 are the East Asian built-in dates
    if ((id >= 18 && id <= 21) || (id >= 32 && id <= 33) || (id >= 45 && id <= 47) || (id >= 55 && id <= 56))
        return DateKind::Time;
    if (id == 22)
        return DateKind::DateTime;
    return DateKind::None;
}

DateKind customDateKind(const QString &code)
{
    // Only the first section counts; quoted text, escaped characters, [colour]/[locale] parts
    // and the word General carry no date letters.
    QString s = code.section(u';', 0, 0);
    static const QRegularExpression noise(QStringLiteral(R"("[^"]*"|\\.|\[[^\]]*\]|General|_.|\*.)"),
                                          QRegularExpression::CaseInsensitiveOption);
    s.remove(noise);
    s = s.toLower();
    // The letter m is a month or a minute depending on its company: "mmm" alone is a date, while
    // in "mm:ss" the s makes it a time. "yyyy-mm-dd hh:mm" has y and h, so it is both.
    const bool date = s.contains(u'y') || s.contains(u'd') || (s.contains(u'm') && !s.contains(u'h') && !s.contains(u's'));
    const bool time = s.contains(u'h') || s.contains(u's');
    if (date && time)
        return DateKind::DateTime;
    if (date)
        return DateKind::Date;
    if (time)
        return DateKind::Time;
    return DateKind::None;
}

// Text of an <si> or <is> element: its <t> parts, without phonetic guides (<rPh>).
QString readRichText(BoundedXmlReader &xml)
{
    QString text;
    // Nested elements end too, so the depth of the opening element is remembered to recognise its
    // own end tag. The reader must stand on the start tag when this is called, and stands on the
    // matching end tag afterwards.
    const int depth = xml.depth();
    int phonetic = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.xml().isStartElement()) {
            if (xml.xml().name() == u"rPh")
                ++phonetic;
            else if (xml.xml().name() == u"t" && phonetic == 0) {
                text += xml.readText();
                // Many short <t> runs can add up to a long string, so the joined length is checked
                // after each one.
                xml.budget().checkText(text.size());
            }
        } else if (xml.xml().isEndElement()) {
            if (xml.xml().name() == u"rPh")
                --phonetic;
            else if (xml.depth() == depth)
                break;
        }
    }
    return text;
}

}  // namespace

ReadLimits WorkbookReadLimits()
{
    // Fields not set below keep the defaults of ReadLimits.
    ReadLimits limits;
    limits.depth = 64;                                 // a sheet is six or seven levels deep
    limits.bytesProduced = 64LL * 1024 * 1024;         // text kept: shared strings, cell texts
    limits.textBytes = 256 * 1024;                     // Excel holds at most 32767 characters in a cell
    limits.members = 1000;                             // sheets
    return limits;
}

// The tables are filled once by readWorkbook and only read afterwards; the budget alone changes
// while sheets are read, hence mutable. names and sheetParts run in parallel, one entry per sheet,
// and so do styleDateKinds and styleBordered, one entry per cell style.
struct XlsxReader::Impl {
    QString path;
    std::unique_ptr<ZipReader> zip;
    QStringList names;
    QStringList sheetParts;
    QStringList sharedStrings;
    QList<DateKind> styleDateKinds;   // by cell style index (cellXfs)
    QList<bool> styleBordered;        // by cell style index: a line on any side
    bool date1904 = false;
    FormulaCells formulaCells = FormulaCells::Empty;
    int activeTab = 0;
    bool viewRead = false;
    // One budget for the whole workbook: the cells of every sheet read count together.
    mutable ReadBudget budget;

    explicit Impl(const QString &p) : path(p), budget(officeBudget(p, WorkbookReadLimits())) {}

    [[noreturn]] void damaged() const { throwDamaged(QStringLiteral("Excel"), path); }

    // Reads the part through the visitor, piece by piece; a missing required part, a damaged
    // one or one that is not well-formed XML refuses the file.
    void readPart(const QString &name, bool required, const std::function<void(BoundedXmlReader &)> &visit) const
    {
        const auto pull = zip->stream(name.toUtf8());
        if (!pull) {
            // An optional part may be absent, but one that is listed in the zip and still cannot
            // be streamed counts as damage.
            if (required || zip->contains(name.toUtf8()))
                damaged();
            return;
        }
        BoundedXmlReader xml(budget, *pull);
        visit(xml);
        // A visitor may return early; the rest is still parsed so that an XML error further on is
        // noticed by the check below.
        while (!xml.atEnd())
            xml.readNext();
        if (xml.hasError())
            damaged();
    }

    // A missing relationships part yields an empty list, which lets readWorkbook fall back to the
    // usual workbook path.
    QList<Relationship> relationships(const QString &relsPart) const
    {
        QList<Relationship> rels;
        readPart(relsPart, false, [&](BoundedXmlReader &xml) {
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.xml().isStartElement() && xml.xml().name() == u"Relationship") {
                    const QXmlStreamAttributes a = xml.xml().attributes();
                    rels << Relationship{localAttr(a, u"Id"), localAttr(a, u"Type"), localAttr(a, u"Target")};
                    // Two bytes for each UTF-16 unit kept, plus a flat amount so that entries with
                    // empty attributes also use up the budget.
                    budget.addBytesProduced(64 + 2 * (rels.last().id.size() + rels.last().type.size()
                                                      + rels.last().target.size()));
                }
            }
        });
        return rels;
    }

    // Only the end of the type is compared, because the transitional and strict forms of the
    // format use different URIs in front of it. Returns the first match, or an empty string.
    static QString targetOfType(const QList<Relationship> &rels, QStringView typeSuffix)
    {
        for (const Relationship &r : rels)
            if (r.type.endsWith(typeSuffix))
                return r.target;
        return {};
    }

    // Goes from the package relationships to the workbook part, then to the workbook's own
    // relationships, which locate the sheets, shared strings and styles. The targets must be known
    // before the workbook is parsed, since each <sheet> names its part only by relationship id.
    void readWorkbook()
    {
        QString workbook = targetOfType(relationships(QStringLiteral("_rels/.rels")), u"/officeDocument");
        workbook = workbook.isEmpty() ? QStringLiteral("xl/workbook.xml") : resolvePart(QString(), workbook);
        const QList<Relationship> rels = relationships(relsPathOf(workbook));
        QHash<QString, QString> targets;
        for (const Relationship &r : rels)
            targets.insert(r.id, r.target);

        readPart(workbook, true, [&](BoundedXmlReader &xml) {
            while (!xml.atEnd()) {
                xml.readNext();
                if (!xml.xml().isStartElement())
                    continue;
                if (xml.xml().name() == u"workbookView" && !viewRead) {
                    // the first view is the one a spreadsheet program opens with
                    viewRead = true;
                    bool number = false;
                    const int tab = localAttr(xml.xml().attributes(), u"activeTab").toInt(&number);
                    activeTab = number ? tab : 0;
                } else if (xml.xml().name() == u"workbookPr") {
                    const QString v = localAttr(xml.xml().attributes(), u"date1904");
                    date1904 = v == u"1" || v.compare(u"true", Qt::CaseInsensitive) == 0;
                } else if (xml.xml().name() == u"sheet") {
                    const QString target = targets.value(relIdAttr(xml.xml().attributes()));
                    // An id that leads nowhere refuses the whole file, so names and sheetParts
                    // stay the same length.
                    if (target.isEmpty())
                        damaged();
                    const QString part = resolvePart(workbook, target);
                    // two sheets reading one part is no workbook Excel writes, and would let a
                    // small file stand for any number of large sheets
                    if (sheetParts.contains(part))
                        damaged();
                    budget.addMembers();
                    names << localAttr(xml.xml().attributes(), u"name");
                    sheetParts << part;
                }
            }
        });
        if (names.isEmpty())
            damaged();
        // The tab can be checked only now, as the view element comes before the sheet list. An
        // index without a sheet falls back to the first.
        if (activeTab < 0 || activeTab >= names.size())
            activeTab = 0;

        const QString shared = targetOfType(rels, u"/sharedStrings");
        // Without this relationship the table stays empty, and a cell that refers to a shared
        // string is then refused in readCell.
        if (!shared.isEmpty())
            readSharedStrings(resolvePart(workbook, shared));
        const QString styles = targetOfType(rels, u"/styles");
        if (!styles.isEmpty())
            readStyles(resolvePart(workbook, styles));
    }

    // The table is kept whole while the workbook is open: each string counts, and so does its text.
    void readSharedStrings(const QString &name)
    {
        readPart(name, false, [&](BoundedXmlReader &xml) {
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.xml().isStartElement() && xml.xml().name() == u"si") {
                    // Cells refer to strings by position, so an empty <si> must still add its
                    // (empty) entry, or all later indices would shift.
                    budget.addStrings();
                    sharedStrings << readRichText(xml);
                    budget.addBytesProduced(2 * sharedStrings.last().size());
                }
            }
        });
    }

    // Works in one pass because the schema puts number formats and borders before cellXfs: when an
    // <xf> is met, whatever it refers to has been collected. The order of the appended entries is
    // the style index that cells carry in their "s" attribute.
    void readStyles(const QString &name)
    {
        QHash<int, QString> customFormats;
        bool inCellXfs = false;
        QList<bool> borderDrawn;   // by border index
        bool inBorders = false;
        readPart(name, false, [&](BoundedXmlReader &xml) {
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.xml().isStartElement()) {
                    const QXmlStreamAttributes a = xml.xml().attributes();
                    if (xml.xml().name() == u"numFmt") {
                        const QString code = localAttr(a, u"formatCode");
                        budget.addBytesProduced(32 + 2 * code.size());
                        customFormats.insert(localAttr(a, u"numFmtId").toInt(), code);
                    } else if (xml.xml().name() == u"cellXfs") {
                        inCellXfs = true;
                    } else if (inCellXfs && xml.xml().name() == u"xf") {
                        const int id = localAttr(a, u"numFmtId").toInt();
                        const int border = localAttr(a, u"borderId").toInt();
                        budget.addBytesProduced(8);
                        // A format defined in the file takes precedence over the built-in meaning
                        // of the same id. Id 14 without a definition is a date; id 164 defined as
                        // "yyyy-mm-dd" is one through its code.
                        styleDateKinds << (customFormats.contains(id) ? customDateKind(customFormats.value(id))
                                                                      : builtInDateKind(id));
                        // A missing borderId reads as 0, and an index beyond the table means no
                        // border.
                        styleBordered << (border >= 0 && border < borderDrawn.size() && borderDrawn[border]);
                    } else if (xml.xml().name() == u"borders") {
                        inBorders = true;
                    } else if (inBorders && xml.xml().name() == u"border") {
                        budget.addBytesProduced(4);
                        // Every <border> takes a slot, drawn or not, to keep borderId valid as an
                        // index. Borders outside <borders>, such as those of conditional formats,
                        // are passed over.
                        borderDrawn << false;
                    } else if (inBorders && !borderDrawn.isEmpty() && !localAttr(a, u"style").isEmpty()
                               && localAttr(a, u"style") != u"none") {
                        borderDrawn.last() = true;   // a side (left, right, top, bottom ...) with a line
                    }
                } else if (xml.xml().isEndElement() && xml.xml().name() == u"cellXfs") {
                    inCellXfs = false;
                } else if (xml.xml().isEndElement() && xml.xml().name() == u"borders") {
                    inBorders = false;
                }
            }
        });
    }

    // Turns a serial number into a QDate, QTime or QDateTime: whole days since the base, with the
    // fraction as time of day. In the 1900 system 45000.5 is day 45000 from 1899-12-30,
    // 2023-03-15, and half a day, 12:00.
    QVariant fromSerial(double serial, DateKind kind) const
    {
        // Such values come back as the plain number. The test also keeps NaN and huge values away
        // from the integer conversions below.
        if (!std::isfinite(serial) || serial < 0 || serial > 2958466)   // beyond 9999-12-31
            return serial;
        double days = std::floor(serial);
        const qint64 msecs = qRound64((serial - days) * 86400000.0);
        QDate base;
        if (date1904) {
            base = QDate(1904, 1, 1);
        } else {
            // Serial 60 is the 29 February 1900 that never was (kept by Excel for Lotus 1-2-3).
            base = days >= 60 ? QDate(1899, 12, 30) : QDate(1899, 12, 31);
            if (days == 60)
                days = 59;
        }
        const QDate date = base.addDays(qint64(days));
        // A fraction just below 1 can round up to a full 86400000 ms, which addMSecs would wrap to
        // midnight of the same day; the cap holds it at 23:59:59.999.
        const QTime time = QTime(0, 0).addMSecs(int(qMin<qint64>(msecs, 86399999)));
        switch (kind) {
        case DateKind::Time:
            return time;
        case DateKind::DateTime:
            return QDateTime(date, time);
        default:
            if (!date1904 && days < 1)
                return serial;   // "day 0" of 1900 is no date
            return date;
        }
    }

    // Text that does not parse is returned as it is instead of refusing the file. "2024-05-01"
    // becomes a QDate, "2024-05-01T08:30:00" a QDateTime; an explicit midnight cannot be told from
    // a bare date.
    QVariant isoDate(const QString &text) const
    {
        const QDateTime dt = QDateTime::fromString(text, Qt::ISODate);
        if (!dt.isValid())
            return text;
        return dt.time() == QTime(0, 0) ? QVariant(dt.date()) : QVariant(dt);
    }

    // The index must be valid; sheet() checks it. Each call parses the part anew and draws on the
    // shared budget again, even for a sheet read before.
    SheetData readSheet(int index) const
    {
        SheetData sheet;
        sheet.name = names[index];
        SheetFiller filler(sheet, budget);
        int nextRow = 0;
        int row = 0, col = 0;
        readPart(sheetParts[index], true, [&](BoundedXmlReader &xml) {
            while (!xml.atEnd()) {
                xml.readNext();
                if (!xml.xml().isStartElement())
                    continue;
                // A view into the reader's current token: it must not be used once the reader has
                // moved on, as it has after readCell.
                const QStringView name = xml.xml().name();
                if (name != u"row" && name != u"c" && name != u"mergeCell")
                    continue;
                const QXmlStreamAttributes a = xml.xml().attributes();
                if (name == u"row") {
                    const QString r = localAttr(a, u"r");
                    // The row number is optional; without it the row follows the previous one. "0"
                    // and text that is no number both end as -1 and are refused.
                    row = r.isEmpty() ? nextRow : r.toInt() - 1;
                    if (row < 0 || row >= kMaxRows)
                        damaged();
                    nextRow = row + 1;
                    // One before the first column, since a cell without a reference increments
                    // before use.
                    col = -1;
                } else if (name == u"c") {
                    const QString ref = localAttr(a, u"r");
                    if (ref.isEmpty()) {
                        if (++col >= kMaxCols)
                            damaged();
                    } else if (!parseCellRef(ref, &row, &col)) {
                        damaged();
                    }
                    readCell(xml, a, row, col, filler);
                } else {
                    // A single reference such as "B2" makes first and last the same element, hence
                    // a range of one cell. An empty attribute fails to parse and is refused.
                    const QStringList ends = localAttr(a, u"ref").split(u':');
                    CellRange range;
                    if (ends.size() > 2 || !parseCellRef(ends.first(), &range.firstRow, &range.firstCol)
                        || !parseCellRef(ends.last(), &range.lastRow, &range.lastCol))
                        damaged();
                    filler.addMerged(range);
                }
            }
        });
        return sheet;
    }

    // Collects the children of <c> first and interprets them after the end tag, because the type
    // in "t" decides which of them counts.
    void readCell(BoundedXmlReader &xml, const QXmlStreamAttributes &a, int row, int col, SheetFiller &sheet) const
    {
        const QString type = localAttr(a, u"t");
        const int style = localAttr(a, u"s").toInt();
        // Recorded before any value is looked at, so bordered cells that are empty or hold a
        // formula are noted too.
        if (style > 0 && style < styleBordered.size() && styleBordered[style])
            sheet.addBordered(row, col);
        QString value;
        bool hasValue = false;
        QString inlineText;
        bool hasFormula = false;
        const int depth = xml.depth();
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.xml().isStartElement()) {
                if (xml.xml().name() == u"v") {
                    value = xml.readText();
                    hasValue = true;
                } else if (xml.xml().name() == u"f") {
                    hasFormula = true;
                    sheet.addFormula(row, col, xml.readText());
                } else if (xml.xml().name() == u"is") {
                    inlineText = readRichText(xml);
                } else {
                    // Skipped as a whole, so that a <v> nested in some other child is not taken
                    // for the cell's value.
                    xml.skipCurrentElement();
                }
            } else if (xml.xml().isEndElement() && xml.depth() == depth) {
                break;   // </c>
            }
        }
        // The formula text is already recorded; only the value stays unset. With StoredValue, a
        // cell that does have a <v> goes on like an ordinary one.
        if (hasFormula && (formulaCells == FormulaCells::Empty || !hasValue))
            return;
        QVariant v;
        if (type == u"s") {
            bool ok = false;
            const int i = value.toInt(&ok);
            // Also refuses a shared-string cell without a value, since empty text is no number.
            if (!ok || i < 0 || i >= sharedStrings.size())
                damaged();
            v = sharedStrings[i];
        } else if (type == u"inlineStr") {
            v = inlineText;
        } else if (type == u"str" || type == u"e") {
            // "str" is a formula's text result; "e" is an error, kept as its text, such as
            // "#DIV/0!".
            v = value;
        } else if (type == u"b") {
            v = value.trimmed() == u"1" || value.trimmed().compare(u"true", Qt::CaseInsensitive) == 0;
        } else if (type == u"d") {
            v = isoDate(value.trimmed());
        } else if (!value.isEmpty()) {
            bool ok = false;
            const double number = value.toDouble(&ok);
            if (!ok)
                damaged();
            // A style index outside the table leaves the value a plain number.
            const DateKind kind = style >= 0 && style < styleDateKinds.size() ? styleDateKinds[style] : DateKind::None;
            v = kind == DateKind::None ? QVariant(number) : fromSerial(number, kind);
        }
        if (type == u"inlineStr" || type == u"str" || type == u"e")
            budget.addBytesProduced(2 * v.toString().size());   // shared strings were counted once
        sheet.setCell(row, col, v);
    }
};

// The checks run from the outside in, so a missing file gets its own message and one that is no
// readable zip is reported as damaged. If one throws, d is released as an already built member.
XlsxReader::XlsxReader(const QString &path, FormulaCells formulas) : d(std::make_unique<Impl>(path))
{
    d->formulaCells = formulas;
    if (!QFile::exists(path))
        throw OfficeError(missingFileMessage(path));
    d->zip = std::make_unique<ZipReader>(path);
    if (!d->zip->isOpen())
        d->damaged();
    d->readWorkbook();
}

// Defined here because unique_ptr can delete Impl only where it is a complete type.
XlsxReader::~XlsxReader() = default;

QStringList XlsxReader::sheetNames() const
{
    return d->names;
}

int XlsxReader::activeSheet() const
{
    return d->activeTab;
}

// Unlike sheet(), an index out of range gives an empty string, not an exception.
QString XlsxReader::sheetPart(int index) const
{
    return index >= 0 && index < d->sheetParts.size() ? d->sheetParts.at(index) : QString();
}

SheetData XlsxReader::sheet(int index) const
{
    if (index < 0 || index >= d->names.size())
        throw OfficeError(QStringLiteral("找不到工作表：%1").arg(index + 1));
    return d->readSheet(index);
}

}  // namespace quorin::office
