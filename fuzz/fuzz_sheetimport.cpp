// The inventory sheet import: a workbook (.xlsx or .xls, told apart by its content) whose first
// sheet is read and checked row by row into the cards it would write. The first byte chooses the
// kind of sheet (equipment, furniture, buildings); the rest is the workbook.
#include "FuzzInput.h"
#include "core/data/Refusal.h"
#include "inventory/logic/SheetImport.h"
#include "office/SpreadsheetReader.h"

using namespace quorin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const auto kind = inventory::SheetKind(data[0] % 3);
    const QString path = fuzz::writeInput(QStringLiteral("input.xlsx"), data + 1, size - 1);
    try {
        const inventory::SheetRows rows =
            inventory::ReadInventorySheetRows(kind, QStringLiteral("001、办公室"), inventory::FirstSheetOf(path));
        if (rows.cards.size() > inventory::kMaxSheetCards)
            __builtin_trap();
    } catch (const Refusal &) {
    }
    return 0;
}
