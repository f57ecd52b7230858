#pragma once
// The list grid every form uses: a read-only table over a GridModel with row selection, headings
// of several rows from "|" captions, columns shown or hidden by field name, access to the
// current row by field name and, when asked for, a footer with the sums of chosen columns over
// the whole result.
//
// Hidden columns stay hidden when the model reopens its result. The grid and the model keep one
// current row: a model over a shared query moves the query when the user moves in the grid.

#include <QHash>
#include <QSet>
#include <QTableView>

#include "ui/grid/GridModel.h"

namespace quorin::ui {

class GridHeader;
class GridFooter;

class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model) override;
    GridModel *gridModel() const;
    GridHeader *header() const;

    // Columns by field name (-1 when the model has no such field).
    int columnOf(const QString &field) const;
    void setColumnVisible(const QString &field, bool visible);
    bool isColumnVisible(const QString &field) const;
    // Shows these fields in this order and hides every other column.
    void showOnlyFields(const QStringList &fields);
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
    // The footer text of a field: its sum, else its caption ("合计" in the first shown column
    // when no caption was given).
    QString footerText(const QString &field) const;
    // Reads the sums again (after the rows changed without a reopen).
    void refreshSums();
    // Keeps the columns where the operator scrolled them when a cell becomes current: a list wider
    // than its panel keeps its first columns in view when a unit's wide name is clicked.
    void setScrollsRowsOnly(bool rowsOnly) { m_rowsOnly = rowsOnly; }
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

signals:
    // The user or the model made another row current.
    void currentRowChanged(int row);

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void updateGeometries() override;

private:
    friend class GridFooter;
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

    void applyHiddenFields();
    void rememberOrder();
    void onModelReset();
    void followModelRow(int row);
    int footerHeight() const;
};

}  // namespace quorin::ui
