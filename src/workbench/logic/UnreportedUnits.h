#pragma once
// The inventory-check units missing from the unit library ("清查对比未报单位"): the rows of
// hzfmbqc whose mark wbbz the summary units' tidy-up set to "0" (a unit not found in hzfmb, or a
// superior with such units directly below it, wbnum1 counting them), with their contact people.
// Read only; the operator's barred units are left out of every list.

#include <QString>

namespace quorin {
struct Session;
class SharedQuery;
}  // namespace quorin

namespace quorin::workbench {

// Opening: every unit not received and their superiors, in table order.
void OpenUnreportedUnits(SharedQuery &list, const Session &session);
// "查  询": the units not received whose name holds the text and whose name and codes (a7 in the
// columns c and e) the unit library does not know.
void FindUnreportedUnits(SharedQuery &list, const Session &session, const QString &text);
// "下级": the units directly below the unit (not received, or summary units), by code; false,
// leaving the list as it is, when there is none.
bool UnreportedUnitsBelow(SharedQuery &list, const Session &session, const QString &unitCode);
// "上级" from a row (its code and its superior's): the current unit's row of the unit library when
// either is the current unit; else the units at the level of the superior when it is listed; else
// every unit with a two-character code.
void UnreportedUnitsAbove(SharedQuery &list, const Session &session, const QString &unitCode, const QString &parentCode);

}  // namespace quorin::workbench
