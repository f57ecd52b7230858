#pragma once
// TFrm_report: the holder of the report layouts the statistics forms share. The unit line is the
// caller's (PrintedUnitOf of the unit whose rows the page holds); a layout keeps no text between
// calls.
//
//   QuickRep8  the eleven-class statistics over gz16tj (landscape).

#include <QString>

#include "report/ReportLayout.h"

namespace quorin::ui {

class TFrm_report {
public:
    // Cells Classify, Name, Price, Total; a column the data lacks prints empty.
    report::ReportLayout QuickRep8(const QString &unitLine) const;
};

// The program-wide holder (lives for the whole run).
TFrm_report &Frm_report();

}  // namespace quorin::ui
