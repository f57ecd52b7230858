#include "office/XlsxCellFill.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryFile>
#include <QXmlStreamReader>
#include <functional>
#include <optional>

#include "core/util/BoundedXml.h"
#include "office/XlsxReader.h"
#include "office/ZipFile.h"

namespace quorin::office {

namespace {

using namespace Qt::StringLiterals;

// "C3" as column 3, row 3; false for anything else.
bool SplitRef(QStringView ref, int *col, int *row)
{
    int c = 0, i = 0;
    while (i < ref.size() && ref.at(i).isLetter() && ref.at(i).unicode() < 128) {
        c = c * 26 + (ref.at(i).toUpper().unicode() - 'A' + 1);
        if (c > 16384)
            return false;
        ++i;
    }
    if (c == 0 || i == ref.size())
        return false;
    bool ok = false;
    const int r = ref.mid(i).toInt(&ok);
    if (!ok || r < 1 || r > 1048576)
        return false;
    *col = c;
    *row = r;
    return true;
}

QString Escaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
            continue;   // not allowed in XML
        switch (c) {
        case u'&': out += u"&amp;"_s; break;
        case u'<': out += u"&lt;"_s; break;
        case u'>': out += u"&gt;"_s; break;
        case u'"': out += u"&quot;"_s; break;
        default: out += ch;
        }
    }
    return out;
}

// Excel's own limits, which the reader keeps as well
constexpr int kFillMaxRows = 1048576;
constexpr int kFillMaxCols = 16384;
// What the reader counts for a row and a formula of a sheet it keeps (SheetFiller).
constexpr qint64 kFillRowCells = 2;
constexpr qint64 kFillFormulaCells = 8;
// [Content_Types].xml and the workbook's relationships: a few kilobytes in any workbook.
constexpr qint64 kMaxListPartBytes = 4LL * 1024 * 1024;

using Pull = std::function<qint64(char *, qint64)>;

// A change of the sheet's text: the characters [start, end) replaced by text (an insert where
// start == end). The edits of a plan follow each other in the text.
struct Edit {
    qsizetype start = 0, end = 0;
    QString text;
};

QString Prefixed(const QString &qname, const QString &local)
{
    const qsizetype colon = qname.indexOf(u':');
    return colon < 0 ? local : qname.left(colon + 1) + local;
}

QString CellText(const QString &rowName, int col, int row, const QString &style, const QString &text)
{
    QString ref;
    for (int c = col; c > 0; c = (c - 1) / 26)
        ref.prepend(QChar(u'A' + (c - 1) % 26));
    const QString c = Prefixed(rowName, u"c"_s), is = Prefixed(rowName, u"is"_s), t = Prefixed(rowName, u"t"_s);
    return u"<%1 r=\"%2%3\"%4 t=\"inlineStr\"><%5><%6 xml:space=\"preserve\">%7</%6></%5></%1>"_s.arg(
        c, ref, QString::number(row), style.isEmpty() ? QString() : u" s=\"%1\""_s.arg(Escaped(style)), is, t,
        Escaped(text));
}

// Goes through the sheet's XML once, as the reader does and within the same budget (its elements,
// depth, texts, time, and the cells the reader would keep), and notes where the wanted cells go.
// Only the places of the wanted cells are kept, whatever the sheet holds.
class SheetPlan {
public:
    SheetPlan(const QMap<QString, QString> &cells, const QString &path) : m_path(path)
    {
        for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
            int col = 0, row = 0;
            if (!SplitRef(it.key(), &col, &row))
                throw OfficeError(u"单元格位置无效：%1"_s.arg(it.key()));
            m_wanted[row][col] = it.value();
        }
        m_nextRow = m_wanted.cbegin();
        m_wantedEnd = m_wanted.cend();
        noteNextRow();
    }

    QList<Edit> plan(ReadBudget &budget, const Pull &pull)
    {
        BoundedXmlReader xml(budget, pull);
        xml.setEncoding("UTF-8");
        while (!xml.atEnd()) {
            const qsizetype before = xml.xml().characterOffset();
            const QXmlStreamReader::TokenType token = xml.readNext();
            const qsizetype after = xml.xml().characterOffset();
            const int depth = xml.depth();
            if (token == QXmlStreamReader::StartElement)
                start(xml, depth, before, after);
            else if (token == QXmlStreamReader::EndElement)
                finish(xml, depth, before, after, budget);
        }
        if (xml.hasError() || m_dataStart < 0 || m_dataEnd < 0)
            damaged();
        return m_edits;
    }

private:
    [[noreturn]] void damaged() const { throwDamaged(u"Excel"_s, m_path); }

    QString rowName() const { return m_firstRowName.isEmpty() ? Prefixed(m_dataName, u"row"_s) : m_firstRowName; }

    // The number of the next wanted row not yet placed (past the last row when none is left): a
    // sheet of a million rows is compared with it row by row.
    void noteNextRow() { m_nextRowNumber = m_nextRow != m_wantedEnd ? m_nextRow.key() : kFillMaxRows + 1; }

    // The wanted rows before `number` (all, for 0) as rows of their own.
    QString rowsBefore(int number)
    {
        QString added;
        for (; m_nextRow != m_wantedEnd && (number == 0 || m_nextRow.key() < number); ++m_nextRow) {
            QString body;
            for (auto c = m_nextRow.value().cbegin(); c != m_nextRow.value().cend(); ++c)
                body += CellText(rowName(), c.key(), m_nextRow.key(), {}, c.value());
            added += u"<%1 r=\"%2\">"_s.arg(rowName()).arg(m_nextRow.key()) + body + u"</"_s + rowName() + u">"_s;
        }
        noteNextRow();
        return added;
    }

    // The wanted cells of the current row before column `col` (all, for 0).
    QString cellsBefore(int col)
    {
        QString added;
        for (; m_nextCell != m_rowCells.cend() && (col == 0 || m_nextCell.key() < col); ++m_nextCell)
            added += CellText(m_rowQName, m_nextCell.key(), m_rowNumber, {}, m_nextCell.value());
        return added;
    }

    void insert(qsizetype at, const QString &text)
    {
        if (!text.isEmpty())
            m_edits << Edit{at, at, text};
    }

    // The element's place (its depth) is compared before its name, and names as Latin-1 views, and
    // nothing is allocated for a row or cell that holds no wanted cell: a sheet of a million rows
    // passes through here element by element.
    void start(BoundedXmlReader &xml, int depth, qsizetype before, qsizetype after)
    {
        const QStringView local = xml.xml().name();
        if (depth == 2 && m_dataStart < 0 && local == "sheetData"_L1) {
            m_dataStart = before;
            m_dataTagEnd = after;
            m_dataDepth = depth;
            m_dataName = xml.xml().qualifiedName().toString();
        } else if (m_dataDepth > 0 && depth == m_dataDepth + 1 && local == "row"_L1) {
            const QXmlStreamAttributes attributes = xml.xml().attributes();
            const QStringView number = attributes.value("r"_L1);
            bool ok = false;
            int r = number.isEmpty() ? 0 : number.toInt(&ok);
            if (!ok)
                r = m_rowNumber + 1;
            if (r < 1 || r <= m_rowNumber || r > kFillMaxRows)
                damaged();
            m_rowNumber = r;
            if (m_firstRowName.isEmpty())
                m_firstRowName = xml.xml().qualifiedName().toString();
            m_rowStart = before;
            m_rowTagEnd = after;
            m_col = 0;
            m_rowWidth = 0;
            if (m_nextRowNumber < r)
                insert(before, rowsBefore(r));
            m_rowWanted = m_nextRowNumber == r;
            if (m_rowWanted) {
                // the row's own name, for the cells written into it
                m_rowQName = xml.xml().qualifiedName().toString();
                m_rowCells = m_nextRow.value();
                m_nextCell = m_rowCells.cbegin();
                ++m_nextRow;
                noteNextRow();
            }
        } else if (m_dataDepth > 0 && depth == m_dataDepth + 2 && m_rowNumber > 0 && local == "c"_L1) {
            int col = 0, row = 0;
            const QXmlStreamAttributes attributes = xml.xml().attributes();
            const QStringView ref = attributes.value("r"_L1);
            if (ref.isEmpty())
                col = m_col + 1;
            else if (!SplitRef(ref, &col, &row) || row != m_rowNumber)
                damaged();
            if (col <= m_col || col > kFillMaxCols)
                damaged();
            m_col = col;
            m_cellValued = false;
            m_cellFormula = false;
            if (m_rowWanted) {
                insert(before, cellsBefore(col));
                m_replaceCell = m_nextCell != m_rowCells.cend() && m_nextCell.key() == col;
                if (m_replaceCell) {
                    m_cellStart = before;
                    m_cellStyle = attributes.value("s"_L1).toString();
                }
            }
        } else if (m_dataDepth > 0 && depth == m_dataDepth + 3 && m_rowNumber > 0) {
            if (local == "f"_L1)
                m_cellFormula = true;
            else if (local == "v"_L1 || local == "is"_L1)
                m_cellValued = true;
        } else if (local == "mergeCell"_L1) {
            m_mergedCells += 1;
        }
    }

    void finish(BoundedXmlReader &xml, int depth, qsizetype before, qsizetype after, ReadBudget &budget)
    {
        const QStringView local = xml.xml().name();
        if (m_dataDepth > 0 && depth == m_dataDepth + 2 && m_rowNumber > 0 && local == "c"_L1) {
            countCell(budget);
            if (m_rowWanted && m_replaceCell) {
                m_edits << Edit{m_cellStart, after,
                                CellText(m_rowQName, m_col, m_rowNumber, m_cellStyle, m_nextCell.value())};
                ++m_nextCell;
                m_replaceCell = false;
            }
        } else if (m_dataDepth > 0 && depth == m_dataDepth + 1 && local == "row"_L1) {
            if (m_rowWanted) {
                const QString cells = cellsBefore(0);
                if (after == m_rowTagEnd)   // written <row .../>: opened to hold the cells
                    m_edits << Edit{m_rowTagEnd - 2, m_rowTagEnd, u">"_s + cells + u"</"_s + m_rowQName + u">"_s};
                else
                    insert(before, cells);
                m_rowWanted = false;
            }
        } else if (depth == m_dataDepth && m_dataEnd < 0 && local == "sheetData"_L1) {
            m_dataEnd = after;
            const QString rows = rowsBefore(0);
            if (after == m_dataTagEnd) {
                if (!rows.isEmpty())
                    m_edits << Edit{m_dataTagEnd - 2, m_dataTagEnd, u">"_s + rows + u"</"_s + m_dataName + u">"_s};
            } else {
                insert(before, rows);
            }
        }
        if (m_mergedCells > 0) {
            budget.addCells(m_mergedCells);
            m_mergedCells = 0;
        }
    }

    // What the reader keeps of the cell: its formula, or the rows up to it and, with a value, the
    // row's slots up to it.
    void countCell(ReadBudget &budget)
    {
        if (m_cellFormula) {
            budget.addCells(kFillFormulaCells);
            return;
        }
        qint64 growth = 0;
        if (m_rowNumber > m_rowsKept) {
            growth += kFillRowCells * (m_rowNumber - m_rowsKept);
            m_rowsKept = m_rowNumber;
            m_rowWidth = 0;
        }
        if (m_cellValued && m_col > m_rowWidth) {
            growth += m_col - m_rowWidth;
            m_rowWidth = m_col;
        }
        budget.addCells(growth);
    }

    QString m_path;
    QMap<int, QMap<int, QString>> m_wanted;
    QMap<int, QMap<int, QString>>::const_iterator m_nextRow, m_wantedEnd;
    int m_nextRowNumber = 0;
    QList<Edit> m_edits;
    qsizetype m_dataStart = -1, m_dataTagEnd = -1, m_dataEnd = -1;
    int m_dataDepth = -1;
    QString m_dataName, m_firstRowName;
    // the current row
    int m_rowNumber = 0;
    QString m_rowQName;
    qsizetype m_rowStart = 0, m_rowTagEnd = 0;
    bool m_rowWanted = false;
    QMap<int, QString> m_rowCells;
    QMap<int, QString>::const_iterator m_nextCell;
    // the current cell
    int m_col = 0;
    bool m_cellValued = false, m_cellFormula = false, m_replaceCell = false;
    qsizetype m_cellStart = 0;
    QString m_cellStyle;
    // what the reader would keep
    qint64 m_rowsKept = 0;
    int m_rowWidth = 0;
    qint64 m_mergedCells = 0;
};

// Streams the sheet's text through the plan's edits to sink, as UTF-8, piece by piece.
bool ApplyPlan(const QList<Edit> &edits, const Pull &pull, const std::function<bool(const QByteArray &)> &sink)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    QStringEncoder encoder(QStringEncoder::Utf8);
    QByteArray piece(64 * 1024, Qt::Uninitialized);
    qsizetype position = 0, skipUntil = 0, next = 0;
    const auto emitText = [&](QStringView text) { return text.isEmpty() || sink(encoder.encode(text)); };
    for (;;) {
        const qint64 n = pull(piece.data(), piece.size());
        if (n < 0)
            return false;
        if (n == 0)
            break;
        const QString chunk = decoder.decode(QByteArrayView(piece.constData(), n));
        qsizetype i = 0;
        while (i < chunk.size()) {
            const qsizetype at = position + i;
            if (at < skipUntil) {
                i = qMin(chunk.size(), skipUntil - position);
                continue;
            }
            if (next < edits.size() && edits.at(next).start <= at) {
                if (!emitText(edits.at(next).text))
                    return false;
                skipUntil = edits.at(next).end;
                ++next;
                continue;
            }
            const qsizetype upTo = next < edits.size() ? qMin(chunk.size(), edits.at(next).start - position) : chunk.size();
            if (!emitText(QStringView(chunk).mid(i, upTo - i)))
                return false;
            i = upTo;
        }
        position += chunk.size();
    }
    for (; next < edits.size(); ++next)
        if (!emitText(edits.at(next).text))
            return false;
    return true;
}

Pull PullFrom(const QByteArray &data)
{
    return [data, at = qint64(0)](char *buffer, qint64 max) mutable {
        const qint64 n = qMin<qint64>(max, data.size() - at);
        memcpy(buffer, data.constData() + at, size_t(n));
        at += n;
        return n;
    };
}

// The part without the elements that name the calculation chain (<Override .../> of
// [Content_Types].xml, <Relationship .../> of the workbook's relationships): one pass over its tags.
QByteArray WithoutCalcChain(const QByteArray &part, QByteArrayView element)
{
    QByteArray out;
    out.reserve(part.size());
    qsizetype at = 0;
    while (at < part.size()) {
        const qsizetype open = part.indexOf('<', at);
        if (open < 0)
            break;
        const qsizetype close = part.indexOf('>', open);
        if (close < 0)
            break;
        const QByteArrayView tag(part.constData() + open, close + 1 - open);
        out.append(part.constData() + at, open - at);
        const bool chain = tag.startsWith(element) && tag.endsWith("/>") && tag.contains("calcChain.xml\"");
        if (!chain)
            out.append(tag);
        at = close + 1;
    }
    out.append(part.constData() + at, part.size() - at);
    return out;
}

}  // namespace

QByteArray FilledSheetXml(const QByteArray &sheetXml, const QMap<QString, QString> &cells, const QString &path)
{
    SheetPlan plan(cells, path);
    ReadBudget budget = officeBudget(path, WorkbookReadLimits());
    const QList<Edit> edits = plan.plan(budget, PullFrom(sheetXml));
    QByteArray out;
    ApplyPlan(edits, PullFrom(sheetXml), [&out](const QByteArray &piece) {
        out += piece;
        return true;
    });
    return out;
}

void FillXlsxCells(const QString &path, int sheetIndex, const QMap<QString, QString> &cells)
{
    const QString name = QFileInfo(path).fileName();
    QString part;
    {
        const XlsxReader book(path);
        part = book.sheetPart(sheetIndex);
        if (part.isEmpty())
            throw OfficeError(u"工作簿中没有第%1张工作表：%2"_s.arg(sheetIndex + 1).arg(name));
    }
    const ZipReader zip(path);
    if (!zip.isOpen())
        throwDamaged(u"Excel"_s, path);
    // the sheet is read through once before anything is written, as the reader reads it (the first
    // member of its name, where a damaged package holds two)
    ReadBudget budget = officeBudget(path, WorkbookReadLimits());
    const auto sheet = zip.stream(part.toUtf8());
    if (!sheet)
        throwDamaged(u"Excel"_s, path);
    const QList<Edit> edits = SheetPlan(cells, path).plan(budget, *sheet);

    QTemporaryFile temporary(QFileInfo(path).absolutePath() + u"/.XXXXXX.xlsx"_s);
    if (!temporary.open())
        throw OfficeError(u"无法保存文件：%1"_s.arg(name));
    temporary.close();
    bool written = false;
    {
        ZipWriter out(temporary.fileName());
        if (!out.isOpen())
            throw OfficeError(u"无法保存文件：%1"_s.arg(name));
        // only the first member of a name is rewritten, the one the reader reads; others are
        // copied as they are stored, without being unpacked
        bool sheetDone = false, typesDone = false, relationsDone = false;
        const bool read = zip.eachMember([&](const QByteArray &member) {
            budget.addMembers();
            budget.checkTime();
            const QString memberName = QString::fromUtf8(member);
            // the calculation chain names formula cells; a written cell may have been one, and
            // Excel builds the chain afresh when it is missing
            if (memberName.compare(u"xl/calcChain.xml"_s, Qt::CaseInsensitive) == 0)
                return true;
            if (!sheetDone && memberName.compare(part, Qt::CaseInsensitive) == 0) {
                sheetDone = true;
                return out.begin(member) && ApplyPlan(edits, zip.streamCurrent(), [&](const QByteArray &piece) {
                    budget.checkTime();
                    return out.write(piece);
                }) && out.end();
            }
            const bool types = !typesDone && memberName.compare(u"[Content_Types].xml"_s, Qt::CaseInsensitive) == 0;
            const bool relations = !relationsDone && memberName.endsWith(u"workbook.xml.rels"_s, Qt::CaseInsensitive);
            if (types || relations) {
                (types ? typesDone : relationsDone) = true;
                const std::optional<QByteArray> data = zip.readCurrentMember(kMaxListPartBytes);
                if (!data)
                    return false;
                budget.addBytesRead(data->size());
                return out.addRaw(member, WithoutCalcChain(*data, types ? "<Override" : "<Relationship"));
            }
            return zip.copyCurrentTo(out, budget);
        });
        if (!read || !sheetDone)
            throwDamaged(u"Excel"_s, path);
        written = out.close();
    }
    // the workbook keeps who may read and write it; the temporary file was made for its owner only
    const QFileDevice::Permissions permissions = QFile::permissions(path);
    if (!written || !QFile::setPermissions(temporary.fileName(), permissions)
        || !replaceFileWith(temporary.fileName(), path))
        throw OfficeError(u"无法保存文件：%1"_s.arg(name));
    temporary.setAutoRemove(false);
}

}  // namespace quorin::office
