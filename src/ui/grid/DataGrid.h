#pragma once
// The list grid every form uses: a read-only table over a GridModel with row selection, headings
// of several rows from "|" captions, columns shown or hidden by field name, access to the
// current row by field name and, when asked for, a footer with the sums of chosen columns over
// the whole result.
//
// Hidden columns stay hidden when the model reopens its result. The grid and the model keep one
// current row: a model over a shared query moves the query when the user moves in the grid.
//
// A wide list may keep its first columns in place while the others scroll sideways: a second view
// over the same model and selection lies over the left of the grid and shows those columns only.

#include <QHash>
#include <QSet>
#include <QTableView>

#include "ui/grid/GridModel.h"

namespace quorin::ui {

class GridHeader;
class GridFooter;
class FrozenColumnsView;

class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget *parent = nullptr);
    ~DataGrid() override;

    void setModel(QAbstractItemModel *model) override;
    GridModel *gridModel() const;
    GridHeader *header() const;

    // Columns by field name (-1 when the model has no such field).
    int columnOf(const QString &field) const;
    void setColumnVisible(const QString &field, bool visible);
    bool isColumnVisible(const QString &field) const;
    // Shows these fields in this order and hides every other column.
    void showOnlyFields(const QStringList &fields);
    // A column given a width, or kept at the default one, is still as wide as its own caption (the
    // widest line of its lowest heading cell), so that no caption is cut.
    void setColumnWidth(const QString &field, int width);
    using QTableView::setColumnWidth;
    // A column's width, also while it is hidden (the width it had when shown last).
    int fieldWidth(const QString &field) const;

    // The current row (-1 when none) and its values.
    int currentRow() const;
    void setCurrentRow(int row);
    QVariant currentValue(const QString &field) const;
    QVariant value(int row, const QString &field) const;

    // The footer: sums of these fields over the whole result; no footer when empty.
    void setSumFields(const QStringList &fields);
    QStringList sumFields() const { return m_sumFields; }
    // The footer's caption under this field in place of "合计" under the first shown column.
    void setFooterCaption(const QString &field, const QString &caption);
    // The number of rows of the whole result under this field of the footer (shown with sums or
    // without any); empty: none.
    void setCountField(const QString &field);
    // The footer text of a field: its sum, else its caption ("合计" in the first shown column
    // when no caption was given).
    QString footerText(const QString &field) const;
    // Reads the sums again (after the rows changed without a reopen).
    void refreshSums();
    // Keeps the columns where the operator scrolled them when a cell becomes current: a list wider
    // than its panel keeps its first columns in view when a unit's wide name is clicked.
    void setScrollsRowsOnly(bool rowsOnly) { m_rowsOnly = rowsOnly; }
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

    // Keeps the first `count` shown columns (in on-screen order) in place while the others scroll
    // sideways; 0 lets every column scroll. They go up and down with the rows, share the selection,
    // the widths, the item delegates and the heading's height, and a right click on one of their
    // titles is a right click on that column's title of the grid.
    void setFrozenColumns(int count);
    int frozenColumns() const { return m_frozenCount; }
    // The view showing the frozen columns (null while none were asked for).
    QTableView *frozenView() const;
    void setSelectionModel(QItemSelectionModel *selectionModel) override;

signals:
    // The user or the model made another row current.
    void currentRowChanged(int row);

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void updateGeometries() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class GridFooter;
    friend class FrozenColumnsView;
    GridHeader *m_header = nullptr;
    GridFooter *m_footer = nullptr;
    QSet<QString> m_hiddenFields;
    QStringList m_fieldOrder;          // the on-screen order of the fields, kept across reopens
    QHash<QString, int> m_widths;      // column widths by field, kept across reopens
    bool m_applying = false;
    bool m_rowsOnly = false;
    QStringList m_sumFields;
    QHash<QString, QString> m_sums;   // field -> footer text
    QString m_captionField;           // the field the footer's caption stands under; empty: the first shown
    QString m_caption;
    QString m_countField;             // the field the footer's row count stands under; empty: none
    FrozenColumnsView *m_frozen = nullptr;
    int m_frozenCount = 0;
    int m_frozenWidth = 0;            // the width the frozen columns cover, 0 while none are shown
    bool m_syncingFrozen = false;

    void applyHiddenFields();
    // The width the column's own caption needs.
    int captionWidth(int column) const;
    void fitCaption(int column);
    void rememberOrder();
    void onModelReset();
    void followModelRow(int row);
    int footerHeight() const;
    bool hasFooter() const { return !m_sumFields.isEmpty() || !m_countField.isEmpty(); }
    void syncFrozen();
    bool isFrozenColumn(int column) const;
};

}  // namespace quorin::ui
