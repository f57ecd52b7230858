#pragma once
// TFrm_gztj4 "预算单位固定资产四类统计" on the statistics frame: the four-class holdings of budget
// units as of "截止时间" (gz4tj) of the unit clicked in the unit grid alone, with the grand total in
// the status line.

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

}  // namespace quorin::statistics
