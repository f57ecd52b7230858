#pragma once
// The barred-unit table: every list, search, look-up and write of a unit's rows is run by an
// operator who may see the current unit U1 and is barred from BU (userright office 'F'), a unit
// below U1 in the unit library, whose rows are seeded beside U1's; BU2, below BU, is barred with
// it, having no bar of its own. No path may list, change or delete BU's or BU2's rows, with any
// extent of the unit scope the session makes.
//
// Each subsystem's tests add rows of their own functions: a table of BarredUnitCase, seeded by
// the subsystem's own rows, run by a TEST_P that calls CheckBarredUnitCase (see the equipment
// and buildings tests). BU's rows carry "BAR" in their numbers and codes and "禁区" in their names,
// so a list that shows any of them is caught whatever its columns.

#include <functional>
#include <optional>

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "AssetsDb.h"
#include "assets/common/logic/CardTable.h"
#include "core/data/ListQuery.h"
#include "core/data/ScratchRuns.h"
#include "core/data/UnitScope.h"
#include "report/LaidOutDocument.h"

namespace quorin::assets::test {

inline const QString kBarredUnit = QStringLiteral("BU");
// The unit below BU, barred with it by BU's bar.
inline const QString kBarredSubunit = QStringLiteral("BU2");

// What a path gives back, flattened to texts: every value of every row listed.
using ListedTexts = QStringList;
ListedTexts TextsOf(const QList<QVariantMap> &rows);
ListedTexts TextsOf(const db::Database &db, const ListQuery &query);
ListedTexts TextsOf(const report::LaidOutDocument &document);
template <typename T> ListedTexts TextsOf(const std::optional<T> &found);

// One path of the table. A list gives what it lists; a write is aimed at BU's rows and may refuse
// (a Refusal is what it should do) or write nothing of BU's. `listsOwnRows`: the list, run with
// the same arguments, also shows U1's rows (so an empty list cannot pass for a scoped one).
struct BarredUnitCase {
    QString name;
    std::function<ListedTexts(const db::Database &db, const Session &session, const UnitScope &scope)> list;
    std::function<void(const db::Database &db, const Session &session, const UnitScope &scope)> write;
    bool listsOwnRows = true;
};
// gtest prints a case by its name.
void PrintTo(const BarredUnitCase &c, std::ostream *os);

// The world of the table: BU below U1 in the unit library, barred for the session's operator, BU2
// below BU,
// whose session (current unit U1, barred units loaded) is returned. ClearBarredUnitWorld takes BU
// and its bar away again (a fixture's TearDown), so the tests after it find the library as it was.
Session SeedBarredUnitWorld(const db::Database &db, Session session);
void ClearBarredUnitWorld(const db::Database &db);

// The window's choice of units the paths over chosen units read: U1 and BU, as a choice made before
// BU was barred may hold it (ChooseBarredWorldUnits makes it anew).
ScratchRun &BarredWorldChoice();
void ChooseBarredWorldUnits(const db::Database &db, const Session &session);
// Criteria of a path over chosen units (their `chosen`) with that choice.
template <typename Criteria> Criteria WithBarredWorldChoice(Criteria criteria = {})
{
    criteria.chosen = BarredWorldChoice();
    return criteria;
}

// Runs the case with each extent of the scope (the current unit, with the units below it, every
// unit the operator may see) and checks that BU's rows, the rows of `tables` whose dwbm is BU or
// BU2 or whose values name BAR, are as seeded afterwards and that no list shows them.
void CheckBarredUnitCase(const db::Database &db, const Session &session, const BarredUnitCase &c,
                         const QStringList &tables);

template <typename T> ListedTexts TextsOf(const std::optional<T> &found)
{
    if (!found)
        return {};
    if constexpr (std::is_same_v<T, QVariantMap>)
        return TextsOf(QList<QVariantMap>{*found});
    else if constexpr (std::is_same_v<T, CardValues>)
        return TextsOf(QList<QVariantMap>{found->map()});
    else
        return TextsOf(QList<QVariantMap>{found->toMap()});
}

}  // namespace quorin::assets::test
