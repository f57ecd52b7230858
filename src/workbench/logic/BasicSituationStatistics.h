#pragma once
// The statistics of the quick report's basic-situation tables: the figures of a period computed
// from the cards, disposals and change records, by the name of the box that shows each one. The
// eleven-class table ("十一类资产基本情况表") covers one unit, the sixteen-class one
// ("十六类资产基本情况表") a unit with the units below it. Nothing is stored: the form puts the
// figures into its boxes, where the clerk completes and saves them.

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
};

// The figures by box name ("ed12", ...); a box the statistics do not fill is absent.
using BasicSituationFigures = QMap<QString, double>;

BasicSituationFigures ComputeBasicSituationTable(const db::Database &db, const Session &session,
                                                 const UnitScope &scope, const BasicSituationRequest &request);

}  // namespace quorin::workbench
