// Saved report files (.qrp, opened by the preview): the pages, items, texts and pictures read
// within the loader's budget, then laid out as text as the preview's search and copy do.
#include "FuzzInput.h"
#include "report/LaidOutDocument.h"

using namespace quorin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    report::LaidOutDocument document;
    if (!report::LaidOutDocument::load(fuzz::writeInput(QStringLiteral("input.qrp"), data, size), &document))
        return 0;
    document.toPlainText();
    return 0;
}
