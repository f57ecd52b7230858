/*
 * Saves and restores which columns a grid shows, with their order and widths. The save functions
 * all end in the SaveGridEhLayout that takes a list of checks; it writes the rows first and
 * changes the grid afterwards. Loading pairs each saved row with a column not yet taken, then
 * applies visibility, width and position. Both directions shorten captions through savedName(), so
 * the names compare alike.
 */
#include "ui/grid/GridLayouts.h"

#include <QListWidget>

#include "core/data/GridLayoutStore.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridHeader.h"

namespace quorin::ui {

namespace {

QString savedName(const GridModel *model, int logical)
{
    return SavedColumnName(model->caption(logical));
}

}  // namespace

QList<bool> CheckStates(const QListWidget *checks)
{
    QList<bool> states;
    // A null list gives no checks at all, which saving reads as "leave every column as it is".
    if (!checks)
        return states;
    for (int i = 0; i < checks->count(); ++i)
        states << (checks->item(i)->checkState() == Qt::Checked);
    return states;
}

bool SaveGridEhLayout(const db::Database &db, DataGrid *grid, const QList<bool> &checks, const QString &name)
{
    GridModel *model = grid ? grid->gridModel() : nullptr;
    if (!model || !model->isOpen())
        return false;
    QHeaderView *header = grid->horizontalHeader();
    QList<SavedGridColumn> columns;
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        // Checks are counted by on-screen place: with the order 2, 0, 1, checks[0] belongs to
        // logical column 2.
        const bool shown = visual < checks.size() ? checks.at(visual) : !header->isSectionHidden(logical);
        columns << SavedGridColumn{savedName(model, logical), shown, visual, grid->fieldWidth(model->field(logical))};
    }
    // If this throws, the grid keeps its columns as they were, because they are shown and hidden
    // only below.
    SaveGridLayout(db, name, columns);
    // the grid follows the checks once they are saved
    for (int visual = 0; visual < columns.size(); ++visual)
        grid->setColumnVisible(model->field(header->logicalIndex(visual)), columns.at(visual).shown);
    return true;
}

bool SaveGridEhLayout(const db::Database &db, DataGrid *grid, const QListWidget *checks, const QString &name)
{
    return SaveGridEhLayout(db, grid, CheckStates(checks), name);
}

bool SaveDBGridLayout(const db::Database &db, DataGrid *grid, const QList<bool> &checks, const QString &name)
{
    return SaveGridEhLayout(db, grid, checks, name);
}

bool SaveDBGridLayout(const db::Database &db, DataGrid *grid, const QListWidget *checks, const QString &name)
{
    return SaveGridEhLayout(db, grid, CheckStates(checks), name);
}

bool LoadGridLayout(const db::Database &db, DataGrid *grid, const QString &name, int narrowWidth)
{
    GridModel *model = grid ? grid->gridModel() : nullptr;
    if (!model)
        return false;
    const QList<SavedGridColumn> rows = ReadGridLayout(db, name);
    if (rows.isEmpty())
        return false;
    QHeaderView *header = grid->horizontalHeader();
    // Kept by logical index, which stays the same while the moves below shift the visual ones.
    QList<bool> used(model->columnCount(), false);
    for (const SavedGridColumn &row : rows) {
        const QString &pname = row.name;
        // columns whose captions begin alike are matched in their order
        int logical = -1;
        for (int visual = 0; visual < header->count() && logical < 0; ++visual) {
            const int candidate = header->logicalIndex(visual);
            if (!used.at(candidate) && savedName(model, candidate) == pname)
                logical = candidate;
        }
        if (logical < 0)
            continue;
        used[logical] = true;
        grid->setColumnVisible(model->field(logical), row.shown);
        // With narrowWidth 60, a shown column saved at 3 or 0 gets 60, while a hidden one saved at
        // 3 gets 3. Without narrowWidth, a saved width of 0 leaves the present width alone.
        if (row.shown && narrowWidth > 0 && row.width < 5)
            grid->setColumnWidth(model->field(logical), narrowWidth);
        else if (row.width > 0)
            grid->setColumnWidth(model->field(logical), row.width);
        // A position from a wider grid is pulled in: 12 in a grid of 8 columns becomes 7. The
        // visual index is looked up only at the move, since earlier rows may have shifted the
        // column.
        const int target = qBound(0, row.position, header->count() - 1);
        header->moveSection(header->visualIndex(logical), target);
    }
    return true;
}

}  // namespace quorin::ui
