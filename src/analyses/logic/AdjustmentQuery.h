#pragma once
// The adjustment and change query ("资产调整查询"): the change records (bdk) of one unit chosen in
// the unit tree, per tab a type of asset and the kinds of change it lists, over a period; the
// deletion of one record; the printed lists and change cards; and the copy of the unit's value
// adjustments of a period into the change table of the quick-report folder's store.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "core/data/ListQuery.h"
#include "report/LaidOutDocument.h"

namespace quorin {
class UnitScope;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::analyses {

// The lists of the form, one per tab and sub-tab.
enum class AdjustmentTab {
    EquipmentAdjust,   // 仪器设备调整查询 / 调整
    EquipmentChange,   // 仪器设备调整查询 / 变更 (transfers too)
    FurnitureAdjust,
    FurnitureChange,
    FurnitureIssue,    // 家具调整查询 / 领用
    BuildingAdjust,
    BuildingChange,
    Modifications,     // 日志查询: the modifications of every type
    QuickReport,       // 快报导入: the value adjustments of every type
};

// What a list shows: the type of asset (empty for every type), the kinds of change, the grid's
// columns (field, caption) and whether a double click deletes its records.
struct AdjustmentTabDesign {
    QString type;
    QStringList kinds;
    QList<QPair<QString, QString>> columns;
    bool deletes = false;
};
const AdjustmentTabDesign &AdjustmentTabOf(AdjustmentTab tab);

// The unit clicked in the tree: its code, and from its unit-library row the code its records
// carry (a7), its name and its parent's code; only the code when the library has no row for it.
struct AdjustmentUnit {
    QString code;
    QString recordCode;
    QString name;
    QString parent;
};
// Looks the unit up in the unit library (a barred unit gives only the code, and lists nothing).
AdjustmentUnit AdjustmentUnitOf(const db::Database &db, const UnitScope &scope, const QString &code);

struct AdjustmentRequest {
    AdjustmentUnit unit;
    AdjustmentTab tab = AdjustmentTab::EquipmentAdjust;
    QString start;   // "YYYY-MM-DD"
    QString end;
};

// The records of the list: the unit's (its record code), of the tab's type and kinds, from start
// to end inclusive, ordered by time (the log by time and type), with their id. Refused without a
// unit ("请先选择要查询的单位！") or with a date that is no calendar date.
ListQuery AdjustmentList(const UnitScope &scope, const AdjustmentRequest &request);
// "该段时间无修改记录": the log's message when it finds nothing.
QString NoModificationsText();

// Deletes the one record of the row (by its id), within the unit, type and kinds of the tab.
// Refused when it is gone ("该记录已不存在，请重新查询！") or lies outside the scope.
void DeleteAdjustmentRecord(const db::Database &db, const UnitScope &scope, const AdjustmentRequest &request, qint64 id);

// The printed list of the tab's records ("资产调整情况表", A4 portrait), its unit line naming the
// chosen unit. Throws db::DbError.
report::LaidOutDocument AdjustmentListDocument(const db::Database &db, const UnitScope &scope,
                                               const AdjustmentRequest &request);
// The change cards of a 变更 tab's records, one card a page ("设备变更卡", "家具变更卡", "房屋变更卡").
report::LaidOutDocument ChangeCardsDocument(const db::Database &db, const UnitScope &scope, const AdjustmentRequest &request);

// The year box's items ("2007年" ... this year) and the quarter box's.
QStringList QuickReportYears();
QStringList QuickReportQuarters();

struct QuickReportImport {
    AdjustmentRequest list;   // the unit and period of the 快报导入 tab (its tab is QuickReport)
    QString yearText;         // "2009年": its first four characters are written
    QString quarter;          // "第一季度"
    QString folder;           // the quick-report folder
};
// Replaces the unit's change records of the year and quarter in the store by the value
// adjustments of the period (every type), stamped with the unit's name and parent, the year and
// the quarter; runs the tab's query itself. Returns the records written. Refused as the list is,
// or without a year or quarter; a failure of the store says "导入失败！" with its reason.
int ImportAdjustmentsToQuickReport(const db::Database &db, const UnitScope &scope, const QuickReportImport &import);
// "导入成功！"
QString QuickReportImportedText();

}  // namespace quorin::analyses
