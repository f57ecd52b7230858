#pragma once
// The four-class forms of budget units on the statistics frame, of the unit clicked in the unit
// grid alone:
//   TFrm_gztj4  "预算单位固定资产四类统计"  the holdings as of "截止时间" (gz4tj), with the grand
//               total in the status line;
//   TFrm_gzjj4  "预算单位资产四类增减统计"  the increase/decrease over a period (gz4zj); an own unit
//               without a parent code gets the unit window and nothing is computed.

#include "statistics/forms/StatisticsFrame.h"

namespace quorin::statistics {

class TFrm_gztj4 : public StatisticsFrame {
    Q_OBJECT
public:
    explicit TFrm_gztj4(const ui::FormContext &context, QWidget *parent = nullptr);
    static QString commandName() { return QStringLiteral("预算单位四类统计表"); }
    double grandTotal() const { return m_total; }

protected:
    ListQuery compute(const UnitChoice &units, ScratchRun &run) override;
    report::LaidOutDocument document() const override;
    void computed() override;

private:
    double m_total = 0;
};

class TFrm_gzjj4 : public StatisticsFrame {
    Q_OBJECT
public:
    explicit TFrm_gzjj4(const ui::FormContext &context, QWidget *parent = nullptr);
    static QString commandName() { return QStringLiteral("预算单位四类增减表"); }

protected:
    ListQuery compute(const UnitChoice &units, ScratchRun &run) override;
    report::LaidOutDocument document() const override;

private:
    QString m_start;   // the period of the run shown
    QString m_end;
};

}  // namespace quorin::statistics
