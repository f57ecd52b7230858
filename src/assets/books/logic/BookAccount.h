#pragma once
// The book property account "图书资料财产账": the live cards (or the cards not yet accepted) of
// the units the operator may see, optionally of one department, one book type and one
// registration period, by number, copied into booksls under a run of their own and closed by the
// total row "合计：".

#include <QString>
#include <QStringList>
#include <QVariant>

#include "assets/common/logic/ListColumns.h"
#include "core/data/ListQuery.h"
#include "core/data/ScratchRuns.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"

namespace quorin {
struct Session;
}

namespace quorin::books {

struct AccountRequest {
    bool byDepartment = false;   // 部门: the entry "code.name"; code "0000"/"00000" is every department
    QString department;
    bool byType = false;         // 图书资料类型: the book type's name
    QString type;
    bool byPeriod = false;       // 按登记时间: "YYYY-MM-DD", both included
    QString startDate;
    QString endDate;
    bool notAccepted = false;    // 打印未验收财产: the cards not yet accepted instead of the live ones
};

struct AccountTotals {
    QVariant num;     // null when no card counted
    QVariant total;
};

// Runs the account in one transaction. `run` is the caller's earlier account on entry, whose rows
// go, and the new one once written (unchanged when refused or failed). Refuses "请选择部门！"
// (field "ComboBox1") and "请选择类别！" (field "ComboBox2") before anything is written, and a
// date that is none.
AccountTotals RunBookAccount(const db::Database &db, const Session &session, const UnitScope &scope,
                             const AccountRequest &request, ScratchRun &run);
// "总计数量：  <n> ;  总计金额： <value>元."
QString AccountStatusText(const AccountTotals &totals);
// The account's columns in grid order (报帐时间 hidden at first); the unit (dwbm) unlisted last.
assets::ListColumns AccountColumns();
QStringList AccountFields();
// The name of the total row.
QString AccountTotalRowName();   // "合计："

}  // namespace quorin::books
