// Purchase-application offline files received from another installation: the first byte chooses
// the table format ("D" a dBASE table, anything else a Paradox table), the rest is the file.
#include "FuzzInput.h"
#include "core/data/Refusal.h"
#include "workflow/logic/PurchaseReview.h"

using namespace quorin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const bool dbf = data[0] == 'D';
    const QString path = fuzz::writeInput(dbf ? QStringLiteral("purchase.dbf") : QStringLiteral("purchase.db"), data + 1, size - 1);
    try {
        workflow::ReadPurchaseFile(path).codes();
    } catch (const Refusal &) {
    }
    return 0;
}
