#pragma once
// Printing a list grid as it stands: its shown columns in on-screen order and widths, over every
// row of its result (the rows not yet read are read first), under the title and the name of the
// unit whose rows it holds (PrintedUnitOfUnits over a dwbm column, shown or not, else the current
// unit), previewed in TFrmmypreview.
//
// The preview is shown without waiting; a command that must wait for it passes a handler that
// calls TFrmmypreview::execPreview (tests pass one that keeps the document). When the grid has
// no open result the message "无记录，请先查询!" is shown and false returned.

#include <QString>

#include "core/db/Database.h"
#include "report/GridPrint.h"

namespace quorin::ui {

class DataGrid;

// The grid as the report helpers take it: shown and hidden columns in on-screen order (hidden
// ones marked), rows and the unit name. `data` must outlive the returned description; it is
// null while the grid has no open result.
report::PrintableGrid DescribeGrid(DataGrid *grid, std::unique_ptr<report::ReportData> &data);

class GridModel;

// The rows of a grid's result as a report runs over them: the stored values, not the shown texts
// (a card layout formats them itself). Every row is read first. The model must outlive it.
class GridModelRows : public report::ReportData {
public:
    explicit GridModelRows(GridModel *model);
    int rowCount() const override;
    QStringList columns() const override;
    QVariant value(int row, int column) const override;
    using report::ReportData::value;

private:
    GridModel *m_model;
};

// The units (dwbm) of a list's rows, once each in the order met; none when the rows carry no
// unit. A page of these rows names these units: a list of several units names them all.
QStringList ListedUnits(GridModel *model);

bool PrintDBGrid(DataGrid *grid, const QString &title, const QString &footer, const report::PreviewHandler &preview = {});
// Margins in mm; landscape when orientation is "横打", A3 when paper is "A3"; flag is not used.
bool PrintDBGridEx(DataGrid *grid, const QString &title, const QString &footer, double leftMargin, double rightMargin,
                   const QString &flag, const QString &orientation, const QString &paper,
                   const report::PreviewHandler &preview = {});
// The multi-row heading forms print the part of a caption after its last "|".
bool PrintDBGridEh(DataGrid *grid, const QString &title, const QString &footer, const report::PreviewHandler &preview = {});
bool PrintDBGridEhEx(DataGrid *grid, const QString &title, const QString &footer, double leftMargin, double rightMargin,
                     const QString &flag, const QString &orientation, const QString &paper,
                     const report::PreviewHandler &preview = {});

}  // namespace quorin::ui
