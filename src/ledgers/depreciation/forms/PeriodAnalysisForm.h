#pragma once
// The analyses of an accrued period (logic/ValueAnalyses.h), each on the period report's layout:
// the value structure TFrm_jzjg ("固定资产价值结构分析表") and composition TFrm_gcfx
// ("固定资产构成分析表") under "会计期间:", and the over-age statistics Tfrm_ylzy
// ("逾龄在用财产统计表"), TFrm_zyxz ("逾龄在用和闲置财产分析表") and Tfrm_ylbm1
// ("逾龄在用财产分类统计表") under "统计日期：".

#include "ledgers/depreciation/forms/PeriodReportForm.h"
#include "ledgers/depreciation/logic/ValueAnalyses.h"

namespace quorin::ledgers {

class PeriodAnalysisForm : public PeriodReportForm {
    Q_OBJECT
public:
    PeriodAnalysisForm(const ui::FormContext &context, QWidget *parent, PeriodAnalysis analysis);

protected:
    ScratchRun compute(const QString &period, const ScratchRun &replaced) override;

private:
    PeriodAnalysis m_analysis;
};

class TFrm_jzjg : public PeriodAnalysisForm {
    Q_OBJECT
public:
    explicit TFrm_jzjg(const ui::FormContext &context, QWidget *parent = nullptr)
        : PeriodAnalysisForm(context, parent, PeriodAnalysis::ValueStructure)
    {
    }
};

class TFrm_gcfx : public PeriodAnalysisForm {
    Q_OBJECT
public:
    explicit TFrm_gcfx(const ui::FormContext &context, QWidget *parent = nullptr)
        : PeriodAnalysisForm(context, parent, PeriodAnalysis::Composition)
    {
    }
};

class Tfrm_ylzy : public PeriodAnalysisForm {
    Q_OBJECT
public:
    explicit Tfrm_ylzy(const ui::FormContext &context, QWidget *parent = nullptr)
        : PeriodAnalysisForm(context, parent, PeriodAnalysis::OverAgeByClass)
    {
    }
};

class TFrm_zyxz : public PeriodAnalysisForm {
    Q_OBJECT
public:
    explicit TFrm_zyxz(const ui::FormContext &context, QWidget *parent = nullptr)
        : PeriodAnalysisForm(context, parent, PeriodAnalysis::OverAgeAndIdle)
    {
    }
};

class Tfrm_ylbm1 : public PeriodAnalysisForm {
    Q_OBJECT
public:
    explicit Tfrm_ylbm1(const ui::FormContext &context, QWidget *parent = nullptr)
        : PeriodAnalysisForm(context, parent, PeriodAnalysis::OverAgeByDepartment)
    {
    }
};

}  // namespace quorin::ledgers
