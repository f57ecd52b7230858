#pragma once
// The finance software's task file: an XML tree whose root holds sections, each section its task
// elements. A package run names the task files it wrote in the items of the task elements (the
// element "dataFilePath" of an item), the unit's finance GUID in "orgGuid", and packs the tree
// with the files. The tree comes from a task scheme (a download or a local file) and is outside
// input: it is read under a read budget and checked before anything relies on it.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include "core/util/ReadBudget.h"

namespace quorin::financeexchange {

struct TaskXmlNode {
    QString name;
    QList<QPair<QString, QString>> attributes;
    QString text;                  // the element's own text (leaves)
    QList<TaskXmlNode> children;   // elements only

    QString attribute(const QString &name) const;
};

struct TaskXml {
    QString encoding;   // as the declaration names it; empty: UTF-8
    TaskXmlNode root;
};

// The most a task file may take (bytes, elements, depth); a scheme's file is far smaller.
ReadLimits TaskXmlLimits();

// Reads the task file (file: the name messages give). Refused (Refusal) when it is no XML file
// ("任务文件不是有效的XML文件：<file>"), passes the budget, or lacks an element the package run
// fills: the root's sections, a section's task elements, a recognised task element's first child
// ("任务文件缺少<element>：<file>").
TaskXml ReadTaskXml(const QByteArray &bytes, ReadBudget &budget);

// The files a package run wrote, by the slot the finance software knows them by (0 organisation,
// 1-11 cards, 13-18 sheets, disposals, personnel, intangibles, 25-27 code lists; 74-83 the
// finance report tables ZCGL_TB74..83), as the raw bytes of their names in the package.
using TaskSlots = QMap<int, QByteArray>;

// Fills the tree: "orgGuid" gets the last of unitGuids (kept when there is none); each written
// slot's name goes into the "dataFilePath" of its item, decoded as the finance software reads the
// name (GBK). A task element whose item is missing, or a "billTask" whose billTag is no number, is
// refused naming it before anything of the tree changes.
void FillTaskXml(TaskXml &xml, const TaskSlots &written, const QStringList &unitGuids);

// The tree as a file in the encoding its declaration named.
QByteArray WriteTaskXml(const TaskXml &xml);

// The slot a billTask's bill tag stands for (the second only for disposals: bills and lines);
// empty for a tag no slot has.
QList<int> SlotsOfBillTag(int billTag);

}  // namespace quorin::financeexchange
