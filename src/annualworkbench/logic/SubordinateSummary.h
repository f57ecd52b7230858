#pragma once
// The summary of subordinate units: a summary unit's annual tables of the report year become the
// sums of the units below it.
//
// The balance sheet, the fixed-asset table, the equipment list (one row per child and class), the
// finance-ministry sheets (n_czb_hzbb) and the income tables take the units the window chose (a
// run of lsh), or the summary unit's children of the year; the finance-format sets of n_czb_gzbb take the rows whose updwdm is the summary unit. The
// rows are summed by their line numbers, the first five sets of n_czb_gzbb row by row, the last six
// one row per child. Rows written into the balance sheet, the fixed-asset table and the equipment
// list carry their seals. Only the summary unit's rows of the year are replaced; units the operator
// is barred from are left out.

#include <QString>
#include <functional>

#include "core/data/ScratchRuns.h"
#include "core/data/SqlCondition.h"

namespace quorin {
struct Session;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::annualworkbench {

struct SubordinateSummaryRequest {
    QString code;     // the summary unit's dwdm
    QString name;     // its a1
    QString parent;   // its updwdm
    QString year;     // the report year, four digits
    // The tool bar's 汇总: first the own unit's row of the year in the annual unit list is written
    // again from its cover and the level codes carried (RefreshAnnualUnitTable), and the units
    // summed are the summary unit's direct children in the year's unit list (a run of the summary's
    // own, gone when it ends) in place of the window's choice.
    bool ownUnitRefreshed = false;
    bool childrenOfYear = false;
    ScratchRun chosen;   // the window's choice of units (without childrenOfYear)
    // The operating-asset window's summary: the set 经营资产汇总表 is summed first, one row per line
    // and label (children whose labels differ for a line give a row each), and the set
    // 脱钩汇总分析表 is left as it is.
    bool operatingAssets = false;
};

namespace summarymsg {
inline QString done() { return QStringLiteral("数据汇总完成！"); }
inline QString noUnit() { return QStringLiteral("请先选择要汇总的单位！"); }
inline QString noYear() { return QStringLiteral("请先选择操作年度！"); }
inline QString reportingUnit() { return QStringLiteral("该单位是填报单位，不能汇总下级单位的数据！"); }
// A figure under a sum that is no number: the set, the unit's name and code, the value.
QString notANumber(const QString &set, const QString &unitName, const QString &unitCode, const QString &value);
}  // namespace summarymsg

// Replaces the summary unit's rows of the year by the sums of its units; one writing transaction,
// serialised per unit and year (a second run waits for the first and replaces its rows alike).
// Refuses before anything stays written when a figure under a money, float or decimal sum is no
// number (summarymsg::notANumber). `step` hears each step's text for the progress form.
void SumSubordinateUnits(const db::Database &db, const Session &session, const SubordinateSummaryRequest &request,
                         const std::function<void(const QString &)> &step = {});

// A new run of lsh holding the summary unit's children in the unit list of the year (its rows whose
// updwdm is the code); `within` narrows them (over the column dwdm of hzfmb_nb). The caller owns
// the writing transaction, and ends the run (EndScratchRun) when done with it.
ScratchRun FillChildrenOfYear(const db::Database &db, const Session &session, const QString &code, const QString &year,
                              const SqlCondition &within = {});

}  // namespace quorin::annualworkbench
