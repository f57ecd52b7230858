#include "core/util/XmlTable.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <QHash>
#include <algorithm>
#include <limits>
#include <vector>

#include "core/util/BoundedXml.h"
#include "core/util/ReadBudget.h"

namespace quorin {

namespace {

const QString kBadAnswer = QStringLiteral("返回的信息有误");
// A data set is a handful of levels deep; far deeper nesting is no answer of the service. The
// answers are a page of records, so a few megabytes is more than any of them holds.
ReadLimits answerLimits()
{
    ReadLimits limits;
    limits.depth = 64;
    limits.bytesRead = 64LL * 1024 * 1024;
    limits.elements = 4'000'000;
    limits.textBytes = 1024 * 1024;
    limits.millis = 10'000;
    return limits;
}

enum class Outcome { NoRoot, Broken, Read };

// The answers are saved declaring "gb2312" while holding GBK bytes; a strict GB2312 decoder
// refuses the characters only GBK has, so such files are decoded as GBK here.
bool declaresGbk(const QByteArray &head)
{
    static const QRegularExpression declaration(QStringLiteral("^\\s*<\\?xml[^>]*encoding\\s*=\\s*[\"']([^\"']+)[\"']"));
    const QString encoding = declaration.match(QString::fromLatin1(head)).captured(1).toLower();
    static const QStringList gbkNames = {QStringLiteral("gb2312"), QStringLiteral("gbk"), QStringLiteral("cp936"),
                                         QStringLiteral("windows-936")};
    return gbkNames.contains(encoding);
}

// What is taken from the document, gathered in one pass over it. Elements are found by their
// place: the root's first child holds the schema, whose first-child chain leads six levels down to
// the sequence of fields; the root's second child holds one data element whose children are the
// records. Only those places are kept; everything else is passed over.
struct Gathered {
    QStringList fields;          // the sequence's children's names, at most maxFields
    QHash<QString, qsizetype> columnOf;   // a named field's first position among fields
    bool sawSequence = false;
    bool sawRoot = false;
    // at most maxRecords, each holding only what the answer gives it (never a cell for every
    // field declared): a record's first value of each field, by DataSetCell
    qsizetype records = 0;
    QHash<quint64, QString> cells;
};

// How much of an answer is kept (the file table keeps 100 records of 51 fields).
struct Caps {
    qsizetype maxFields = std::numeric_limits<qsizetype>::max();
    qsizetype maxRecords = std::numeric_limits<qsizetype>::max();
};

// What a kept field, record or value costs beyond its texts (the bookkeeping of its containers,
// with room), counted against the budget's produced bytes.
constexpr qint64 kFieldCost = 256;
constexpr qint64 kRecordCost = 16;
constexpr qint64 kCellCost = 64;

// Reads the document; a budget refusal propagates.
Outcome gather(BoundedXmlReader &reader, const Caps &caps, Gathered &out)
{
    ReadBudget &budget = reader.budget();
    // The index of each open element among its parent's children, from the root's down.
    std::vector<qsizetype> path;
    std::vector<qsizetype> childCount{0};
    QString *capture = nullptr;   // the value being read, when the current element is one
    size_t captureDepth = 0;
    const auto onChain = [&path](size_t below) {
        return std::all_of(path.begin() + 1, path.end() - qsizetype(below), [](qsizetype i) { return i == 0; });
    };
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType type = reader.readNext();
        if (type == QXmlStreamReader::StartElement) {
            out.sawRoot = true;
            const qsizetype index = childCount.back()++;
            path.push_back(index);
            childCount.push_back(0);
            const size_t depth = path.size();   // the root is depth 1
            const QStringView name = reader.xml().name();
            // schema: path 0,0,0,0,0,0,0 below the root is the sequence
            if (depth == 8 && name == u"sequence" && onChain(0))
                out.sawSequence = true;
            if (depth == 9 && out.sawSequence && out.fields.size() < caps.maxFields && onChain(1)) {
                const QString field = reader.xml().attributes().value(QStringLiteral("name")).toString();
                if (!field.isEmpty() && !out.columnOf.contains(field))
                    out.columnOf.insert(field, out.fields.size());
                out.fields << field;
                budget.addBytesProduced(kFieldCost + field.size() * qint64(sizeof(QChar)));
            }
            const bool inData = depth >= 4 && path[1] == 1 && path[2] == 0;
            if (inData && depth == 4 && index < caps.maxRecords) {
                ++out.records;
                budget.addBytesProduced(kRecordCost);
            }
            if (inData && depth == 5 && path[3] < caps.maxRecords) {
                // only a declared field's value is kept, once: each one kept is a cell of the budget
                const qsizetype column = out.columnOf.value(name.toString(), -1);
                const quint64 cell = column < 0 ? 0 : DataSetCell(out.records - 1, column);
                if (column >= 0 && !out.cells.contains(cell)) {
                    budget.addCells(1);
                    budget.addBytesProduced(kCellCost);
                    capture = &out.cells[cell];
                    captureDepth = depth;
                }
            }
        } else if (type == QXmlStreamReader::EndElement) {
            if (capture && path.size() == captureDepth)
                capture = nullptr;
            path.pop_back();
            childCount.pop_back();
        } else if (type == QXmlStreamReader::Characters && capture && path.size() == captureDepth) {
            const QStringView text = reader.xml().text();
            *capture += text;
            budget.checkText(capture->size());
            budget.addBytesProduced(text.size() * qint64(sizeof(QChar)));
        }
    }
    if (!out.sawRoot)
        return Outcome::NoRoot;
    return reader.hasError() ? Outcome::Broken : Outcome::Read;
}

Outcome readAnswer(const QString &fileName, Gathered &out)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return Outcome::NoRoot;
    ReadBudget budget(fileName, answerLimits());
    BoundedXmlReader reader(budget, &file);
    if (declaresGbk(file.peek(200)))
        reader.setEncoding("GBK");
    try {
        return gather(reader, {kXmlTableColumns, kXmlTableRows - 1}, out);
    } catch (const ReadLimitError &) {
        return out.sawRoot ? Outcome::Broken : Outcome::NoRoot;
    }
}

}  // namespace

XmlTable NewXmlTable()
{
    return XmlTable(kXmlTableRows, QStringList(kXmlTableColumns, QString()));
}

void ParseXmlTable(const QString &fileName, XmlTable &table)
{
    Gathered gathered;
    const Outcome outcome = readAnswer(fileName, gathered);
    if (outcome == Outcome::NoRoot)
        return;
    table = NewXmlTable();
    if (outcome != Outcome::Read || !gathered.sawSequence) {
        table[0][0] = kBadAnswer;
        return;
    }
    for (int i = 0; i < gathered.fields.size(); ++i)
        table[0][i] = gathered.fields[i].isEmpty() ? kBadAnswer : gathered.fields[i];
    for (int k = 0; k < gathered.records; ++k)
        for (int i = 0; i < gathered.fields.size(); ++i)
            if (!gathered.fields[i].isEmpty())
                table[k + 1][i] = gathered.cells.value(DataSetCell(k, gathered.columnOf.value(gathered.fields[i])));
}

}  // namespace quorin

namespace quorin {

ReadLimits DataSetLimits()
{
    ReadLimits limits = answerLimits();
    limits.bytesRead = 16LL * 1024 * 1024;
    limits.bytesProduced = 64LL * 1024 * 1024;
    // a page of records: the document lists and items of a unit hold some thousands of values
    limits.cells = 200'000;
    return limits;
}

QString DataSet::value(int record, const QString &field) const
{
    const qsizetype column = columnOf.value(field, -1);
    if (column < 0 || record < 0 || record >= records)
        return {};
    return cells.value(DataSetCell(record, column));
}

QString DataSet::value(int record, int column) const
{
    return column >= 0 && column < fields.size() ? value(record, fields.at(column)) : QString();
}

std::optional<DataSet> ReadDataSet(const QByteArray &answer, ReadBudget &budget)
{
    BoundedXmlReader reader(budget, answer);
    if (declaresGbk(answer.left(200)))
        reader.setEncoding("GBK");
    Gathered gathered;
    if (gather(reader, {}, gathered) != Outcome::Read || !gathered.sawSequence)
        return std::nullopt;
    DataSet out;
    out.fields = std::move(gathered.fields);
    out.columnOf = std::move(gathered.columnOf);
    out.records = gathered.records;
    out.cells = std::move(gathered.cells);
    return out;
}

}  // namespace quorin
