#pragma once
// The quick report of a summary unit ("快报汇总"): for one year and quarter its own rows of the
// received quick-report tables are replaced by the sums of the rows of its direct subordinates
// (the rows whose updwdm is its code), one transaction for all tables, so a failure leaves its
// old rows in place.
//
//   kb_gz11zj, kb_gz6zj   one row per class code and class name; names are read by their prefix
//                         ("家具用具" counts as "家具用具及其他") inside the sums only, the stored
//                         rows keep theirs; the total "合  计" is stored under 12 (07 six-class)
//                         and stamped with the code its rows carried; eleven-class amounts are
//                         kept to the fen, six-class ones as summed
//   kb_gdzcqkb            one row of the summed lines (texts; an empty text counts 0)
//   kb_bmc, kb_mxlose, kb_bdk   one total row "||汇总合计||" each, zero without subordinate rows
//   kb_apparatus, kb_thousemxb, kb_tgroundmxb, kb_tvehiclemxb   one total row per kind of change
//
// The rows carry the summary unit's code and name and its own superior's code (that of the unit
// summarised, as the received unit list, the unit library or the own cover gives it), so a later
// summary of that superior adds them in as a subordinate's. Subordinates the operator is barred
// from are left out of the sums.

#include <QString>
#include <QStringList>

#include "core/data/UnitScope.h"
#include "core/db/Database.h"

namespace quorin {
struct Session;
}

namespace quorin::workbench {

struct QuickReportSummaryRequest {
    QString unitText;   // 汇总单位名称: the unit's code, "&" and its name
    QString yearText;   // "2008年": its first four characters are the year
    QString quarter;    // "第一季度" ... "第四季度"
    QString today;      // the date the detail total rows carry ("YYYY-MM-DD"); empty: today
};

struct SummaryUnit {
    QString code;
    QString name;   // at most 100 characters
};

// The unit of a 汇总单位名称 text; refuses a text without "&" and an empty code.
SummaryUnit SummaryUnitOf(const QString &unitText);

// The superior's code of a summarised unit: its received cover (kb_hzfmb by a7), else its row of
// the unit library (hzfmb), else the own cover when it is the own unit; empty when none knows it.
QString SummaryParentCode(const db::Database &db, const QString &unitCode);

// The unit stamp written into fmb.a9: the first 15 hex digits of the digest of "快报" and the code.
QString SummaryUnitStamp(const QString &unitCode);

// The summary, in one transaction. The unit must lie in the scope.
void SummariseQuickReport(const db::Database &db, const Session &session, const UnitScope &scope,
                          const QuickReportSummaryRequest &request);

}  // namespace quorin::workbench
