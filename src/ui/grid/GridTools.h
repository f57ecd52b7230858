#pragma once
// The tools a list grid takes on when a form asks for them: rows of a marker value painted in the
// summary colour, and a menu on a right click on a column title that sorts the rows by that
// column, filters them with one or two conditions on it, and finds the next row containing a
// text. The tools work on the rows the grid holds (a view over the grid's model), never on SQL:
// the form keeps filling its own model, and the view follows every reopen.

#include <QColor>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <functional>

#include "ui/grid/GridModel.h"

class QMenu;

namespace quorin::ui {

class DataGrid;


// One condition of the filter window on a field. The operators in the window's order; None is
// the empty item.
enum class FilterOp { None, Equal, NotEqual, Greater, GreaterOrEqual, Less, LessOrEqual, StartsWith, EndsWith, Contains };

struct FilterCondition {
    FilterOp op = FilterOp::None;
    QString value;
};

// The conditions of one "确  定" of the filter window: one or two on one field, joined by "并且"
// (and) or "或者" (or).
struct FilterGroup {
    QString field;
    FilterCondition first;
    FilterCondition second;   // op None: the first alone
    bool orJoin = false;
};

// True when the value meets the condition. Numbers compare as numbers when both sides are
// numbers, anything else as text; the text tests are case-sensitive.
bool meetsCondition(const QVariant &value, const FilterCondition &condition);

// The rows of a source model as the tools show them: in the chosen order and only those that
// meet every applied filter group. Rows whose marker field holds the marker value are painted
// in the summary colour.
class GridToolsModel : public GridModel {
    Q_OBJECT
public:
    explicit GridToolsModel(GridModel *source, QObject *parent = nullptr);

    GridModel *source() const { return m_source; }
    void setMarker(const QString &field, const QString &value) { m_markerField = field; m_markerValue = value; }
    // Fields the rows are ordered by before the chosen one (those the source has).
    void setSortPrefix(const QStringList &fields) { m_sortPrefix = fields; }

    void sortByField(const QString &field);
    // Applies a filter group: on top of the groups applied before unless `clearBefore`. A group
    // whose first operator is empty shows every row again and keeps the groups for later.
    void applyFilter(const FilterGroup &group, bool clearBefore);
    QList<FilterGroup> filterGroups() const { return m_groups; }
    bool isFiltering() const { return m_filtering; }
    // The row of the source a shown row is (-1 out of range).
    int sourceRow(int row) const { return m_rows.value(row, -1); }
    // The next shown row after `from` whose field contains the text, going round to the top; every
    // row is tested once, `from` itself last. -1 when none does.
    int findNext(const QString &field, const QString &text, int from) const;

    bool isOpen() const override { return m_source && m_source->isOpen(); }
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant rawValue(int row, int column) const override;
    using GridModel::rawValue;
    // Rows as listed (no order chosen, no filter applied) are read from a paged source as the grid
    // asks for them; an order or a filter reads every row first.
    bool canFetchMore(const QModelIndex &parent = {}) const override;
    void fetchMore(const QModelIndex &parent = {}) override;
    void fetchAll() override;
    db::Database database() const override { return m_source ? m_source->database() : db::Database(); }
    void setCurrentRow(int row) override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    static QColor summaryColor() { return QColor(174, 251, 176); }

private:
    QPointer<GridModel> m_source;
    QList<int> m_rows;
    QString m_markerField;
    QString m_markerValue;
    QStringList m_sortPrefix;
    QString m_sortField;
    QList<FilterGroup> m_groups;
    bool m_filtering = false;
    bool m_rebuilding = false;

    void rebuild();
    bool asListed() const { return !m_filtering && m_sortField.isEmpty(); }
};

// What a grid's title menu does; attach() gives a grid its tools and keeps them beside it.
class GridTools : public QObject {
    Q_OBJECT
public:
    // Puts a tools view between the grid and its current model, and a title menu on its heading
    // unless `titleMenu` is false (a list that only colours its summary rows).
    static GridTools *attach(DataGrid *grid, bool titleMenu = true);

    GridToolsModel *model() const { return m_model; }
    DataGrid *grid() const { return m_grid; }
    // The column of the last right click on a title.
    QString contextField() const { return m_field; }
    QString contextTitle() const { return m_title; }
    // Records the column as a right click on its title does (tests and keyboard users).
    void setContext(const QString &field);
    QMenu *titleMenu() const { return m_menu; }
    QWidget *filterWindow();

    // Sums per value of the context column: a title menu item "分类汇总" opens a window to choose
    // among the numeric columns from the fifth on (all checked at first); its button hands the
    // grouping field and title and the chosen (field, title) pairs, the first five, to `run`,
    // which the form gives (the sums come from its table in the database).
    using SubtotalRun = std::function<void(const QString &field, const QString &title,
                                           const QList<std::pair<QString, QString>> &columns)>;
    void enableSubtotal(SubtotalRun run);
    QWidget *subtotalWindow();
    void showSubtotalWindow();

    // The menu's commands on the context column.
    void sortByContext();
    void showFilterWindow();
    void findNext();

private:
    GridTools(DataGrid *grid, bool titleMenu);
    bool eventFilter(QObject *watched, QEvent *event) override;

    DataGrid *m_grid;
    GridToolsModel *m_model;
    QMenu *m_menu = nullptr;
    QWidget *m_filter = nullptr;
    QWidget *m_subtotal = nullptr;
    SubtotalRun m_subtotalRun;
    void runSubtotalWindow();
    void applyFilterWindow();
    QString m_field;
    QString m_title;
};

}  // namespace quorin::ui
