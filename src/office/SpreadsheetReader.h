#pragma once
// Reading workbooks of other programs: .xlsx (XlsxReader) and .xls (XlsReader) behind one front.
// Which reader is used is decided by the file's content, not its name: a zip container is an
// .xlsx, an OLE2 compound file an .xls. Anything else is refused with
// "文件已损坏或不是有效的Excel文件：<name>".

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

#include "office/OfficeError.h"

namespace quorin::office {

// A rectangle of cells, rows and columns counted from 0, both ends included.
struct CellRange {
    int firstRow = 0;
    int firstCol = 0;
    int lastRow = 0;
    int lastCol = 0;
    bool operator==(const CellRange &) const = default;
};

// The cells of one worksheet. Values are QString, double, bool, QDate (a date cell),
// QDateTime (a date cell with a time of day) or QTime; an empty cell is an invalid QVariant.
struct SheetData {
    QString name;
    QList<QVariantList> rows;       // ragged: a row is as long as its last non-empty cell
    QList<CellRange> merged;
    // Formula text (without "=") by (row, column); empty for the cells that share the formula
    // of a cell above them. By default the cell itself holds no value: the value stored in the
    // file is not trusted, since writers without a calculation engine (as libxlsxwriter) store 0
    // there. A reader opened with FormulaCells::StoredValue gives it (an .xlsx formula cell without
    // one stays empty). (.xls files give the stored value always and no formulas.)
    QHash<QPair<int, int>, QString> formulas;
    // The cells whose style draws a line on any of their sides, as (row, column); .xlsx only.
    QList<QPair<int, int>> bordered;

    int rowCount() const { return int(rows.size()); }
    int columnCount() const;
    QVariant cell(int row, int col) const;
    void setCell(int row, int col, const QVariant &value);
};

// Fills a sheet as a reader goes through its file. A sheet is dense in memory (each row as long
// as its last non-empty cell), so a few cells far to the right or far down would cost far more
// than the file: the filler counts what the sheet takes (a cell for every row and every slot of a
// row, formulas and merged ranges) against the workbook's read budget, which refuses the file
// once all sheets read from it pass its cell limit.
class SheetFiller {
public:
    SheetFiller(SheetData &sheet, ReadBudget &budget) : m_sheet(sheet), m_budget(budget) {}
    void setCell(int row, int col, const QVariant &value);
    void addFormula(int row, int col, const QString &formula);
    void addMerged(const CellRange &range);
    void addBordered(int row, int col);

private:
    SheetData &m_sheet;
    ReadBudget &m_budget;
};

// What an .xlsx formula cell holds: nothing (its formula only), or the value the file stores
// for it, which is the result when the workbook was last saved by a spreadsheet program.
enum class FormulaCells { Empty, StoredValue };

class SpreadsheetReader {
public:
    enum class Format { Unknown, Xlsx, Xls };

    virtual ~SpreadsheetReader() = default;
    // Opens the file with the reader its content calls for. Throws OfficeError.
    static std::unique_ptr<SpreadsheetReader> open(const QString &path, FormulaCells formulas = FormulaCells::Empty);
    // Looks at the first bytes only.
    static Format detect(const QString &path);

    virtual QStringList sheetNames() const = 0;
    // The sheet shown when the workbook opens, as the file was saved (0 when it does not say).
    virtual int activeSheet() const { return 0; }
    // Throws OfficeError when the sheet is missing or cannot be read.
    virtual SheetData sheet(int index) const = 0;
    SheetData sheet(const QString &name) const;
};

}  // namespace quorin::office
