#pragma once
// The printed cover of the finance report set "行政事业单位资产管理信息系统统计报表": the title, the
// eight cover lines (label, value, a rule under the value), the unit's seal beside its name and the
// signatures of the person in charge and of the person filling in. Landscape, on A4 inside margins
// of 10 mm, or on A3 further in (left 70 mm, top 50 mm) so that the same cover sits in the middle
// of the larger sheet.

#include <QStringList>

#include "report/LaidOutDocument.h"
#include "report/ReportLayout.h"

namespace quorin::financereports {

enum class CoverPaper { A4, A3 };

// The paper box's choice: A3 only for "A3", else A4.
CoverPaper CoverPaperOf(const QString &paperBox);

// The labels of the eight cover lines, in the order of the cover's values (ReportCoverValues).
QStringList CoverPrintLabels();

// The cover with the eight values (ReportCoverValues of the cover grid: unit name, budget code,
// person in charge of assets, person filling in, telephone, address, postcode, submission date);
// missing values print empty, values past the eighth are not printed.
report::ReportLayout CoverPrintLayout(const QStringList &values, CoverPaper paper);
report::LaidOutDocument CoverPrintDocument(const QStringList &values, CoverPaper paper);

}  // namespace quorin::financereports
