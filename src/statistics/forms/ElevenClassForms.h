#pragma once
// The two eleven-class forms on the statistics frame:
//   TFrm_gztj  "固定资产十一类统计"   the holdings as of "截止时间" (gz16tj), with the grand total in
//              the status line and the chart "统计图";
//   TFrm_gzjj  "固定资产十一类增减统计" the increase/decrease over a period (gz16zj); its compute
//              button is hidden while the check tree tab is shown.
// Both count the units of the operator's last unit click (lsh), or the ticked units of the lists.

#include "statistics/forms/StatisticsFrame.h"

class QProgressBar;

namespace quorin::statistics {

class TFrm_gztj : public StatisticsFrame {
    Q_OBJECT
public:
    explicit TFrm_gztj(const ui::FormContext &context, QWidget *parent = nullptr);
    static QString commandName() { return QStringLiteral("十一类统计表"); }

    // "统计图": the chart of the run shown.
    bool showChart();
    double grandTotal() const { return m_total; }

protected:
    ListQuery compute(const UnitChoice &units, ScratchRun &run) override;
    report::LaidOutDocument document() const override;
    void computed() override;

private:
    double m_total = 0;
};

class TFrm_gzjj : public StatisticsFrame {
    Q_OBJECT
public:
    explicit TFrm_gzjj(const ui::FormContext &context, QWidget *parent = nullptr);
    static QString commandName() { return QStringLiteral("十一类增减表"); }

    // The hidden batch (Button4, offered to no clerk): the quick-report table gz11zj of every
    // reporting unit of the period's year, with its progress in RzProgressBar1. True when done.
    bool fillQuickReportTables();
    QPushButton *Button4 = nullptr;
    QProgressBar *RzProgressBar1 = nullptr;

protected:
    ListQuery compute(const UnitChoice &units, ScratchRun &run) override;
    report::LaidOutDocument document() const override;

private:
    QString m_start;   // the period of the run shown
    QString m_end;
};

}  // namespace quorin::statistics
