#pragma once
// The inventory-check units (hzfmbqc) that have not reported a quarter of the quick report: the
// list of one level of the unit hierarchy with its colours, the notes kept on each unit (the
// shared note and each operator's own, in hzfmbqc_note), the unit editor's code change and
// deletion, and the tidy command that derives the reporting flags from the received 11-class
// tables and recounts the provincial departments' reported and unreported units.
//
// Every list and write covers the units of the scope it is given (the workbench hands it every
// unit the operator may see); a refusal throws quorin::Refusal, nothing written.

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/data/SqlCondition.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"

namespace quorin {
struct Session;
}

namespace quorin::workbench {

// A value read from the tracking tables as trimmed text (PostgreSQL pads char columns).
inline QString TrimmedValue(const QVariant &value)
{
    return value.toString().trimmed();
}

// "第一季度" ... "第四季度" as 1 ... 4; 0 for any other text.
int QuarterNumber(const QString &quarter);
QString QuarterText(int quarter);
// The quarter's mark in wbtype ('a' ... 'd') stands at this place from the right (1 ... 4).
bool ReportedInFlags(const QString &wbtype, int quarter);

// How a unit of the lists is drawn: black a reporting unit, red a unit whose units below have
// not reported, blue one whose units below have partly reported (quarters 1 and 2 only).
enum class UnitColour { Black, Red, Blue };
UnitColour InventoryUnitColour(int unitsBelow, const QString &wbbz, int quarter);

struct InventoryNoteColumn {
    QString userId;   // empty: the shared note (memo)
    QString header;   // the operator's display name; empty for the shared note
};

struct InventoryUnitRow {
    QString code;
    QString name;
    QString upper;       // the superior unit's code (kept out of sight)
    QString missing;     // units not reported below it in the quarter (wbnum1 ... wbnum4)
    QString head, financeHead, filler, phone;   // a2, a3, d5, a6
    QString userFlag;    // usetype, "是" or "否"
    QStringList notes;   // one per note column
    UnitColour colour = UnitColour::Black;
};

struct InventoryUnitList {
    QList<InventoryNoteColumn> noteColumns;   // the shared note first, then one per operator
    int ownNoteColumn = -1;                   // the session's operator's, in noteColumns
    QList<InventoryUnitRow> rows;
};

// The note columns of the list: the shared note, then one per operator of users by id.
QList<InventoryNoteColumn> InventoryNoteColumns(const db::Database &db);

// The reporting flags of a list of the year: the year's as its last "整   理" kept them, or, for a
// unit no tidy of that year has seen, the unit's own (the last tidy's). The text to add to a select
// list of `table` (hzfmbqc or its alias), ", ... as wbtype", and its value.
SqlCondition YearFlagsColumn(const QString &table, const QString &year);

// The units directly below `unit` that have not reported the quarter of the year, in the order of
// c (what the workbench's statistics show for its current unit).
InventoryUnitList UnitsNotReportedBelow(const db::Database &db, const Session &session, const UnitScope &scope,
                                        const QString &unit, const QString &year, const QString &quarter);

// "下  级": the units below `unit` that have not reported, when one of the units below it lacks a
// received 11-class row of the period (by name); nothing otherwise (the list stays).
std::optional<InventoryUnitList> InventoryDown(const db::Database &db, const Session &session, const UnitScope &scope,
                                               const QString &unit, const QString &year, const QString &quarter);

// "上  级" from a row whose superior is `upper`.
struct InventoryUp {
    enum class Outcome { Unchanged, UnitListToOwnRow, Listed } outcome = Outcome::Unchanged;
    InventoryUnitList list;
    int selectedRow = -1;   // the superior's row in the list (0-based), -1 when absent
};
// `workbenchUnitUpper` is the superior code of the workbench's current unit: when it is the
// session's unit, the workbench's unit list goes up instead (UnitListToOwnRow).
InventoryUp InventoryUpFrom(const db::Database &db, const Session &session, const UnitScope &scope, const QString &upper,
                            const QString &workbenchUnitUpper, const QString &year, const QString &quarter);

// "查  询": the units not reported whose name contains the text, when one of them lacks a received
// 11-class row of the period; nothing otherwise.
std::optional<InventoryUnitList> InventoryByName(const db::Database &db, const Session &session, const UnitScope &scope,
                                                 const QString &text, const QString &year, const QString &quarter);

// The superior code of a workbench unit (kb_hzfmb by a7, else the own unit's fmb row); empty when none.
QString WorkbenchUnitUpper(const db::Database &db, const QString &unit);

// The note editor's "保  存": the unit's shared note.
void SaveSharedNote(const db::Database &db, const UnitScope &scope, const QString &unit, const QString &note);
// The user flag picked in the list ("是" or "否").
void SetInventoryUserFlag(const db::Database &db, const UnitScope &scope, const QString &unit, const QString &flag);

// "保  存": each row's name and the session's operator's own note, by the row's code, with the two
// as the list loaded them. A row left as loaded is not written; another is refused with
// ChangedByOtherText() when its stored name or the operator's stored note is no longer as loaded
// (nothing of the list is then written).
struct InventoryRowEdit {
    QString code;
    QString name;
    QString ownNote;
    QString loadedName;
    QString loadedOwnNote;
};
void SaveInventoryList(const db::Database &db, const Session &session, const UnitScope &scope,
                       const QList<InventoryRowEdit> &rows);

// The unit editor's "修  改".
enum class CodeChangeKind {
    QuickReportTree,   // "修改快报单位树形": the received quick-report tables
    InventoryCover,    // "修改清查封面信息": hzfmbqc (and the notes kept on the unit)
};
struct CodeChange {
    CodeChangeKind kind = CodeChangeKind::InventoryCover;
    QString oldCode;
    QString newCode;
    QString newName;   // inventory mode only
    QString upper;     // inventory mode only
};
void ChangeUnitCode(const db::Database &db, const UnitScope &scope, const CodeChange &change);
// The question "删  除" asks first, naming the unit.
QString DeleteInventoryUnitQuestion(const QString &code, const QString &name);
// "删  除": the hzfmbqc row with the code and name (and its notes). Returns the rows deleted.
int DeleteInventoryUnit(const db::Database &db, const UnitScope &scope, const QString &code, const QString &name);

// "整   理": the reporting flags of every inventory unit for the year (a unit has reported quarter
// q when kb_gz11zj has a row of the year and quarter with a non-empty dwname equal to its name, or
// with its code), on the unit as the last tidy's and in hzfmbqc_nd as the year's, then every
// department slot's counts in glj_hz116. Two tidies take turns.
void TidyQuickReportFlags(const db::Database &db, const UnitScope &scope, const QString &year);

// Moves the operators' notes that older logins kept in columns of hzfmbqc named "memo" + id +
// display name into hzfmbqc_note (a note already there is kept); the columns stay.
void MoveOperatorNoteColumns(const db::Database &db);

// The units of a department: its code and every unit down to ten levels below it in hzfmbqc.
QSet<QString> DepartmentUnitSet(const db::Database &db, const UnitScope &scope, const QString &department);

}  // namespace quorin::workbench
