#pragma once
// The inventory of a unit's official vehicles for a report date, four tables:
//   table 1 (adv_fmb)  the unit's situation: its name, the date, its level, budget level, province,
//                      accounting system and staff numbers, values in column 3 of rows 5..12;
//   table 2 (adv_bb2)  one line per vehicle from row 8 (sequence number = row - 7), built from the
//                      unit's vehicle cards and edited by the clerk;
//   table 3 (adv_bb3)  the unit's summary line (row 8), computed from tables 1 and 2 by the check;
//   table 4 (adv_bb4)  the summary lines stored for the units under a unit, summed per unit of its
//                      tree and indented by depth.
// Tables 2 and 3 are stored in n_czb_gzbb ("公务用车清查表二", "公务用车清查表三") under the unit,
// its level code and the date; a save checks first and stores nothing unless the check passes,
// then replaces the unit's lines of the date as the form loaded them.
//
// The layouts are laid out here from the cells the report fixes: captions in rows 0..7, the
// vehicle columns below with their editors and pick lists. A pick-list value is a code digit, a
// blank and a name; the summary recognises a value by its code digit followed by the blank.

#include <QList>
#include <QString>
#include <QStringList>

#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "financereports/logic/AppendixSheets.h"
#include "report/GridTemplate.h"
#include "report/LaidOutDocument.h"

namespace quorin::financereports {

inline constexpr int kFirstVehicleLine = 8;

// The unit a report is of: a row of the unit list (hzfmb, or fmb for the own unit).
struct VehicleUnit {
    QString code;    // dwdm, stored as dwbm
    QString name;    // a1
    QString level;   // xx_1
    bool summary = false;   // hzbz "汇总"
    QString dwzyzz;
    QString a11;       // first digit: central, provincial, city level
    QString cz_ysjc;   // first digit: budget level
    QString yl1;       // "02...": the institutions' accounting system
};

// The four tables as the form shows them.
struct VehicleReport {
    report::GridTemplate cover;        // table 1
    report::GridTemplate lines;        // table 2
    report::GridTemplate summary;      // table 3
    report::GridTemplate department;   // table 4
};

// The empty layouts: table 1, table 2 with no line, table 3 (tables 3 and 4).
report::GridTemplate VehicleCoverTemplate();
report::GridTemplate VehicleLinesTemplate();
report::GridTemplate VehicleSummaryTemplate();
VehicleReport VehicleReportTemplates();

// The caption of a column of table 2 (of table 3 with `summary`), as its heading shows it.
QString VehicleColumnCaption(int column, bool summary = false);
// The editor of a cell of table 1 or of a line of table 2: pick lists, date, whole and decimal
// numbers, text. The button and sequence columns of table 2 (0, 1, 4) are not typed into.
AppendixField VehicleCoverEditor(int column, int row);
AppendixField VehicleLineEditor(int column, int row);
bool VehicleLineCellTyped(int column);

// Gives table 2 `count` lines (rows 8 on), the lines kept as far as they reach, each new one with
// its two button cells; the button and sequence cells of every line grey.
void SetVehicleLineCount(report::GridTemplate &lines, int count);
// A line inserted directly below the line of `row` (its sequence cell empty), or the line of `row`
// removed. The other lines' sequence cells are not renumbered.
void InsertVehicleLine(report::GridTemplate &lines, int row);
void RemoveVehicleLine(report::GridTemplate &lines, int row);

// A stored line: its table ("公务用车清查表二" or "三"), its grid row and a1..a28.
struct StoredVehicleLine {
    QString kind;
    int row = 0;
    QStringList cells;
    bool operator==(const StoredVehicleLine &) const = default;
};
using StoredVehicleLines = QList<StoredVehicleLine>;

// The unit's stored lines of the date, both tables, by table and row. Refuses a unit outside the
// scope.
StoredVehicleLines LoadStoredVehicleLines(const db::Database &db, const UnitScope &scope, const QString &unit,
                                          const QString &reportDate);

struct LoadedVehicleReport {
    VehicleReport report;
    StoredVehicleLines loaded;   // handed back to the save
};
// The report of the unit and date: table 1 from the unit and its staffing table of the date
// (机构人员情况表: authorised staff a3 of line 8 as stored, actual staff the sum of a4 of lines 8,
// 17, 20, 23 and 24), tables 2 and 3 from the stored lines, table 4 summed over the unit's tree.
LoadedVehicleReport LoadVehicleReport(const db::Database &db, const UnitScope &scope, const VehicleUnit &unit,
                                      const QString &reportDate);

// "请先定位要统计的单位封面信息！"
QString NoVehicleUnitText();

// Table 2 rebuilt from the unit's vehicle cards held at the report date by the holding rule alone
// (registered on or before it and not disposed of by then, whatever has happened to them since;
// read through the equipment description, ordered by name and number), each card a
// line as the report maps its columns. Refuses an empty unit and a card whose registration date is
// no date.
report::GridTemplate RebuildVehicleLines(const db::Database &db, const UnitScope &scope, const VehicleUnit &unit,
                                         const QString &reportDate);

// Table 4: for every unit of the unit library whose level code begins with the unit's (the unit
// included, level codes of at least three characters), in level-code order, the sums of columns
// 3..27 of the stored summary lines of the date of every unit whose level code begins with its
// own; a unit with nothing stored below it has no line. The name is indented by a blank per
// character its level code is longer than the unit's (at most 18).
report::GridTemplate SumDepartmentTable(const db::Database &db, const UnitScope &scope, const VehicleUnit &unit,
                                        const QString &reportDate);

// The check of "审核计算": the required cells of the vehicle lines, the staff numbers of table 1,
// then the summary line written into row 8 of table 3 and tested. The summary line is written
// whether the tests pass or not (not when a required cell or a number stops the check first).
struct VehicleCheck {
    bool passed = false;
    QString message;    // the first failure
    int table = 0;      // the table of the cell to select (1 or 2), 0: none
    int column = -1;
    int row = -1;
};
VehicleCheck CheckVehicleReport(VehicleReport &report);

struct VehicleReportSave {
    VehicleUnit unit;
    QString reportDate;
    StoredVehicleLines loaded;   // as LoadVehicleReport gave them (or the last save returned)
};
// "数据保存完成！"
QString VehicleReportSavedText();
// Refuses a report date that is no calendar date, checks the report (CheckVehicleReport; its
// message refuses the save) and every stored value against its column (named by its caption), then, in one
// transaction and one save of the unit and date at a time, stores in place of the unit's lines of
// the date: every line of table 2 whose card number, name and staffing status are filled, and every
// line of table 3 whose column 3 is filled. Refuses a unit outside the scope and lines another
// workstation saved since they were loaded. Returns the lines as stored.
StoredVehicleLines SaveVehicleReport(const db::Database &db, const UnitScope &scope, const VehicleReportSave &save,
                                     VehicleReport &report);

// The heading of sheets 2 to 4: table 1's unit cell, 50 ideographic blanks, "填报日期：" and the date.
QString VehicleSheetHeading(const VehicleReport &report);
// The name the export proposes: the date, " 事业单位公务用车清查报表〖", table 3's unit cell and "〗".
QString VehicleWorkbookName(const QString &reportDate, const VehicleReport &report);
// The workbook "公务用车调查表": the sheets "表1单位情况表", "表2单位车辆明细表", "表3 单位汇总表" and
// "表4 部门汇总表" with their captions and every table's values where the report's workbook has
// them. Throws office::OfficeError when the file cannot be written.
void WriteVehicleWorkbook(const QString &path, const VehicleReport &report);
// The print of a page (0..3 its table; the note page prints table 4): its captions and lines under
// the title and heading, on A3 landscape.
report::LaidOutDocument VehicleReportDocument(const VehicleReport &report, int page);

}  // namespace quorin::financereports
