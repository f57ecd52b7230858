#pragma once
// The vehicle and building breakdowns of the eleven-class scheme on the statistics frame, for the
// unit clicked in the form's own unit grid together with the units below it:
//   TFrm_jthzb  "交通运输设备汇总表"                     vehicles held as of "截止时间："
//   TFrm_fwtjb  "十一类房屋统计表"                       buildings held as of "截止时间："
//   TFrm_fwzjb  "十一类房屋构筑物增减表"                 buildings over "起始时间：" to "终止时间："
//   TFrm_jtzjb  "固定资产十一类（交通运输设备）增减表"   vehicles over the period
// "统计(&T)" without a unit clicked in the form says "请先选择单位" and computes nothing.

#include "analyses/logic/KindTables.h"
#include "statistics/forms/StatisticsFrame.h"

namespace quorin::analyses {

class KindTableForm : public statistics::StatisticsFrame {
    Q_OBJECT
protected:
    KindTableForm(const ui::FormContext &context, QWidget *parent, const statistics::FrameDefinition &definition,
                  KindBreakdown breakdown);

    ListQuery compute(const statistics::UnitChoice &units, ScratchRun &run) override;
    report::LaidOutDocument document() const override;

private:
    KindBreakdown m_breakdown;
    QString m_period;   // the date or period line of the figures shown
};

class TFrm_jthzb : public KindTableForm {
    Q_OBJECT
public:
    explicit TFrm_jthzb(const ui::FormContext &context, QWidget *parent = nullptr);
    static QString commandName() { return QStringLiteral("交通运输设备汇总表"); }
};

class TFrm_fwtjb : public KindTableForm {
    Q_OBJECT
public:
    explicit TFrm_fwtjb(const ui::FormContext &context, QWidget *parent = nullptr);
    static QString commandName() { return QStringLiteral("十一类房屋统计表"); }
};

class TFrm_fwzjb : public KindTableForm {
    Q_OBJECT
public:
    explicit TFrm_fwzjb(const ui::FormContext &context, QWidget *parent = nullptr);
    static QString commandName() { return QStringLiteral("十一类房屋构筑物增减表"); }
};

class TFrm_jtzjb : public KindTableForm {
    Q_OBJECT
public:
    explicit TFrm_jtzjb(const ui::FormContext &context, QWidget *parent = nullptr);
    static QString commandName() { return QStringLiteral("固定资产十一类（交通运输设备）增减表"); }
};

}  // namespace quorin::analyses
