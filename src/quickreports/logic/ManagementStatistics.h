#pragma once
// The state-asset management information statistics table ("国有资产管理信息统计表"): 82 cells in
// two halves, the stock of state assets at the start and at the end of a period (万元) and the
// disposal work of the period and up to its end. Thirty-eight cells are computed over every unit
// the operator may see, four are sums of other cells, the rest are typed. A unit saves its table as
// one row of gyzcgl per period end date; the summary side shows the saved rows unit by unit.
//
// Cell N (1 to 82) is the column eN of gyzcgl. Cells are held as texts, index N-1.
//
// The stock rows are holdings at the end of a day (statistics::Rules::heldAt: the cards on the
// books registered by then, the disposals dated after it of cards registered by then added back,
// for every kind of card alike, and the value changes dated after it taken off), in 万元 with two
// decimals: 7/21 buildings and their expansions, 8/22 of them the offices (class codes 023...),
// 9/23 special equipment and its accessories (class6 "02", from the threshold base on), 10/24
// general equipment and its accessories (class6 "03", from the threshold base on) and furniture (from the unit
// price base1 on), 11/25 saloon cars (5316..., whatever their price), 12/26 relics, 13/27 books,
// 14/28 land, animals and plants, and bedding and clothing.
//
// The disposal cells sum the disposals of a manner ("调拨", older data "调拔"; "出售"; "报废";
// "报损") over furniture, equipment, buildings, other assets and intangible assets: the period
// cells from the start to the end date, the cumulative cells up to the end date. Their quantities:
// land area (31/45), building area (32/46, 35/49, 38/52, 40/54), saloon cars (33/47, 37/51).

#include <QString>
#include <QStringList>
#include <optional>

#include "core/data/ListQuery.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "report/LaidOutDocument.h"
#include "report/Sheet.h"

namespace quorin {
struct Session;
}

namespace quorin::quickreports {

inline constexpr int kManagementCells = 82;

// 82 cells of "0".
QStringList ClearedManagementCells();
// The cells the statistics fill, in the order they are filled.
QList<int> ComputedManagementCells();

// The computed cells of the period (both "YYYY-MM-DD"), over every unit of the scope: the texts of
// the cells listed by ComputedManagementCells, written into `cells`; the others stay as they are.
void ComputeManagementCells(const db::Database &db, const Session &session, const UnitScope &scope,
                            const QString &start, const QString &end, QStringList &cells);

// The table as a definition on the sheet engine: cell N is "Edit<N>", on its line of the stock
// (lines 1 to 14: the start and the end of the year) or of the disposals (lines 15 to 41, each of
// an item's group: the period and the cumulative figure), in three blocks side by side. Leaving a
// cell of a summed group (2 for 2..5, 16 for 16..19, 29 for 29, 30, 34, 39, 41, 42, 57, 59, 61,
// 63, 65, 43 for the cumulative peers) sums it; a group with a cell that is no number is left.
const report::Sheet &ManagementSheet();
// Leaving the cell: the blank cells of its group become "0" and the sum cell takes the sum in the
// engine's number form. False (nothing changed) when the cell sums nothing or a cell is not a number.
bool SumManagementCells(QStringList &cells, int leftCell);

// Saving the table of the own unit (fmb, read at the save) for the end date: the row is found by
// the unit's code and nd, whatever the case and blanks. Without `replace` an existing row is kept.
struct ManagementSave {
    QStringList cells;   // 82 texts
    QString start;       // "YYYY-MM-DD"
    QString end;
    bool replace = false;
    // The own unit's saved table of the end date as the form loaded it (OwnManagementCells): a
    // save over a table another operator saved since is refused with ChangedByOtherText().
    std::optional<QStringList> loaded;
};
enum class ManagementSaved { Added, Changed, Kept };
// True when the own unit has a saved table for the end date.
bool ManagementTableSaved(const db::Database &db, const QString &end);
// The own unit's saved table for the end date, as SavedManagementCells gives it; none without one
// (or without an own unit's code).
std::optional<QStringList> OwnManagementCells(const db::Database &db, const UnitScope &scope, const QString &end);
// One transaction. A cell that is not a number (or out of range) refuses with
// "保存出错，请确定输入的数字无误!" ("修改出错，…" for an existing row), its cell as the field
// ("Edit<N>"); the own unit outside the scope or without a code is refused too.
// `saved`, when given, receives the table as now stored: what the form has loaded after the save.
ManagementSaved SaveManagementTable(const db::Database &db, const UnitScope &scope, const ManagementSave &save,
                                    std::optional<QStringList> *saved = nullptr);
QString ManagementSavedText(ManagementSaved saved);   // "保存成功!", "修改成功!"
QString ManagementReplaceQuestion();                   // "库中已存在信息是否修改?"

// The saved table of a unit (of the scope) for the end date: its 82 cells in the shortest form;
// none when the unit saved none for that date.
std::optional<QStringList> SavedManagementCells(const db::Database &db, const UnitScope &scope, const QString &unit,
                                                const QString &end);

// The printed table (A4 landscape): the title, "单位：" with the unit's name, "统计时间：" start
// " ~ " end, "固定资产存量情况" and "资产处置工作情况" with their rows and the cells.
report::LaidOutDocument ManagementDocument(const QStringList &cells, const QString &start, const QString &end,
                                           const QString &unitName);

}  // namespace quorin::quickreports
