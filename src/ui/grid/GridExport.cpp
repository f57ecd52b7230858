/*
 * Writes a grid or a bare model to an xlsx workbook, headings first and records below. The entry
 * points choose the columns and options, then either exportPlain or the stacked-heading variant
 * checks for rows, calls fetchAll and passes each value through writeCell. Both variants end in
 * finish, which saves and may then open the file. An OfficeError thrown on the way becomes a false
 * result with its message in the optional error string. The form-level function adds the path
 * question and the messages to the operator.
 */
#include "ui/grid/GridExport.h"

#include <QRegularExpression>

#include "core/data/Session.h"
#include "ui/common/FileDialog.h"
#include "ui/forms/Form.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridModel.h"
#include "office/DesktopOpen.h"
#include "office/XlsxHeadings.h"
#include "office/XlsxWriter.h"

namespace quorin::ui {

namespace {

using office::CellStyle;
using office::CellStyles;

// The columns written: logical indexes with their grid widths (0 when unknown).
struct ExportColumn {
    // The model's column index; the entry's position in the list decides the sheet column.
    int logical = 0;
    int width = 0;
};

// Walks the header by visual position, so columns the user moved are exported in their on-screen
// order. With logical order 2, 0, 1 and column 0 hidden, shownOnly gives 2, 1. The grid must have
// a model, which the callers check first.
QList<ExportColumn> gridColumns(const DataGrid *grid, bool shownOnly = false)
{
    QList<ExportColumn> columns;
    const QHeaderView *header = grid->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (shownOnly && header->isSectionHidden(logical))
            continue;
        columns << ExportColumn{logical, grid->fieldWidth(grid->gridModel()->field(logical))};
    }
    return columns;
}

QList<ExportColumn> modelColumns(const GridModel *model)
{
    QList<ExportColumn> columns;
    for (int c = 0; c < model->columnCount(); ++c)
        columns << ExportColumn{c, 0};
    return columns;
}

// Tests the model for null before using it, so callers may pass on a missing grid's null model and
// still get the message.
bool hasRows(GridModel *model, QString *error)
{
    if (model && model->isOpen() && model->rowCount() > 0)
        return true;
    if (error)
        *error = QStringLiteral("没有可导出的数据");
    return false;
}

void writeCell(office::XlsxWriter &book, int sheet, int row, int col, const GridModel *model, int column,
               const QVariant &value, CellStyles style, bool asText)
{
    // A null leaves a plain cell unwritten, but a styled one is written blank so that the border
    // has no gaps.
    if (value.isNull()) {
        if (style != CellStyle::Plain)
            book.writeBlank(sheet, row, col, style);
        return;
    }
    if (asText) {
        book.writeString(sheet, row, col, model->displayText(column, value), style);
        return;
    }
    if (isNumberValue(value)) {
        book.writeNumber(sheet, row, col, value.toDouble(), style);
        return;
    }
    const QString text = model->displayText(column, value);
    if (model->isNumericColumn(column) || model->hint(column).compare(QStringLiteral("num"), Qt::CaseInsensitive) == 0) {
        bool ok = false;
        const double number = text.trimmed().toDouble(&ok);
        if (ok) {
            book.writeNumber(sheet, row, col, number, style);
            return;
        }
    }
    book.writeString(sheet, row, col, text, style);
}

void writeRecords(office::XlsxWriter &book, int sheet, int firstRow, GridModel *model, const QList<ExportColumn> &columns,
                  CellStyles style, bool asText)
{
    // Sheet column c follows the export list while the value comes from the logical column, so
    // headings and widths must use the same list to line up.
    for (int r = 0; r < model->rowCount(); ++r)
        for (int c = 0; c < columns.size(); ++c)
            writeCell(book, sheet, firstRow + r, c, model, columns.at(c).logical, model->rawValue(r, columns.at(c).logical),
                      style, asText);
}

void setWidths(office::XlsxWriter &book, int sheet, const QList<ExportColumn> &columns)
{
    // A width of 0 means unknown and leaves the sheet's default. Integer division applies: 100
    // pixels give 100 / 7 + 1 = 15.
    for (int c = 0; c < columns.size(); ++c)
        if (columns.at(c).width > 0)
            book.setColumnWidth(sheet, c, columns.at(c).width / 7 + 1);
}

QString sheetName(const QString &title)
{
    static const QRegularExpression refused(QStringLiteral("[\\[\\]:*?/\\\\]"));
    // Excel refuses these characters in a sheet name and allows at most 31 characters. "A/B"
    // becomes "AB"; a title with nothing left falls back to Sheet1.
    QString name = title;
    name.remove(refused);
    name = name.trimmed().left(31);
    return name.isEmpty() ? QStringLiteral("Sheet1") : name;
}

bool finish(office::XlsxWriter &book, const QString &path, const ExcelExportOptions &options)
{
    // Must run inside the caller's try block, and saving has to come first because the desktop
    // opens the file from disk. A ProgID in the options takes precedence over the session's.
    book.save();
    if (options.openAfterSave) {
        const QString progId = options.excelProgId.isEmpty() ? Session::current().ExcelProgID : options.excelProgId;
        office::openWithDesktop(path, progId);
    }
    return true;
}

bool exportPlain(GridModel *model, const QList<ExportColumn> &columns, const QString &path,
                 const ExcelExportOptions &options, QString *error)
{
    if (!hasRows(model, error))
        return false;
    // Comes before writeRecords, which loops up to rowCount() and fetches nothing itself. Captions
    // take sheet row 0, so five records fill rows 1 to 5.
    model->fetchAll();
    try {
        office::XlsxWriter book(path);
        const int sheet = book.addSheet(QStringLiteral("Sheet1"));
        for (int c = 0; c < columns.size(); ++c)
            book.writeString(sheet, 0, c, model->caption(columns.at(c).logical));
        writeRecords(book, sheet, 1, model, columns, CellStyle::Plain, options.everyValueAsText);
        setWidths(book, sheet, columns);
        return finish(book, path, options);
    } catch (const office::OfficeError &e) {
        if (error)
            *error = e.message();
        return false;
    }
}

}  // namespace

bool ExportGridToExcel(DataGrid *grid, const QString &path, const ExcelExportOptions &options, QString *error)
{
    GridModel *model = grid ? grid->gridModel() : nullptr;
    // The columns are read only when there is a model, since gridColumns dereferences it;
    // otherwise exportPlain reports the empty case.
    return exportPlain(model, model ? gridColumns(grid, options.shownColumnsOnly) : QList<ExportColumn>(), path, options, error);
}

bool ExportGridToExcel(GridModel *model, const QString &path, const ExcelExportOptions &options, QString *error)
{
    return exportPlain(model, model ? modelColumns(model) : QList<ExportColumn>(), path, options, error);
}

bool ExportGridTextToExcel(DataGrid *grid, const QString &path, QString *error)
{
    // Fixed options: every column, hidden ones included, is written as its display text, and the
    // file is not opened afterwards.
    ExcelExportOptions options;
    options.openAfterSave = false;
    options.everyValueAsText = true;
    options.shownColumnsOnly = false;
    return ExportGridToExcel(grid, path, options, error);
}

bool ExportGridRowsToExcel(Form &form, DataGrid *grid, QString path, const QString &suggestedName)
{
    // Having no rows or cancelling the dialog returns false without a message; only a failed
    // export shows its error. The grid itself must not be null.
    if (!grid->gridModel() || !grid->gridModel()->isOpen() || grid->gridModel()->rowCount() == 0)
        return false;
    if (path.isEmpty())
        path = AskExcelSavePath(&form, suggestedName);
    if (path.isEmpty())
        return false;
    QString error;
    if (!ExportGridTextToExcel(grid, path, &error)) {
        if (!error.isEmpty())
            form.showError(error);
        return false;
    }
    form.inform(QStringLiteral("数据导出完成！"));
    return true;
}

bool ExportGridToExcelEx(DataGrid *grid, const QString &title, int depth, const QString &path,
                         const ExcelExportOptions &options, QString *error)
{
    GridModel *model = grid ? grid->gridModel() : nullptr;
    if (!hasRows(model, error))
        return false;
    model->fetchAll();
    const QList<ExportColumn> columns = gridColumns(grid);
    QStringList captions;
    for (const ExportColumn &column : columns)
        captions << model->caption(column.logical);
    try {
        office::XlsxWriter book(path);
        const int sheet = book.addSheet(sheetName(title));
        // The returned number of heading rows is where the records start: if two rows were used,
        // the first record goes to zero-based row 2.
        const int headerRows = office::WriteStackedHeadings(book, sheet, 0, captions, depth + 1);
        writeRecords(book, sheet, headerRows, model, columns, CellStyle::Border, options.everyValueAsText);
        setWidths(book, sheet, columns);
        return finish(book, path, options);
    } catch (const office::OfficeError &e) {
        if (error)
            *error = e.message();
        return false;
    }
}

QString AskExcelSavePath(QWidget *parent, const QString &suggestedName, const QString &title)
{
    QString path = AskSaveFileName(parent, {FileKind::Spreadsheet, title.isEmpty() ? QStringLiteral("保存") : title,
                                            QStringLiteral("Excel 文件 (*.xlsx)"), suggestedName, {}, QStringLiteral("xlsx")});
    // A cancelled dialog must return before the suffix is added, or the result would be ".xlsx"
    // and pass for a chosen path. "list" becomes "list.xlsx", and "LIST.XLSX" stays as it is.
    if (path.isEmpty())
        return {};
    if (!path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        path += QStringLiteral(".xlsx");
    return path;
}

}  // namespace quorin::ui
