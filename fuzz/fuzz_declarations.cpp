// A unit's equipment and furniture disposal declarations (Paradox tables yqczsb and jgczsb), read
// and checked row by row as the receipt reads them.
#include "FuzzInput.h"
#include "assets/common/logic/CardTables.h"
#include "assets/equipment/logic/EquipmentTables.h"
#include "assets/furniture/logic/FurnitureTables.h"
#include "core/db/Schema.h"
#include "core/data/Refusal.h"
#include "office/ParadoxTable.h"
#include "workflow/logic/DeclarationApproval.h"

using namespace quorin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // the two registers whose card numbers the declarations carry
    static const bool described = [] {
        db::SchemaRegistry &r = db::SchemaRegistry::instance();
        assets::DeclareCardKitTables(r);
        equipment::DeclareEquipmentTables(r);
        furniture::DeclareFurnitureTables(r);
        // the declaration tables the rows are checked against
        workflow::DeclareDeclarationApprovalTables(r, QStringLiteral("workflow"));
        return true;
    }();
    Q_UNUSED(described);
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
