#pragma once
// An operator's rights and stored unit tree.
//
// Rights are denials kept in userright (code = the operator's id):
//   office 'F', userright = a unit code: the unit is barred for the operator, and so are the
//     units below it; the unit routines leave them out of every list, tree and selection;
//   office 'A', userright = a unit code below a barred unit: the unit is allowed again, with the
//     units below it that are not barred themselves;
//   office 'M', userright = a main-window command name: the command is hidden from the operator.
// Setting a list replaces the operator's rows of that kind in one transaction. Only the
// administrator sets rights or rebuilds an operator's unit tree.
//
// The stored unit tree is the operator's Bm_TreeBulid.txt, compressed (CompressStream) into
// users.unittree; the login writes it back into the program folder.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "admin/logic/Operators.h"
#include "core/data/Units.h"
#include "core/db/Database.h"

namespace quorin {
struct Session;
}

namespace quorin::admin {

// The units barred by a row of their own.
QStringList BarredUnits(const db::Database &db, const QString &userid);
// Bars the units listed and allows every other: a unit below a listed one and not listed itself
// is allowed again on its own.
void SetBarredUnits(const db::Database &db, const Session &acting, const QString &userid, const QStringList &unitCodes);

QStringList DeniedCommands(const db::Database &db, const QString &userid);
void SetDeniedCommands(const db::Database &db, const Session &acting, const QString &userid, const QStringList &commands);
// A new operator with the rights ticked for him, in one transaction: CreateOperator, then
// SetOperatorRights (the rights form's "新增" keeps what was ticked before it).
void CreateOperatorWithRights(const db::Database &db, const Session &acting, const OperatorRecord &record,
                              const QString &password, const QStringList &unitCodes, const QStringList &commands);
// Sets both lists of the operator in one transaction (the rights form's "保存权限").
void SetOperatorRights(const db::Database &db, const Session &acting, const QString &userid, const QStringList &unitCodes,
                       const QStringList &commands);

// The unit tree the operator may see: the own unit (fmb) on top, the unit library (hzfmb) below
// it by updwdm -> a7 with children in xx_1 order, node text a7 "." a1 "[" xx_1, the operator's
// barred units (and what hangs below them) left out. An operator barred from the own unit gets the
// tree of his unit (users.dwbm) instead.
UnitTreeNode OperatorUnitTree(const db::Database &db, const QString &userid);

// "重建单位": builds the operator's unit tree, stores it in users.unittree and returns the
// file's bytes. Bm_TreeBulid.txt in the program folder is the logged-in operator's, so it is
// rewritten only when the tree is the acting operator's own.
QByteArray RebuildUnitTree(const db::Database &db, const Session &acting, const QString &userid);

// Stores the bytes of a Bm_TreeBulid.txt (read from path, default the program folder's file) as
// the operator's unit tree.
void SaveOperatorUnitTree(const db::Database &db, const Session &acting, const QString &userid, const QString &path = {});
// Writes the operator's stored unit tree to path (default: the program folder's
// Bm_TreeBulid.txt). False, leaving the file as it was, when nothing is stored or the stored
// tree cannot be read or written; error then says why (empty when nothing is stored).
bool RestoreOperatorUnitTree(const db::Database &db, const QString &userid, const QString &path = {}, QString *error = nullptr);

}  // namespace quorin::admin
