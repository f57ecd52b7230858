#pragma once
// One sheet of the enterprise quick report as a grid of text cells: column 0 the labels, column 1
// the row numbers, columns 2 to 4 the sheet's columns A to C. Cells of the table can be typed in
// (an amount cell takes only digits, "-" and "."), running totals follow the entered cell, the
// rows of sums are green, cells without a value carry their marks, and the status bar above the
// grid names the cell clicked. Built once for the four sheets from their definitions.

#include <QTableView>
#include <functional>
#include <QWidget>

#include "workbench/logic/EnterpriseSheets.h"

class QLabel;
class QStandardItemModel;

namespace quorin::workbench {

class SheetTable : public QTableView {
    Q_OBJECT
public:
    using QTableView::QTableView;
    // The entered cell's running totals, before the cell changes.
    std::function<void(const QModelIndex &current)> entering;

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
};

class EnterpriseSheetGrid : public QWidget {
    Q_OBJECT
public:
    EnterpriseSheetGrid(const SheetDefinition &sheet, QWidget *parent = nullptr);

    const SheetDefinition &sheet() const { return m_sheet; }
    SheetTable *table() const { return m_table; }
    // The text of a grid cell (grid column 0..4, row 0..rows).
    QString cellText(int row, int gridColumn) const;
    void setCellText(int row, int gridColumn, const QString &text);
    // The sheet's cells by name, as the grid shows them.
    SheetTexts texts() const;
    // Shows the cells given (missing ones emptied when `all`).
    void showTexts(const SheetTexts &texts, bool all = true);
    // Makes the cell of the sheet ("B17") the current one.
    void selectCell(const QString &name);
    // The marks of the cells without a value.
    void placeMarks();
    // The status bar's panels (1..4).
    QString panel(int n) const;

private:
    SheetDefinition m_sheet;
    SheetTable *m_table = nullptr;
    QStandardItemModel *m_model = nullptr;
    QList<QLabel *> m_panels;

    void cellClicked(const QModelIndex &index);
    void entered(const QModelIndex &index);
};

}  // namespace quorin::workbench
