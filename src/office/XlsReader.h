#pragma once
// Reads .xls workbooks (BIFF2 to BIFF8, as Excel 97-2003 and WPS save them) through freexl:
// sheet names and cell values (text, numbers, dates, times). freexl reports no merged ranges
// and no formulas; a formula cell holds its last computed value, which Excel stores itself.

#include "office/SpreadsheetReader.h"

namespace quorin::office {

class XlsReader : public SpreadsheetReader {
public:
    // Opens the workbook and reads its sheet names. Throws OfficeError.
    explicit XlsReader(const QString &path);
    ~XlsReader() override;
    XlsReader(const XlsReader &) = delete;
    XlsReader &operator=(const XlsReader &) = delete;

    QStringList sheetNames() const override { return m_names; }
    SheetData sheet(int index) const override;
    using SpreadsheetReader::sheet;

private:
    QString m_path;
    const void *m_handle = nullptr;
    QStringList m_names;
};

}  // namespace quorin::office
