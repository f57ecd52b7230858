#pragma once
// The asset increase detail account ("资产增加明细帐", printed as "资产部门总财产账"): the cards held
// on the books (in use or idle) of a unit and the units below it, kind by kind (设备, 家具, 房屋,
// 图书, 土地 and, for the own unit, 被服), optionally only those registered within a period, each kind
// closed by its subtotal and the whole by "合计:". Land counts while it is on the books, as every
// other kind. The lines are a run of bmc the form lists and prints back.

#include <QString>
#include <QStringList>

#include "core/data/ListQuery.h"
#include "core/data/ScratchRuns.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "report/LaidOutDocument.h"

namespace quorin {
struct Session;
}

namespace quorin::quickreports {

struct IncreaseAccountRequest {
    enum class Sort { ByName, ByDate, ByAmount, ByOffice };
    QStringList units;      // the unit chosen and the units below it
    bool byDate = true;     // "按登记日期": only cards registered from start to end
    QString start;          // "YYYY-MM-DD"
    QString end;
    Sort sort = Sort::ByName;
    bool withClothing = false;   // the bedding and clothing section (the own unit's account)
};

// The bmc columns the account writes, in order.
QStringList IncreaseAccountFields();

// Writes the lines as a new run of bmc replacing `run`, in one transaction. Refuses with
// "请选择要查看的单位！" when none of the units lies in the scope.
void RunIncreaseAccount(const db::Database &db, const Session &session, const UnitScope &scope,
                        const IncreaseAccountRequest &request, ScratchRun &run);

// The lines of the run in the order written.
ListQuery IncreaseAccountList(const ScratchRun &run);

// The printed account (A4; landscape with the using department for the own unit's account): the
// title "资产部门总财产账", "单位：" with the unit's name.
report::LaidOutDocument IncreaseAccountDocument(const db::Database &db, const ScratchRun &run, const QString &unitCode,
                                                bool withOffice);

}  // namespace quorin::quickreports
