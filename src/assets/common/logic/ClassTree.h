#pragma once
// A fixed classification tree of a register (each node a class code and its name, every node,
// inner ones included, a class a card may take) and the internal class of catalogue classname_dk
// that a chosen node gives the card.

#include <QList>
#include <QString>

#include "core/db/Database.h"

namespace quorin::assets {

struct ClassNode {
    QString code;
    QString name;
    QList<ClassNode> children;
};

// The trees written as an outline, one node a line: the code, a blank and the name, indented by
// two blanks a level below its parent. Lines that are empty are passed over.
QList<ClassNode> ClassTreeFromOutline(const QString &outline);
// Every node of the trees, depth first.
int ClassNodeCount(const QList<ClassNode> &nodes);

// The internal class (classname_dk.classifyno) of the catalogue row whose name is the node's
// name; empty when there is none. Throws db::DbError.
QString InternalClassOf(const db::Database &db, const QString &name);

}  // namespace quorin::assets
