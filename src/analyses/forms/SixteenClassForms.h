#pragma once
// The sixteen-class and new-standard six-class forms on the statistics frame:
//   TFrm_gztj16    "固定资产十六类统计"          holdings as of "截止时间" (gz16tj) of the unit clicked
//                  with its subordinate units (the operator's lsh rows), the grand total in the
//                  status line;
//   TFrm_gzjj16    "国有资产十六类增减统计"      increase/decrease over a period (gz16zj), the same units;
//                  both say under the grid what the row "其他" holds when a run lists it
//                  (Label_other), the note leaving with the figures when another unit is chosen;
//   TFrm_gzjj6new  "固定资产新国标六类增减统计"  the new-standard six classes (gz6zj) of the unit
//                  clicked or the ticked units; "全部统计" (tj_all) counts every unit the operator
//                  may see, a unit still having to be chosen.

#include "statistics/forms/ClassTableForms.h"

class QCheckBox;
class QLabel;

namespace quorin::analyses {

class TFrm_gztj16 : public statistics::StatisticsFrame {
    Q_OBJECT
public:
    explicit TFrm_gztj16(const ui::FormContext &context, QWidget *parent = nullptr);
    static QString commandName() { return QStringLiteral("十六类统计表"); }
    double grandTotal() const { return m_total; }

    QLabel *Label_other = nullptr;

protected:
    ListQuery compute(const statistics::UnitChoice &units, ScratchRun &run) override;
    report::LaidOutDocument document() const override;
    void computed() override;

private:
    double m_total = 0;
};

class TFrm_gzjj16 : public statistics::PeriodTableForm {
    Q_OBJECT
public:
    explicit TFrm_gzjj16(const ui::FormContext &context, QWidget *parent = nullptr);
    static QString commandName() { return QStringLiteral("十六类增减表"); }

    QLabel *Label_other = nullptr;
};

class TFrm_gzjj6new : public statistics::PeriodTableForm {
    Q_OBJECT
public:
    explicit TFrm_gzjj6new(const ui::FormContext &context, QWidget *parent = nullptr);
    static QString commandName() { return QStringLiteral("新国标六类增减表"); }

    QCheckBox *tj_all = nullptr;
};

}  // namespace quorin::analyses
