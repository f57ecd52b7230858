/*
 * Shows a sheet of captions and text rows in the program's grid. showSheet keeps a copy of the
 * sheet, hands the captions and the padded rows to the model, then widens the columns to their
 * contents; the model colours the marked row.
 */
#include "ui/sheet/SheetGridView.h"

#include "ui/grid/RowsGridModel.h"

namespace quorin::ui {

using namespace Qt::StringLiterals;

// The sheet's rows, the marked row in the green of a total.
class SheetGridView::Model : public RowsGridModel {
public:
    using RowsGridModel::RowsGridModel;
    // At -1 no row is marked, since a valid index has a row of 0 or more.
    int markedRow = -1;
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::BackgroundRole && index.row() == markedRow)
            return QColor(0, 255, 64);
        return RowsGridModel::data(index, role);
    }
};

SheetGridView::SheetGridView(const char *name, QWidget *parent) : DataGrid(parent), m_model(new Model(this))
{
    setObjectName(QString::fromLatin1(name));
    setModel(m_model);
}

void SheetGridView::showSheet(const report::SheetGrid &grid)
{
    m_shown = grid;
    m_model->markedRow = grid.markedRow;
    QStringList fields;
    for (int c = 0; c < grid.captions.size(); ++c) {
        // Fields are named by position (c0, c1, ...), so two columns with the same caption stay
        // apart.
        fields << u"c%1"_s.arg(c);
        m_model->setCaption(fields.last(), grid.captions.at(c));
    }
    QList<QVariantList> rows;
    for (const QStringList &cells : grid.rows) {
        QVariantList row;
        // A short row is padded with empty texts and cells beyond the captions are dropped.
        for (int c = 0; c < fields.size(); ++c)
            row << cells.value(c);
        rows << row;
    }
    m_model->setRows(fields, rows);
    // an item or a heading longer than its column widens it; a column never narrows
    for (int c = 0; c < fields.size(); ++c) {
        const int width = columnWidth(c);
        resizeColumnToContents(c);
        if (columnWidth(c) < width)
            setColumnWidth(c, width);
    }
}

}  // namespace quorin::ui

#include "moc_SheetGridView.cpp"
