// The operator's unit tree as stored in the database (users.unittree) and as the file it is
// written back to. The first byte chooses: even, the input is the stored value (decompressed
// within the cap of its size, then read); odd, the rest is the file's text.
#include <QByteArray>

#include "core/data/UnitTreeFile.h"
#include "core/util/Compress.h"

using namespace quorin;

namespace {
int depthOf(const QList<UnitTreeNode> &nodes)
{
    int deepest = 0;
    for (const UnitTreeNode &n : nodes)
        deepest = qMax(deepest, 1 + depthOf(n.children));
    return deepest;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    QByteArray text(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    if ((data[0] & 1) == 0) {
        QByteArray bytes;
        if (!DecompressStream(text, bytes, nullptr, StoredUnitTreeSizeCap(text.size())))
            return 0;
        text = bytes;
    }
    bool ok = false;
    const QList<UnitTreeNode> roots = ParseUnitTreeFile(text, QStringLiteral("Bm_TreeBulid.txt"), &ok);
    if (depthOf(roots) > kUnitTreeMaxDepth)
        __builtin_trap();
    return 0;
}
