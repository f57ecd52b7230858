#pragma once
// The sheet engine's grid of a sheet that shows rows (a ledger, a class table as received): the
// program's grid over the sheet's captions and rows, its marked total row green. What it shows is
// kept as the sheet gave it, for prints and for the commands that read it back.

#include "report/Sheet.h"
#include "ui/grid/DataGrid.h"

namespace quorin::ui {

class RowsGridModel;

class SheetGridView : public DataGrid {
    Q_OBJECT
public:
    explicit SheetGridView(const char *name, QWidget *parent = nullptr);

    void showSheet(const report::SheetGrid &grid);
    const report::SheetGrid &shown() const { return m_shown; }

private:
    class Model;
    Model *m_model = nullptr;
    report::SheetGrid m_shown;
};

}  // namespace quorin::ui
