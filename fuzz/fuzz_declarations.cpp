// A unit's equipment and furniture disposal declarations (Paradox tables yqczsb and jgczsb), read
// and checked as the receipt reads them.
#include "FuzzInput.h"
#include "core/data/Refusal.h"
#include "office/ParadoxTable.h"
#include "workflow/logic/DeclarationApproval.h"

using namespace quorin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzz::writeInput(QStringLiteral("yqczsb.db"), data, size);
    for (const workflow::DeclarationKind kind : {workflow::DeclarationKind::Equipment, workflow::DeclarationKind::Furniture}) {
        try {
            workflow::ReadDeclarationFile(path, kind);
        } catch (const office::OfficeError &) {
        } catch (const Refusal &) {
        }
    }
    return 0;
}
