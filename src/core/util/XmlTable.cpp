#include "core/util/XmlTable.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <memory>
#include <vector>

namespace quorin {

namespace {

const QString kBadAnswer = QStringLiteral("返回的信息有误");
// A data set is a handful of levels deep; far deeper nesting is no answer of the service.
constexpr size_t kMaxDepth = 64;

// The parts of an element the reader needs.
struct Node {
    QString name;   // local name
    QXmlStreamAttributes attributes;
    QString text;   // its own character data
    std::vector<std::unique_ptr<Node>> children;

    const Node *child(int i) const { return i < int(children.size()) ? children[i].get() : nullptr; }
};

enum class Outcome { NoRoot, Broken, Read };

// The answers are saved declaring "gb2312" while holding GBK bytes; a strict GB2312 decoder
// refuses the characters only GBK has, so such files are decoded as GBK here.
QString decodeDocument(const QByteArray &bytes, bool *decoded)
{
    static const QRegularExpression declaration(QStringLiteral("^\\s*<\\?xml[^>]*encoding\\s*=\\s*[\"']([^\"']+)[\"']"));
    const QString head = QString::fromLatin1(bytes.left(200));
    const QString encoding = declaration.match(head).captured(1).toLower();
    static const QStringList gbkNames = {QStringLiteral("gb2312"), QStringLiteral("gbk"), QStringLiteral("cp936"),
                                         QStringLiteral("windows-936")};
    *decoded = gbkNames.contains(encoding);
    if (!*decoded)
        return {};
    QStringDecoder decoder("GBK");
    return decoder.decode(bytes);
}

Outcome readTree(const QString &fileName, Node &root)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return Outcome::NoRoot;
    const QByteArray bytes = file.readAll();
    bool decoded = false;
    const QString text = decodeDocument(bytes, &decoded);
    QXmlStreamReader reader;
    if (decoded)
        reader.addData(text);
    else
        reader.addData(bytes);

    std::vector<Node *> open;
    bool sawRoot = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            Node *node = &root;
            if (!open.empty()) {
                open.back()->children.push_back(std::make_unique<Node>());
                node = open.back()->children.back().get();
            }
            sawRoot = true;
            node->name = reader.name().toString();
            node->attributes = reader.attributes();
            open.push_back(node);
            if (open.size() > kMaxDepth)
                return Outcome::Broken;
        } else if (reader.isEndElement()) {
            open.pop_back();
        } else if (reader.isCharacters() && !open.empty()) {
            open.back()->text += reader.text();
        }
    }
    if (!sawRoot)
        return Outcome::NoRoot;
    return reader.hasError() ? Outcome::Broken : Outcome::Read;
}

// root → schema → element → complexType → choice → element → complexType → sequence.
const Node *fieldSequence(const Node &root)
{
    const Node *node = root.child(0);
    for (int step = 0; node && step < 6; ++step)
        node = node->child(0);
    return node && node->name == QLatin1String("sequence") ? node : nullptr;
}

const Node *childNamed(const Node &parent, const QString &name)
{
    for (const auto &c : parent.children)
        if (c->name == name)
            return c.get();
    return nullptr;
}

}  // namespace

XmlTable NewXmlTable()
{
    return XmlTable(kXmlTableRows, QStringList(kXmlTableColumns, QString()));
}

void ParseXmlTable(const QString &fileName, XmlTable &table)
{
    Node root;
    const Outcome outcome = readTree(fileName, root);
    if (outcome == Outcome::NoRoot)
        return;
    table = NewXmlTable();
    const Node *sequence = outcome == Outcome::Read ? fieldSequence(root) : nullptr;
    if (!sequence) {
        table[0][0] = kBadAnswer;
        return;
    }

    QStringList fields;
    for (int i = 0; i < kXmlTableColumns && sequence->child(i); ++i) {
        const QString name = sequence->child(i)->attributes.value(QStringLiteral("name")).toString();
        fields << name;
        table[0][i] = name.isEmpty() ? kBadAnswer : name;
    }

    // The second child of the root holds one data element whose children are the records;
    // an answer without records has none.
    const Node *holder = root.child(1);
    const Node *data = holder ? holder->child(0) : nullptr;
    for (int k = 0; data && k < kXmlTableRows - 1 && data->child(k); ++k) {
        const Node &record = *data->child(k);
        for (int i = 0; i < fields.size(); ++i) {
            const Node *value = fields.at(i).isEmpty() ? nullptr : childNamed(record, fields.at(i));
            table[k + 1][i] = value ? value->text : QString();
        }
    }
}

}  // namespace quorin
