#pragma once
// The unit list of the quick reports' forms ("单位列表"): the unit clicked in the tree and the units
// below it, as "code.name" items to tick, "反  选" inverting every tick, and the codes ticked.

#include <QStringList>

class QListWidget;

namespace quorin::quickreports {

// Replaces the items by these texts, none ticked.
void ListUnitsToTick(QListWidget *list, const QStringList &items);
void InvertTicks(QListWidget *list);
// The codes (text before the first ".") of the items ticked, in list order.
QStringList TickedUnitCodes(const QListWidget *list);

}  // namespace quorin::quickreports
