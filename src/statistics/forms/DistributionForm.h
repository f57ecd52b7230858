#pragma once
// The form of a distribution of assets over units (bmb): a grid of one row per unit filling the
// window, and below it the hint "友情提示：此张报表请用宽行纸打印。" with "统计(&T)", "统计图(&I)",
// "预览(&V)", "打印(&P)" and "退出(&X)". "统计" runs the form's distribution under the notice
// "统计中..." over the units the operator may see and lists the run; "统计图" (enabled once a run
// is shown) opens the chart TFrm_tjt on the run; "预览" and "打印" lay the run out (what it has,
// before a run too). The run goes when the form closes (StatisticRunForm). The window opens
// maximised.
//
// A distribution is a definition: the form's names, an optional heading above the grid, the
// distribution it runs (statistics/logic/UnitDistribution.h) and the printed title.

#include "core/data/ScratchRuns.h"
#include "statistics/logic/UnitDistribution.h"
#include "statistics/forms/StatisticRunForm.h"

class QLabel;
class QPushButton;

namespace quorin::statistics {

struct DistributionDesign {
    QString objectName;
    QString caption;
    QString heading;   // a panel "Panel1" above the grid; none when empty
    QString title;     // the printed title and its second line
    QString subtitle;
    const DistributionDefinition *definition = nullptr;
};

class DistributionForm : public StatisticRunForm {
    Q_OBJECT
public:
    QPushButton *BitBtn2 = nullptr;   // "统计图(&I)"
    QLabel *Panel1 = nullptr;          // the heading above the grid, when the design has one

    // "统计(&T)": true when the grid shows the new run.
    bool computeStatistics();
    // "预览(&V)" and "打印(&P)": true when the report was shown or printed.
    bool previewReport();
    bool printReport();
    // "统计图(&I)": the chart of the run shown.
    bool showChart();

protected:
    DistributionForm(const ui::FormContext &context, QWidget *parent, const DistributionDesign &design);
    report::LaidOutDocument document() const override;

private:
    DistributionDesign m_design;

    void build();
};

// TFrm_bmb "资产部门分布情况表": the distribution of the cards in use.
class TFrm_bmb : public DistributionForm {
    Q_OBJECT
public:
    explicit TFrm_bmb(const ui::FormContext &context, QWidget *parent = nullptr);
    static QString commandName() { return QStringLiteral("资产单位分布情况"); }
};

}  // namespace quorin::statistics
