#pragma once
// The unit routines: the own unit, the unit library hzfmb and its hierarchy (updwdm -> a7),
// the operator's rights and the units chosen in a window (lsh).
//
// Rights: a unit is barred for the operator when userright holds a row with office 'F',
// userright = the unit's dwdm and code = the operator id, or when it hangs below such a unit and
// was not allowed again on its own (BarredUnitsSelect). Barred units are left out of every list
// these routines make; a routine that walks the tree walks through a barred unit to the units
// below it that were allowed again.
// Every value reaches SQL as a bound parameter.
//
// A choice of units is a run of the scratch table lsh (ScratchRuns.h): the window that chose keeps
// the run and hands it to its lists, and to its next choice, which replaces it. One operator on two
// workstations, or in two windows, so never lists the units the other chose.

#include <QList>
#include <QString>
#include <optional>
#include <QStringList>

#include "core/data/ListQuery.h"
#include "core/data/ScratchRuns.h"
#include "core/data/SqlCondition.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"

namespace quorin {

class SharedQuery;
struct Session;
class UnitScope;

// NotBarredCondition of the column for the session's operator.
SqlCondition BarredUnitFilter(const Session &session, const QString &unitColumn = QStringLiteral("hzfmb.dwdm"));

// dwdm of the first fmb row; "XXXXXXXXX" when fmb is empty.
QString GetOwnUnitCode(const db::Database &db);

// The name (a1) of a unit of the own cover (fmb) or of the unit library (hzfmb); nullopt when the
// code is no known unit.
std::optional<QString> KnownUnitName(const db::Database &db, const QString &unitCode);

// The unit a printed page names: the unit whose rows the page holds (the current unit of the
// work, which need not be the own unit). name is the own unit's name (the first department row)
// for the own unit's code or an empty code, else the unit's name (a1) in the unit library hzfmb;
// shown tells whether lists and cards print it: department.state1 is "1".
struct PrintedUnit {
    QString name;
    bool shown = false;

    // The name when shown, else empty.
    QString shownName() const { return shown ? name : QString(); }
    // "单位：" and the name when shown, else empty.
    QString line() const;
};
// The one routine every page layout asks for its unit line and title unit. A database without the
// department table gives an empty, unshown unit.
PrintedUnit PrintedUnitOf(const db::Database &db, const QString &unitCode);
// The unit a page holding rows of these units names: the current unit when there are none, the one
// unit's PrintedUnitOf, else the units' names in code order joined by "、" (shown as PrintedUnitOf
// decides). A row of no unit (an empty code) counts as the current unit's; a code repeated counts
// once, and a code the database does not know adds no name.
PrintedUnit PrintedUnitOfUnits(const db::Database &db, const QString &currentUnit, const QStringList &unitCodes);

// Opens the query on the unit's hzfmb row when the code is not empty and not the own unit's,
// otherwise on the own fmb row(s) whose a1 is a department name. The first row is current. A
// barred unit, the own one included, gives no row.
void OpenUnitRecord(SharedQuery &query, const Session &session, const QString &unitCode);

// Moves a unit list one level up: the parent of the current row and its siblings (ordered by
// xx_1, shenh), or the own unit (fmb, unless it is barred too) when the parent is missing or
// barred. False, leaving
// the list as it is, when the list has no current row.
bool DrillUpUnits(SharedQuery &units, const Session &session);
// Moves a unit list one level down to the children of the current row (by a7), ordered by
// xx_1, shenh. False, leaving the list as it is, when there is none.
bool DrillDownUnits(SharedQuery &units, const Session &session);

// The message of a search text that starts with ",".
QString NameFilterRefusal();
// A name test over a1 with one bound "%word%" per comma-separated word, in parentheses:
// " (a1 like ? or a1 like ?)". An empty text matches every named unit. A text that starts
// with "," gives an empty condition and the refusal message; callers then stop.
SqlCondition BuildNameLikeFilter(const QString &text, QString *message = nullptr);
// Reopens the unit list on the hzfmb units whose name matches the text, without the level
// codes beginning 034, 114, 054, 051, 045 (for every word) and without barred units, ordered by
// xx_1. A refused text leaves the list as it is and returns false with the message. A search over
// every level (allLevels) keeps those level codes too.
bool OpenUnitsByNames(SharedQuery &units, const Session &session, const QString &text, QString *message = nullptr,
                      bool allLevels = false);

// A node of a unit tree: the unit code (a7) and the node text.
struct UnitTreeNode {
    QString code;
    QString text;   // a7 "." trimmed a1 "[" trimmed xx_1 (the root: a7 "." a1)
    QList<UnitTreeNode> children;
};

// The units below parentCode in the table (hzfmb, or another table of the unit library),
// depth first, children in xx_1 order. A unit that appears again further down (a cycle in
// bad data) is not followed a second time.
QList<UnitTreeNode> FillUnitTree(const db::Database &db, const Session &session, const QString &parentCode,
                                 const QString &table = QStringLiteral("hzfmb"));
// The own unit (first fmb row) with FillUnitTree below it; an empty node when fmb is empty or
// the operator is barred from the own unit.
UnitTreeNode OwnUnitTree(const db::Database &db, const Session &session);
// The unit tree an operator works in: OwnUnitTree where he may see the own unit; otherwise (the
// operator of a subordinate unit, barred from the own one) his current unit with the units below
// it. An empty node when neither is his to see.
UnitTreeNode OperatorWorkingTree(const db::Database &db, const Session &session);

// Where the unit tree of a query form starts. The forms came to differ on the own unit and on a
// unit the operator may not see, and each keeps what its users know.
enum class UnitTreeStart {
    // A top-level node (dwdm "." a1) per row OpenUnitRecord gives for the unit, and below the
    // last of them the units FillUnitTree finds under its code; nothing for a barred unit.
    UnitRecord,
    // One node: the unit's hzfmb row (a7 "." a1, the code trimmed) with every unit below it, or
    // OwnUnitTree when the code is empty, the own unit's or missing; nothing when it is barred (or
    // the own unit is, where it would come).
    CurrentUnit,
};

// The unit tree of the query forms that work on a unit and the units below it.
QList<UnitTreeNode> UnitRecordTree(const db::Database &db, const Session &session, const QString &unitCode,
                                   UnitTreeStart start = UnitTreeStart::UnitRecord);

// Every unit below the code in hzfmb, parents before children (the code itself not included).
QStringList SubUnitCodes(const db::Database &db, const Session &session, const QString &unitCode);
// Appends ,'code' of every unit below the code to the session's UnitCodeList.
void CollectSubUnitCodes(const db::Database &db, Session &session, const QString &unitCode);
// The session's UnitCodeList becomes 'code' of the unit, then CollectSubUnitCodes appends the units
// below it.
void CollectUnitAndSubUnitCodes(const db::Database &db, Session &session, const QString &unitCode);
// Appends "dwdm.a1" of every unit below the code to the items (not cleared first) and
// ,'code' to the session's UnitCodeList.
void FillUnitCheckList(const db::Database &db, Session &session, const QString &unitCode, QStringList &items);

// The unit code of a tree node text: the text before the first "."; empty when there is none.
QString UnitCodeOfNodeText(const QString &text);

// A new choice of units: one row per checked unit code, in one transaction; `chosen` (the window's
// previous choice) is replaced by it once it commits. True when at least one row was written.
bool SaveCheckedUnits(const db::Database &db, const Session &session, const QStringList &unitCodes, ScratchRun &chosen);
// A new choice of units: the unit, its children (hzdwdm = the child's a1) and ten further
// generations (hzdwdm copied from the parent's row), barred units and the units below them left
// out, in one transaction; it replaces `chosen` once it commits. A unit met again (a cycle in the
// unit library) is not added twice. furtherGenerations 0 keeps the unit with its children only.
inline constexpr int kSelectedUnitGenerations = 10;
void FillSelectedUnits(const db::Database &db, const Session &session, const QString &unitCode, ScratchRun &chosen,
                       int furtherGenerations = kSelectedUnitGenerations);
// The condition " and exists(...)" that the unit column names a unit of the choice (no unit of an
// empty choice).
SqlCondition ChosenUnitsCondition(const ScratchRun &chosen, const QString &column);
// The codes of the choice, in code order.
QStringList ChosenUnitCodes(const db::Database &db, const ScratchRun &chosen);

// Rewrites the own unit's hzfmb_nb row for the report year (qmr.ini 单位信息/nd, first four
// characters; "2013" when not set) and carries each unit's level code xx_1 from hzfmb_nb into
// the tables the modules describe as carrying it (db::CarriesUnitLevel: rows whose xx_1 differs or
// is empty). Tables that do not exist are skipped. One transaction; a failure rolls everything back and reaches the caller.
// Waits for any other writer of the annual unit list (AnnualUnitListRun()).
void RefreshAnnualUnitTable(const db::Database &db);
// The same for a report year of the caller's (the year a workbench shows, four characters).
void RefreshAnnualUnitTable(const db::Database &db, const QString &year);
// What a refresh does besides replacing the own unit's row of the year.
struct AnnualUnitRefresh {
    // Rows of no year (within the condition, " and ..." over hzfmb_nb's columns) first get the
    // year: the checks before an upload count them as units of the year.
    std::optional<SqlCondition> dateUndatedRows;
    // Carry each unit's level code into the tables that carry it.
    bool carryLevelCodes = true;
};
void RefreshAnnualUnitTable(const db::Database &db, const QString &year, const AnnualUnitRefresh &how);
// The run of every writer of the annual unit list hzfmb_nb and of the staging tables ("_ls") that
// the report files and their intakes share: each replaces rows there, which two at once would double.
QString AnnualUnitListRun();
// The report year RefreshAnnualUnitTable uses.
QString AnnualReportYear();
// The report year of qmr.ini (单位信息/nd, its first four characters), or `whenUnset` while it is
// not set: each command that reads it keeps the year its users know for an unset one.
QString AnnualReportYear(const QString &whenUnset);

// The name (a1, trimmed) of a unit: its row in the unit library hzfmb, else the own unit's cover
// fmb; empty when neither names it. Throws DbError.
QString UnitNameOf(const db::Database &db, const QString &unitCode);

// The units the operator is barred from (BarredUnitsSelect: the barred units first, in the order
// their bars were given, the units below them after), trimmed. Throws DbError.
QStringList BarredUnitCodes(const db::Database &db, const QString &userId);
// The same over another unit tree (the bureau's unit table).
QStringList BarredUnitCodes(const db::Database &db, const QString &userId, const UnitTreeTable &tree);

// The fixed-asset totals the unit library holds (hzfmb.alltotal, filled outside the program) for a
// unit and its direct children within the scope: shenh, a1, alltotal, dwdm in 序号 order.
ListQuery UnitLibraryTotals(const UnitScope &scope, const QString &unitCode);

}  // namespace quorin
