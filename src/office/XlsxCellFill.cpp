#include "office/XlsxCellFill.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QXmlStreamReader>
#include <algorithm>
#include <numeric>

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

struct Cell {
    int col = 0;
    qsizetype start = 0, end = 0;
    QString style;
};
struct Row {
    int number = 0;
    qsizetype start = 0, tagEnd = 0, closeStart = 0, end = 0;
    bool empty = false;   // written <row .../>
    QString qname;
    QList<Cell> cells;
};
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

// The written start tag of an element written empty ("<row r=\"3\"/>"), opened ("<row r=\"3\">").
QString Opened(const QString &emptyTag)
{
    QString tag = emptyTag;
    tag.chop(2);
    return tag + u">"_s;
}

}  // namespace

QByteArray FilledSheetXml(const QByteArray &sheetXml, const QMap<QString, QString> &cells, const QString &path)
{
    // the cells by row, then column
    QMap<int, QMap<int, QString>> wanted;
    for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
        int col = 0, row = 0;
        if (!SplitRef(it.key(), &col, &row))
            throw OfficeError(u"单元格位置无效：%1"_s.arg(it.key()));
        wanted[row][col] = it.value();
    }

    QString text = QString::fromUtf8(sheetXml);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    ReadBudget budget = officeBudget(path);
    QXmlStreamReader xml(text);
    QList<Row> rows;
    qsizetype dataStart = -1, dataTagEnd = -1, dataClose = -1, dataEnd = -1;
    QString dataName;
    int depth = 0, dataDepth = -1;
    qsizetype before = 0;
    while (!xml.atEnd()) {
        before = xml.characterOffset();
        const QXmlStreamReader::TokenType token = xml.readNext();
        const qsizetype after = xml.characterOffset();
        if (token == QXmlStreamReader::StartElement) {
            budget.addElements();
            budget.enter();
            ++depth;
            const QStringView local = xml.name();
            if (local == u"sheetData" && dataStart < 0 && depth == 2) {
                dataStart = before;
                dataTagEnd = after;
                dataDepth = depth;
                dataName = xml.qualifiedName().toString();
            } else if (local == u"row" && dataDepth > 0 && depth == dataDepth + 1) {
                Row r;
                const QString number = xml.attributes().value(u"r"_s).toString();
                bool ok = false;
                r.number = number.toInt(&ok);
                if (!ok)
                    r.number = rows.isEmpty() ? 1 : rows.last().number + 1;
                if (r.number < 1 || (!rows.isEmpty() && r.number <= rows.last().number))
                    throwDamaged(u"Excel"_s, path);
                r.start = before;
                r.tagEnd = after;
                r.qname = xml.qualifiedName().toString();
                rows << r;
            } else if (local == u"c" && dataDepth > 0 && depth == dataDepth + 2 && !rows.isEmpty()) {
                Cell c;
                int row = 0;
                const QString ref = xml.attributes().value(u"r"_s).toString();
                if (ref.isEmpty()) {
                    c.col = rows.last().cells.isEmpty() ? 1 : rows.last().cells.last().col + 1;
                } else if (!SplitRef(ref, &c.col, &row) || row != rows.last().number) {
                    throwDamaged(u"Excel"_s, path);
                }
                if (!rows.last().cells.isEmpty() && c.col <= rows.last().cells.last().col)
                    throwDamaged(u"Excel"_s, path);
                c.start = before;
                c.style = xml.attributes().value(u"s"_s).toString();
                rows.last().cells << c;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            const QStringView local = xml.name();
            if (local == u"c" && depth == dataDepth + 2 && !rows.isEmpty() && !rows.last().cells.isEmpty())
                rows.last().cells.last().end = after;
            if (local == u"row" && depth == dataDepth + 1 && !rows.isEmpty()) {
                rows.last().end = after;
                rows.last().closeStart = before;
                rows.last().empty = after == rows.last().tagEnd;
            }
            if (local == u"sheetData" && depth == dataDepth) {
                dataClose = before;
                dataEnd = after;
            }
            --depth;
            budget.leave();
        }
        if (token == QXmlStreamReader::Characters)
            budget.checkText(xml.text().size());
        budget.checkTime();
    }
    if (xml.hasError() || dataStart < 0 || dataEnd < 0)
        throwDamaged(u"Excel"_s, path);
    const bool dataEmpty = dataEnd == dataTagEnd;

    QList<Edit> edits;
    QString newRows;   // rows to add at the end of sheetData
    qsizetype rowIndex = 0;
    for (auto w = wanted.cbegin(); w != wanted.cend(); ++w) {
        const int number = w.key();
        while (rowIndex < rows.size() && rows.at(rowIndex).number < number)
            ++rowIndex;
        const QString rowName = rows.isEmpty() ? Prefixed(dataName, u"row"_s) : rows.first().qname;
        if (rowIndex < rows.size() && rows.at(rowIndex).number == number) {
            const Row &row = rows.at(rowIndex);
            if (row.empty) {
                QString body;
                for (auto c = w.value().cbegin(); c != w.value().cend(); ++c)
                    body += CellText(row.qname, c.key(), number, {}, c.value());
                edits << Edit{row.start, row.end, Opened(text.mid(row.start, row.tagEnd - row.start)) + body + u"</"_s
                                                      + row.qname + u">"_s};
                continue;
            }
            qsizetype cellIndex = 0;
            QString pending;
            for (auto c = w.value().cbegin(); c != w.value().cend(); ++c) {
                while (cellIndex < row.cells.size() && row.cells.at(cellIndex).col < c.key()) {
                    if (!pending.isEmpty()) {
                        edits << Edit{row.cells.at(cellIndex).start, row.cells.at(cellIndex).start, pending};
                        pending.clear();
                    }
                    ++cellIndex;
                }
                if (cellIndex < row.cells.size() && row.cells.at(cellIndex).col == c.key()) {
                    const Cell &cell = row.cells.at(cellIndex);
                    edits << Edit{cell.start, cell.end, CellText(row.qname, c.key(), number, cell.style, c.value())};
                } else {
                    pending += CellText(row.qname, c.key(), number, {}, c.value());
                }
            }
            if (!pending.isEmpty()) {
                const qsizetype at = cellIndex < row.cells.size() ? row.cells.at(cellIndex).start : row.closeStart;
                edits << Edit{at, at, pending};
            }
            continue;
        }
        QString body;
        for (auto c = w.value().cbegin(); c != w.value().cend(); ++c)
            body += CellText(rowName, c.key(), number, {}, c.value());
        const QString added = u"<%1 r=\"%2\">"_s.arg(rowName).arg(number) + body + u"</"_s + rowName + u">"_s;
        if (rowIndex < rows.size())
            edits << Edit{rows.at(rowIndex).start, rows.at(rowIndex).start, added};
        else
            newRows += added;
    }
    if (!newRows.isEmpty()) {
        if (dataEmpty)
            edits << Edit{dataStart, dataEnd,
                          Opened(text.mid(dataStart, dataTagEnd - dataStart)) + newRows + u"</"_s + dataName + u">"_s};
        else
            edits << Edit{dataClose, dataClose, newRows};
    }
    // from the end, so that the offsets of the earlier edits hold; at one place a replacement goes
    // first, then the inserts, the last one first, so that they end up before it in their order
    QList<qsizetype> order(edits.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&edits](qsizetype a, qsizetype b) {
        const Edit &x = edits.at(a), &y = edits.at(b);
        if (x.start != y.start)
            return x.start > y.start;
        if ((x.end > x.start) != (y.end > y.start))
            return x.end > x.start;
        return a > b;
    });
    for (const qsizetype i : order)
        text.replace(edits.at(i).start, edits.at(i).end - edits.at(i).start, edits.at(i).text);
    return text.toUtf8();
}

void FillXlsxCells(const QString &path, int sheetIndex, const QMap<QString, QString> &cells)
{
    QString part;
    {
        const XlsxReader book(path);
        part = book.sheetPart(sheetIndex);
        if (part.isEmpty())
            throw OfficeError(u"工作簿中没有第%1张工作表：%2"_s.arg(sheetIndex + 1).arg(QFileInfo(path).fileName()));
    }
    const ZipReader zip(path);
    if (!zip.isOpen())
        throwDamaged(u"Excel"_s, path);
    QTemporaryFile temporary(QFileInfo(path).absolutePath() + u"/.XXXXXX.xlsx"_s);
    if (!temporary.open())
        throw OfficeError(u"无法保存文件：%1"_s.arg(QFileInfo(path).fileName()));
    temporary.close();
    bool written = false;
    {
        ZipWriter out(temporary.fileName());
        if (!out.isOpen())
            throw OfficeError(u"无法保存文件：%1"_s.arg(QFileInfo(path).fileName()));
        ReadBudget budget = officeBudget(path);
        // the calculation chain names formula cells; a written cell may have been one, and Excel
        // builds the chain afresh when it is missing
        static const QRegularExpression chainOverride(uR"(<Override[^>]*calcChain\.xml"[^>]*/>)"_s);
        static const QRegularExpression chainRelation(uR"(<Relationship[^>]*calcChain\.xml"[^>]*/>)"_s);
        bool sheetFound = false;
        const bool read = zip.readEach([&](const QByteArray &name, const QByteArray &data) {
            budget.addMembers();
            budget.addBytesRead(data.size());
            const QString member = QString::fromUtf8(name);
            if (member.compare(u"xl/calcChain.xml"_s, Qt::CaseInsensitive) == 0)
                return true;
            if (member.compare(part, Qt::CaseInsensitive) == 0) {
                sheetFound = true;
                return out.addRaw(name, FilledSheetXml(data, cells, path));
            }
            if (member.compare(u"[Content_Types].xml"_s, Qt::CaseInsensitive) == 0)
                return out.addRaw(name, QString::fromUtf8(data).remove(chainOverride).toUtf8());
            if (member.endsWith(u"workbook.xml.rels"_s, Qt::CaseInsensitive))
                return out.addRaw(name, QString::fromUtf8(data).remove(chainRelation).toUtf8());
            return out.addRaw(name, data);
        });
        if (!read || !sheetFound)
            throwDamaged(u"Excel"_s, path);
        written = out.close();
    }
    if (!written || !replaceFileWith(temporary.fileName(), path))
        throw OfficeError(u"无法保存文件：%1"_s.arg(QFileInfo(path).fileName()));
    temporary.setAutoRemove(false);
}

}  // namespace quorin::office
