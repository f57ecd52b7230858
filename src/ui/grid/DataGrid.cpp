#include "ui/grid/DataGrid.h"

#include <QPainter>
#include <QScrollBar>

#include "ui/grid/GridHeader.h"

namespace quorin::ui {

namespace {
const QString kTotalCaption = QStringLiteral("合计");
}

// The sums row under the rows, lined up with the columns above it.
class GridFooter : public QWidget {
public:
    explicit GridFooter(DataGrid *grid) : QWidget(grid), m_grid(grid) { setObjectName(QStringLiteral("GridFooter")); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().window());
        p.setPen(palette().mid().color());
        p.drawLine(0, 0, width(), 0);
        p.setPen(palette().windowText().color());
        GridModel *model = m_grid->gridModel();
        if (!model)
            return;
        const QHeaderView *header = m_grid->horizontalHeader();
        for (int logical : m_grid->header()->shownSections()) {
            const QString field = model->field(logical);
            const QString text = m_grid->footerText(field);
            if (text.isEmpty())
                continue;
            const QRect cell(header->sectionViewportPosition(logical) + 3, 1, header->sectionSize(logical) - 6, height() - 1);
            const bool number = m_grid->m_sums.contains(field);
            p.drawText(cell, (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, text);
        }
    }

private:
    DataGrid *m_grid;
};

DataGrid::DataGrid(QWidget *parent) : QTableView(parent)
{
    m_header = new GridHeader(this);
    setHorizontalHeader(m_header);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setVisible(false);

    m_footer = new GridFooter(this);
    m_footer->hide();
    auto repaintFooter = [this] { m_footer->update(); };
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_footer, repaintFooter);
    connect(m_header, &QHeaderView::sectionResized, m_footer, repaintFooter);
    connect(m_header, &QHeaderView::sectionMoved, m_footer, repaintFooter);
    // what the user (or a saved layout) did to the columns outlives a reopen of the result
    connect(m_header, &QHeaderView::sectionMoved, this, &DataGrid::rememberOrder);
    connect(m_header, &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        if (!m_applying && size > 0 && gridModel() && !gridModel()->field(logical).isEmpty())
            m_widths.insert(gridModel()->field(logical), size);
    });
}

GridModel *DataGrid::gridModel() const
{
    return qobject_cast<GridModel *>(model());
}

GridHeader *DataGrid::header() const
{
    return m_header;
}

void DataGrid::setModel(QAbstractItemModel *model)
{
    if (model == this->model())
        return;
    if (QAbstractItemModel *old = this->model())
        disconnect(old, nullptr, this, nullptr);
    QTableView::setModel(model);
    if (!model)
        return;
    connect(model, &QAbstractItemModel::modelReset, this, &DataGrid::onModelReset);
    connect(model, &QAbstractItemModel::headerDataChanged, this, [this] {
        m_header->updateGeometry();
        updateGeometries();
    });
    if (GridModel *grid = gridModel())
        connect(grid, &GridModel::currentRowChanged, this, &DataGrid::followModelRow);
    onModelReset();
}

void DataGrid::onModelReset()
{
    applyHiddenFields();
    refreshSums();
    if (model() && model()->rowCount() > 0 && currentRow() < 0)
        setCurrentRow(0);
    updateGeometries();
}

int DataGrid::columnOf(const QString &field) const
{
    GridModel *model = gridModel();
    return model ? model->fieldIndex(field) : -1;
}

void DataGrid::setColumnVisible(const QString &field, bool visible)
{
    if (visible)
        m_hiddenFields.remove(field.toLower());
    else
        m_hiddenFields.insert(field.toLower());
    const int column = columnOf(field);
    if (column >= 0)
        setColumnHidden(column, !visible);
    m_header->updateGeometry();
    updateGeometries();
}

bool DataGrid::isColumnVisible(const QString &field) const
{
    const int column = columnOf(field);
    return column >= 0 && !isColumnHidden(column);
}

void DataGrid::showOnlyFields(const QStringList &fields)
{
    GridModel *model = gridModel();
    if (!model)
        return;
    m_hiddenFields.clear();
    for (const QString &f : model->fields())
        m_hiddenFields.insert(f);
    for (const QString &f : fields)
        m_hiddenFields.remove(f.toLower());
    m_fieldOrder.clear();
    for (const QString &f : fields)
        m_fieldOrder << f.toLower();
    applyHiddenFields();
    rememberOrder();
}

void DataGrid::rememberOrder()
{
    GridModel *model = gridModel();
    if (m_applying || !model || model->columnCount() == 0)
        return;
    m_fieldOrder.clear();
    for (int visual = 0; visual < m_header->count(); ++visual)
        m_fieldOrder << model->field(m_header->logicalIndex(visual));
}

void DataGrid::setColumnWidth(const QString &field, int width)
{
    m_widths.insert(field.toLower(), width);
    const int column = columnOf(field);
    if (column >= 0)
        QTableView::setColumnWidth(column, width);
}

int DataGrid::fieldWidth(const QString &field) const
{
    const int column = columnOf(field);
    if (column >= 0 && !isColumnHidden(column))
        return columnWidth(column);
    return m_widths.value(field.toLower(), m_header->defaultSectionSize());
}

void DataGrid::applyHiddenFields()
{
    GridModel *model = gridModel();
    if (!model)
        return;
    m_applying = true;
    for (int c = 0; c < model->columnCount(); ++c) {
        setColumnHidden(c, m_hiddenFields.contains(model->field(c)));
        const auto width = m_widths.constFind(model->field(c));
        if (width != m_widths.constEnd())
            QTableView::setColumnWidth(c, width.value());
    }
    int visual = 0;
    for (const QString &f : m_fieldOrder) {
        const int column = model->fieldIndex(f);
        if (column < 0)
            continue;
        m_header->moveSection(m_header->visualIndex(column), visual++);
    }
    m_applying = false;
    m_header->updateGeometry();
}

int DataGrid::currentRow() const
{
    const QModelIndex index = currentIndex();
    return index.isValid() ? index.row() : -1;
}

void DataGrid::setCurrentRow(int row)
{
    if (!model() || row < 0 || row >= model()->rowCount())
        return;
    const QList<int> shown = m_header->shownSections();
    const int column = shown.isEmpty() ? 0 : shown.first();
    selectionModel()->setCurrentIndex(model()->index(row, column),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

QVariant DataGrid::currentValue(const QString &field) const
{
    return value(currentRow(), field);
}

QVariant DataGrid::value(int row, const QString &field) const
{
    GridModel *model = gridModel();
    return model ? model->rawValue(row, field) : QVariant();
}

void DataGrid::setSumFields(const QStringList &fields)
{
    m_sumFields.clear();
    for (const QString &f : fields)
        m_sumFields << f.toLower();
    m_footer->setVisible(!m_sumFields.isEmpty());
    refreshSums();
    updateGeometries();
}

void DataGrid::refreshSums()
{
    m_sums.clear();
    GridModel *model = gridModel();
    if (model && model->isOpen()) {
        for (const QString &f : m_sumFields) {
            const int column = model->fieldIndex(f);
            const QVariant sum = column < 0 ? QVariant() : model->columnSum(column);
            if (!sum.isNull())
                m_sums.insert(f, model->displayText(column, sum));
        }
    }
    m_footer->update();
}

QString DataGrid::footerText(const QString &field) const
{
    const QString f = field.toLower();
    const auto sum = m_sums.constFind(f);
    if (sum != m_sums.constEnd())
        return sum.value();
    if (m_sumFields.isEmpty())
        return {};
    if (!m_captionField.isEmpty())
        return f == m_captionField ? m_caption : QString();
    const QList<int> shown = m_header->shownSections();
    GridModel *model = gridModel();
    if (model && !shown.isEmpty() && model->field(shown.first()) == f)
        return kTotalCaption;
    return {};
}

void DataGrid::setFooterCaption(const QString &field, const QString &caption)
{
    m_captionField = field.toLower();
    m_caption = caption;
    m_footer->update();
}

void DataGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (current.row() == previous.row() && previous.isValid())
        return;
    const int row = current.isValid() ? current.row() : -1;
    if (GridModel *model = gridModel(); model && row >= 0)
        model->setCurrentRow(row);
    emit currentRowChanged(row);
}

void DataGrid::followModelRow(int row)
{
    if (row >= 0 && row != currentRow())
        setCurrentRow(row);
}

int DataGrid::footerHeight() const
{
    return m_sumFields.isEmpty() ? 0 : fontMetrics().height() + 8;
}

void DataGrid::updateGeometries()
{
    QTableView::updateGeometries();
    const int h = footerHeight();
    if (h == 0)
        return;
    // The footer lies over the bottom of the row area; the rows may scroll that much further,
    // so the last one can still be brought above it.
    const QRect vp = viewport()->geometry();
    m_footer->setGeometry(vp.left(), vp.bottom() + 1 - h, vp.width(), h);
    m_footer->raise();
    const int overflow = verticalHeader()->length() - (vp.height() - h);
    if (overflow > 0 && verticalScrollBar()->maximum() != overflow)
        verticalScrollBar()->setRange(0, overflow);
}

void DataGrid::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (!m_rowsOnly) {
        QTableView::scrollTo(index, hint);
        return;
    }
    const int columns = horizontalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    horizontalScrollBar()->setValue(columns);
}

}  // namespace quorin::ui

#include "moc_DataGrid.cpp"
