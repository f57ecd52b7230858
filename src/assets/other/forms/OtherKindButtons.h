#pragma once
// The kind buttons of the other-asset queries: "查询土地", "查询动植物", "查询被服" and
// "查询文物及陈列品" (RadioButton1 to RadioButton4), land chosen at start.

#include <QList>
#include <functional>

#include "assets/other/logic/OtherDisposal.h"

class QBoxLayout;
class QRadioButton;
class QWidget;

namespace quorin::other {

// Makes the four buttons into the pointers (land, animals and plants, bedding, relics), adds them
// to the layout and calls `kindChosen` whenever another kind is chosen.
void AddOtherKindButtons(QBoxLayout *into, QWidget *parent, const QList<QRadioButton **> &buttons,
                         const std::function<void()> &kindChosen);
// The kind of the checked button among the four, land when none other is.
OtherAsset ChosenOtherKind(const QList<const QRadioButton *> &buttons);

}  // namespace quorin::other
