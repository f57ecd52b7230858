#include "core/util/XmlTable.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <QHash>
#include <algorithm>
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

// What the table takes from the document, gathered in one pass over it. Elements are found by
// their place: the root's first child holds the schema, whose first-child chain leads six
// levels down to the sequence of fields; the root's second child holds one data element whose
// children are the records. Only those places are kept; everything else is passed over.
struct Gathered {
    QStringList fields;          // the sequence's children's names, at most 51
    bool sawSequence = false;
    QList<QHash<QString, QString>> records;   // at most 100: a record's first value of each name
};

Outcome readAnswer(const QString &fileName, Gathered &out)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return Outcome::NoRoot;
    ReadBudget budget(fileName, answerLimits());
    BoundedXmlReader reader(budget, &file);
    if (declaresGbk(file.peek(200)))
        reader.setEncoding("GBK");

    // The index of each open element among its parent's children, from the root's down.
    std::vector<int> path;
    std::vector<int> childCount{0};
    bool sawRoot = false;
    QString *capture = nullptr;   // the value being read, when the current element is one
    int captureDepth = 0;
    try {
        while (!reader.atEnd()) {
            const QXmlStreamReader::TokenType type = reader.readNext();
            if (type == QXmlStreamReader::StartElement) {
                sawRoot = true;
                const int index = childCount.back()++;
                path.push_back(index);
                childCount.push_back(0);
                const size_t depth = path.size();   // the root is depth 1
                const QStringView name = reader.xml().name();
                // schema: path 0,0,0,0,0,0,0 below the root is the sequence
                const bool onSchemaChain = depth >= 2 && depth <= 8
                                           && std::all_of(path.begin() + 1, path.end(), [](int i) { return i == 0; });
                if (onSchemaChain && depth == 8 && name == u"sequence")
                    out.sawSequence = true;
                if (depth == 9 && out.sawSequence && out.fields.size() < kXmlTableColumns
                    && std::all_of(path.begin() + 1, path.end() - 1, [](int i) { return i == 0; }))
                    out.fields << reader.xml().attributes().value(QStringLiteral("name")).toString();
                if (depth == 4 && path[1] == 1 && path[2] == 0 && index < kXmlTableRows - 1)
                    out.records.append(QHash<QString, QString>());
                if (depth == 5 && path[1] == 1 && path[2] == 0 && path[3] < kXmlTableRows - 1
                    && !out.records.last().contains(name.toString())) {
                    capture = &out.records.last()[name.toString()];
                    captureDepth = int(depth);
                }
            } else if (type == QXmlStreamReader::EndElement) {
                if (capture && int(path.size()) == captureDepth)
                    capture = nullptr;
                path.pop_back();
                childCount.pop_back();
            } else if (type == QXmlStreamReader::Characters && capture && int(path.size()) == captureDepth) {
                *capture += reader.xml().text();
                budget.checkText(capture->size());
            }
        }
    } catch (const ReadLimitError &) {
        return sawRoot ? Outcome::Broken : Outcome::NoRoot;
    }
    if (!sawRoot)
        return Outcome::NoRoot;
    return reader.hasError() ? Outcome::Broken : Outcome::Read;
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
    for (int k = 0; k < gathered.records.size(); ++k)
        for (int i = 0; i < gathered.fields.size(); ++i)
            if (!gathered.fields[i].isEmpty())
                table[k + 1][i] = gathered.records[k].value(gathered.fields[i]);
}

}  // namespace quorin
