#pragma once
// Reads .xls workbooks (BIFF2 to BIFF8, as Excel 97-2003 and WPS save them) through freexl:
// sheet names and cell values (text, numbers, dates, times). freexl reports no merged ranges
// and no formulas; a formula cell holds its last computed value, which Excel stores itself. Nor
// does it report the sheet the workbook was saved on: activeSheet() is always the first.
//
// freexl trusts what it reads (a damaged file can make it read past its buffers), so the workbook
// is read by freexl in a child process with a time limit (office/ChildProcess.h) and handed back
// to this process; a file the child cannot read is refused as damaged. Opening reads the sheet
// names; a sheet is read when it is asked for, and the cells of all sheets read from one reader
// count against one read budget.

#include "office/SpreadsheetReader.h"

namespace quorin::office {

class XlsReader : public SpreadsheetReader {
public:
    // Reads the workbook's sheet names. Throws OfficeError.
    explicit XlsReader(const QString &path);

    QStringList sheetNames() const override { return m_names; }
    SheetData sheet(int index) const override;
    using SpreadsheetReader::sheet;

private:
    QByteArray readDump(int sheet) const;
    QString m_path;
    QStringList m_names;
    mutable ReadBudget m_budget;
};

}  // namespace quorin::office
