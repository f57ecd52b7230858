#pragma once
// One sheet of the enterprise quick report on the sheet engine's table grid: column 0 the labels,
// column 1 the row numbers, columns 2 to 4 the sheet's columns A to C, the grid named as the
// sheet's definition names it. Built once for the four sheets from their definitions.

#include "ui/sheet/SheetTableGrid.h"
#include "workbench/logic/EnterpriseSheets.h"

namespace quorin::workbench {

class EnterpriseSheetGrid : public ui::SheetTableGrid {
public:
    EnterpriseSheetGrid(const SheetDefinition &sheet, QWidget *parent = nullptr)
        : ui::SheetTableGrid(sheet, {sheet.gridName, sheet.headings, sheet.widths}, parent), m_sheet(sheet)
    {
    }

    const SheetDefinition &sheet() const { return m_sheet; }

private:
    const SheetDefinition &m_sheet;
};

}  // namespace quorin::workbench
