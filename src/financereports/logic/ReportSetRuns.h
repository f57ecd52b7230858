#pragma once
// The runs of the report-set viewer over many units' stored sets (n_czb_gzbb).

#include <QString>

namespace quorin::financereports {

// The operation of the run lock under which the stored sets of a unit and period are replaced.
QString ReportSetRunOperation();

}  // namespace quorin::financereports
