#pragma once
// The book queries over the units an operator chooses:
// - "图书资料综合查询": the live cards of the units of the operator's selection (lsh) that meet
//   the checked criteria (class code, title, registration period, value), by unit name and number,
//   and the live cards of one unit a click on it lists at once;
// - "图书资料组合查询": the live cards of every unit the operator may see that meet the
//   conditions composed over the field dictionary (table number "005"), and its printed list.
// Every value is bound; the composed conditions stand in parentheses before the live-card filter.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "core/data/ScratchRuns.h"
#include "assets/common/logic/ClassTree.h"
#include "assets/common/logic/ListColumns.h"
#include "assets/common/logic/QueryConditions.h"
#include "core/data/ListQuery.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "report/ReportLayout.h"

namespace quorin {
struct Session;
namespace db {
class SchemaRegistry;
}
}  // namespace quorin

namespace quorin::books {

// ---- the integrated query

// The list's columns in grid order, the unit (dwbm, read for the printed unit) last and unlisted.
assets::ListColumns IntegratedColumns();
QStringList IntegratedFields();

// One node of the fixed book classification tree: its six-digit code, its text, its children.
using BookClassNode = assets::ClassNode;
// The tree under 850000 图书资料.
const BookClassNode &BookClassTree();
// The book kind (图书分类) of a class of the tree: that of its branch below 图书, 期刊 or 资料
// (中文期刊 is 中文报刊, 缩微资料 微缩资料, 视听资料 音像资料, 光盘 光盘资料; a branch the kinds do not
// name, such as 其他图书, its own caption); empty for 图书资料, 图书, 期刊, 资料 and codes not in the tree.
QString BookKindOfClass(const QString &classCode);

// The criteria of the panel "图书查询"; one not set takes no part. Texts as typed.
struct IntegratedCriteria {
    std::optional<QString> classifyNo;   // 资产类型: the class code the cards' codes begin with
    std::optional<QString> name;         // 资产名称: a text the title holds
    bool byDate = false;                 // 登记日期: registered from .. to, both included
    QString startDate;
    QString endDate;
    bool byValue = false;                // 资产价值: the amount compared with the operator
    QString valueOperator;               // one of ValueOperators()
    QString value;
    ScratchRun chosen;                   // the window's choice of units
};
// ">", ">=", "=", "<=", "<", "<>", in the chooser's order (">" first, the default).
QStringList ValueOperators();

// The live cards of the window's chosen units (criteria.chosen) within the scope that meet the criteria, by
// unit name and number. Refuses a date that is none (fields "DateTimePicker1", "DateTimePicker2"),
// an operator not offered and a value that is no amount (field "edValue") before anything is read.
ListQuery IntegratedList(const Session &session, const UnitScope &scope, const IntegratedCriteria &criteria);
// The live cards of one unit, without criteria: the list a click on the unit shows. Refuses a
// unit outside the scope.
ListQuery UnitBooksList(const UnitScope &scope, const QString &unitCode);

struct BookTotals {
    int count = 0;
    QVariant num;     // null when nothing counted
    QVariant total;
};
BookTotals IntegratedTotals(const db::Database &db, const Session &session, const UnitScope &scope,
                            const IntegratedCriteria &criteria);
BookTotals UnitBooksTotals(const db::Database &db, const UnitScope &scope, const QString &unitCode);
// "  合计记录数: <n>  合计数量: <0.00>  合计金额: <0.00>"
QString IntegratedStatusText(const BookTotals &totals);

// ---- the combined query

inline const QString kBookFieldsTable = QStringLiteral("005");
// The dictionary's book fields: an upgrade step writes them into a database that has none.
void DeclareBookQueryFields(db::SchemaRegistry &schema);
// The rules of the conditions: books' fields, "=" ... "<>", office compared by department code,
// value lists in name order.
assets::QueryConditionRules BookConditionRules();

// The list's columns in grid order; id and dwbm (the unit its printed pages name) last, unlisted.
assets::ListColumns CombinedColumns();
// The live cards of the scope that meet the conditions. Refuses as the conditions do.
ListQuery CombinedBooks(const UnitScope &scope, const assets::QueryConditions &conditions);
BookTotals CombinedTotals(const db::Database &db, const UnitScope &scope, const assets::QueryConditions &conditions);
// "合计数量(册):<n>  合计金额(元):<value>"
QString CombinedStatusText(const BookTotals &totals);
// The printed list "图书资料组合查询" (A4 portrait): the title, "条件：" with the conditions and the
// unit line on the first page; 编号, 名称, 类型, 数量, 金额, 登记日期 per card; the sums of quantity
// and value after the last; the page number and the print date at the foot of every page.
report::ReportLayout CombinedListLayout(const QString &conditionText, const QString &unitLine);

}  // namespace quorin::books
