#pragma once
// The bureau's unit table 管理局数型 as the bureau windows list it: the top rows (标志 "1"), one
// level down or up, a search by name or number, and the units a sum covers (a unit and everything
// below it, matched by code). The operator's barred units (userright office 'F', whose codes may
// name bureau units) and the units below them in the bureau's tree are left out of all of them.

#include <QString>

#include "core/data/SqlCondition.h"
#include "core/data/UnitScope.h"

namespace quorin {
class SharedQuery;
struct Session;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::annualreports {

// The bureau's tree: 管理局数型, 单位组织代码 under 上级单位代码.
const UnitTreeTable &BureauUnitTree();

// " and <column> is not a unit the operator is barred from in the bureau's tree"; a row of no unit
// passes.
SqlCondition BureauNotBarred(const Session &session, const QString &column);
// The same with the barred units read first and bound as a list (nothing when the operator has no
// bar), for the sums that read many rows. Throws DbError.
SqlCondition BureauNotBarred(const db::Database &db, const Session &session, const QString &column);
// " and <column> in (the unit and every unit below it, at any depth)", barred units and what hangs
// below them left out. Throws DbError.
SqlCondition BureauSubtreeCondition(const db::Database &db, const Session &session, const QString &column,
                                    const QString &unitCode);

// The unit list's steps (the list query temp_dw, its current row the chosen unit). Throw DbError.
// The top rows (标志 '1'); for an operator barred from them, the units right under a unit barred to
// him that he may see.
bool OpenBureauTopUnits(SharedQuery &units, const Session &session);
// The children of the current row; false, leaving the list, when it has none.
bool DrillDownBureauUnits(SharedQuery &units, const Session &session);
// The parent of the current row and its siblings; the top rows when the parent is not listed.
bool DrillUpBureauUnits(SharedQuery &units, const Session &session);
// The units whose name or number holds the text; a text that starts with "," is refused (false,
// the message set, the list left as it is).
bool OpenBureauUnitsBySearch(SharedQuery &units, const Session &session, const QString &text,
                             QString *message = nullptr);

}  // namespace quorin::annualreports
