/*
 * Reads a workbook by having a child process flatten it into a binary dump, which the parent then
 * decodes field by field. dumpWorkbook() writes the fields in the order in which the constructor
 * and sheet() read them, so a change to the layout on one side needs the same change on the other.
 * Both readers go through readDump(): the constructor passes -1 for the sheet names, sheet()
 * passes an index for one sheet's cells. Each request opens the file afresh and is charged to the
 * shared m_budget.
 */
#include "office/XlsReader.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <freexl.h>

#include "office/ChildProcess.h"

namespace quorin::office {

namespace {

const QString kExcelKind = QStringLiteral("Excel");

// BIFF8 sheets hold at most 65536 rows of 256 columns.
constexpr unsigned kXlsMaxRows = 65536;
constexpr unsigned kXlsMaxCols = 256;
// Stands where the next cell's row number would, and can't be mistaken for one because rows run
// from 0 to 65535.
constexpr qint32 kXlsEndOfSheet = -1;
constexpr qint32 kXlsDumpEnd = 0x584C534B;   // marks a complete dump

// Both ends use this test, the child to write a text payload and the parent to read one. Dates and
// times belong here because freexl delivers them as formatted strings, which xlsCellValue() parses
// later.
bool isTextCell(unsigned char type)
{
    return type == FREEXL_CELL_TEXT || type == FREEXL_CELL_SST_TEXT || type == FREEXL_CELL_DATE
           || type == FREEXL_CELL_DATETIME || type == FREEXL_CELL_TIME;
}

// Runs in the child. With sheet < 0: the sheet names, then the end mark. Otherwise that sheet's
// row count and its non-empty cells as (row, column, type, value), closed by kXlsEndOfSheet, then
// the end mark. Only the sheet asked for is read: a workbook may hold many.
bool dumpWorkbook(const void *handle, int sheet, DumpWriter &out)
{
    unsigned sheets = 0;
    // Sheet indexes are cast to unsigned short below; without this bound, index 65536 would wrap
    // round to sheet 0.
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets > 65535)
        return false;
    if (sheet < 0) {
        if (!out.int32(qint32(sheets)))
            return false;
        for (unsigned i = 0; i < sheets; ++i) {
            const char *name = nullptr;
            // A missing name is written as an empty one, so the number of names still matches the
            // count sent before them.
            if (freexl_get_worksheet_name(handle, (unsigned short)i, &name) != FREEXL_OK
                || !out.text(QByteArray(name ? name : "")))
                return false;
        }
        return out.int32(kXlsDumpEnd);
    }
    unsigned rows = 0;
    unsigned short cols = 0;
    // Selecting comes before measuring, since freexl's dimensions and cell values are those of the
    // active sheet.
    if (unsigned(sheet) >= sheets || freexl_select_active_worksheet(handle, (unsigned short)sheet) != FREEXL_OK
        || freexl_worksheet_dimensions(handle, &rows, &cols) != FREEXL_OK || rows > kXlsMaxRows || cols > kXlsMaxCols
        || !out.int32(qint32(rows)))
        return false;
    for (unsigned r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < cols; ++c) {
            FreeXL_CellValue cell;
            if (freexl_get_cell_value(handle, r, c, &cell) != FREEXL_OK)
                return false;
            bool ok = true;
            // A cell that fits no branch leaves ok true and writes nothing, so the parent sees it
            // only as a gap in the positions.
            if (cell.type == FREEXL_CELL_INT)
                ok = out.int32(qint32(r)) && out.int32(c) && out.int32(cell.type) && out.int32(cell.value.int_value);
            else if (cell.type == FREEXL_CELL_DOUBLE)
                ok = out.int32(qint32(r)) && out.int32(c) && out.int32(cell.type) && out.float64(cell.value.double_value);
            else if (isTextCell(cell.type) && cell.value.text_value)
                ok = out.int32(qint32(r)) && out.int32(c) && out.int32(cell.type)
                     && out.text(QByteArray(cell.value.text_value));
            if (!ok)
                return false;
        }
    }
    return out.int32(kXlsEndOfSheet) && out.int32(kXlsDumpEnd);
}

bool dumpWorkbookFile(const QByteArray &path, int sheet, DumpWriter &out)
{
    // the names need no cells: freexl's short parse reads only the workbook's directory
    const void *handle = nullptr;
    const int opened = sheet < 0 ? freexl_open_info(path.constData(), &handle) : freexl_open(path.constData(), &handle);
    const bool ok = opened == FREEXL_OK && dumpWorkbook(handle, sheet, out);
    freexl_close(handle);   // freexl wants this even after a failed open
    return ok;
}

// Integers come back as doubles too. A date or time that doesn't parse, such as "2024-02-30", is
// kept as its text, so the cell's content isn't lost.
QVariant xlsCellValue(qint32 type, const QString &text, double number)
{
    switch (type) {
    case FREEXL_CELL_INT:
    case FREEXL_CELL_DOUBLE:
        return number;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        return text;
    case FREEXL_CELL_DATE: {
        const QDate d = QDate::fromString(text, Qt::ISODate);
        return d.isValid() ? QVariant(d) : QVariant(text);
    }
    case FREEXL_CELL_DATETIME: {
        const QDateTime dt = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return dt.isValid() ? QVariant(dt) : QVariant(text);
    }
    case FREEXL_CELL_TIME: {
        const QTime t = QTime::fromString(text, QStringLiteral("HH:mm:ss"));
        return t.isValid() ? QVariant(t) : QVariant(text);
    }
    default:
        return {};
    }
}

// The same limits as for .xlsx workbooks: cells and kept text over all the sheets read.
ReadLimits xlsLimits()
{
    ReadLimits limits;
    limits.bytesProduced = 64LL * 1024 * 1024;
    limits.members = 1000;
    limits.bytesRead = kMaxXmlPartBytes;
    return limits;
}

}  // namespace

XlsReader::XlsReader(const QString &path) : m_path(path), m_budget(officeBudget(path, xlsLimits()))
{
    const QFileInfo info(path);
    // Checked before a child is started, because every failure of the child is reported as a
    // damaged file and a missing one needs its own message.
    if (!info.exists())
        throw OfficeError(missingFileMessage(path));
    if (info.size() > kMaxInputFileBytes)
        throwDamaged(kExcelKind, path);
    const QByteArray dump = readDump(-1);
    DumpReader in(dump);
    qint32 sheets = 0;
    if (!in.int32(&sheets) || sheets < 0)
        throwDamaged(kExcelKind, path);
    for (qint32 i = 0; i < sheets; ++i) {
        QByteArray name;
        if (!in.text(&name))
            throwDamaged(kExcelKind, path);
        m_budget.addMembers();
        m_names << QString::fromUtf8(name);
    }
    qint32 end = 0;
    // The mark must be there and be the last thing in the dump, so both a shortened answer and one
    // with surplus data are refused.
    if (!in.int32(&end) || end != kXlsDumpEnd || !in.atEnd())
        throwDamaged(kExcelKind, path);
}

QByteArray XlsReader::readDump(int sheet) const
{
    const QFileInfo info(m_path);
    const QByteArray encoded = QFile::encodeName(m_path);
    // the child's answer is held whole, so it gets what is left of the budget's text and cells
    const std::optional<QByteArray> dump =
        runInChildProcess([&](DumpWriter &out) { return dumpWorkbookFile(encoded, sheet, out); },
                          childTimeLimitMs(info.size()), kMaxXmlPartBytes / 4);
    if (!dump)
        throwDamaged(kExcelKind, m_path);
    // Nothing is cached: asking for the same sheet twice runs two children and is charged twice.
    // The budget is mutable so that const reads can be counted.
    m_budget.addBytesRead(dump->size());
    return *dump;
}

SheetData XlsReader::sheet(int index) const
{
    if (index < 0 || index >= m_names.size())
        throw OfficeError(QStringLiteral("找不到工作表：%1").arg(index + 1));
    const QByteArray dump = readDump(index);
    DumpReader in(dump);
    SheetData sheet;
    sheet.name = m_names[index];
    SheetFiller filler(sheet, m_budget);
    qint32 rows = 0;
    if (!in.int32(&rows) || rows < 0 || rows > qint32(kXlsMaxRows))
        throwDamaged(kExcelKind, m_path);
    for (;;) {
        qint32 row = 0, col = 0, type = 0;
        if (!in.int32(&row))
            throwDamaged(kExcelKind, m_path);
        if (row == kXlsEndOfSheet)
            break;
        QByteArray text;
        double number = 0;
        qint32 integer = 0;
        // The && chain also fixes the reading order, column before type, as the child wrote them.
        // The position is checked again here, before it reaches the filler.
        bool ok = in.int32(&col) && in.int32(&type) && row >= 0 && row < qint32(kXlsMaxRows) && col >= 0
                  && col < qint32(kXlsMaxCols);
        if (ok && type == FREEXL_CELL_INT) {
            ok = in.int32(&integer);
            number = integer;
        } else if (ok && type == FREEXL_CELL_DOUBLE) {
            ok = in.float64(&number);
        } else if (ok) {
            // The length of an unknown type's payload can't be told, so the dump can't be followed
            // past it and is refused.
            ok = isTextCell((unsigned char)type) && in.text(&text);
        }
        if (!ok)
            throwDamaged(kExcelKind, m_path);
        // An upper bound for the UTF-16 text, charged before it is converted: one UTF-8 byte
        // yields at most one two-byte unit. Three ASCII letters count 6 and take 6; a three-byte
        // Chinese character counts 6 and takes 2.
        m_budget.addBytesProduced(2 * text.size());
        filler.setCell(row, col, xlsCellValue(type, QString::fromUtf8(text), number));
    }
    // Empty cells aren't in the dump, so empty rows at the end would be lost. With 10 rows
    // declared and the last value in row index 6, a null at index 9 restores them; a sheet of 0
    // rows skips this.
    if (rows > sheet.rowCount())
        filler.setCell(rows - 1, 0, QVariant());   // as many rows as the sheet says it has
    qint32 end = 0;
    if (!in.int32(&end) || end != kXlsDumpEnd || !in.atEnd())
        throwDamaged(kExcelKind, m_path);
    return sheet;
}

}  // namespace quorin::office
