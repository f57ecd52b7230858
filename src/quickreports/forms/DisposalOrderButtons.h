#pragma once
// The three orders the disposal lists are shown in ("按资产类别", "按购买时间", "按处置方式";
// RadioButton1 to RadioButton3), as both disposal forms lay them out.

#include "quickreports/logic/DisposalLines.h"

class QBoxLayout;
class QRadioButton;
class QWidget;

namespace quorin::quickreports {

struct DisposalOrderButtons {
    QRadioButton *byClass = nullptr;
    QRadioButton *byBuyDate = nullptr;
    QRadioButton *byKind = nullptr;

    DisposalOrder order() const;
};

// Adds the buttons to the row, the class order chosen.
DisposalOrderButtons AddDisposalOrderButtons(QWidget *parent, QBoxLayout *row);

}  // namespace quorin::quickreports
