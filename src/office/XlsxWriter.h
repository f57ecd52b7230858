#pragma once
// Writes .xlsx workbooks through libxlsxwriter. Spreadsheets of this system are always written
// as .xlsx; which office suite opens them afterwards is a separate choice (openWithDesktop).
//
// The workbook is assembled in memory and written by save(), first into a temporary file beside
// the target, which then replaces the target: a failed save leaves an older file untouched.
// A writer destroyed without save() writes nothing.

#include <QDate>
#include <QFlags>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

#include "office/OfficeError.h"

namespace quorin::office {

enum class CellStyle {
    Plain = 0,
    Bold = 1,
    Center = 2,   // horizontally and vertically centred
    Border = 4,   // thin border on all four sides
    Wrap = 8,     // the text wraps within the cell
    Small = 16,   // font size 9
};
Q_DECLARE_FLAGS(CellStyles, CellStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(CellStyles)

class XlsxWriter {
public:
    explicit XlsxWriter(const QString &path);
    ~XlsxWriter();
    XlsxWriter(const XlsxWriter &) = delete;
    XlsxWriter &operator=(const XlsxWriter &) = delete;

    // Adds a worksheet and returns its index. Names (Chinese allowed) follow Excel's rules:
    // at most 31 characters, none of []:*?/\ and unique; otherwise OfficeError.
    int addSheet(const QString &name);

    // Rows and columns count from 0. Every write throws OfficeError when the cell is outside
    // the sheet or the value is refused (a text longer than 32767 characters).
    void writeString(int sheet, int row, int col, const QString &text, CellStyles style = CellStyle::Plain);
    void writeNumber(int sheet, int row, int col, double value, CellStyles style = CellStyle::Plain);
    // A real date cell (a serial number shown through the format "yyyy-mm-dd").
    void writeDate(int sheet, int row, int col, const QDate &date, CellStyles style = CellStyle::Plain);
    // A formula such as "=SUM(B2:B9)". No value is stored with it: the spreadsheet program
    // computes it when the file is opened.
    void writeFormula(int sheet, int row, int col, const QString &formula, CellStyles style = CellStyle::Plain);
    void writeBlank(int sheet, int row, int col, CellStyles style);
    // Numbers as numbers, dates as dates, null as a blank (styled) cell, anything else as text.
    void writeValue(int sheet, int row, int col, const QVariant &value, CellStyles style = CellStyle::Plain);
    // Merges the range (inclusive) and puts the text into it.
    void mergeRange(int sheet, int firstRow, int firstCol, int lastRow, int lastCol, const QString &text,
                    CellStyles style = CellStyle::Plain);
    // Width in Excel's character units.
    void setColumnWidth(int sheet, int col, double width);
    // The paper the sheet is printed on, and its orientation.
    enum class Paper { A4, A3 };
    void setPage(int sheet, Paper paper, bool landscape);
    // The sheet the workbook shows when it is opened (the first one unless set).
    void activateSheet(int sheet);

    // Writes the file. Throws OfficeError ("无法保存文件：<name>" with the reason) on failure.
    // The workbook is spent afterwards, saved or not: further calls throw.
    void save();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Column number (1 = "A") to its letters: 26 = "Z", 27 = "AA", 16384 = "XFD". Empty below 1.
QString ExcelColName(int column);

}  // namespace quorin::office
