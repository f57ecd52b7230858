#pragma once
// The fixed-asset basic-situation sheet ("固定资产基本情况表") of the quick report as data: its rows
// in three blocks side by side (amounts in yuan, quantities and areas, supplementary amounts), the
// box and the gdzcqkb column of each row, its entry filter, the cross sums between rows and the
// events that run them, and the numbering of the printed report. The eleven-class and the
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
#include "workbench/logic/BasicSituationStatistics.h"

namespace quorin {
struct Session;
}

namespace quorin::workbench {

// What a box accepts from the keyboard: digits and "." (Decimal), digits only (Digits), anything
// (Free); a heading's hidden total takes no typing.
enum class CellEntry { None, Decimal, Digits, Free };

struct SheetRow {
    enum class Kind {
        Cell,          // a box the clerk types into (or a visible total he may overtype)
        HiddenTotal,   // a heading whose total is kept in a hidden box, shown "--"
        Heading,       // a heading without a box, shown "--"
    };
    int row = 0;
    QString caption;
    QString box;          // the edit box's object name; empty for a heading without one
    QStringList columns;  // the gdzcqkb columns the box is saved into (the first is loaded)
    Kind kind = Kind::Cell;
    CellEntry entry = CellEntry::Decimal;
    QString printedCaption;   // the report's caption where it differs
};

// A total kept as the sum of its parts, run when a part (or a box of `onExit`) is changed or left.
struct CrossSum {
    QString total;          // box
    QStringList parts;      // boxes, added in this order
    bool whole = false;     // the parts are whole numbers and so is the total
    QStringList onChange;   // boxes whose every change of text runs it
    QStringList onExit;     // boxes whose leaving runs it
};

// A block of the printed report: sheet rows first..first+lines-1 print as first-offset...
struct PrintedBlock {
    int firstRow = 1;
    int offset = 0;
    int lines = 30;
};

struct SheetLayout {
    BasicSituationLayout kind = BasicSituationLayout::ElevenClass;
    QList<SheetRow> rows;          // the rows with a caption, by row number
    QList<CrossSum> sums;
    QList<PrintedBlock> printed;   // the three blocks of the report
    int blockRows = 33;            // the rows of each block on the form

    const SheetRow *rowOfBox(const QString &box) const;
    const SheetRow *row(int number) const;
    // The boxes of the sheet, in row order.
    QStringList boxes() const;
};

// The columns of gdzcqkb the sheets write, in the schema registry's compact form.
const QString &BasicSituationSheetColumns();

const SheetLayout &ElevenClassSheet();
const SheetLayout &SixteenClassSheet();
const SheetLayout &SheetOf(BasicSituationLayout layout);

// The texts of the boxes, by box name.
using SheetCells = QHash<QString, QString>;

// The number a box's text stands for (an empty box counts as 0), or a Refusal naming its row.
double CellNumber(const SheetLayout &sheet, const QString &box, const QString &text, bool whole = false);
// A total as its box shows it: the sum of the parts' texts (empty counting as 0) in the shortest
// decimal form (up to 15 significant digits, no trailing zeros), a whole number for a whole sum.
// A part that is no number is refused, naming its row; nothing is summed then.
QString CrossSumText(const SheetLayout &sheet, const CrossSum &sum, const SheetCells &cells);
// A number in the shortest decimal form.
QString GeneralNumberText(double value);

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
