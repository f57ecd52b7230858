#pragma once
// The fixed-asset basic-situation sheet ("固定资产基本情况表") of the quick report as a definition
// on the sheet engine: its lines in three blocks side by side (amounts in yuan, quantities and
// areas, supplementary amounts), the box and the gdzcqkb column of each line, its entry kind, the
// cross sums between lines and the events that run them, and the numbering of the printed report. The eleven-class and the
// sixteen-class forms lay the same sheet out in two variants; both save it as a row of gdzcqkb.
//
// Saving replaces only the rows of the sheet's own unit: the eleven-class sheet the row of the unit
// chosen in its tree, the sixteen-class one the rows of its 编制单位 (the other units' sheets stay).

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "report/LaidOutDocument.h"
#include "report/Sheet.h"
#include "workbench/logic/BasicSituationStatistics.h"

namespace quorin {
struct Session;
}

namespace quorin::workbench {

// The sheet's lines and their boxes, as a definition on the sheet engine: a cell's name is its
// edit box's object name, its stored columns are the gdzcqkb columns it is saved into; a heading's
// total is a hidden cell; the cross sums run on a part's change or on leaving it. The form lays
// the lines out in three blocks of 33; the report prints them in `printed`.
struct SheetLayout : report::Sheet {
    BasicSituationLayout kind = BasicSituationLayout::ElevenClass;
    QList<report::SheetBlock> printed;   // the three blocks of the report
};
using report::CellEntry;
using report::CrossSum;
using report::SheetCells;

// The columns of gdzcqkb the sheets write, in the schema registry's compact form.
const QString &BasicSituationSheetColumns();

const SheetLayout &ElevenClassSheet();
const SheetLayout &SixteenClassSheet();
const SheetLayout &SheetOf(BasicSituationLayout layout);

// The number a box's text stands for (an empty box counts as 0), or a Refusal naming its row; a
// total as its box shows it (the sum of the parts' texts in the engine's number form, a whole
// number for a whole sum; a part that is no number is refused, naming its row).
using report::CellNumber;
using report::CrossSumText;

// "统计": the figures of the statistics for the units and the period, as the boxes show them (by
// box name). Refused without a unit ("请先选择编制单位！" for the eleven-class sheet, "请先输入编制单位！"
// for the sixteen-class one when its 编制单位 is blank) and for a unit outside the scope.
struct SheetStatisticsRequest {
    BasicSituationLayout layout = BasicSituationLayout::ElevenClass;
    QString unitName;     // 编制单位
    QStringList units;    // the unit chosen (and the units below it)
    QString start;
    QString end;
    SheetCells shown;     // what the boxes hold now (some figures take typed boxes as they stand)
};
SheetCells ComputeSheetFigures(const db::Database &db, const Session &session, const UnitScope &scope,
                               const SheetStatisticsRequest &request);

// "保存": the sheet as one row of gdzcqkb, in one transaction, in place of the rows of its unit (the
// eleven-class sheet: the chosen unit's row; the sixteen-class one: the rows of its 编制单位 that are
// of the scope's units or of no unit). Every box must hold a number or nothing (saved "0").
struct SheetSave {
    BasicSituationLayout layout = BasicSituationLayout::ElevenClass;
    QString unitCode;   // eleven-class: the unit chosen in the tree
    QString unitName;   // 编制单位
    QString end;        // eleven-class: the end of the period, saved as nd
    SheetCells cells;
    QDate savedOn = QDate::currentDate();
    // The saved sheet as the form loaded it (LoadBasicSituationSheet of the 编制单位 and unit; none
    // when none was saved): a sheet another operator saved since is not replaced, the save is
    // refused with ChangedByOtherText().
    std::optional<SheetCells> loaded;
};
// Returns the sheet as now saved, what the form has loaded after the save.
std::optional<SheetCells> SaveBasicSituationSheet(const db::Database &db, const UnitScope &scope, const SheetSave &save);

// The saved sheet of a unit (eleven-class: by name and unit code; sixteen-class: by name alone,
// among the rows the scope reaches); nothing when none is saved.
std::optional<SheetCells> LoadBasicSituationSheet(const db::Database &db, const UnitScope &scope,
                                                  BasicSituationLayout layout, const QString &unitName,
                                                  const QString &unitCode = {});

// The printed table over the cells (A4 landscape): the title, "编制单位：" and the unit, the period
// line, the three blocks with their printed row numbers and "--" for the headings, and "打印时间：".
report::LaidOutDocument BasicSituationSheetDocument(const SheetLayout &sheet, const SheetCells &cells,
                                                    const QString &unitName, const QString &periodLine,
                                                    const QDate &printedOn = QDate::currentDate());

}  // namespace quorin::workbench
