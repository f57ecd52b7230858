#pragma once
// TFrm_zc16tj "十一类资产比较图": the rows of an eleven-class holdings run (gz16tj) as bars, three
// to a page, the total row included, in the class statistics' chart window (ChartWindow.h). The
// opener names the run in the argument "run"; without one the window draws the operator's latest
// run. The rows are read again at every activation.

#include "statistics/forms/ChartWindow.h"

namespace quorin::statistics {

class TFrm_zc16tj : public ChartWindow {
    Q_OBJECT
public:
    explicit TFrm_zc16tj(const ui::FormContext &context, QWidget *parent = nullptr);

    static QString commandName() { return QStringLiteral("十一类图形分析"); }
    static QString runArgument() { return QStringLiteral("run"); }

    // Reads the run's rows and draws them.
    bool refresh();
};

}  // namespace quorin::statistics
