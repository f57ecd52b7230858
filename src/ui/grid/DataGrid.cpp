#include "ui/grid/DataGrid.h"

#include <QStyle>

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMouseEvent>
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
        // the frozen columns stay at the left; the others pass under them
        const int frozenWidth = m_grid->m_frozenWidth;
        const QRect scrolled(frozenWidth, 0, width() - frozenWidth, height());
        for (int logical : m_grid->header()->shownSections()) {
            const QString field = model->field(logical);
            const QString text = m_grid->footerText(field);
            if (text.isEmpty())
                continue;
            const bool frozen = m_grid->isFrozenColumn(logical);
            const int left = frozen ? m_grid->frozenView()->columnViewportPosition(logical)
                                    : header->sectionViewportPosition(logical);
            const QRect cell(left + 3, 1, header->sectionSize(logical) - 6, height() - 1);
            const bool number = m_grid->m_sums.contains(field) || field == m_grid->m_countField;
            p.setClipRect(frozen ? rect() : scrolled);
            p.drawText(cell, (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, text);
        }
    }

private:
    DataGrid *m_grid;
};

// The heading of the frozen columns: as tall as the grid's, so that their rows line up.
class FrozenColumnsHeader : public GridHeader {
public:
    FrozenColumnsHeader(DataGrid *grid, QWidget *parent) : GridHeader(parent), m_grid(grid) { setSectionsMovable(false); }
    QSize sizeHint() const override { return asTallAsTheGrids(GridHeader::sizeHint()); }
    QSize minimumSizeHint() const override { return asTallAsTheGrids(GridHeader::minimumSizeHint()); }

private:
    DataGrid *m_grid;

    // (the grid lays its heading out first and then the frozen columns)
    QSize asTallAsTheGrids(QSize size) const
    {
        size.setHeight(m_grid->header()->height());
        return size;
    }
};

// The frozen columns: a view over the grid's model and selection, without scroll bars, lying over
// the left of the grid; the grid keeps its columns, widths, rows and scrolling in step.
class FrozenColumnsView : public QTableView {
public:
    explicit FrozenColumnsView(DataGrid *grid) : QTableView(grid), m_grid(grid)
    {
        setObjectName(QStringLiteral("FrozenColumns"));
        setHorizontalHeader(new FrozenColumnsHeader(grid, this));
        verticalHeader()->hide();
        verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        // the grid keeps the keyboard; a click here makes the row current there
        setFocusPolicy(Qt::NoFocus);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollMode(ScrollPerPixel);
        setVerticalScrollMode(ScrollPerPixel);
    }
    void refreshGeometries() { updateGeometries(); }
    // a new result: its columns (which the grid may have seen before this view did) are frozen again
    void reset() override
    {
        QTableView::reset();
        m_grid->syncFrozen();
    }

protected:
    void updateGeometries() override
    {
        QTableView::updateGeometries();
        // the rows scroll as far as the grid's, which leaves room for its footer
        const QScrollBar *grid = m_grid->verticalScrollBar();
        verticalScrollBar()->setRange(grid->minimum(), grid->maximum());
        verticalScrollBar()->setValue(grid->value());
    }
    // a right click here is one on the grid: its menu, as over its other columns
    void contextMenuEvent(QContextMenuEvent *event) override
    {
        QContextMenuEvent onGrid(event->reason(), m_grid->viewport()->mapFromGlobal(event->globalPos()),
                                 event->globalPos(), event->modifiers());
        QCoreApplication::sendEvent(m_grid->viewport(), &onGrid);
        event->setAccepted(onGrid.isAccepted());
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        m_grid->setFocus(Qt::MouseFocusReason);
        QTableView::mousePressEvent(event);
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
    // a caption over several columns follows the part in view, so the heading is painted anew
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_header->viewport(),
            [this] { m_header->viewport()->update(); });
    connect(m_header, &QHeaderView::sectionResized, m_footer, repaintFooter);
    connect(m_header, &QHeaderView::sectionMoved, m_footer, repaintFooter);
    // what the user (or a saved layout) did to the columns outlives a reopen of the result
    connect(m_header, &QHeaderView::sectionMoved, this, &DataGrid::rememberOrder);
    connect(m_header, &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        if (!m_applying && size > 0 && gridModel() && !gridModel()->field(logical).isEmpty())
            m_widths.insert(gridModel()->field(logical), size);
    });
}

DataGrid::~DataGrid()
{
    // The heading, the scroll bars and the footer go with the grid's QWidget part, after this
    // class's part, and the model may be another's: none of their signals may reach this class's
    // slots (a resized or moved heading's syncFrozen, rememberOrder) once it is gone. The frozen
    // columns, whose view calls back into the grid, go first.
    delete m_frozen;
    m_frozen = nullptr;
    for (QObject *sender : std::initializer_list<QObject *>{m_header, horizontalScrollBar(), verticalScrollBar(), model()})
        if (sender) {
            disconnect(sender, nullptr, this, nullptr);
            disconnect(sender, nullptr, m_footer, nullptr);
        }
    disconnect(horizontalScrollBar(), nullptr, m_header->viewport(), nullptr);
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
    // the frozen columns take the model first, so that they can share the grid's new selection
    if (m_frozen)
        m_frozen->setModel(model);
    QTableView::setModel(model);
    if (!model)
        return;
    connect(model, &QAbstractItemModel::modelReset, this, &DataGrid::onModelReset);
    connect(model, &QAbstractItemModel::headerDataChanged, this, [this] {
        for (int c = 0; c < this->model()->columnCount(); ++c)
            fitCaption(c);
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
    if (column >= 0) {
        setColumnHidden(column, !visible);
        fitCaption(column);
    }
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
    if (column >= 0) {
        QTableView::setColumnWidth(column, width);
        fitCaption(column);
    }
}

int DataGrid::captionWidth(int column) const
{
    if (!model())
        return 0;
    // the lowest cell of a grouped heading ("金额" of "期初|金额") is the column's own
    const QString caption = model()->headerData(column, Qt::Horizontal).toString().section(u'|', -1);
    int widest = 0;
    for (const QString &line : caption.split(u'\n'))
        widest = qMax(widest, m_header->fontMetrics().horizontalAdvance(line));
    if (widest == 0)
        return 0;
    return widest + 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, m_header) + 2;
}

void DataGrid::fitCaption(int column)
{
    // a column narrowed to nothing on purpose stays so
    if (isColumnHidden(column) || columnWidth(column) <= 0)
        return;
    const int needed = captionWidth(column);
    if (columnWidth(column) < needed) {
        const bool applying = m_applying;
        m_applying = true;   // the caption's room is no width the user chose
        QTableView::setColumnWidth(column, needed);
        m_applying = applying;
    }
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
        fitCaption(c);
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
    m_footer->setVisible(hasFooter());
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
    if (!hasFooter())
        return {};
    if (!m_countField.isEmpty() && f == m_countField) {
        GridModel *model = gridModel();
        return model && model->isOpen() ? QString::number(model->totalRowCount()) : QString();
    }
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

void DataGrid::setCountField(const QString &field)
{
    m_countField = field.toLower();
    m_footer->setVisible(hasFooter());
    m_footer->update();
    updateGeometries();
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
    return hasFooter() ? fontMetrics().height() + 8 : 0;
}

void DataGrid::updateGeometries()
{
    QTableView::updateGeometries();
    const int h = footerHeight();
    if (h > 0) {
        // The footer lies over the bottom of the row area; the rows may scroll that much further,
        // so the last one can still be brought above it.
        const QRect vp = viewport()->geometry();
        m_footer->setGeometry(vp.left(), vp.bottom() + 1 - h, vp.width(), h);
        m_footer->raise();
        const int overflow = verticalHeader()->length() - (vp.height() - h);
        if (overflow > 0 && verticalScrollBar()->maximum() != overflow)
            verticalScrollBar()->setRange(0, overflow);
    }
    syncFrozen();
}

void DataGrid::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    // a frozen column is always in view: only the rows move
    if (!m_rowsOnly && !isFrozenColumn(index.column())) {
        QTableView::scrollTo(index, hint);
        // a column brought in from the left would lie under the frozen ones: it comes out beside them
        const int covered = m_frozenWidth - columnViewportPosition(index.column());
        if (index.isValid() && m_frozenWidth > 0 && covered > 0)
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() - covered);
        return;
    }
    const int columns = horizontalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    horizontalScrollBar()->setValue(columns);
}

// --- frozen columns ----------------------------------------------------------------------------

void DataGrid::setFrozenColumns(int count)
{
    m_frozenCount = qMax(0, count);
    if (m_frozenCount > 0 && !m_frozen) {
        m_frozen = new FrozenColumnsView(this);
        m_frozen->setModel(model());
        if (selectionModel())
            m_frozen->setSelectionModel(selectionModel());
        m_frozen->horizontalHeader()->viewport()->installEventFilter(this);
        m_frozen->stackUnder(m_footer);
        // a click on a frozen column is a click on the grid: forms act on the grid's own signals
        connect(m_frozen, &QAbstractItemView::pressed, this, &QAbstractItemView::pressed);
        connect(m_frozen, &QAbstractItemView::clicked, this, &QAbstractItemView::clicked);
        connect(m_frozen, &QAbstractItemView::doubleClicked, this, &QAbstractItemView::doubleClicked);
        connect(m_frozen, &QAbstractItemView::activated, this, &QAbstractItemView::activated);
        // the columns scroll by pixels, so that none hides half under the frozen ones
        setHorizontalScrollMode(ScrollPerPixel);
        connect(verticalScrollBar(), &QScrollBar::valueChanged, m_frozen->verticalScrollBar(), &QScrollBar::setValue);
        connect(m_frozen->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(), &QScrollBar::setValue);
        connect(verticalScrollBar(), &QScrollBar::rangeChanged, m_frozen, [this] { m_frozen->refreshGeometries(); });
        // keep the columns in step with the grid's heading, and a frozen column resized there
        connect(m_header, &QHeaderView::sectionResized, this, &DataGrid::syncFrozen);
        connect(m_header, &QHeaderView::sectionMoved, this, &DataGrid::syncFrozen);
        connect(m_header, &QHeaderView::geometriesChanged, this, &DataGrid::syncFrozen);
        connect(m_frozen->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
            if (!m_syncingFrozen && size > 0)
                QTableView::setColumnWidth(logical, size);
        });
    }
    syncFrozen();
}

QTableView *DataGrid::frozenView() const
{
    return m_frozen;
}

void DataGrid::setSelectionModel(QItemSelectionModel *selection)
{
    QTableView::setSelectionModel(selection);
    if (m_frozen && selection && m_frozen->model() == selection->model())
        m_frozen->setSelectionModel(selection);
}

bool DataGrid::isFrozenColumn(int column) const
{
    return m_frozenWidth > 0 && column >= 0 && !m_frozen->isColumnHidden(column);
}

void DataGrid::syncFrozen()
{
    if (!m_frozen || m_syncingFrozen)
        return;
    m_syncingFrozen = true;
    const QList<int> shown = m_header->shownSections();
    const QList<int> frozen = shown.mid(0, m_frozenCount);
    QHeaderView *heading = m_frozen->horizontalHeader();
    int width = 0;
    for (int c = 0; c < heading->count(); ++c) {
        const bool hide = !frozen.contains(c);
        if (m_frozen->isColumnHidden(c) != hide)
            m_frozen->setColumnHidden(c, hide);
    }
    for (int i = 0; i < frozen.size(); ++i) {
        const int logical = frozen[i];
        if (heading->visualIndex(logical) != i)
            heading->moveSection(heading->visualIndex(logical), i);
        if (m_frozen->columnWidth(logical) != columnWidth(logical))
            m_frozen->setColumnWidth(logical, columnWidth(logical));
        width += columnWidth(logical);
    }
    // what the rows look like: as in the grid
    m_frozen->setSelectionBehavior(selectionBehavior());
    m_frozen->setSelectionMode(selectionMode());
    m_frozen->setEditTriggers(editTriggers());
    m_frozen->setShowGrid(showGrid());
    m_frozen->setWordWrap(wordWrap());
    m_frozen->setAlternatingRowColors(alternatingRowColors());
    m_frozen->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    if (m_frozen->itemDelegate() != itemDelegate())
        m_frozen->setItemDelegate(itemDelegate());   // read-only rows: a shared delegate only paints
    for (int logical : frozen)
        if (m_frozen->itemDelegateForColumn(logical) != itemDelegateForColumn(logical))
            m_frozen->setItemDelegateForColumn(logical, itemDelegateForColumn(logical));

    const QRect vp = viewport()->geometry();
    width = qMin(width, vp.width());
    heading->setVisible(!m_header->isHidden());
    const int top = m_header->isHidden() ? vp.top() : m_header->geometry().top();
    m_frozen->setGeometry(vp.left(), top, width, vp.bottom() + 1 - top);
    m_frozenWidth = frozen.isEmpty() ? 0 : width;
    m_frozen->setVisible(m_frozenWidth > 0);
    heading->updateGeometry();
    m_frozen->refreshGeometries();
    m_syncingFrozen = false;
    m_footer->update();
}

bool DataGrid::eventFilter(QObject *watched, QEvent *event)
{
    // a right click on a frozen column's title reaches the grid's heading as a click on that
    // column's own title (where the grid tools' title menu listens)
    const bool mouse = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease;
    if (m_frozen && mouse && watched == m_frozen->horizontalHeader()->viewport()) {
        auto *click = static_cast<QMouseEvent *>(event);
        const QHeaderView *heading = m_frozen->horizontalHeader();
        const QPointF at = click->position();
        const int logical = heading->logicalIndexAt(at.toPoint());
        if (click->button() == Qt::RightButton && logical >= 0) {
            const QPointF there(m_header->sectionViewportPosition(logical) + at.x() - heading->sectionViewportPosition(logical),
                                at.y());
            QMouseEvent forwarded(event->type(), there, click->globalPosition(), click->button(), click->buttons(),
                                  click->modifiers());
            QCoreApplication::sendEvent(m_header->viewport(), &forwarded);
            return true;
        }
    }
    return QTableView::eventFilter(watched, event);
}

}  // namespace quorin::ui

#include "moc_DataGrid.cpp"
