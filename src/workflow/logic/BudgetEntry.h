#pragma once
// The budget form's own work: the current budget unit, the three name dictionaries a budget points
// to (subject, goods, project), the entry, modification and deletion of a budget by its owner, the
// owner's list, the budget query and the carry-over to the next year.
//
// Each command owns its transaction and refuses with Refusal before anything is written. The
// operator is the session's display name (CurUserName); an owner's lists and writes reach his own
// budgets that are still with him (budget_send 0) only.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

#include "core/data/ListQuery.h"

namespace quorin::db {
class Database;
}

namespace quorin::workflow {

// The current budget unit: the first row of budget_department (by number).
struct BudgetUnit {
    int number = 0;
    QString department;   // dm_department
    QString unit;         // dm_unit
};
std::optional<BudgetUnit> CurrentBudgetUnit(const db::Database &db);

// The three dictionaries picked on the entry page.
enum class BudgetDictionary { Subject, Item, Goods };

struct DictionaryName {
    int number = 0;
    QString name;
};
// The dictionary's names that begin with the prefix (every name for an empty one), by number.
QList<DictionaryName> DictionaryNames(const db::Database &db, BudgetDictionary dictionary, const QString &prefix = {});
// The number of the first row of the name, if any.
std::optional<int> DictionaryNumber(const db::Database &db, BudgetDictionary dictionary, const QString &name);
// "新增": adds the name unless a row of that name exists; true when it was added.
bool AddDictionaryName(const db::Database &db, BudgetDictionary dictionary, const QString &name);
// "－": deletes every row of the name; refuses while a budget, an approved index, a payment or a
// purchase plan points to one of them ("该名称已被预算指标使用，不能删除。"), since the lists would
// lose those rows.
void RemoveDictionaryName(const db::Database &db, BudgetDictionary dictionary, const QString &name);

// What the entry page saves. An empty number saves a new budget.
struct BudgetInput {
    QString number;
    QString kind;            // one of BudgetKinds()
    QString subjectName;
    QString itemName;
    QString goodsName;
    QString amountText;      // 10,000 yuan
};

struct SavedBudget {
    QString number;
    bool added = false;      // a new budget ("预算增加成功"), else modified ("预算修改成功")
};

// "保存": checks the input in the entry's order ("预算科目名称不能为空", "预算项目名称不能为空",
// "品目名称不能为空", "资金不能为空", "请输入正确的资金(单位：万元)"), needs a current budget unit
// and the three names in their dictionaries, then inserts a new budget under a newly taken number
// (state "未启用", label "修改", budget_send 0, year and date of `today`, the operator as owner), or
// writes over the operator's budget of the number, which must still be as `loaded` (the row as the
// modify list showed it, its ListedBudgetColumns, or the whole row as BudgetRow read it) and keeps
// its number and state. The modification's question ("确定要修改该对象
// 吗？") is the form's, asked before.
SavedBudget SaveBudget(const db::Database &db, const QString &operatorName, const BudgetInput &input,
                       const QVariantMap &loaded, const QDate &today);
// The save's checks of the input alone, in the same order (the form runs them before its question);
// returns the amount.
double CheckBudgetInput(const BudgetInput &input);

// The stored row of a budget, as a modification loads it ("select *"); empty when there is none.
QVariantMap BudgetRow(const db::Database &db, const QString &number);

// "删除" of a row of the delete list: the operator's budget still with him and still as loaded goes,
// with its number (which the year may then give out again). `loaded` is the row as the list showed
// it (its ListedBudgetColumns) or the whole row.
void DeleteBudget(const db::Database &db, const QString &operatorName, const QString &number,
                  const QVariantMap &loaded);

// The budget's own columns among those the lists show: what a list row holds of the stored row.
QStringList ListedBudgetColumns();

// A budget as the lists show it: budget_no, budget_type, sjname, dtname, imname, budget_year,
// budget_inputsum, budget_currsum, budget_goodsno, dm_unit, dm_master.
struct BudgetFilter {
    QString numberPrefix;    // budget_no begins with it
    QString year;            // exact; empty: any year
};
// The operator's budgets still with him (the modify, delete and send lists), by number, with the
// page's label ("修改", "删除", "发送") in budget_opera: the label is the list's, not written to the
// stored rows, so opening a list changes no budget another workstation has loaded.
ListQuery OwnBudgets(const QString &operatorName, const BudgetFilter &filter = {}, const QString &label = {});

// The budget query: every owner's budgets still with their owner whose number, goods name and
// project name contain the texts, of the year (empty: every budget still with its owner).
struct BudgetQuery {
    QString number;
    QString goods;
    QString item;
    QString year;
};
ListQuery QueryBudgets(const BudgetQuery &query);

// The carry-over: the year it would move (the earliest year of the stored budgets); none without
// budgets. The form asks "当前预算年份是：" + year + (the current year: " 确定要结转该预算指标文件？";
// otherwise: " 已结转过，确定要再次结转该预算指标文件？").
std::optional<QString> BudgetYearToCarry(const db::Database &db);
QString CarryOverQuestion(const QString &year, const QDate &today);
// Moves the budgets of that year (only those) to the next year; returns how many moved. Refuses when
// there is none of that year any more ("没有需要结转的预算指标。").
int CarryOverBudgets(const db::Database &db, const QString &year);

}  // namespace quorin::workflow

namespace quorin::workflow {

// The payment query ("政府采购资金支付执行情况查询"): the payments of a year planned strictly between
// two dates, of a business office, whose budget unit, subject, project and goods names begin with
// the texts given (empty: any). Columns: oper, dm_unit, dm_master, class, sjname, imname, goodsno,
// dtname, accfx, accfy, buyfx, buyfy; a payment whose numbers name no dictionary row has empty
// names.
struct PaymentQuery {
    QString year;      // four digits
    QString from;      // "YYYY-MM-DD"
    QString to;
    QString office;    // 业务处室
    QString unit;
    QString subject;
    QString item;
    QString goods;
};
ListQuery PaymentRows(const PaymentQuery &query);
// The result's heading lines: the title, "编报单位：集中支付中心", "编报日期：" and "单位：万元".
QStringList PaymentHeading(const QDate &today);

}  // namespace quorin::workflow
