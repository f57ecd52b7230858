#pragma once
// Reads .xlsx workbooks (Office Open XML spreadsheets) with minizip and QXmlStreamReader:
// sheet names, cell values (shared and inline strings, numbers, booleans, dates recognised from
// the cell's number format, errors as their text) and merged ranges.
//
// Formula cells come back with their formula text in SheetData::formulas, and by default empty:
// the value cached in the file is 0 in files written without a calculation engine (libxlsxwriter,
// including this system's own exports), so it is not taken for the result unless the caller reads
// files saved by a spreadsheet program and asks for it (FormulaCells::StoredValue).
// The active sheet is the workbook view's activeTab.

#include <memory>

#include "office/SpreadsheetReader.h"

namespace quorin::office {

class ZipReader;

// What a workbook may hold in memory while it is read (its cells over all sheets read, its shared
// strings and the text kept, its nesting and its sheets): the budget of XlsxReader, and of the
// cell fill, which counts a sheet as the reader does.
ReadLimits WorkbookReadLimits();

class XlsxReader : public SpreadsheetReader {
public:
    // Reads the workbook's structure, shared strings and styles. Throws OfficeError.
    explicit XlsxReader(const QString &path, FormulaCells formulas = FormulaCells::Empty);
    ~XlsxReader() override;

    QStringList sheetNames() const override;
    int activeSheet() const override;
    SheetData sheet(int index) const override;
    using SpreadsheetReader::sheet;
    // The package part that holds the sheet ("xl/worksheets/sheet3.xml"); empty for no such sheet.
    QString sheetPart(int index) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace quorin::office
