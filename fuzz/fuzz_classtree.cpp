// The national asset classification installed beside the program (zcfl_tree.txt): its tree and
// the code and name the pickers take from each node.
#include <QByteArray>

#include "core/data/Refusal.h"
#include "workflow/logic/ClassTreeFile.h"

using namespace quorin;

namespace {
int walkClasses(const QList<UnitTreeNode> &nodes)
{
    int deepest = 0;
    for (const UnitTreeNode &node : nodes) {
        const std::optional<workflow::ClassEntry> entry = workflow::ClassOfNode(node.text);
        if (entry && entry->code.size() + entry->name.size() > node.text.size())
            __builtin_trap();
        deepest = qMax(deepest, 1 + walkClasses(node.children));
    }
    return deepest;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const ReadLimits limits = workflow::ClassTreeLimits();
    ReadBudget budget(QStringLiteral("zcfl_tree.txt"), limits);
    try {
        if (walkClasses(workflow::ParseClassTree(bytes, budget)) > limits.depth)
            __builtin_trap();
    } catch (const Refusal &) {
    }
    return 0;
}
