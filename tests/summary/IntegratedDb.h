#pragma once
// The database of the integrated-management tests: the transfer tests' database (every register's
// tables) with a unit library of four units and cards of each category in them.
//
// U1 (the own unit, "U1学校") holds U2 ("U2学校") and BU ("BU学校", barred for the operator); U3
// ("U3学校") lies below U2. The operator's selection in lsh is U1, U2 and BU (kept from before the
// bar): a search over the selection covers U1 and U2, never BU.

#include <QVariantMap>

#include "TransferDb.h"

namespace quorin::summary::test {

class IntegratedDb : public transfer::test::TransferDb {
protected:
    void SetUp() override;

    // A card of the table in the unit (dwname, updwdm stamped from the unit library).
    static void card(const QString &table, const QString &unit, const QVariantMap &values);
    // The operator's chosen units.
    static void choose(const QStringList &units);
    static QStringList chosenUnits();
    // The units' names and parents.
    static QString unitName(const QString &unit);
};

}  // namespace quorin::summary::test
