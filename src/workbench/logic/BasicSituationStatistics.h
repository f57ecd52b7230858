#pragma once
// The statistics of the quick report's basic-situation tables: the figures of a period computed
// from the cards, disposals and change records on the statistics' holding rules (what is held at
// a day and what a period moved, the same for every box), by the name of the box that shows each
// one. The eleven-class table ("十一类资产基本情况表") covers one unit, the sixteen-class one
// ("十六类资产基本情况表") a unit with the units below it; they differ in the boxes they fill, the
// codes of the building uses and the vehicle kinds. Nothing is stored: the form puts the figures
// into its boxes, where the clerk completes and saves them.

#include <QMap>
#include <QString>
#include <QStringList>

#include "core/data/UnitScope.h"
#include "core/db/Database.h"

namespace quorin {
struct Session;
}

namespace quorin::workbench {

enum class BasicSituationLayout { ElevenClass, SixteenClass };

struct BasicSituationRequest {
    BasicSituationLayout layout = BasicSituationLayout::ElevenClass;
    QStringList units;   // the unit picked (and, sixteen-class, the units below it)
    QString start;       // "YYYY-MM-DD"
    QString end;
    QString unitName;    // "编制单位", which must not be blank
    // What the boxes the statistics take as they stand hold now (sixteen classes: the typed
    // special-purpose buildings "ed18" and their area "ed37", taken off rows 19 and 38).
    QMap<QString, double> standing;
};

// The figures by box name ("ed12", ...); a box the statistics do not fill is absent. Each is
// rounded as its box shows it, and a figure derived from another box takes that box's figure.
using BasicSituationFigures = QMap<QString, double>;

// Refuses "请先输入编制单位！" (field bumen) for a blank unit name and "请先选择单位" when no unit is
// given, before any query; the units outside the scope are left out. An engine failure stops the
// run with its message and nothing of it stays.
BasicSituationFigures ComputeBasicSituationTable(const db::Database &db, const Session &session,
                                                 const UnitScope &scope, const BasicSituationRequest &request);

// The text a box shows its figure in: two decimals, the shortest general form ("1234.5") or a
// whole number (halves to the even neighbour), as the layout gives for the box.
QString BasicSituationFigureText(BasicSituationLayout layout, const QString &box, double figure);

}  // namespace quorin::workbench
