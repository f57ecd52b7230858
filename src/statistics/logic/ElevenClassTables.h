#pragma once
// The eleven-class statistics: the holdings by class as of a date (gz16tj, "固定资产十一类统计表")
// and the increase/decrease by class over a period (gz16zj, "固定资产十一类增减表"), for the units a
// statistic counts (UnitChoice) within the session's scope. Each is one function, callable without
// a window: the forms call it, and so do the statistics of other subsystems that need a unit's
// eleven-class figures.
//
// The classes are the rows of classify11 in code order: 01 land, 02 buildings with their
// expansions, 03 to 09 the equipment of that class11 with its accessories, 10 books, relics and
// equipment of class 10, 11 furniture, clothing and animals and plants. Equipment of no class of
// them comes in a row "其他" after the classes, written only when it holds something, so that the
// total covers every card.
//
// Rows are stamped with the own unit's code, name and parent code (fmb) and the date text (nd: the
// date of the holdings, the end of the period). Quantities and amounts are kept to the fen; a
// total row is the sum of the unrounded figures, rounded once.

#include <functional>

#include <QHash>
#include <QList>
#include <QString>

#include "core/data/ListQuery.h"
#include "core/data/ScratchRuns.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "report/LaidOutDocument.h"
#include "statistics/logic/ClassTablePrints.h"
#include "statistics/logic/HoldingRules.h"

namespace quorin {
struct Session;
}

namespace quorin::db {
class SchemaRegistry;
}

namespace quorin::statistics {

// The names of the total rows ("合 计" under the holdings, "合  计" under the increase/decrease)
// and of the row of the equipment of no class.
QString HoldingsTotalName();
QString ChangesTotalName();
QString OtherClassRowName();
// The class column of the row "其他": a key of its own, apart from the classes' codes (whole
// numbers) and the total row's empty one.
QString OtherClassRowKey();

// The sources of an eleven-class code (1 to 11), and of the row "其他".
QList<SourceOf> ElevenClassSources(int code);
QList<SourceOf> ElevenClassOtherSources();

// The own unit's cover: its code, name and parent code (the first fmb row; empty without one).
struct OwnUnitCover {
    QString code;
    QString name;
    QString upperCode;
};
OwnUnitCover ReadOwnUnitCover(const db::Database &db);
// A unit's cover: its code, and its name and parent code in the unit library (the own unit's cover
// for the own unit).
OwnUnitCover ReadUnitCover(const db::Database &db, const QString &unitCode);
// The notice of an own unit without a parent code.
QString MissingUpperCodeText();

// The holdings table as of the date ("YYYY-MM-DD"), written as a new run of gz16tj replacing
// `run`, in one transaction. Returns the grand total (the total row's amount). The options are
// those of a caller whose holdings of a day differ from the rules' (HoldingOptions).
double RunElevenClassTable(const db::Database &db, const Session &session, const UnitScope &scope,
                           const UnitChoice &units, const QString &asOf, ScratchRun &run,
                           const HoldingOptions &options = {});
// The grand total of the holdings table of each unit alone as of the date, by unit code, for the
// units listed (within the scope): what RunElevenClassTable returns for UnitChoice::listed of that
// unit, for every unit in the same few statements. A unit that holds nothing has 0.
QHash<QString, double> ElevenClassTotalsByUnit(const db::Database &db, const Session &session, const UnitScope &scope,
                                               const QStringList &units, const QString &asOf);
// The increase/decrease table of [start, end] (gz16zj). A reversed period is computed as given:
// the opening at the start, no movements, the end equal to the opening.
void RunElevenClassChanges(const db::Database &db, const Session &session, const UnitScope &scope,
                           const UnitChoice &units, const QString &start, const QString &end, ScratchRun &run);

// A row of a class scheme held in the program: its code, name and sources, the sources it takes
// the amount of alone (land in a row of pieces), and whether it is an "of which" row outside the
// totals.
struct SchemeRow {
    QString classify;
    QString name;
    QList<SourceOf> sources;
    QList<SourceOf> amountOnly;
    bool ofWhich = false;
};

// An increase/decrease table by class: the class table (code, name: a row per class in code
// order) or the rows of a scheme held in the program, the sources of a class code, the equipment
// of no class (a row "其他" when it moves anything), the result table, and what the table does
// differently.
struct ClassChangesDefinition {
    QList<SchemeRow> scheme;   // when not empty, in place of the class table
    QString classTable;
    QString resultTable;
    std::function<QList<SourceOf>(int code)> sources;
    QList<SourceOf> others;
    bool furnitureThreshold = false;               // furniture from the unit price base1 on
    bool roundQuantities = false;                  // quantities stored to the fen (else as the figures sum)
    bool totalQuantitiesNull = false;              // the total row's quantities NULL (else 0)
    std::function<bool(int code)> withoutQuantities;   // classes whose quantities are stored as 0
    // Rows of pieces (by the class code of a class table or the code of a scheme row): each term
    // of their sources (the cards held, those disposed of since, the cards added, the disposals
    // of the period, ...) counts as a whole number, halves to the even neighbour on the exact
    // value, before the terms are added into the opening, added and taken-off counts, and the
    // end is worked out from those (ClassFilter::wholeCounts).
    std::function<bool(const QString &classify)> wholeCounts;
    bool stampSingleUnit = false;                  // one unit counted: its stamp (else the own unit's)
    // Classes shown beside the others that hold again what another class holds: outside the totals.
    std::function<bool(int code)> outsideTotals;
};
const ClassChangesDefinition &ElevenClassChangesDefinition();
// The increase/decrease table of the definition over [start, end], written as a new run of its
// result table replacing `run`, in one transaction; rows stamped as the eleven-class ones.
void RunClassChanges(const db::Database &db, const Session &session, const UnitScope &scope, const UnitChoice &units,
                     const QString &start, const QString &end, const ClassChangesDefinition &definition, ScratchRun &run);

// The quick-report eleven-class table gz11zj, which the quick reports and the upload read by unit
// and year: one set of rows (xh their order) per reporting unit and year. Declared here unless
// another module did.
void DeclareQuickReportElevenClass(db::SchemaRegistry &schema);
// Fills gz11zj for every reporting unit of the period's year (hzfmb_nb of that nd, "填报单位") in the
// scope: the unit alone over [start, end], its rows of the year (nd) replaced, all in one
// transaction. progress gets the percent done and the unit's name before each unit. Returns the
// number of units.
int FillQuickReportElevenClass(const db::Database &db, const Session &session, const UnitScope &scope, const QString &start,
                               const QString &end, const std::function<void(int, const QString &)> &progress = {});

// The statements the two tables read, in order (for measuring them on the engine alone).
QList<ListQuery> ElevenClassTableStatements(const db::Database &db, const Session &session, const UnitScope &scope,
                                            const UnitChoice &units, const QString &asOf);
QList<ListQuery> ElevenClassChangeStatements(const db::Database &db, const Session &session, const UnitScope &scope,
                                             const UnitChoice &units, const QString &start, const QString &end);

// The runs' rows as the grids list them (and the stamps of each row).
ListQuery HoldingsList(const ScratchRun &run);
ListQuery ChangesList(const ScratchRun &run);
// The status line of a holdings run: "  总计金额：  " total "元.".
QString HoldingsStatusText(double total);

// The bars of the chart of a holdings run: every row in the order written, the total row marked.
// No run named: the operator's latest holdings run. None for a run of another operator.
struct HoldingsBar {
    QString name;
    double total = 0;
    bool isTotal = false;
};
QList<HoldingsBar> HoldingsBars(const db::Database &db, const Session &session, const QString &runId);

// The printed tables; unitCode names the unit whose rows the page holds.
report::LaidOutDocument ElevenClassTableDocument(const db::Database &db, const ScratchRun &run, const QString &unitCode);
// The printed increase/decrease table of a run of any class scheme (A4 landscape unless the paper
// says otherwise) with its title.
report::LaidOutDocument ClassChangesDocument(const db::Database &db, const ScratchRun &run, const QString &title,
                                             const QString &unitCode, const QString &start, const QString &end,
                                             const ClassTablePaper &paper = {QPageSize::A4, QPageLayout::Landscape});
report::LaidOutDocument ElevenClassChangesDocument(const db::Database &db, const ScratchRun &run, const QString &unitCode,
                                                   const QString &start, const QString &end);

}  // namespace quorin::statistics
