#pragma once
// TFrm_tjt "资产按部门分部图": the distribution of a statistic over units as a bar chart, one bar per
// row of its bmb run (the total row included), labelled with the unit's name, of the row's total
// value, six bars to a page, in the class statistics' chart window; the total row is outside the
// base of the bars' shares. The opener names the run in the argument "run" (the run id of bmb);
// the chart reads the rows again each time the window is shown or activated.

#include "statistics/forms/ChartWindow.h"

namespace quorin::statistics {

class TFrm_tjt : public ChartWindow {
    Q_OBJECT
public:
    explicit TFrm_tjt(const ui::FormContext &context, QWidget *parent = nullptr);

    // The command that opens the chart (its name and caption) and the argument naming the run.
    static QString commandName() { return QStringLiteral("资产按部门分部图"); }
    static QString runArgument() { return QStringLiteral("run"); }

    // Reads the run's rows and draws them.
    bool refresh();
};

}  // namespace quorin::statistics
