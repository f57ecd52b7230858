#pragma once
// The finance appendix sheets: two form-like grids showing one row of each appendix table, the
// institutions' state-asset table (事业单位国资表一, adv_bb_9, SHIYDWGYZCQKB) and the enterprise-
// managed institutions' (企业化事业单位国资表二, adv_bb_10, QIYHGLSYDWGYZCQKB). Values stand in
// column 5 and column 10 beside the template's labels.
// - Each value cell has its editor: text, a fixed list, a date, a whole or decimal number, or a
//   text with a button opening the code picker on a national code list; every other cell plain
//   text.
// - The fill of the institution sheet from the report set's sheets shown (表间提数): the unit's
//   hzfmb row, the final-accounts comparison's staff, the institution sheets' totals, its annual
//   asset register row of the report year, its special equipment held at the report date and the
//   leases of its lease list of the report year.
// - The drill-down: a row of either appendix list copied into its sheet, its unit made the
//   report unit.
// Nothing here writes to the database.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "core/data/UnitScope.h"
#include "financereports/logic/ReportCatalogue.h"

namespace quorin::db {
class Database;
}

namespace quorin::financereports {

enum class AppendixSheet {
    Institution,          // adv_bb_9
    EnterpriseManaged,    // adv_bb_10
};
inline constexpr const char *kInstitutionAppendixGrid = "adv_bb_9";
inline constexpr const char *kEnterpriseAppendixGrid = "adv_bb_10";
QString AppendixGridName(AppendixSheet sheet);
// The template the sheet's grid is loaded from, whatever the report date: each value cell with its
// heading in the silver cell to its left.
QString AppendixTemplatePath(AppendixSheet sheet);
// The sheet of a grid name; nullopt for another grid.
std::optional<AppendixSheet> AppendixSheetOfGrid(const QString &grid);

enum class AppendixEditor { Text, List, Date, Whole, Decimal, CodePicker };

struct AppendixField {
    int column;
    int row;
    QString field;     // the appendix table's column
    QString heading;   // its heading in the list
    AppendixEditor editor;
    QStringList items;   // a list editor's texts, in order
    QString codeList;    // a picker's code list (NationalCodeLists.h kinds)
};
// The value cells of a sheet, column 5 from row 1 down, then column 10.
const QList<AppendixField> &AppendixFields(AppendixSheet sheet);

// The editor of a cell, asked before it is edited: its field's, plain text for any other cell.
AppendixField AppendixEditorAt(AppendixSheet sheet, int column, int row);

// The drill-down: the cells of the sheet from a row of its list (field names in any case; a
// missing field an empty cell) and the row's unit (f_dwbm), which becomes the report unit.
struct AppendixRowCells {
    QHash<QPoint, QString> cells;
    QString unit;
};
AppendixRowCells AppendixDrillDown(AppendixSheet sheet, const QVariantMap &row);

// The number of the unit's equipment cards whose national class code begins with the prefix,
// priced at or above the threshold and held at the end of the day by the holding rule (in use,
// or disposed of after it). Within the scope.
int SpecialEquipmentCountAt(const db::Database &db, const UnitScope &scope, const QString &unit, double threshold,
                            const QString &date, const QString &classPrefix);

// 表间提数: fills grids[kInstitutionAppendixGrid] for the unit and report date D from the grids
// shown (the final-accounts comparison adv_Bb_2, the institution sheets adv_3_1 and adv_3_3) and
// the database: the unit's hzfmb row, its n_tassetreg row of year Y (liabilities, land and
// building areas), its special equipment (priced 2,000,000 or more, class "3") held at D and the
// rent of its leases listed for year Y (zccz) in ten thousand yuan. A missing register row, lease or
// card gives 0.
// Refuses an empty unit or date and a unit outside the scope.
void FillAppendixFromSheets(const db::Database &db, const UnitScope &scope, const QString &unit,
                            const QString &reportDate, ReportGrids &grids);

}  // namespace quorin::financereports
