#pragma once
// The audit of the stored special report sets (n_czb_gzbb) of a report date, "审 核" of the report-set
// viewer. It first tidies what the sets' readers trip over: the thousands commas of the stored
// amounts a3, a4, a7 and a8 go, and the total rows of every enterprise table (biaoshi "企业...")
// become the sums of their detail rows, each table of a unit and period on its own. Then it runs the
// consistency checks of the institution balance sheets and the staffing tables of the date, in a
// fixed order, and hands back every check that finds something: the viewer asks about them one by
// one, and the first the operator takes ends the audit with its statement on the clipboard.
//
// A line is the row whose stored line number (a2) reads so; every figure is read by the one number
// reader of the stored texts (FigureOrZeroSql: commas accepted, any other text 0), and two figures
// differ when they differ to the cent, so the noise of summing fractions never makes a finding.
// Everything keeps to the unit scope: rows of units the operator may not see are neither tidied nor
// checked.

#include <QList>
#include <QString>
#include <QVariantMap>

#include "core/data/UnitScope.h"

namespace quorin::db {
class Database;
}

namespace quorin::financereports {

// One consistency check: its number in the chain (1 to 10) and its question.
struct AuditCheck {
    int number = 0;
    QString question;   // "负债表中，流动资产总和应等于各明细项？是否复制到剪贴版？" ...
};
// The checks in the order they run.
QList<AuditCheck> AuditChecks();

// A check that found something.
struct AuditFinding {
    AuditCheck check;
    // The statement that found it as it ran, its values (the report date, the scope's units)
    // written in, as the operator takes it to the clipboard.
    QString statement;
    // What it found: per unit (dwbm, biaoshi, dwname and the compared sums) or, for the row checks,
    // the stored rows.
    QList<QVariantMap> rows;
};

struct AuditResult {
    int commasRemoved = 0;     // the amounts that lost their thousands commas
    int totalsWritten = 0;     // the enterprise total rows rewritten
    QList<AuditFinding> findings;   // in the order of the checks
};

// "审 核" for the report date (YYYY-MM-DD): the tidying in one transaction, run while no save of the
// sets it rewrites runs, then the checks of the date. Refuses a report date that is no calendar date
// before anything is written.
AuditResult AuditReportSets(const db::Database &db, const UnitScope &scope, const QString &reportDate);

}  // namespace quorin::financereports
