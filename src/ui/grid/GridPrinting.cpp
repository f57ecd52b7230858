/*
 * Prints a grid through the report functions. The four print functions share printGrid():
 * DescribeGrid() turns the grid into a PrintableGrid, the lambda passed in calls the matching
 * report function, and the message of a failed print is shown in a box. The description points to
 * a row reader, which in turn points to the model, so both have to live until the printing call
 * returns.
 */
#include "ui/grid/GridPrinting.h"

#include <QMessageBox>

#include "core/data/Session.h"
#include "core/data/Units.h"
#include "ui/grid/DataGrid.h"
#include "ui/preview/Frmmypreview.h"

namespace quorin::ui {

namespace {

// The grid's rows as the report reads them: the texts the grid shows.
class GridRows : public report::ReportData {
public:
    explicit GridRows(const GridModel *model) : m_model(model) {}
    int rowCount() const override { return m_model->rowCount(); }
    QStringList columns() const override { return m_model->fields(); }
    QVariant value(int row, int column) const override
    {
        // Null is passed on as null and not as the empty text displayText() would give, so the
        // report can tell a missing value from an empty one.
        const QVariant v = m_model->rawValue(row, column);
        return v.isNull() ? QVariant() : QVariant(m_model->displayText(column, v));
    }
    using report::ReportData::value;

private:
    // Not owned; the model has to outlive this reader.
    const GridModel *m_model;
};

report::PreviewHandler previewIn(DataGrid *grid, const report::PreviewHandler &preview)
{
    if (preview)
        return preview;
    // The handler holds the window and not the grid, so the window has to exist when the handler
    // runs.
    QWidget *window = grid ? grid->window() : nullptr;
    return [window](const report::LaidOutDocument &document) { TFrmmypreview::showPreview(document, window); };
}

using Printer = std::function<bool(const report::PrintableGrid &, const report::PreviewHandler &, QString *)>;

bool printGrid(DataGrid *grid, const report::PreviewHandler &preview, const Printer &print)
{
    // Owns the rows while `printable` holds only a plain pointer to them, so it has to stay in
    // scope until print() has returned.
    std::unique_ptr<report::ReportData> data;
    const report::PrintableGrid printable = DescribeGrid(grid, data);
    QString message;
    // Also called for a missing or closed grid, with a description that has no columns and no
    // data; whether that fails, and with what message, is up to the report function.
    if (print(printable, previewIn(grid, preview), &message))
        return true;
    QMessageBox::information(grid ? grid->window() : nullptr, QStringLiteral("提示"), message);
    return false;
}

}  // namespace

GridModelRows::GridModelRows(GridModel *model) : m_model(model)
{
    // Loading everything here makes rowCount() cover the whole result from the start. Unlike
    // GridRows, this reader hands out raw values and not the shown texts.
    m_model->fetchAll();
}

int GridModelRows::rowCount() const
{
    return m_model->rowCount();
}

QStringList GridModelRows::columns() const
{
    return m_model->fields();
}

QVariant GridModelRows::value(int row, int column) const
{
    return m_model->rawValue(row, column);
}

report::PrintableGrid DescribeGrid(DataGrid *grid, std::unique_ptr<report::ReportData> &data)
{
    report::PrintableGrid printable;
    GridModel *model = grid ? grid->gridModel() : nullptr;
    // Without an open result `data` is left untouched and the description stays empty.
    if (!model || !model->isOpen())
        return printable;
    // Comes before the columns are described, since values read later could still make a column
    // numeric, and ListedUnits() sees only loaded rows.
    model->fetchAll();
    const QHeaderView *header = grid->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        report::GridColumn column;
        column.caption = model->caption(logical);
        column.field = model->field(logical);
        // Hidden columns are listed too, marked as not visible. The list follows the screen while
        // the data keeps the result's order, so a column is tied to its values by field name, not
        // by place.
        column.visible = !header->isSectionHidden(logical);
        column.width = grid->fieldWidth(column.field);
        column.alignment = model->isNumericColumn(logical) ? Qt::AlignRight : Qt::AlignLeft;
        printable.columns << column;
    }
    data = std::make_unique<GridRows>(model);
    // The caller's unique_ptr keeps the ownership, so the description is usable only as long as
    // `data` is.
    printable.data = data.get();
    printable.unitName = PrintedUnitOfUnits(model->database(), Session::current().CurUnitCode, ListedUnits(model)).shownName();
    return printable;
}

// Gives the distinct values of "dwbm" in order of first appearance: rows 02, 01, 02 give 02, 01. A
// result without that field gives an empty list, and a null value counts as an empty text. It
// loads no rows itself.
QStringList ListedUnits(GridModel *model)
{
    QStringList units;
    if (const int unitColumn = model->fieldIndex(QStringLiteral("dwbm")); unitColumn >= 0)
        for (int row = 0; row < model->rowCount(); ++row)
            if (const QString unit = model->rawValue(row, unitColumn).toString(); !units.contains(unit))
                units << unit;
    return units;
}

bool PrintDBGrid(DataGrid *grid, const QString &title, const QString &footer, const report::PreviewHandler &preview)
{
    // Capturing by reference holds because printGrid() runs the lambda before it returns.
    return printGrid(grid, preview, [&](const report::PrintableGrid &g, const report::PreviewHandler &p, QString *m) {
        return report::PrintDBGrid(g, title, footer, p, m);
    });
}

bool PrintDBGridEx(DataGrid *grid, const QString &title, const QString &footer, double leftMargin, double rightMargin,
                   const QString &flag, const QString &orientation, const QString &paper,
                   const report::PreviewHandler &preview)
{
    return printGrid(grid, preview, [&](const report::PrintableGrid &g, const report::PreviewHandler &p, QString *m) {
        return report::PrintDBGridEx(g, title, footer, leftMargin, rightMargin, flag, orientation, paper, p, m);
    });
}

bool PrintDBGridEh(DataGrid *grid, const QString &title, const QString &footer, const report::PreviewHandler &preview)
{
    // Differs from PrintDBGrid only in the report function called; the description, the choice of
    // preview and the message box are the same.
    return printGrid(grid, preview, [&](const report::PrintableGrid &g, const report::PreviewHandler &p, QString *m) {
        return report::PrintDBGridEh(g, title, footer, p, m);
    });
}

bool PrintDBGridEhEx(DataGrid *grid, const QString &title, const QString &footer, double leftMargin, double rightMargin,
                     const QString &flag, const QString &orientation, const QString &paper,
                     const report::PreviewHandler &preview)
{
    return printGrid(grid, preview, [&](const report::PrintableGrid &g, const report::PreviewHandler &p, QString *m) {
        // Margins, flag, orientation and paper go on unchanged, so their checking is left to the
        // report function, and its message reaches the operator through `m`.
        return report::PrintDBGridEhEx(g, title, footer, leftMargin, rightMargin, flag, orientation, paper, p, m);
    });
}

}  // namespace quorin::ui
