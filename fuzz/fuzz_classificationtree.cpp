// The national asset classification installed beside the program (zcfl_tree.txt): its tree and
// the code and name the purchase and declaration pickers take from each node.
#include <QByteArray>

#include "core/data/Refusal.h"
#include "workflow/logic/ClassificationTree.h"

using namespace quorin;

namespace {
int walkClasses(const QList<UnitTreeNode> &nodes)
{
    int deepest = 0;
    for (const UnitTreeNode &node : nodes) {
        const workflow::ClassificationEntry entry = workflow::ClassificationOfNode(node.text);
        if (entry.code.size() + entry.name.size() > node.text.size())
            __builtin_trap();
        deepest = qMax(deepest, 1 + walkClasses(node.children));
    }
    return deepest;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        if (walkClasses(workflow::ParseClassificationTree(bytes, QStringLiteral("zcfl_tree.txt"))) > 16)
            __builtin_trap();
    } catch (const Refusal &) {
    }
    return 0;
}
