/*
 * Reads the XML task tree into plain nodes, puts the names of written files into it and turns it
 * back into bytes. ReadTaskXml builds the tree and checks its shape, FillTaskXml edits that tree
 * in place, and WriteTaskXml encodes the result. Reading and filling share itemsOf, so the
 * elements checked on reading are the ones filled later. The encoding name kept from the
 * declaration travels with the tree and picks the encoder at the end.
 */
#include "financeexchange/logic/TaskXml.h"

#include <QFileInfo>
#include <QStringEncoder>
#include <QXmlStreamWriter>

#include "core/data/Refusal.h"
#include "core/util/BoundedXml.h"
#include "core/util/Gbk.h"
#include "financeexchange/logic/TaskValues.h"

namespace quorin::financeexchange {

namespace {

QString taskFileName(const ReadBudget &budget)
{
    return QFileInfo(budget.file()).fileName();
}

// A task element the package run fills, with the written of its items: {item, slot}.
struct TaskItems {
    // Stays true for a billTask whose tag has no slot: such an element must still have a child
    // when read, though nothing is filled in it.
    bool recognised = false;
    QList<QPair<int, int>> items;
};

// Pairs item positions (from 0) with slots: in a bill09Task item 3 is slot 77, and a billTask with
// tag 1463 gives {0, 15} and {1, 16}. The flag is only ever set, never cleared, so the caller must
// start it as false.
TaskItems itemsOf(const TaskXmlNode &task, bool *badTag)
{
    const QString name = task.attribute(QStringLiteral("name"));
    TaskItems found;
    if (task.name == u"orgunitTask" && name == u"orgunitTask")
        found = {true, {{0, 0}}};
    else if (task.name == u"baseDataTask" && name == u"baseDataTask")
        found = {true, {{0, 25}, {1, 26}, {2, 27}}};
    else if (task.name == u"tableDataTask" && name == u"tableDataTask")
        found = {true, {{0, 17}}};
    else if (task.name == u"bill09Task") {
        found.recognised = true;
        for (int n = 0; n < 10; ++n)
            found.items << qMakePair(n, 74 + n);
    } else if (task.name == u"billTask") {
        found.recognised = true;
        bool ok = false;
        const int tag = task.attribute(QStringLiteral("billTag")).trimmed().toInt(&ok);
        if (!ok)
            *badTag = true;
        const QList<int> written = ok ? SlotsOfBillTag(tag) : QList<int>{};
        for (int n = 0; n < written.size(); ++n)
            found.items << qMakePair(n, written[n]);
    }
    return found;
}

// How messages name a task element: its name, with its billTag or name attribute.
QString taskLabel(const TaskXmlNode &task)
{
    if (task.name == u"billTask")
        return QStringLiteral("billTask(%1)").arg(task.attribute(QStringLiteral("billTag")));
    return task.name;
}

// The "gb" test comes first, so GBK and GB2312 never reach the lookup by name. An empty name, or
// one Qt has no encoder for, gives UTF-8.
QStringEncoder encoderFor(const QString &encoding)
{
    const QString folded = encoding.trimmed().toLower();
    if (folded.startsWith(u"gb"))
        return QStringEncoder("GB18030");   // GBK and GB2312 text is the same bytes in it
    if (!folded.isEmpty()) {
        QStringEncoder named(encoding.trimmed().toLatin1().constData());
        if (named.isValid())
            return named;
    }
    return QStringEncoder(QStringEncoder::Utf8);
}

// Attributes must follow the start tag directly, before text or children. The text goes ahead of
// the children, wherever it stood among them in the source.
void writeNode(QXmlStreamWriter &out, const TaskXmlNode &node)
{
    out.writeStartElement(node.name);
    for (const auto &attribute : node.attributes)
        out.writeAttribute(attribute.first, attribute.second);
    if (!node.text.isEmpty())
        out.writeCharacters(node.text);
    for (const TaskXmlNode &child : node.children)
        writeNode(out, child);
    out.writeEndElement();
}

}  // namespace

// A missing attribute and an empty one both give an empty text; itemsOf then finds no number in a
// billTag.
QString TaskXmlNode::attribute(const QString &wanted) const
{
    for (const auto &attribute : attributes)
        if (attribute.first == wanted)
            return attribute.second;
    return {};
}

ReadLimits TaskXmlLimits()
{
    ReadLimits limits;
    limits.bytesRead = 8LL * 1024 * 1024;
    limits.bytesProduced = 32LL * 1024 * 1024;
    limits.elements = 100'000;
    limits.depth = 32;
    limits.textBytes = 64 * 1024;
    return limits;
}

// Tag 1365 is class "07" and so slot 7. The order of the two slots of 1463 matters, because
// itemsOf gives the first to item 0 and the second to item 1.
QList<int> SlotsOfBillTag(int billTag)
{
    // a card sort's task takes the slot of its eleven class
    if (const QString elevenClass = BillTagToClass11(billTag); !elevenClass.isEmpty())
        return {elevenClass.toInt()};
    switch (billTag) {
    case 1577: return {13};
    case 1575: return {14};
    case 1463: return {15, 16};
    case 1592: return {18};
    default: return {};
    }
}

TaskXml ReadTaskXml(const QByteArray &bytes, ReadBudget &budget)
{
    const QString file = taskFileName(budget);
    TaskXml xml;
    // The elements begun but not ended, root first. An ended element moves into the one before it,
    // or becomes the root when none is left.
    QList<TaskXmlNode> open;
    bool haveRoot = false;
    try {
        budget.addBytesRead(bytes.size());
        BoundedXmlReader reader(budget, bytes);
        // names as written, prefixes and their declarations kept, so the tree writes back as it came
        reader.xml().setNamespaceProcessing(false);
        while (!reader.atEnd()) {
            const QXmlStreamReader::TokenType token = reader.readNext();
            if (token == QXmlStreamReader::StartDocument) {
                xml.encoding = reader.xml().documentEncoding().toString();
            } else if (token == QXmlStreamReader::StartElement) {
                TaskXmlNode node;
                node.name = reader.xml().qualifiedName().toString();
                for (const QXmlStreamAttribute &attribute : reader.xml().attributes())
                    node.attributes << qMakePair(attribute.qualifiedName().toString(), attribute.value().toString());
                open << node;
            } else if (token == QXmlStreamReader::Characters && !reader.xml().isWhitespace() && !open.isEmpty()) {
                // Counted before the text is kept, at two bytes per UTF-16 unit: 100 characters
                // cost 200 bytes.
                budget.addBytesProduced(reader.xml().text().size() * 2);
                open.last().text += reader.xml().text();
            } else if (token == QXmlStreamReader::EndElement && !open.isEmpty()) {
                TaskXmlNode done = open.takeLast();
                if (open.isEmpty()) {
                    xml.root = std::move(done);
                    haveRoot = true;
                } else {
                    open.last().children << std::move(done);
                }
            }
        }
        // An error after the root has ended also refuses the file, so a completed root alone is
        // not enough.
        if (reader.hasError() || !haveRoot)
            throw Refusal(QStringLiteral("任务文件不是有效的XML文件：%1").arg(file));
    } catch (const ReadLimitError &e) {
        // Callers get a budget overrun as the same exception type as a malformed file.
        throw Refusal(e.message());
    }
    const auto missing = [&file](const QString &what) {
        return Refusal(QStringLiteral("任务文件缺少%1：%2").arg(what, file));
    };
    if (xml.root.children.isEmpty())
        throw missing(QStringLiteral("%1下的任务分组").arg(xml.root.name));
    for (const TaskXmlNode &section : std::as_const(xml.root.children)) {
        if (section.children.isEmpty())
            throw missing(QStringLiteral("%1下的任务").arg(section.name));
        for (const TaskXmlNode &task : section.children) {
            // Not looked at here: a billTag that is no number is left for FillTaskXml to refuse.
            bool badTag = false;
            if (itemsOf(task, &badTag).recognised && task.children.isEmpty())
                throw missing(QStringLiteral("%1下的任务项").arg(taskLabel(task)));
        }
    }
    return xml;
}

void FillTaskXml(TaskXml &xml, const TaskSlots &written, const QStringList &unitGuids)
{
    struct Edit {
        TaskXmlNode *item;
        QString path;
    };
    // Pointers into the tree, valid because the first pass adds and removes no node. Edits are
    // applied only after that pass has met no refusal.
    QList<Edit> edits;
    QList<TaskXmlNode *> guids;
    for (TaskXmlNode &section : xml.root.children) {
        for (TaskXmlNode &task : section.children) {
            if (task.name == u"orgGuid") {
                guids << &task;
                continue;
            }
            bool badTag = false;
            const TaskItems found = itemsOf(task, &badTag);
            if (badTag)
                throw Refusal(QStringLiteral("任务文件中billTask的billTag不是数字：%1")
                                  .arg(task.attribute(QStringLiteral("billTag"))));
            for (const auto &item : found.items) {
                // A slot the run did not write keeps the path its item already has.
                if (!written.contains(item.second))
                    continue;
                // Items are children of the task's first child, not of the task. With tag 1463 and
                // slot 16 written, that child needs at least two children, else the message names
                // item 2.
                if (task.children.isEmpty() || task.children[0].children.size() <= item.first)
                    throw Refusal(QStringLiteral("任务文件缺少%1的第%2项").arg(taskLabel(task)).arg(item.first + 1));
                edits << Edit{&task.children[0].children[item.first], FromGbk(written.value(item.second))};
            }
        }
    }
    if (!unitGuids.isEmpty())
        for (TaskXmlNode *guid : guids)
            guid->text = unitGuids.last();
    for (const Edit &edit : edits) {
        TaskXmlNode *path = nullptr;
        for (TaskXmlNode &child : edit.item->children)
            if (child.name == u"dataFilePath") {
                path = &child;
                break;
            }
        if (!path) {
            // Appending can move the item's children in memory, so the pointer is taken
            // afterwards.
            edit.item->children << TaskXmlNode{QStringLiteral("dataFilePath"), {}, {}, {}};
            path = &edit.item->children.last();
        }
        path->text = edit.path;
    }
}

QByteArray WriteTaskXml(const TaskXml &xml)
{
    // The same name goes into the declaration and to encoderFor. The declaration is put in by hand
    // because the writer fills a string, which gets its encoding only at the end.
    const QString encoding = xml.encoding.trimmed().isEmpty() ? QStringLiteral("UTF-8") : xml.encoding.trimmed();
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>").arg(encoding);
    QXmlStreamWriter out(&text);
    out.setAutoFormatting(true);
    out.setAutoFormattingIndent(2);
    writeNode(out, xml.root);
    out.writeEndDocument();
    QStringEncoder encoder = encoderFor(encoding);
    return encoder.encode(text);
}

}  // namespace quorin::financeexchange
