// Cells written into a worksheet of a workbook the clerk picks: the workbook is read, its sheet
// rewritten and the package written back.
#include "FuzzInput.h"
#include "office/XlsxCellFill.h"

using namespace quorin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzz::writeInput(QStringLiteral("input.xlsx"), data, size);
    try {
        office::FillXlsxCells(path, 0, {{QStringLiteral("C3"), QStringLiteral("编制单位")},
                                        {QStringLiteral("A1"), QStringLiteral("1")},
                                        {QStringLiteral("F30"), QStringLiteral("2.5")}});
    } catch (const office::OfficeError &) {
    }
    return 0;
}
