// The budget spreadsheet of the budget import: a workbook (.xlsx or .xls, told apart by its
// content) whose first sheet is read into the budget rows it would stage.
#include "FuzzInput.h"
#include "core/data/Refusal.h"
#include "workflow/logic/BudgetSheet.h"

using namespace quorin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzz::writeInput(QStringLiteral("budget.xls"), data, size);
    try {
        if (workflow::ReadBudgetSheet(path).size() > workflow::kMaxBudgetSheetRows)
            __builtin_trap();
    } catch (const Refusal &) {
    }
    return 0;
}
