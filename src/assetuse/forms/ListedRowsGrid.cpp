#include "assetuse/forms/ListedRowsGrid.h"

#include <QHeaderView>

#include "ui/grid/DataGrid.h"
#include "ui/grid/RowsGridModel.h"

namespace quorin::assetuse {

using namespace Qt::StringLiterals;

namespace {

// A column of no data still needs a field of its own in the grid.
QString fieldOf(const GridColumn &column, int index)
{
    return column.field.isEmpty() ? u"_column%1"_s.arg(index) : column.field;
}

}  // namespace

ListedRowsGrid::ListedRowsGrid(const QString &objectName, QWidget *parent, const QList<GridColumn> &columns)
    : m_columns(columns)
{
    m_grid = new ui::DataGrid(parent);
    m_grid->setObjectName(objectName);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_model = new ui::RowsGridModel(m_grid);
    m_grid->setModel(m_model);
    show({}, columns);
}

void ListedRowsGrid::show(const QList<QVariantMap> &rows, const QList<GridColumn> &columns)
{
    m_rows = rows;
    QStringList fields;
    for (int i = 0; i < columns.size(); ++i)
        fields << fieldOf(columns.at(i), i);
    QList<QVariantList> values;
    for (const QVariantMap &row : rows) {
        QVariantList line;
        for (const QString &field : fields)
            line << row.value(field);
        values << line;
    }
    // the summed columns are numbers even while the list is empty
    QList<QMetaType> types;
    for (const GridColumn &column : columns)
        types << (column.footerSum ? QMetaType(QMetaType::Double) : QMetaType());
    m_model->setRows(fields, values, types);
    QStringList sums;
    for (int i = 0; i < columns.size(); ++i) {
        const GridColumn &column = columns.at(i);
        m_model->setCaption(fields.at(i), column.shownTitle());
        m_grid->setColumnVisible(fields.at(i), column.visible);
        if (column.footerSum)
            sums << fields.at(i);
        if (!column.footerText.isEmpty())
            m_grid->setFooterCaption(fields.at(i), column.footerText);
        // a column is at least as wide as its own (lowest) title, so no title is cut
        const QString title = column.shownTitle().section(u'|', -1);
        const int wanted = m_grid->fontMetrics().horizontalAdvance(title) + 16;
        if (wanted > m_grid->horizontalHeader()->defaultSectionSize())
            m_grid->setColumnWidth(fields.at(i), wanted);
    }
    m_grid->setSumFields(sums);
}

}  // namespace quorin::assetuse
