#pragma once
// The database of the integrated-management tests: the transfer tests' database (every register's
// tables) with a unit library of four units and cards of each category in them.
//
// U1 (the own unit, "U1学校") holds U2 ("U2学校") and BU ("BU学校", barred for the operator); U3
// ("U3学校") lies below U2. The window's choice of units is U1, U2 and BU (made before the bar): a search over the selection covers U1 and U2, never BU.

#include <QVariantMap>

#include "TransferDb.h"
#include "core/data/ScratchRuns.h"
#include "summary/logic/IntegratedQueries.h"

namespace quorin::summary::test {

class IntegratedDb : public transfer::test::TransferDb {
public:
    // The window's chosen units (a run of lsh of the operator 00001), in place of its former choice.
    static void choose(const QStringList &units);
    static const ScratchRun &chosenRun();
    // Criteria over that choice.
    static IntegratedCriteria chosenCriteria();

protected:
    void SetUp() override;

    // A card of the table in the unit (dwname, updwdm stamped from the unit library).
    static void card(const QString &table, const QString &unit, const QVariantMap &values);
    // The units' names and parents.
    static QString unitName(const QString &unit);
};

}  // namespace quorin::summary::test
