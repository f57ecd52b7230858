#pragma once
// TFrm_report: the holder of the report layouts several forms share. Its label texts keep the
// last value any form set for the whole run (a label never set prints blank), and each layout
// is built with the labels as they are when it is asked for.
//
//   QuickRep5  the building increase/decrease table over tempaddsub (A3 portrait); labels
//              fwjj_dwmc (unit) and fwjj_sj (period)
//   QuickRep8  the eleven-class statistics over gz16tj (landscape); label gz16_dwmc (unit).
//              The holder also keeps gz16jj_dwmc for the forms that set it.

#include <QHash>
#include <QString>
#include <QStringList>

#include "report/ReportLayout.h"

namespace quorin::ui {

class TFrm_report {
public:
    QString labelText(const QString &name) const;
    void setLabelText(const QString &name, const QString &text);

    // The cells are the data's columns in order (the list of tempaddsub has thirteen: use, then
    // number, building area and cost of the opening, increase, decrease and closing figures).
    report::ReportLayout QuickRep5(const QStringList &columns) const;
    // Cells Classify, Name, Price, Total; a column the data lacks prints empty.
    report::ReportLayout QuickRep8() const;

private:
    QHash<QString, QString> m_labels;
};

// The program-wide holder (lives for the whole run).
TFrm_report &Frm_report();

}  // namespace quorin::ui
