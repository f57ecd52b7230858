#pragma once
// The class tree of outdoor structures: two top nodes ("室外构筑物" and "构筑物", both 030000)
// and, under the second, the nine groups of category 03 with their classes and items. A code has
// six characters: "03", one digit for the group, one for the class and two for the item; a
// group's own code ends in "000" and a class's in "00".

#include <QList>
#include <QString>

namespace quorin::buildings {

struct StructureClass {
    QString code;
    QString caption;
    QList<StructureClass> children;
};

// The top nodes of the tree, in order.
const QList<StructureClass> &StructureClassTree();

}  // namespace quorin::buildings
