#pragma once
// Reads .xls workbooks (BIFF2 to BIFF8, as Excel 97-2003 and WPS save them) through freexl:
// sheet names and cell values (text, numbers, dates, times). freexl reports no merged ranges
// and no formulas; a formula cell holds its last computed value, which Excel stores itself.
//
// freexl trusts what it reads (a damaged file can make it read past its buffers), so the whole
// workbook is read by freexl in a child process with a time limit (office/ChildProcess.h) and
// handed back to this process; a file the child cannot read is refused as damaged.

#include "office/SpreadsheetReader.h"

namespace quorin::office {

class XlsReader : public SpreadsheetReader {
public:
    // Reads the workbook: its sheet names and every sheet's cells. Throws OfficeError.
    explicit XlsReader(const QString &path);

    QStringList sheetNames() const override { return m_names; }
    SheetData sheet(int index) const override;
    using SpreadsheetReader::sheet;

private:
    QString m_path;
    QStringList m_names;
    QList<SheetData> m_sheets;
};

}  // namespace quorin::office
