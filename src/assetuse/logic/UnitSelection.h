#pragma once
// The unit panel of the asset-use query forms, without its widgets: what the panel lists and how
// a click on a unit becomes the window's selection list (a run of lsh the window holds). The forms
// read their rows through that list (assets::SelectedUnitsCondition), so a click decides which
// units every query of the form covers. Barred units are never listed nor selected; other
// windows' selections, the same operator's included, are never touched.

#include <QSet>
#include <QString>

#include "core/data/ScratchRuns.h"
#include "core/db/Database.h"

namespace quorin {
class SharedQuery;
struct Session;
}  // namespace quorin

namespace quorin::assetuse {

// How far below the clicked unit the selection reaches.
enum class SelectionDepth {
    Descendants,   // the unit, its children and ten further generations
    Children,      // the unit and its direct children
};

// Replaces the window's selection list `chosen` by the clicked unit (its dwdm) and the units below
// it to the depth, in one transaction. A unit met again in a cycle of the unit library is listed
// once. An empty code clears the selection. Throws db::DbError.
void SelectClickedUnit(const db::Database &db, const Session &session, const QString &unitCode,
                       SelectionDepth depth, ScratchRun &chosen);

// The window's selection list, in code order. Throws db::DbError.
QStringList SelectedUnitCodes(const db::Database &db, const ScratchRun &chosen);

// Opens the unit list on the own unit's cover (fmb), unless the operator is barred from it.
void OpenOwnCover(SharedQuery &units, const Session &session);
// Opens the unit list on the library's units (hzfmb) whose code (a7) or name (a1) contains the
// whole text, in level order; an empty text lists every unit. Barred units are left out.
void OpenUnitsByCodeOrName(SharedQuery &units, const Session &session, const QString &text);
// The codes (a7) of the units that have units below them in the library (their updwdm), barred
// units not counted. Throws db::DbError.
QSet<QString> UnitsWithChildren(const db::Database &db, const Session &session);

}  // namespace quorin::assetuse
