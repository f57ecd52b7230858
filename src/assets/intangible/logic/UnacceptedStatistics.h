#pragma once
// The statistics of the assets units hold but have not yet accepted into their accounts (the forms
// say "未验收"): equipment, accessory and furniture cards whose sign is '4', book, relic, clothing,
// animal/plant and land cards whose state is '4', and construction projects not yet "已转为财产".
//
// Four statistics share one run: the eleven-class table as of a date (gz16tj), the eleven- and
// six-class increase/decrease tables of a period (gz16zj, gz6zj) and the distribution over units
// (bmb). Each statistic is a definition (UnacceptedDefinition): its class table, the rows each
// class sums (table, condition, summed columns), the date windows, how its rows are rounded and
// totalled, and which units it covers. The run reads the sums, then writes the result as a new run
// of its table in one transaction; the grid, the print and the chart read that run alone.
//
// Units: the eleven-class statistics cover the units chosen on their unit page (a unit and every
// unit below it) that lie in the scope; the six-class table covers every unit of the scope, rows
// not yet stamped with a unit included; the distribution has a row per unit of the unit library in
// the scope. The barred units of the operator are in no scope.
//
// Cards of a class no rule names (equipment with an empty or unknown class) still count: in a row
// "其他" after the class rows, written only when there are such cards.
//
// The eleven-class table as of a date counts the cards of one state: the unaccepted ones here, the
// idle ones ('8') for the industry statistics, which count idle land in their land row too.

#include <QList>
#include <QString>
#include <QStringList>

#include "core/data/ListQuery.h"
#include "core/data/ScratchRuns.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "report/LaidOutDocument.h"
#include "report/ReportLayout.h"

namespace quorin {
struct Session;
}

namespace quorin::statistics {
struct DistributionDefinition;
struct DistributionPart;
}

namespace quorin::intangible {

// The refusal of an eleven-class statistic run before a unit was chosen.
QString NoUnitChosenText();
// The name of the row of the cards no class rule names, and of the total rows.
QString OtherClassName();
QString TotalRowName();

// Which cards an eleven-class table as of a date counts: equipment, accessories, furniture, books,
// relics, clothing and animal/plant cards of this state (and land cards of it in the land row when
// landCounted; otherwise that row is 0); its printed title. The buildings row counts the building
// cards of the state when buildingCardsCounted, else the construction projects not yet turned into
// property (which are what has not been accepted yet).
struct CardStateTable {
    QString state;
    bool landCounted = false;
    QString title;
    bool buildingCardsCounted = false;
};
// The cards not yet accepted ('4', land not counted, "未验收资产十一类统计表").
CardStateTable UnacceptedTable();

// The units a click on a unit row chooses for the eleven-class statistics: the unit, then every
// unit below it in the unit library (parents before children), those outside the scope left out;
// items are the units below it as "dwdm.a1" for the check list beside the unit list.
struct ChosenUnits {
    QStringList codes;
    QStringList items;
};
ChosenUnits ChooseUnits(const db::Database &db, const Session &session, const UnitScope &scope, const QString &unitCode);

// The eleven-class table as of a cut-off date ("YYYY-MM-DD") of the chosen units, written as
// a new run of gz16tj replacing `run`. Returns the total printed under the table and shown in the
// status bar: the sum of the rows as written (rounded to fen).
double RunElevenClassTable(const db::Database &db, const Session &session, const UnitScope &scope,
                           const QStringList &units, const QString &asOf, ScratchRun &run,
                           const CardStateTable &cards = UnacceptedTable());
// The eleven-class increase/decrease table of a period of the chosen units (gz16zj).
void RunElevenClassChanges(const db::Database &db, const Session &session, const UnitScope &scope,
                           const QStringList &units, const QString &startDate, const QString &endDate, ScratchRun &run);
// The six-class increase/decrease table of a period over every unit of the scope (gz6zj).
void RunSixClassChanges(const db::Database &db, const Session &session, const UnitScope &scope, const QString &startDate,
                        const QString &endDate, ScratchRun &run);
// One bmb row per unit of the unit library in the scope, equipment and furniture from the
// thresholds of base; land, animals and plants, clothing and relics of every unit of the scope on
// the row of the unit "00000" alone (the class statistics' distribution of this definition).
const statistics::DistributionDefinition &UnacceptedDistribution();
// The distribution's part of the construction projects not yet turned into property: their
// planned area and budget in fwsl and fwje.
statistics::DistributionPart UnfinishedProjectsPart();
void RunUnitDistribution(const db::Database &db, const Session &session, const UnitScope &scope, ScratchRun &run);

// The sums the eleven-class table and its increase/decrease table read, in order (the class list
// first): the same statements on the engine alone measure what the run adds to them.
QList<ListQuery> ElevenClassStatements(const db::Database &db, const UnitScope &scope, const QStringList &units,
                                       const QString &asOf, const CardStateTable &cards = UnacceptedTable());
QList<ListQuery> ElevenClassChangeStatements(const db::Database &db, const UnitScope &scope, const QStringList &units,
                                             const QString &startDate, const QString &endDate);

// The run's rows in the order written, as the grids list them.
ListQuery ElevenClassList(const ScratchRun &run);
ListQuery ChangesList(const ScratchRun &run);
ListQuery DistributionList(const ScratchRun &run);

// The printed tables. unitCode names the unit whose rows the page holds (its unit line).
report::LaidOutDocument ElevenClassDocument(const db::Database &db, const ScratchRun &run, const QString &unitCode,
                                            double total, const QString &title = UnacceptedTable().title);
// sixClasses: the A3 six-class table "未验收资产六类增减表", else the eleven-class one.
report::LaidOutDocument ChangesDocument(const db::Database &db, const ScratchRun &run, const QString &unitCode,
                                        const QString &startDate, const QString &endDate, bool sixClasses);
report::LaidOutDocument DistributionDocument(const db::Database &db, const ScratchRun &run, const QString &unitCode);

}  // namespace quorin::intangible
