#pragma once
// The department tables of the own unit, one row per department and a total row:
//   TFrm_fztj  "部门汇总表"          ten asset groups of the inventory registration (fztj);
//   TFrm_bmjz  "固定资产台帐汇总表"  the groups of the six-class scheme (bmb), with its bar chart.
// "统计(&T)" computes the run the grid shows; preview and print lay it out once it has rows.

#include "statistics/forms/StatisticRunForm.h"

class QLabel;
class QPushButton;

namespace quorin::analyses {

class TFrm_fztj : public statistics::StatisticRunForm {
    Q_OBJECT
public:
    explicit TFrm_fztj(const ui::FormContext &context, QWidget *parent = nullptr);
    static QString commandName() { return QStringLiteral("资产部门汇总表"); }

    // The heading, saying once a run is shown that it counts the unit's own cards (本单位).
    QLabel *LabelEffect1 = nullptr;

    bool computeStatistics();
    bool previewReport() { return showReport(false); }
    bool printReport() { return showReport(true); }

protected:
    report::LaidOutDocument document() const override;
};

class TFrm_bmjz : public statistics::StatisticRunForm {
    Q_OBJECT
public:
    explicit TFrm_bmjz(const ui::FormContext &context, QWidget *parent = nullptr);
    static QString commandName() { return QStringLiteral("固定资产台帐汇总表"); }
    static QString valueCommandName() { return QStringLiteral("资产部门价值量表"); }

    QPushButton *BitBtn2 = nullptr;   // "统计图(&I)", enabled while the grid shows a run
    // The heading, saying once a run is shown that it counts the unit's own cards (本单位).
    QLabel *LabelEffect1 = nullptr;

    bool computeStatistics();
    bool previewReport() { return showReport(false); }
    bool printReport() { return showReport(true); }
    // The bar chart of the run shown.
    bool showChart();

protected:
    report::LaidOutDocument document() const override;
};

}  // namespace quorin::analyses
