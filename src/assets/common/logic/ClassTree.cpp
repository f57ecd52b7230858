/*
 * Builds a class tree from indented text, counts its nodes and looks up a node's internal class by
 * name.
 */
#include "assets/common/logic/ClassTree.h"

#include "core/data/SqlCondition.h"

namespace quorin::assets {

using namespace Qt::StringLiterals;

QList<ClassNode> ClassTreeFromOutline(const QString &outline)
{
    QList<ClassNode> roots;
    // the path from a root to the node read last, as the depth of each
    QList<ClassNode *> path;
    for (const QString &line : outline.split(u'\n')) {
        if (line.trimmed().isEmpty())
            continue;
        qsizetype indent = 0;
        while (indent < line.size() && line.at(indent) == u' ')
            ++indent;
        // A line indented too deep is hung below the node read last, because the depth cannot
        // exceed the path's length.
        const qsizetype depth = qMin<qsizetype>(indent / 2, path.size());
        const QString text = line.trimmed();
        const qsizetype blank = text.indexOf(u' ');
        ClassNode node{text.left(blank), blank < 0 ? QString() : text.mid(blank + 1).trimmed(), {}};
        // Cutting the path first drops the pointers to earlier siblings, which the append below
        // may invalidate by moving the list's storage. The remaining ancestors lie in other lists
        // and stay valid.
        path.resize(depth);
        QList<ClassNode> &siblings = depth == 0 ? roots : path.constLast()->children;
        siblings.append(node);
        path.append(&siblings.last());
    }
    return roots;
}

int ClassNodeCount(const QList<ClassNode> &nodes)
{
    int count = 0;
    for (const ClassNode &node : nodes)
        count += 1 + ClassNodeCount(node.children);
    return count;
}

QString InternalClassOf(const db::Database &db, const QString &name)
{
    return SqlText(db.scalar(u"select classifyno from classname_dk where name=? order by classifyno"_s, {name}));
}

}  // namespace quorin::assets
