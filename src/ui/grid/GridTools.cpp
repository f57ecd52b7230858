/*
 * Shows a grid's rows sorted and filtered without touching the grid's own model, and gives column
 * titles a right-click menu. The view model keeps a list of source row numbers; values, headings
 * and paging are passed through to the source, and signals from the source rebuild or extend that
 * list. The tools object records the column last right-clicked, then its menu commands and two
 * lazily built windows act on that column. The windows' controls are reached by object name, so
 * those names must match between the code that builds them and the code that reads them.
 */
#include "ui/grid/GridTools.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/grid/DataGrid.h"
#include "ui/grid/GridHeader.h"

namespace quorin::ui {

namespace {

// Text that parses as a number counts too, so "12", " 12 " and "12.0" all give 12. When it returns
// false, out has still been written and must not be used.
bool asNumber(const QVariant &v, double *out)
{
    if (isNumberValue(v)) {
        *out = v.toDouble();
        return true;
    }
    bool ok = false;
    *out = v.toString().trimmed().toDouble(&ok);
    return ok;
}

// Orders two values: numbers by size, anything else as text; an empty value first.
int compareValues(const QVariant &a, const QVariant &b)
{
    const bool aNull = a.isNull() || a.toString().isEmpty();
    const bool bNull = b.isNull() || b.toString().isEmpty();
    // Two empty values tie, so the sort moves on to its next key or leaves the rows in source
    // order.
    if (aNull || bNull)
        return aNull == bNull ? 0 : (aNull ? -1 : 1);
    double x = 0;
    double y = 0;
    // Both sides must be numbers for this branch: 9 sorts before 10 here, while as text "10" would
    // come before "9".
    if (asNumber(a, &x) && asNumber(b, &y))
        return x < y ? -1 : (x > y ? 1 : 0);
    return QString::compare(a.toString(), b.toString());
}

}  // namespace

// The six comparisons share one order value, while the last three operators look at the text even
// for numbers. A cell of 10 against "9" meets Greater because 10 > 9 as numbers, and against "1"
// it meets StartsWith because its text begins with that character.
bool meetsCondition(const QVariant &value, const FilterCondition &c)
{
    const QString text = value.isNull() ? QString() : value.toString();
    double x = 0;
    double y = 0;
    const bool numbers = asNumber(value, &x) && asNumber(c.value, &y);
    const int order = numbers ? (x < y ? -1 : (x > y ? 1 : 0)) : QString::compare(text, c.value);
    switch (c.op) {
    case FilterOp::None: return true;
    case FilterOp::Equal: return order == 0;
    case FilterOp::NotEqual: return order != 0;
    case FilterOp::Greater: return order > 0;
    case FilterOp::GreaterOrEqual: return order >= 0;
    case FilterOp::Less: return order < 0;
    case FilterOp::LessOrEqual: return order <= 0;
    case FilterOp::StartsWith: return text.startsWith(c.value);
    case FilterOp::EndsWith: return text.endsWith(c.value);
    case FilterOp::Contains: return text.contains(c.value);
    }
    // Reached only when op holds a number outside the enum, which the cast from a combo box index
    // would allow; such a condition is met by no row.
    return false;
}

// --- the view --------------------------------------------------------------------------------

GridToolsModel::GridToolsModel(GridModel *source, QObject *parent) : GridModel(parent), m_source(source)
{
    // A full rebuild inside a model reset. Attached views drop their indexes, and the chosen order
    // and the filter groups are applied again to whatever the source now holds.
    auto again = [this] {
        beginResetModel();
        rebuild();
        endResetModel();
    };
    // Sort field and groups are kept by field name rather than column number, so they carry over
    // when the source is reopened with its columns in other places.
    connect(source, &QAbstractItemModel::modelReset, this, again);
    // further pages of a paged list while the rows stand as listed: appended, the view stays where
    // the operator scrolled
    connect(source, &QAbstractItemModel::rowsInserted, this, [this, again](const QModelIndex &, int first, int last) {
        // rebuild() calls fetchAll() on the source, which announces its new rows through this same
        // signal. Without the flag the handler would start another rebuild inside the one already
        // running.
        if (m_rebuilding)
            return;   // the rows a rebuild reads itself
        // Appending is right only while view row n is source row n. With an order or a filter a
        // new row may belong anywhere or nowhere, and an insertion before the end would shift the
        // source numbers already held.
        if (!asListed() || first != m_rows.size()) {
            again();
            return;
        }
        // The source already has the rows at this point, but this model must announce them before
        // m_rows grows, since rowCount() is the size of m_rows.
        beginInsertRows({}, first, last);
        for (int r = first; r <= last; ++r) {
            m_rows << r;
            for (int c = 0; c < columnCount(); ++c)
                noteValueType(c, m_source->rawValue(r, c));
        }
        endInsertRows();
    });
    // One changed value can move its row in the order or change whether it passes the filter, so
    // the list is built afresh instead of passing the change on.
    connect(source, &QAbstractItemModel::dataChanged, this, again);
    connect(source, &QAbstractItemModel::headerDataChanged, this, again);
    // No reset is needed around this first build, as no view can be attached to the model yet.
    rebuild();
}

// Builds m_rows in three steps: read the source, keep the rows that pass the filter, then sort
// what is left. Callers wrap it in beginResetModel and endResetModel, except the constructor. A
// closed source leaves no rows and no fields, but the order and the groups are kept for the next
// open.
void GridToolsModel::rebuild()
{
    m_rows.clear();
    if (!m_source || !m_source->isOpen()) {
        setFields({});
        return;
    }
    // an order or a filter covers every row, so the view then holds them all; rows as listed are
    // read page by page as the grid scrolls (or all at once for a search, a sum or a print)
    if (!asListed()) {
        // The flag must be up for the whole fetch, because the rowsInserted handler checks it for
        // each page that arrives.
        m_rebuilding = true;
        m_source->fetchAll();
        m_rebuilding = false;
    }
    // Fields, captions and hints are copied into this model, so its own lookups by field name
    // work; a later heading change in the source reaches the copy through headerDataChanged.
    const QStringList fields = m_source->fields();
    setFields(fields);
    for (int c = 0; c < fields.size(); ++c) {
        setCaption(fields[c], m_source->caption(c));
        setHint(fields[c], m_source->hint(c));
    }
    const int count = m_source->rowCount();
    // Holds one source column for each group, at the same position as in m_groups, so names are
    // looked up once and not for each row. A field the source lacks gives -1.
    QList<int> columns;
    for (const FilterGroup &g : m_groups)
        columns << m_source->fieldIndex(g.field);
    for (int r = 0; r < count; ++r) {
        bool keep = true;
        // Groups are joined by "and", and the loop ends at the first one that fails.
        for (int i = 0; keep && m_filtering && i < m_groups.size(); ++i) {
            const FilterGroup &g = m_groups[i];
            // A group on a missing field is tested against a null value: Equal "x" then drops
            // every row, and NotEqual "x" keeps them.
            const QVariant v = columns[i] < 0 ? QVariant() : m_source->rawValue(r, columns[i]);
            const bool first = meetsCondition(v, g.first);
            // An empty second operator must be handled apart. meetsCondition() returns true for
            // None, so joined by "or" it would let every row through.
            if (g.second.op == FilterOp::None)
                keep = first;
            else
                keep = g.orJoin ? (first || meetsCondition(v, g.second)) : (first && meetsCondition(v, g.second));
        }
        if (keep)
            m_rows << r;
    }
    // Looks for one number in each column and stops there. It reads source rows and not m_rows, so
    // what is noted about a column does not depend on which rows the filter hides.
    for (int c = 0; c < fields.size(); ++c)
        for (int r = 0; r < count; ++r)
            if (const QVariant v = m_source->rawValue(r, c); isNumberValue(v)) {
                noteValueType(c, v);
                break;
            }
    if (m_sortField.isEmpty())
        return;
    // The prefix fields come first and the chosen field last. Fields the source lacks are skipped
    // and repeats dropped: prefix {unit, dept} with unit chosen sorts by unit, then dept.
    QList<int> keys;
    for (const QString &f : m_sortPrefix + QStringList{m_sortField})
        if (const int c = m_source->fieldIndex(f); c >= 0 && !keys.contains(c))
            keys << c;
    // m_rows was filled in rising source order, and the stable sort keeps it so among rows equal
    // on every key. The comparator receives source row numbers, hence it reads from m_source
    // directly.
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](int a, int b) {
        for (int c : keys)
            if (const int o = compareValues(m_source->rawValue(a, c), m_source->rawValue(b, c)); o != 0)
                return o < 0;
        return false;
    });
}

// The order is ascending. An empty field removes the order, and the rows stand as listed again,
// less those a filter hides.
void GridToolsModel::sortByField(const QString &field)
{
    beginResetModel();
    m_sortField = field;
    rebuild();
    endResetModel();
}

void GridToolsModel::applyFilter(const FilterGroup &group, bool clearBefore)
{
    beginResetModel();
    // Only the switch is turned off and clearBefore is ignored. The old groups stay in m_groups,
    // so a later group applied without clearBefore joins them.
    if (group.first.op == FilterOp::None) {
        m_filtering = false;
    } else {
        if (clearBefore)
            m_groups.clear();
        m_groups << group;
        m_filtering = true;
    }
    rebuild();
    endResetModel();
}

// Searches the shown rows held so far, so a caller that wants the whole result fetches it first.
int GridToolsModel::findNext(const QString &field, const QString &text, int from) const
{
    const int column = fieldIndex(field);
    const int count = rowCount();
    if (column < 0 || count == 0)
        return -1;
    // An invalid start becomes the last row, so that the first step lands on row 0. With 5 rows
    // and from 3, the rows tested are 4, 0, 1, 2, 3; with from -1 they are 0 to 4.
    const int start = from < 0 || from >= count ? count - 1 : from;
    for (int step = 1; step <= count; ++step) {
        const int row = (start + step) % count;
        const QVariant v = rawValue(row, column);
        if (!v.isNull() && v.toString().contains(text))
            return row;
    }
    return -1;
}

int GridToolsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant GridToolsModel::rawValue(int row, int column) const
{
    // The column needs no mapping, since the view has the source's columns in the source's order;
    // only the row is translated, and one out of range gives an empty value.
    const int r = m_rows.value(row, -1);
    return r < 0 || !m_source ? QVariant() : m_source->rawValue(r, column);
}

// A sorted or filtered view has read its source to the end in rebuild(), so paging applies only to
// rows as listed.
bool GridToolsModel::canFetchMore(const QModelIndex &parent) const
{
    return asListed() && m_source && m_source->canFetchMore(parent);
}

// m_rows is not touched here: the rows read come back through the source's rowsInserted signal,
// and the constructor's handler appends them.
void GridToolsModel::fetchMore(const QModelIndex &parent)
{
    if (canFetchMore(parent))
        m_source->fetchMore(parent);
}

void GridToolsModel::fetchAll()
{
    if (m_source)
        m_source->fetchAll();
}

// Keeps the source on the same record as the view. With m_rows {4, 1, 7}, row 2 here is row 7
// there.
void GridToolsModel::setCurrentRow(int row)
{
    if (m_source)
        m_source->setCurrentRow(sourceRow(row));
}

QVariant GridToolsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_source)
        return {};
    // The marker test comes before the source is asked, so the summary colour wins over a
    // background the source gives. The comparison is on the value's text.
    if (role == Qt::BackgroundRole && !m_markerField.isEmpty()
        && rawValue(index.row(), m_markerField).toString() == m_markerValue)
        return summaryColor();
    return m_source->data(m_source->index(sourceRow(index.row()), index.column()), role);
}

QVariant GridToolsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return m_source ? m_source->headerData(section, orientation, role) : QVariant();
}

// --- the filter window -----------------------------------------------------------------------

namespace {

// The position in this list is cast straight to FilterOp, so both must keep the same order: index
// 3, "大于", is Greater.
const QStringList kOperators = {QString(),
                                QStringLiteral("等于"),
                                QStringLiteral("不等于"),
                                QStringLiteral("大于"),
                                QStringLiteral("大于或等于"),
                                QStringLiteral("小于"),
                                QStringLiteral("小于或等于"),
                                QStringLiteral("开始于"),
                                QStringLiteral("结束于"),
                                QStringLiteral("包含")};

// Builds the controls and wires only the cancel button; filterWindow() connects the other one,
// because the handler belongs to GridTools.
QDialog *makeFilterWindow(QWidget *parent)
{
    auto *w = new QDialog(parent);
    w->setObjectName(QStringLiteral("tool_zdycx_plane"));
    w->setWindowTitle(QStringLiteral("自定义自动筛选方案"));
    auto *grid = new QGridLayout(w);
    auto *title = new QLabel(w);
    title->setObjectName(QStringLiteral("Lab_dbgrid_title"));
    grid->addWidget(title, 0, 0, 1, 2);
    for (int i = 1; i <= 2; ++i) {
        auto *op = new QComboBox(w);
        op->setObjectName(QStringLiteral("zdycx_listtype%1").arg(i));
        op->addItems(kOperators);
        auto *value = new QLineEdit(w);
        value->setObjectName(QStringLiteral("zdycx_value%1").arg(i));
        // The two conditions land on layout rows 1 and 3, which leaves row 2 for the and/or
        // buttons.
        grid->addWidget(op, i * 2 - 1, 0);
        grid->addWidget(value, i * 2 - 1, 1);
        if (i == 1) {
            auto *joins = new QHBoxLayout;
            auto *andJoin = new QRadioButton(QStringLiteral("并且"), w);
            andJoin->setObjectName(QStringLiteral("zdycx_type1"));
            andJoin->setChecked(true);
            // Both radio buttons have the dialog as parent, and Qt makes such siblings exclusive
            // without a button group.
            auto *orJoin = new QRadioButton(QStringLiteral("或者"), w);
            orJoin->setObjectName(QStringLiteral("zdycx_type2"));
            joins->addWidget(andJoin);
            joins->addWidget(orJoin);
            joins->addStretch();
            grid->addLayout(joins, 2, 0, 1, 2);
        }
    }
    auto *clear = new QCheckBox(QStringLiteral("清除所有条件"), w);
    clear->setObjectName(QStringLiteral("zdycx_type3"));
    clear->setChecked(true);
    grid->addWidget(clear, 5, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    auto *ok = new QPushButton(QStringLiteral("确  定"), w);
    ok->setObjectName(QStringLiteral("BitBtn13"));
    auto *cancel = new QPushButton(QStringLiteral("取  消"), w);
    cancel->setObjectName(QStringLiteral("BitBtn14"));
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 6, 0, 1, 2);
    // Hiding keeps the window and its entries, so it opens next time as it was left.
    QObject::connect(cancel, &QPushButton::clicked, w, &QWidget::hide);
    return w;
}

}  // namespace

// --- the tools -------------------------------------------------------------------------------

GridTools::GridTools(DataGrid *grid, bool titleMenu) : QObject(grid), m_grid(grid)
{
    // The grid's present model is taken as the source before the view replaces it on the grid, so
    // the form must have set its model by then.
    m_model = new GridToolsModel(grid->gridModel(), this);
    grid->setModel(m_model);
    // Without a menu m_menu stays null and no event filter is installed; colouring still works, as
    // the view model does it.
    if (!titleMenu)
        return;
    m_menu = new QMenu(grid);
    m_menu->setObjectName(QStringLiteral("Adv_PM"));
    auto add = [this](const char *name, const QString &text, void (GridTools::*slot)()) {
        QAction *a = m_menu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, slot);
    };
    add("N_kpsort", QStringLiteral("数据排序"), &GridTools::sortByContext);
    m_menu->addSeparator();
    add("N_kpsel", QStringLiteral("数据过滤"), &GridTools::showFilterWindow);
    // 分类汇总 runs on a table of the database: the form that has one adds it to this menu
    m_menu->addSeparator();
    add("N24", QStringLiteral("向下查找"), &GridTools::findNext);
    // A header is a scroll area, and its mouse events go to the viewport, not to the header
    // itself.
    grid->header()->viewport()->installEventFilter(this);
}

// The constructor makes the tools a direct child of the grid, which is how a second call finds
// them. That call returns the same object and ignores titleMenu. The grid owns the tools and
// deletes them with itself.
GridTools *GridTools::attach(DataGrid *grid, bool titleMenu)
{
    if (auto *existing = grid->findChild<GridTools *>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new GridTools(grid, titleMenu);
}

bool GridTools::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton) {
            // The logical index is the model's column, so the right field is found even after
            // columns were dragged to other places.
            const int logical = m_grid->header()->logicalIndexAt(mouse->position().toPoint());
            // a click beside the last column designates none
            if (logical >= 0) {
                setContext(m_model->field(logical));
                m_menu->popup(mouse->globalPosition().toPoint());
            }
            // The right-button release stops here, even beside the last column; other buttons go
            // on to the header.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// The commands and windows take their column from here. A field the model lacks serves as its own
// title; otherwise the level separators are removed, so "金额|本月" reads "金额本月".
void GridTools::setContext(const QString &field)
{
    m_field = field;
    const int column = m_model->fieldIndex(field);
    m_title = column < 0 ? field : m_model->caption(column).replace(QLatin1Char('|'), QString());
    // Either window may not have been built yet; each calls this method again once it exists, to
    // get its title.
    if (m_filter)
        m_filter->findChild<QLabel *>(QStringLiteral("Lab_dbgrid_title"))->setText(QStringLiteral("当前行次：") + m_title);
    if (m_subtotal)
        m_subtotal->findChild<QLineEdit *>(QStringLiteral("group_fields"))->setText(m_title);
}

void GridTools::enableSubtotal(SubtotalRun run)
{
    // A repeated call replaces the callback but adds no second menu item. With no title menu the
    // callback is stored all the same, and showSubtotalWindow() can still be called directly.
    m_subtotalRun = std::move(run);
    if (!m_menu || m_menu->findChild<QAction *>(QStringLiteral("N25")))
        return;
    auto *item = new QAction(QStringLiteral("分类汇总"), m_menu);
    item->setObjectName(QStringLiteral("N25"));
    connect(item, &QAction::triggered, this, &GridTools::showSubtotalWindow);
    // after 数据过滤, before the separator above 向下查找
    m_menu->insertAction(m_menu->actions().value(3), item);
}

QWidget *GridTools::subtotalWindow()
{
    if (m_subtotal)
        return m_subtotal;
    auto *w = new QDialog(m_grid);
    w->setObjectName(QStringLiteral("Tool_group"));
    w->setWindowTitle(QStringLiteral("自定义汇总查询"));
    auto *layout = new QVBoxLayout(w);
    auto *group = new QLineEdit(w);
    group->setObjectName(QStringLiteral("group_fields"));
    group->setReadOnly(true);
    layout->addWidget(group);
    auto *choice = new QTableWidget(0, 4, w);
    choice->setObjectName(QStringLiteral("Editgrid"));
    choice->setHorizontalHeaderLabels({QString(), QStringLiteral("是否统计"), QStringLiteral("合计列名称"), QString()});
    choice->setColumnHidden(3, true);   // the field of the row
    choice->verticalHeader()->hide();
    choice->setColumnWidth(0, 40);
    choice->setColumnWidth(1, 70);
    choice->horizontalHeader()->setStretchLastSection(false);
    choice->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    w->resize(460, 380);
    layout->addWidget(choice);
    auto *buttons = new QHBoxLayout;
    auto *run = new QPushButton(QStringLiteral("分类汇总"), w);
    run->setObjectName(QStringLiteral("BitBtn4"));
    auto *cancel = new QPushButton(QStringLiteral("取  消"), w);
    cancel->setObjectName(QStringLiteral("BitBtn5"));
    buttons->addStretch();
    buttons->addWidget(run);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(run, &QPushButton::clicked, this, &GridTools::runSubtotalWindow);
    connect(cancel, &QPushButton::clicked, w, &QWidget::hide);
    m_subtotal = w;
    // Must follow the assignment to m_subtotal, since setContext() fills in the title only when
    // that pointer is set.
    setContext(m_field);
    return w;
}

// Fills the list anew on each opening, from the columns numeric and visible at that moment, so
// earlier ticks are not kept.
void GridTools::showSubtotalWindow()
{
    QWidget *w = subtotalWindow();
    auto *choice = w->findChild<QTableWidget *>(QStringLiteral("Editgrid"));
    choice->setRowCount(0);
    // the first four columns are the unit's and the row's keys, never summed
    const QStringList fields = m_model->fields();
    for (int c = 4; c < fields.size(); ++c) {
        if (!m_model->isNumericColumn(c) || !m_grid->isColumnVisible(fields[c]))
            continue;
        const int row = choice->rowCount();
        choice->insertRow(row);
        auto *number = new QTableWidgetItem(QString::number(row + 1));
        // Enabled alone leaves the cell readable but neither editable nor tickable.
        number->setFlags(Qt::ItemIsEnabled);
        choice->setItem(row, 0, number);
        auto *check = new QTableWidgetItem;
        check->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        check->setCheckState(Qt::Checked);
        check->setTextAlignment(Qt::AlignCenter);
        choice->setItem(row, 1, check);
        auto *title = new QTableWidgetItem(m_model->caption(c).replace(QLatin1Char('|'), QString()));
        title->setFlags(Qt::ItemIsEnabled);
        choice->setItem(row, 2, title);
        // The hidden fourth cell carries the field name, which runSubtotalWindow() hands on beside
        // the title.
        choice->setItem(row, 3, new QTableWidgetItem(fields[c]));
    }
    // two empty rows after the columns, as the window always had
    choice->setRowCount(choice->rowCount() + 2);
    w->show();
}

void GridTools::runSubtotalWindow()
{
    auto *choice = m_subtotal->findChild<QTableWidget *>(QStringLiteral("Editgrid"));
    QList<std::pair<QString, QString>> columns;
    // The limit counts ticked columns, not rows: with seven rows and the second unticked, rows 1,
    // 3, 4, 5 and 6 are taken.
    for (int row = 0; row < choice->rowCount() && columns.size() < 5; ++row) {
        const QTableWidgetItem *check = choice->item(row, 1);
        const QTableWidgetItem *title = choice->item(row, 2);
        // The empty rows at the end have no items, so the pointers are tested before use.
        if (check && title && !title->text().isEmpty() && check->checkState() == Qt::Checked)
            columns.append({choice->item(row, 3)->text(), title->text()});
    }
    m_subtotal->hide();
    // The callback also runs when nothing is ticked, and must accept an empty list.
    if (m_subtotalRun)
        m_subtotalRun(m_field, m_title, columns);
}

void GridTools::sortByContext()
{
    // Before a title has been designated there is no field, and passing the empty name on would
    // remove the present order.
    if (!m_field.isEmpty())
        m_model->sortByField(m_field);
}

QWidget *GridTools::filterWindow()
{
    // The button is connected only when the window is built. Connecting on each call would add the
    // same group several times per click when the clear box is unticked.
    if (!m_filter) {
        m_filter = makeFilterWindow(m_grid);
        connect(m_filter->findChild<QPushButton *>(QStringLiteral("BitBtn13")), &QPushButton::clicked, this, &GridTools::applyFilterWindow);
        setContext(m_field);
    }
    return m_filter;
}

void GridTools::showFilterWindow()
{
    filterWindow()->show();
}

// Turns the window's entries into one group and leaves the window open, so further conditions can
// be added with the clear box unticked. An empty first operator shows the unfiltered rows again.
void GridTools::applyFilterWindow()
{
    if (m_field.isEmpty())
        return;
    auto *w = m_filter;
    FilterGroup g;
    g.field = m_field;
    g.first = {FilterOp(w->findChild<QComboBox *>(QStringLiteral("zdycx_listtype1"))->currentIndex()),
               w->findChild<QLineEdit *>(QStringLiteral("zdycx_value1"))->text()};
    g.second = {FilterOp(w->findChild<QComboBox *>(QStringLiteral("zdycx_listtype2"))->currentIndex()),
                w->findChild<QLineEdit *>(QStringLiteral("zdycx_value2"))->text()};
    // Reading one radio button is enough, as the other is its opposite.
    g.orJoin = w->findChild<QRadioButton *>(QStringLiteral("zdycx_type2"))->isChecked();
    m_model->applyFilter(g, w->findChild<QCheckBox *>(QStringLiteral("zdycx_type3"))->isChecked());
}

void GridTools::findNext()
{
    if (m_field.isEmpty())
        return;
    QInputDialog ask(m_grid);
    ask.setObjectName(QStringLiteral("find_value"));
    ask.setWindowTitle(QStringLiteral("提示："));
    ask.setLabelText(QStringLiteral("请输入查询值"));
    const QString text = ask.exec() == QDialog::Accepted ? ask.textValue() : QString();
    // A cancelled dialog and an empty entry end here alike. An empty text must not reach the
    // search, because every text contains it and any row with a value would match.
    if (text.isEmpty()) {
        QMessageBox::information(m_grid, QStringLiteral("提示"), QStringLiteral("查询值不能为空！"));
        return;
    }
    m_model->fetchAll();   // every row is searched
    // The search starts after the current row and a hit becomes current, so repeating the command
    // steps through the matches and goes round to the top.
    const int row = m_model->findNext(m_field, text, m_grid->currentRow());
    if (row < 0) {
        QMessageBox::information(m_grid, QStringLiteral("提示"), QStringLiteral("很抱歉未找到您所需要的记录！"));
        return;
    }
    m_grid->setCurrentRow(row);
    QMessageBox::information(m_grid, QStringLiteral("提示"), QStringLiteral("已查询到相应数据！"));
}

}  // namespace quorin::ui

#include "moc_GridTools.cpp"
