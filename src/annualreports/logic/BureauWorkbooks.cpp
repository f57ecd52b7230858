#include "annualreports/logic/BureauWorkbooks.h"

namespace quorin::annualreports {

void WriteBureauWorkbook(const QString &path, BureauWorkbook sheet, const QString &unitName, const SheetTexts &cells)
{
    (void)path;
    (void)sheet;
    (void)unitName;
    (void)cells;
}

report::LaidOutDocument BureauWorkbookDocument(BureauWorkbook sheet, const QString &unitName, const SheetTexts &cells)
{
    (void)sheet;
    (void)unitName;
    (void)cells;
    return {};
}

}  // namespace quorin::annualreports
