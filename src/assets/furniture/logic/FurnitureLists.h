#pragma once
// The furniture lists that copy their cards into tempfitment and close with a total row: the
// single-item query "家具单项查询" (the live cards of the units of the scope that meet any of ten
// criteria) and the property ledger "家具财产账" (the live cards of one unit whose unit
// price reaches the furniture threshold base.base1, optionally of one keeper and a registration
// period).
//
// Each run writes its rows under a run of its own (core/data/ScratchRuns.h): the copied cards in
// the chosen order, then the total row "合计："; the lists read the run back in that order.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "core/data/ListQuery.h"
#include "core/data/ScratchRuns.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"

namespace quorin {
struct Session;
}

namespace quorin::furniture {

// The figures of the furniture lists with their decimals: the quantity whole, unit price and value in yuan and fen.
QHash<QString, int> FigureDecimals();

// The name of every total row.
QString FurnitureTotalRowName();   // "合计："

// Quantity and value summed over a list's cards; null when no card counted.
struct FurnitureTotals {
    QVariant num;
    QVariant price;
};

// ---- the single-item query: the current unit's cards, the unit its printed list names

enum class SingleQuerySort { Number, ClassifyNo, Keeper, OptionDate };

// The ten criteria; a criterion not set takes no part. Texts as typed.
struct SingleQueryCriteria {
    std::optional<QString> number;       // 家具编号: the whole number
    std::optional<QString> unitPrice;    // 单价: a number, compared with dj
    std::optional<QString> name;         // 家具名称: its start
    std::optional<QString> classifyNo;   // 分类号: its start
    std::optional<QString> voucher;      // 凭证号: the whole voucher
    std::optional<QString> purchaser;    // 购置人: its start
    std::optional<QString> keeper;       // 保管人: its start
    std::optional<QString> condition;    // 使用状况: the condition's name
    std::optional<QString> optionDate;   // 登记日期: its start ("2024", "2024-03")
    // 使用部门: a department entry "code、name"; the first five GBK bytes of it start the cards'
    // department text (a three-character code with its "、", a longer code's first five).
    std::optional<QString> department;
    SingleQuerySort sort = SingleQuerySort::Number;
};

// Runs the query in one transaction. `run` is the caller's earlier result on entry, whose rows go,
// and the new one once written (unchanged when the query is refused or fails). Refuses a unit
// price that is no number (field "dj").
FurnitureTotals RunSingleQuery(const db::Database &db, const Session &session, const UnitScope &scope,
                               const SingleQueryCriteria &criteria, ScratchRun &run);
// "合计数量：<n>   合计金额：<0.00>" (the quantity empty when nothing matched).
QString SingleQueryStatusText(const FurnitureTotals &totals);
// The list's fields, in grid order.
QStringList SingleQueryFields();

// ---- the property ledger

enum class LedgerOrder { None, ClassifyNo, Number, Department, StartDate };

struct LedgerRequest {
    QString unitCode;         // the unit current in the form's unit list (its own cards only)
    bool byKeeper = false;    // 按保管人: refused without a keeper
    QString keeper;
    bool byPeriod = false;    // 按登记时间: registration dates "YYYY-MM-DD", both included
    QString startDate;
    QString endDate;
    LedgerOrder order = LedgerOrder::None;
};

// Runs the ledger in one transaction, as RunSingleQuery does. Refuses "请选择保管人！" (field
// "ComboBox1") before anything is written, a date that is none, and a unit outside the scope.
FurnitureTotals RunLedger(const db::Database &db, const Session &session, const UnitScope &scope,
                          const LedgerRequest &request, ScratchRun &run);
// "总计数量：  <n> ;  总计金额： <value>元."
QString LedgerStatusText(const FurnitureTotals &totals);
// The ledger's fields, in grid order, and the captions of the list.
QStringList LedgerFields();

// A run's rows in the order written (the total row last), these columns and the unit (dwbm; the
// total row carries the unit of the list), which names the unit on printed pages.
ListQuery ScratchList(const ScratchRun &run, const QStringList &fields);

}  // namespace quorin::furniture
