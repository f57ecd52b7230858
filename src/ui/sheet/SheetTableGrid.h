#pragma once
// The sheet engine's grid of a sheet typed as a table: column 0 the lines' captions, column 1 their
// numbers, then the sheet's value columns. A cell of the sheet takes typing by its entry kind (a
// figure only digits, "-" and "."), a computed cell is kept by the running totals of the cell just
// entered and shown green (with the note above the grid), or every sum is run on a click anywhere
// in the grid; the marks stand in the places without a cell, and the status bar above the grid
// (<name>Panel1 .. 4) names the cell clicked.

#include <QColor>
#include <QTableView>
#include <QWidget>
#include <functional>

#include "report/Sheet.h"

class QLabel;
class QStandardItemModel;

namespace quorin::ui {

class SheetTableView : public QTableView {
    Q_OBJECT
public:
    using QTableView::QTableView;
    // The entered cell's running totals, before the cell changes.
    std::function<void(const QModelIndex &current)> entering;

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
};

class SheetTableGrid : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString name;            // the grid's object name
        QStringList headings;    // of the grid's columns: caption, number, then the value columns
        QList<int> widths;       // of the grid's columns, in pixels (100 where none is given)
        QList<int> markedLines;  // lines whose value cells stand on `markColour` (a sheet's headings)
        QColor markColour;
        bool sumsOnClick = false;   // a click anywhere in the grid runs every sum in order (RunSumsInOrder)
    };
    SheetTableGrid(const report::Sheet &sheet, const Options &options, QWidget *parent = nullptr);

    SheetTableView *table() const { return m_table; }
    // The text of a grid cell (grid column 0.., row 0..lines).
    QString cellText(int row, int gridColumn) const;
    void setCellText(int row, int gridColumn, const QString &text);
    // The sheet's cells by name, as the grid shows them.
    report::SheetCells texts() const;
    // Shows the cells given (missing ones emptied when `all`).
    void showTexts(const report::SheetCells &texts, bool all = true);
    // Makes the cell of the sheet the current one.
    void selectCell(const QString &name);
    // The marks of the places without a value.
    void placeMarks();
    // The status bar's panels (1..4).
    QString panel(int n) const;

signals:
    // The sums run on a click stopped at a part that is no number: the refusal's message.
    void refused(const QString &message);

private:
    const report::Sheet &m_sheet;
    Options m_options;
    bool m_running = false;   // some cells are kept by running totals
    SheetTableView *m_table = nullptr;
    QStandardItemModel *m_model = nullptr;
    QList<QLabel *> m_panels;

    void cellClicked(const QModelIndex &index);
    void entered(const QModelIndex &index);
};

}  // namespace quorin::ui
