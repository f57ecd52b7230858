#pragma once
// A grid's rows written to a spreadsheet (.xlsx), then opened with the office suite the
// settings choose (ExcelProgID) unless the caller says not to.

#include <QString>

class QWidget;

namespace quorin::ui {

class DataGrid;
class Form;
class GridModel;

struct ExcelExportOptions {
    bool openAfterSave = true;   // open the file with the desktop's spreadsheet program
    QString excelProgId;         // empty: the session's ExcelProgID
    // Every value written as the text the grid shows, numbers and dates too (a workbook read by
    // programs that take each cell as typed).
    bool everyValueAsText = false;
    bool shownColumnsOnly = false;   // a grid's hidden columns left out
};

// Row 1 the caption of every column as it stands ("|" kept, hidden columns included unless the
// options leave them out, in on-screen order), then one row per record of the whole result. A value is written as a number
// when it is one, or when the column's title hint is "num" (any case) and its text reads as a
// number; everything else as text, as the grid shows it. False, writing nothing, when the result
// is closed or has no rows; false with the reason in `error` when the file cannot be written.
bool ExportGridToExcel(DataGrid *grid, const QString &path, const ExcelExportOptions &options = {},
                       QString *error = nullptr);
// The same for a model without a grid (columns in the model's order, default widths).
bool ExportGridToExcel(GridModel *model, const QString &path, const ExcelExportOptions &options = {},
                       QString *error = nullptr);

// The export of a list that another program reads cell by cell: every column, hidden ones too,
// under its caption as it stands, and every value as the text the grid shows, so that a number
// with leading zeros keeps them and no amount is summed; the file is not opened. False as above.
bool ExportGridTextToExcel(DataGrid *grid, const QString &path, QString *error = nullptr);
// The same as a form's "导EXCEL" runs it: asks for the file when no path is given (suggesting the
// name; nothing happens when the operator cancels), writes nothing for a grid without rows, says
// "数据导出完成！" when written and shows the reason when the file cannot be written. True when
// written.
bool ExportGridRowsToExcel(Form &form, DataGrid *grid, QString path = {}, const QString &suggestedName = {});

// The multi-row heading form: the captions split at "|" fill the first depth + 1 rows (or as
// many as the captions need), a heading shared by neighbouring columns is merged over them and a
// short caption is merged down to the last heading row; the records follow, every cell of the
// table bordered and the heading centred. Column widths follow the grid (its pixels / 7 + 1).
// The sheet is named after the title when the title is a valid sheet name. False as above.
bool ExportGridToExcelEx(DataGrid *grid, const QString &title, int depth, const QString &path,
                         const ExcelExportOptions &options = {}, QString *error = nullptr);

// Asks where to save a workbook ("Excel 文件 (*.xlsx)"), under the caption `title` (empty: "保存");
// the answer ends in ".xlsx", added to a typed name before the dialog asks whether to replace a
// file. Empty when the user cancels.
QString AskExcelSavePath(QWidget *parent, const QString &suggestedName = {}, const QString &title = {});

}  // namespace quorin::ui
