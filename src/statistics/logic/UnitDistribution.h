#pragma once
// The distribution of assets over units (bmb): one row per unit of the unit library that the scope
// reaches, with the quantity and value of each kind of asset the unit holds, the row's total value
// in hj and, where the table has one, a total row last. Which rows each kind sums (the state, the
// thresholds of base, the tables) is a definition, so that the distribution of the cards held
// and the one of the assets not yet accepted are one routine:
//   HoldingsDistribution()  the cards as they stand: held (in use or idle), equipment, accessories and furniture
//                           from the thresholds of base, every kind on the row of the unit
//                           holding it, a total row " 合 计";
//   a caller's definition   (the unaccepted assets of the intangible register keep land, animals
//                           and plants, clothing and relics of every unit on the row "00000").
// A unit's row counts the rows whose dwbm is its code, compared whole. A card's present figures
// already carry its recorded value and area changes, so the change records add nothing to them.

#include <QList>
#include <QString>
#include <QStringList>

#include "core/data/ListQuery.h"
#include "core/data/ScratchRuns.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "report/LaidOutDocument.h"

namespace quorin {
struct Session;
enum class CardSet;
}

namespace quorin::statistics {

// One table's part of a kind of asset: the bmb columns it adds to, the table, the summed
// expressions (an empty quantity adds no quantity) and the rows' condition (" and ...", program
// text). A threshold appends " and <value>>=?" bound to base.base or base.base1.
struct DistributionPart {
    enum class Threshold { None, Equipment, Furniture };
    QString quantityColumn;
    QString valueColumn;
    QString table;
    QString quantity;
    QString value;
    QString condition;
    Threshold threshold = Threshold::None;
};

// The part of a kind's cards of a set (core/data/AssetKinds.h): its table, count (unless left out)
// and value, and the threshold of the kind, compared with the value.
DistributionPart KindPart(const QString &quantityColumn, const QString &valueColumn, const QString &kind, CardSet cards,
                          bool withCount = true);

struct DistributionDefinition {
    QList<DistributionPart> parts;             // summed over each unit's own rows
    // Land, animals and plants, clothing and relics: on each unit's own row like the other parts,
    // or, when wholeOnUnit00000 is set, over every unit of the scope (and rows of no unit yet) on
    // the row of the unit "00000" alone.
    QList<DistributionPart> otherAssets;
    bool wholeOnUnit00000 = false;
    bool roundToFen = false;                   // figures stored rounded to two decimals
    QString totalRowName;                      // empty: no total row
};

// The distribution of the cards held (in use or idle).
const DistributionDefinition &HoldingsDistribution();
// The name of its total row.
QString DistributionTotalName();

// Writes the distribution of the definition as a new run of bmb replacing `run`, in one
// transaction: the units of hzfmb in the scope in the order of their level code.
void RunUnitDistribution(const db::Database &db, const Session &session, const UnitScope &scope,
                         const DistributionDefinition &definition, ScratchRun &run);

// The run's rows in the order written.
ListQuery DistributionList(const ScratchRun &run);
// The grid's caption of each column of bmb.
QStringList DistributionCaptions();

// The printed table on a 420 × 297 mm page: the title, an optional second line, the unit line of
// unitCode, the ruled grid and the footer "第.n.页" / "打印时间：".
report::LaidOutDocument DistributionDocument(const db::Database &db, const ScratchRun &run, const QString &unitCode,
                                             const QString &title, const QString &subtitle = {});

}  // namespace quorin::statistics
