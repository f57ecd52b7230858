#pragma once
// The furniture combined query "家具综合查询": the live cards of one unit that meet the conditions
// an operator composes over the field dictionary (table number "002"), their totals, the batch
// transfer "划转" and batch change "更改" of the listed (or the selected) cards, and the three
// disposal application forms printed over them.
//
// Every batch write and every print of selected cards reads the cards by row id and stays within
// the unit of the result: another unit's cards that carry the same numbers or meet the same
// conditions are never touched.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

#include "assets/common/logic/DisposalApplications.h"
#include "assets/common/logic/QueryConditions.h"
#include "assets/furniture/logic/FurnitureLists.h"
#include "core/data/ListQuery.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "report/LaidOutDocument.h"

namespace quorin {
struct Session;
namespace db {
class SchemaRegistry;
}
}  // namespace quorin

namespace quorin::furniture {

// The dictionary's furniture fields: an upgrade step writes them into a database that has none.
inline const QString kFurnitureFieldsTable = QStringLiteral("002");
void DeclareFurnitureQueryFields(db::SchemaRegistry &schema);

// The rules of the conditions: fitment's fields, "=" ... "like", office compared by department code.
assets::QueryConditionRules FurnitureConditionRules();

enum class CombinedSort { Number, ClassifyNo, Keeper, OptionDate };

// The list's fields in grid order; id, the row key, and dwbm, the unit its printed pages name, last.
QStringList CombinedFields();
// The live cards (sign '0') of the unit that meet the conditions. Refuses as the conditions do,
// and a unit outside the scope.
ListQuery CombinedList(const UnitScope &scope, const assets::QueryConditions &conditions, const QString &unitCode,
                       CombinedSort sort);
// The totals of the same cards.
FurnitureTotals CombinedTotals(const db::Database &db, const UnitScope &scope, const assets::QueryConditions &conditions,
                               const QString &unitCode);
// "合计数量(台/件):<n>  合计金额(元):<0.00>"
QString CombinedStatusText(const FurnitureTotals &totals);

// What a batch command or a print covers: the cards of the result's unit that the conditions
// select, or, when the operator chose so, the selected rows of the result (their row ids).
struct ResultCards {
    QString unitCode;
    assets::QueryConditions conditions;
    bool useSelected = false;
    QList<int> selectedIds;
};

// The message of a batch command that could not be made or run.
QString BatchFailedMessage();   // "数据保存有误，请重试!"

// "划转": another department, keeper or use direction for the live cards covered.
struct TransferRequest {
    ResultCards cards;
    bool byDepartment = true;   // "选择部门:"
    QString department;         // the entry "code、name" as chosen
    bool byKeeper = false;      // "保管人：": a keeper puts the card in use from today, none leaves it unused
    QString keeper;
    bool byDirection = false;   // "使用方向:"
    QString direction;
    QDate today = QDate::currentDate();
};
// Writes the transfer in one transaction; the number of cards changed. Refuses "请选择划转后所属
// 部门！" (department ticked and empty), "请选择划转条件！" (nothing ticked), and
// BatchFailedMessage() when the cards are covered by neither conditions nor a selection; a
// database failure is headed by BatchFailedMessage().
int TransferFurniture(const db::Database &db, const UnitScope &scope, const TransferRequest &request);

// "更改": up to eleven descriptive columns of the live cards covered; a column not set is left.
struct BatchChangeRequest {
    ResultCards cards;
    std::optional<QString> name;          // 名  称：
    std::optional<QString> classifyNo;    // 分类号：
    std::optional<QString> specify;       // 型  号：
    std::optional<QString> specs;         // 规  格：
    std::optional<QString> voucher;       // 凭证号：
    std::optional<QString> optionDate;    // 登记日期： "YYYY-MM-DD"
    std::optional<QString> place;         // 存放地点： field2
    std::optional<QString> factory;       // 厂  家：
    std::optional<QString> secondLevel;   // 二级部门 field1
    std::optional<QString> account;       // 报账部门
    std::optional<QString> direction;     // 使用方向
};
// Writes the change in one transaction; the number of cards changed. Refuses, in this order, a
// ticked name, class, model, size (规格), voucher or place left empty and a ticked 报账部门
// not chosen (each naming its input), nothing ticked ("请选择修改条件！"), a date that is none,
// a text longer than its column, and cards covered by neither conditions nor a selection.
int ChangeFurniture(const db::Database &db, const UnitScope &scope, const BatchChangeRequest &request);

// The cards an application form prints, whole, in the list's order: the selected rows read again
// by row id, or the whole result. Only cards of the result's unit are read.
QList<QVariantMap> ResultCardRows(const db::Database &db, const UnitScope &scope, const ResultCards &cards,
                                  CombinedSort sort);
// Quantity and value summed over rows.
FurnitureTotals TotalsOfRows(const QList<QVariantMap> &rows);

// An application form over the cards: 序号 the card number, 型号规格 the model, 计量单位 the
// unit of measure, years in use from the purchase date; after the last row "合 计：" with the
// quantity and the value "0.00".
report::LaidOutDocument FurnitureApplicationDocument(assets::DisposalApplication kind, const QList<QVariantMap> &rows,
                                                     const QString &unitName, const FurnitureTotals &totals,
                                                     const QDate &today = QDate::currentDate());

}  // namespace quorin::furniture
