#pragma once
// TFrm_gzjj6 "固定资产六类增减统计" on the statistics frame: the six-class increase/decrease over a
// period (gz6zj) of the unit clicked in the unit grid alone, or of the ticked units of the lists;
// its compute button is hidden while the check tree tab is shown.

#include "statistics/forms/StatisticsFrame.h"

namespace quorin::statistics {

class TFrm_gzjj6 : public StatisticsFrame {
    Q_OBJECT
public:
    explicit TFrm_gzjj6(const ui::FormContext &context, QWidget *parent = nullptr);
    static QString commandName() { return QStringLiteral("六类增减表"); }

protected:
    ListQuery compute(const UnitChoice &units, ScratchRun &run) override;
    report::LaidOutDocument document() const override;

private:
    QString m_start;   // the period of the run shown
    QString m_end;
};

}  // namespace quorin::statistics
