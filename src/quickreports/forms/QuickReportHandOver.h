#pragma once
// The "快报导入" of the detail accounts: the year and quarter boxes ("年度：" nd, "季度：" jd) and the
// command that asks, hands the sheet over through the logic and says how it went.

#include <functional>

#include "quickreports/logic/QuickReportFolder.h"

class QBoxLayout;
class QComboBox;
class QWidget;

namespace quorin::ui {
class Form;
}

namespace quorin::quickreports {

struct QuickReportBoxes {
    QComboBox *nd = nullptr;
    QComboBox *jd = nullptr;
};

// Adds the two boxes with their captions to the layout (the current year's entry and the quarter
// chosen first when they are listed).
QuickReportBoxes AddQuickReportBoxes(QWidget *parent, QBoxLayout *into);

// Asks the question; on "是" hands over with the stamp of the boxes, the unit and the folder of the
// settings, then shows "导入成功！". True when the rows were handed over.
bool HandOverToQuickReport(ui::Form &form, const QString &question, const QuickReportBoxes &boxes,
                           const QString &unit, const std::function<int(const QuickReportStamp &)> &handOver);

}  // namespace quorin::quickreports
