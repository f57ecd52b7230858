// A national code list installed beside the program (regions, industry codes, ...): its tree and
// every entry and place name the picker derives from its nodes.
#include <QByteArray>
#include <QStringList>

#include "core/data/Refusal.h"
#include "financereports/logic/NationalCodeLists.h"

using namespace quorin;

namespace {
int walk(const QList<UnitTreeNode> &nodes, QStringList &path)
{
    int deepest = 0;
    for (const UnitTreeNode &node : nodes) {
        path << node.text;
        const financereports::CodeEntry entry = financereports::CodeEntryOfNode(node.text);
        if (entry.name.size() > 100 || entry.suffix.size() > 100)
            __builtin_trap();
        (void)financereports::PlaceName(path);
        deepest = qMax(deepest, 1 + walk(node.children, path));
        path.removeLast();
    }
    return deepest;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    ReadBudget budget(QStringLiteral("行政区划.txt"), financereports::CodeListLimits());
    try {
        const QList<UnitTreeNode> roots = financereports::ParseCodeList(bytes, budget);
        QStringList path;
        if (walk(roots, path) > financereports::CodeListLimits().depth)
            __builtin_trap();
    } catch (const Refusal &) {
    }
    return 0;
}
