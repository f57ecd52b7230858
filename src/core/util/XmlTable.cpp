#include "core/util/XmlTable.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <QHash>
#include <limits>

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

// The deepest level whose place matters: the schema's fields (the root is level 1). Below it an
// element is only passed over, so nothing is noted of it.
constexpr int kPlacedLevels = 9;

// Reads the document; a budget refusal propagates. The places are noted per level in arrays of a
// fixed size (an answer of millions of elements passes through here token by token, so nothing is
// allocated per element).
Outcome gather(BoundedXmlReader &reader, const Caps &caps, Gathered &out)
{
    ReadBudget &budget = reader.budget();
    // At each level up to kPlacedLevels, for the element open there: its index among its parent's
    // children, how many children it has had so far, and whether it and every element above it
    // (the root aside) is the first child of its parent.
    qsizetype index[kPlacedLevels + 1] = {};
    qsizetype children[kPlacedLevels + 1] = {};
    bool firstChain[kPlacedLevels + 1] = {};
    firstChain[0] = firstChain[1] = true;
    QString *capture = nullptr;   // the value being read, when the current element is one
    int captureDepth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType type = reader.readNext();
        if (type == QXmlStreamReader::StartElement) {
            out.sawRoot = true;
            const int depth = reader.depth();   // the root is depth 1
            if (depth > kPlacedLevels)
                continue;
            const qsizetype at = children[depth - 1]++;
            index[depth] = at;
            children[depth] = 0;
            if (depth > 1)
                firstChain[depth] = firstChain[depth - 1] && at == 0;
            // schema: the first-child chain below the root leads to the sequence at depth 8, whose
            // children are the fields
            if (depth == 8 && firstChain[8] && reader.xml().name() == QLatin1StringView("sequence"))
                out.sawSequence = true;
            if (depth == 9 && out.sawSequence && firstChain[8] && out.fields.size() < caps.maxFields) {
                const QString field = reader.xml().attributes().value(QLatin1StringView("name")).toString();
                if (!field.isEmpty() && !out.columnOf.contains(field))
                    out.columnOf.insert(field, out.fields.size());
                out.fields << field;
                budget.addBytesProduced(kFieldCost + field.size() * qint64(sizeof(QChar)));
            }
            // data: the root's second child holds one element whose children are the records
            const bool inData = depth >= 4 && index[2] == 1 && index[3] == 0;
            if (inData && depth == 4 && at < caps.maxRecords) {
                ++out.records;
                budget.addBytesProduced(kRecordCost);
            }
            if (inData && depth == 5 && index[4] < caps.maxRecords) {
                // only a declared field's value is kept, once: each one kept is a cell of the budget
                const qsizetype column = out.columnOf.value(reader.xml().name().toString(), -1);
                const quint64 cell = column < 0 ? 0 : DataSetCell(out.records - 1, column);
                if (column >= 0 && !out.cells.contains(cell)) {
                    budget.addCells(1);
                    budget.addBytesProduced(kCellCost);
                    capture = &out.cells[cell];
                    captureDepth = depth;
                }
            }
        } else if (type == QXmlStreamReader::EndElement) {
            if (capture && reader.depth() == captureDepth)
                capture = nullptr;
        } else if (type == QXmlStreamReader::Characters && capture && reader.depth() == captureDepth) {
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
