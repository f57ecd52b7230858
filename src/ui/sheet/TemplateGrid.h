#pragma once
// A report grid loaded from a grid template: the template's texts, merged blocks, colours and
// widths, the fixed rows and columns painted as headings, the cells read-only (the green of the
// cells to fill shown only where the grid takes typing). The windows write
// their figures into it by (column, row) and read it back for prints, exports and picked cells;
// label cells (silver in the template) are never written by `setValue`.

#include <QTableWidget>

#include "report/GridTemplate.h"
#include "report/Sheet.h"

namespace quorin::ui {

class TemplateGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit TemplateGrid(const char *name, QWidget *parent = nullptr);

    // Replaces the whole grid (size, texts, colours) by the template.
    void loadTemplate(const report::GridTemplate &layout);
    const report::GridTemplate &layout() const { return m_layout; }
    // The grid as shown, as a template: the loaded layout with the cells' texts now (empty cells
    // left out) and the rows it has now (lines inserted or removed since it was loaded).
    report::GridTemplate shownLayout() const;

    QString cell(int column, int row) const;
    // Writes any cell, a label's included (captions set at run time).
    void setCell(int column, int row, const QString &text);
    // Writes a figure: refused silently (false) on a label cell or outside the grid.
    bool setValue(int column, int row, const QString &text);
    bool isLabelCell(int column, int row) const { return m_layout.isLabelCell(column, row); }
    // Puts back the template's text (mostly empty) in every cell that is neither fixed nor a label:
    // no figure of the last unit stays.
    void clearValues();
    // Every cell's text by row, for prints and exports.
    QList<QStringList> texts() const;
    // The named cells of a sheet declared over the layout, read from their places; and written at
    // them as setCell writes (a place outside the grid is skipped).
    report::SheetCells sheetCells(const report::Sheet &sheet) const;
    void putCells(const report::Sheet &sheet, const report::SheetCells &cells);

private:
    report::GridTemplate m_layout;
};

}  // namespace quorin::ui
