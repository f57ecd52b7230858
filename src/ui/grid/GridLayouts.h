#pragma once
// Saved grid layouts in table ptsz, shared by every operator: one row per column of the grid,
// in on-screen order: tname the layout's name, pname the first 8 characters of the column's
// caption, islist 1 when the column is shown, indx its position, wscore its width.

#include <QList>
#include <QString>

#include "core/db/Database.h"

class QListWidget;

namespace quorin::ui {

class DataGrid;

// Replaces the layout's rows by the grid's columns, in one transaction. Column i (on-screen
// order) is shown or hidden by checks[i] (a missing check keeps the column as it is), in the
// grid and in the saved row. Nothing is saved, and false returned, while the grid's result is
// not open. Throws DbError (nothing is then changed).
bool SaveGridEhLayout(const db::Database &db, DataGrid *grid, const QList<bool> &checks, const QString &name);
// The same with the checks read from a check list (item i = column i).
bool SaveGridEhLayout(const db::Database &db, DataGrid *grid, const QListWidget *checks, const QString &name);
// The plain grid's helper; grids of both kinds are DataGrids, so it saves the same way.
bool SaveDBGridLayout(const db::Database &db, DataGrid *grid, const QList<bool> &checks, const QString &name);
bool SaveDBGridLayout(const db::Database &db, DataGrid *grid, const QListWidget *checks, const QString &name);

// Restores the layout: every saved column found in the grid (by the first 8 characters of its
// caption) is shown or hidden, given its width and moved to its saved position. Columns the
// layout does not name stay as they are. False when no layout of that name is saved. A shown
// column saved narrower than 5 pixels gets narrowWidth instead, when that is given.
bool LoadGridLayout(const db::Database &db, DataGrid *grid, const QString &name, int narrowWidth = 0);

// The checks of a check list, item by item.
QList<bool> CheckStates(const QListWidget *checks);

}  // namespace quorin::ui
