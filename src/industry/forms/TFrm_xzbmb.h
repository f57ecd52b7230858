#pragma once
// TFrm_xzbmb "闲置资产部门分布情况表": the idle assets of every unit of the unit library the
// operator may see, one row per unit under the heading "闲置资产单位分布情况", printed as
// "闲置资产单位分布情况表" on a 420 × 297 mm page; "统计图(&I)" charts the run shown. The class
// statistics' distribution form over the idle distribution (logic/IdleAssets.h).

#include "statistics/forms/DistributionForm.h"

namespace quorin::industry {

class TFrm_xzbmb : public statistics::DistributionForm {
    Q_OBJECT
public:
    explicit TFrm_xzbmb(const ui::FormContext &context, QWidget *parent = nullptr);
    static QString commandName() { return QStringLiteral("闲置资产单位分布表"); }
};

}  // namespace quorin::industry
