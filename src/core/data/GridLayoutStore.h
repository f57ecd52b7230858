#pragma once
// Saved grid layouts in table ptsz, shared by every operator: one row per column of the grid,
// in on-screen order: tname the layout's name, pname the first 8 characters of the column's
// caption, islist 1 when the column is shown, indx its position, wscore its width. The grid
// widgets lay a grid out from these rows; reading and writing them happens here.

#include <QList>
#include <QString>

#include "core/db/Database.h"

namespace quorin {

// How many characters of a column's caption name it in a saved layout.
inline constexpr int kSavedColumnNameLength = 8;

struct SavedGridColumn {
    QString name;     // the first kSavedColumnNameLength characters of the caption
    bool shown = true;
    int position = 0; // on-screen position
    int width = 0;    // 0: as the grid has it
};

// The name a caption is saved under.
QString SavedColumnName(const QString &caption);

// Replaces the layout's rows by the columns, in one transaction: each is saved at its place in
// the list (its position is not read), its name cut to kSavedColumnNameLength characters.
// Throws DbError; nothing is then changed.
void SaveGridLayout(const db::Database &db, const QString &layout, const QList<SavedGridColumn> &columns);

// The layout's columns in their saved order; empty when no layout of that name is saved.
QList<SavedGridColumn> ReadGridLayout(const db::Database &db, const QString &layout);

}  // namespace quorin
